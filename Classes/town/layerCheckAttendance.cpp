/*
 * Builds the popup in one pass from two lists of the game data: the pending rewards tell how many
 * days were attended, and the reward table tells what each day gives. FindPendingRows() reduces
 * the first list to m_nAttended and two row indexes, which the stamps and texts then read. The hub
 * clears both lists when it frees the popup, so everything shown is copied into nodes during
 * init() and the indexes mean nothing afterwards.
 */
#include "town/layerCheckAttendance.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/EaseOut.h"
#include "gx/actions/ScaleTo.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <cstdio>
#include <vector>

namespace {

// The stand-in of a missing board: the calendar down to the second reward's line.
constexpr float kBoardWidth = 620;
constexpr float kBoardHeight = 730;
constexpr float kBoardY = -115; // its name falls between the sentence and the button

// Index is day - 1: four days in the upper row and three in the lower, relative to the frame at
// the game centre. The counts sit 43 below these points and the day mark 3 below, so move the
// three tables together.
const gx::Point kDayPicture[layerCheckAttendance::kDays] = {{-248, 205}, {-89, 205}, {76, 205}, {238, 205},
                                                            {-159, 26},  {8, 26},    {167, 26}};
const gx::Point kDayCount[layerCheckAttendance::kDays] = {
    {-247.5f, 162}, {-88.5f, 162}, {76.5f, 162}, {238.5f, 162}, {-158.5f, -17}, {7.5f, -17}, {167.5f, -17}};
const gx::Point kDayMark[layerCheckAttendance::kDays] = {{-247, 202}, {-88, 202}, {77, 202}, {239, 202},
                                                         {-158, 23},  {7, 23},    {168, 23}};

// The common picture and name text of the reward kinds with a fixed one.
struct RewardKind {
    int type;
    const char* image;
    int nameText;
};
const RewardKind kKinds[] = {{1, "gold", 10},     {2, "silver", 11},   {3, "ticket", 32},
                             {4, "union_pt", 37}, {5, "icon_077", 31}, {7, "nicon_021", 121}};

// Null means the kind has no fixed entry: for types 6, 8 and 9 the picture depends on the reward
// row itself, and other numbers are unknown.
const RewardKind* FixedKind(int type) {
    for (const RewardKind& k : kKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

// The limit is inclusive: a reward_value of 20 gives icon_gift_000, 21 gives icon_gift_00.
constexpr int kGiftSmallLimit = 20;
// The same text number as kind 3 in kKinds, so both show one name.
constexpr int kGiftNameText = 32;

} // namespace

layerCheckAttendance* layerCheckAttendance::create() {
    return gx::initialised(new layerCheckAttendance(), &layerCheckAttendance::init);
}

// An empty result covers an unknown type as well as a row of type 6 or 9 without card_img;
// MakeCalendar() then makes no sprite for that day.
std::string layerCheckAttendance::RewardImage(const SREWARD& reward) {
    if (const RewardKind* k = FixedKind(reward.reward_type))
        return ZRUTIL::GetResDir(11, k->image);
    switch (reward.reward_type) {
    case 6:
        return reward.card_img.empty() ? "" : ZRUTIL::GetResDir(2, reward.card_img);
    case 8:
        return ZRUTIL::GetResDir(4,
                                 reward.reward_value <= kGiftSmallLimit ? "icon_gift_000" : "icon_gift_00");
    case 9:
        return reward.card_img.empty() ? "" : ZRUTIL::GetResDir(5, reward.card_img);
    default:
        return "";
    }
}

// Type 9 has a picture but no name, so it ends in the empty string like an unknown type. The found
// flag is not needed, as the returned text is used either way.
std::string layerCheckAttendance::RewardName(const SREWARD& reward) {
    if (const RewardKind* k = FixedKind(reward.reward_type))
        return ZRUI::DisplayText(k->nameText);
    if (reward.reward_type == 6) {
        bool found = false;
        return ZRUI::DisplayTextIfAny(reward.card_nm_sq, found);
    }
    return reward.reward_type == 8 ? ZRUI::DisplayText(kGiftNameText) : "";
}

// For types 6 and 8 the value is not shown as an amount; for 8 it picks the icon. A value of 50
// reads "X 1" for type 8 but "X 50" for type 1.
int layerCheckAttendance::RewardCount(const SREWARD& reward) {
    return reward.reward_type == 6 || reward.reward_type == 8 ? 1 : reward.reward_value;
}

// Day 5 reads index 4 and gives (-158, 23). A day outside 1 to 7 gives the frame's centre instead
// of reading past the table.
gx::Point layerCheckAttendance::DayMarkPosition(int day) {
    return InCalendar(day) ? kDayMark[day - 1] : gx::Point(0, 0);
}

bool layerCheckAttendance::init() {
    if (!ZRLayer::init())
        return false;
    setTouchEnabled(true);
    m_pNodeFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 1);
    const std::string boardImage = ZRUTIL::GetResDir(12, "attendevent_001");
    gx::Sprite* board = Defaults::MakeSpriteOrStandIn(m_pNodeFrame, boardImage.c_str(), gx::Point(0, 0),
                                                      gx::Size(kBoardWidth, kBoardHeight));
    if (board && board->getTexture() && board->getTexture()->isPlaceholder()) {
        // Without the board's art its stand-in holds the calendar and the
        // button, over a dark sheet, as the art's panel would stand out of the hub.
        board->setPosition(0, kBoardY);
        const gx::Size win = RVP::GetRatioWinSize();
        Defaults::MakeSprite(this, ZRUTIL::GetResDir(11, "32x32_b").c_str(),
                             gx::Rect(0, 0, win.width, win.height), RVP::GetGameCenter());
    }
    m_pSentence = Defaults::MakeLabelTTF(m_pNodeFrame, "", {.size = 24}, gx::Point(7, -83));
    m_pDayMark =
        Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(11, "attendevent_002").c_str(), gx::Point(0, 0));

    // Must come first: the stamps and texts depend on the attended count and row indexes it sets.
    FindPendingRows();
    MakeCalendar();
    MakeStamps();
    MakeTexts();

    m_pCloseButton = ZR_Default::MakeScale9CButton(m_pNodeFrame, ZRUTIL::GetResDir(11, "button 001").c_str(),
                                                   gx::Size(230, 94), 19, gx::Point(0, -187), {}, 0);
    if (m_pCloseButton)
        m_pCloseButton->setName("btn.attendance.close");
    if (m_pCloseButton)
        m_pCloseButton->addHandler(this, GX_CONTROL(layerCheckAttendance::BtnClick),
                                   gx::ControlEvent::TouchUpInside);
    SoundEffect::Player().PlayVoice(kVoice);
    return true;
}

void layerCheckAttendance::FindPendingRows() {
    const std::vector<SREWARD>& pending = ZRGameData::GetInst()->m_vecReward;
    // The last row of a login type counts.
    for (size_t i = 0; i < pending.size(); ++i) {
        // Rows of types 1, 2, 1 leave m_nLoginType1 at 2 and m_nLoginType2 at 1; an index of -1
        // means no such row.
        if (pending[i].login_type == 1)
            m_nLoginType1 = static_cast<int>(i);
        else if (pending[i].login_type == 2)
            m_nLoginType2 = static_cast<int>(i);
    }
    // The attended count then stays 0, so there is no stamp, day mark or sentence, but a type 2
    // row still fills the second area.
    if (m_nLoginType1 < 0) {
        gx::log("layerCheckAttendance: no daily attendance row");
        return;
    }
    const int days = pending[m_nLoginType1].login_num;
    // The count later indexes m_pStamp, which has kDays entries, so it is held to 0..7: 9 becomes
    // 7 and -2 becomes 0.
    m_nAttended = days < 0 ? 0 : days > kDays ? kDays : days;
    if (m_nAttended != days)
        gx::log("layerCheckAttendance: %d days attended shown as %d", days, m_nAttended);
}

void layerCheckAttendance::MakeCalendar() {
    const std::vector<SREWARD>& table = ZRGameData::GetInst()->m_vecRewardTable;
    if (table.size() < static_cast<size_t>(kDays))
        gx::log("layerCheckAttendance: the reward table has %zu days", table.size());
    // The row's position is its day. A table of 5 rows fills days 1 to 5 and leaves the pointers
    // of days 6 and 7 null; rows past the seventh are ignored.
    for (int d = 0; d < kDays && d < static_cast<int>(table.size()); ++d) {
        const SREWARD& row = table[d];
        const std::string image = RewardImage(row);
        // A day without a picture still gets its count below.
        if (!image.empty())
            m_pDayImage[d] =
                Defaults::MakeSprite(m_pNodeFrame, image.c_str(), kDayPicture[d], gx::Size(84, 84));
        // Room enough for any int: two characters of prefix, up to eleven for the number and the
        // terminator.
        char count[24];
        std::snprintf(count, sizeof count, "X %d", RewardCount(row));
        m_pDayCount[d] =
            Defaults::MakeLabelTTF(m_pNodeFrame, count, {.font = EFONT_ROLE_NUMBER}, kDayCount[d]);
    }
}

void layerCheckAttendance::MakeStamps() {
    const std::string stamp = ZRUTIL::GetResDir(11, "attendevent_005");
    for (int d = 0; d < m_nAttended; ++d)
        m_pStamp[d] = Defaults::MakeSprite(m_pNodeFrame, stamp.c_str(), kDayPicture[d]);
    // Returning here also keeps the code below from indexing m_pStamp with -1.
    if (m_nAttended == 0) {
        // No day to mark today.
        if (m_pDayMark)
            m_pDayMark->setVisible(false);
        return;
    }
    // With 3 days attended, stamps 0 to 2 are up and index 2 is today's. It starts at five times
    // its size and shrinks to normal in half a second, quickly at first and then slowing.
    if (gx::Sprite* today = m_pStamp[m_nAttended - 1]) {
        today->setScale(kStampScale);
        today->runAction(gx::EaseOut::create(gx::ScaleTo::create(kStampTime, 1.0f), kStampEaseRate));
    }
    if (m_pDayMark)
        m_pDayMark->setPosition(DayMarkPosition(m_nAttended));
}

void layerCheckAttendance::MakeTexts() {
    const ZRGameData* data = ZRGameData::GetInst();
    if (m_pSentence && m_nAttended > 0) {
        std::string name;
        // With 6 days attended and a table of 4 rows there is no row to name, so the sentence is
        // filled with an empty name and the day count.
        if (m_nAttended <= static_cast<int>(data->m_vecRewardTable.size()))
            name = RewardName(data->m_vecRewardTable[m_nAttended - 1]);
        m_pSentence->setString(ZRUTIL::FillText(ZRUI::DisplayTextLF(2606), {name, m_nAttended}));
    }
    // Without a type 2 row the area is not left blank: another picture and a text that takes no
    // sum stand in its place.
    const bool second = m_nLoginType2 >= 0;
    m_pSecondArea = second
                        ? Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(11, "attendevent_003").c_str(),
                                               gx::Point(143, -305))
                        : Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(11, "nc_sd_4").c_str(),
                                               gx::Point(137.5f, -302.5f));
    const std::string text = second ? ZRUTIL::FillText(ZRUI::DisplayTextLF(2607), {data->m_nRewardSum})
                                    : ZRUI::DisplayTextLF(2687);
    m_pSecondLabel =
        Defaults::MakeLabelTTF(m_pNodeFrame, text.c_str(), {.size = 24, .colour = gx::Color3B::black()},
                               gx::Point(137.5f, -410), gx::Size(280, 0));
}

bool layerCheckAttendance::onTouchBegan(gx::Touch*) {
    gx::log("check attendance");
    return true;
}

void layerCheckAttendance::BtnClick(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    // EndTimeAction() adds the popup to the hub, so the parent is normally the hub; the global is
    // the fallback. With neither, the popup stays open.
    auto* hub = dynamic_cast<gsSelectOffice*>(getParent());
    if (!hub)
        hub = g_pSelectOffice;
    if (!hub)
        return;
    // The hub's removal may drop the last hold on this popup mid-handler.
    retain();
    // Balances the retain() above, but the reference is dropped later, when the autorelease pool
    // is drained, so the object outlives this handler.
    autorelease();
    // Clears the reward lists and may already put up the top notice. NewLayer() below does not
    // remove that notice, as it frees main layers alone.
    hub->FreeLayerCheckAttendance();
    gsSelectOffice::s_eStartLayerName = ESELECT_OFFICE_LAYER_NONE;
    // Set before NewLayer(), which creates the street that this start page is meant for.
    layerCountryStreet::s_eStartLayerName = ELAYER_NAME_STREET_START;
    hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
}
