/*
 * Builds the menu's button grid from fixed tables and keeps its count badges up to date. InitCell
 * makes the buttons and captions, then the badges, and ends with UpdateGUICNT, which reads the
 * counters from ZRGameData and can be called again whenever they change. All buttons share one
 * handler, which tells them apart by tag.
 */
#include "town/ZRETCTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "town/objMainButton5.h"
#include "ui/BoxLabels.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <string>

namespace {

// An entry's index in the table is its tag and also decides its row and column. Inserting or
// reordering entries therefore changes the tags the handler receives and moves buttons away from
// their badges, which have places of their own.
struct ButtonLayout {
    const char* picture;
    int caption;
    const char* name; // the node name scripts tap
};

// By tag; three to a row, left to right.
const ButtonLayout kButtons[ZRETCTableViewCell::kButtonCount] = {
    {"icon_126", 2507, "btn.etc.notice"},      {"icon_128", 209, "btn.etc.messages"},
    {"icon_127", 2506, "btn.etc.gift"},        {"icon_149", 2681, "btn.etc.country"},
    {"icon_152", 2675, "btn.etc.serial"},      {"icon_130", 2686, "btn.etc.option"},
    {"icon_129", 2683, "btn.etc.friends"},     {"icon_144", 2673, "btn.etc.recruit"},
    {"icon_147", 2678, "btn.etc.credits"},     {"icon_151", 2516, "btn.etc.faq"},
    {"icon_fanpage", 2679, "btn.etc.fanpage"},
};

// Three columns and the four rows below make room for tags 0 to 11; more buttons need another row
// in both top tables.
constexpr float kButtonX[3] = {-174.5f, -0.5f, 173.5f};
constexpr float kCaptionX[3] = {-174, 0, 174};
// Distances from the cell's top edge.
constexpr float kButtonTop[4] = {18, 184, 350, 516};
constexpr float kCaptionTop[4] = {159, 323, 489, 655};
constexpr float kButtonSide = 129;
constexpr float kCaptionWidth = 160; // the columns are 174 apart
// Captions and badge numbers.
constexpr ZRTextStyle kText{.size = 24};

// Badge places are listed in EBADGE order and are not derived from the buttons, so a button that
// moves needs its badge moved by hand.
struct BadgePlace {
    float x;
    float top; // from the cell's top edge
};
const BadgePlace kBadges[ZRETCTableViewCell::kBadgeCount] = {
    {229.5f, 30.5f},   // gifts, on the gift button
    {52.5f, 30.5f},    // system messages, on the messages button
    {-124.5f, 362.5f}, // friend requests, on the friends button
    {52.5f, 362.5f},   // gacha tickets, on the recruit button
};

} // namespace

ZRETCTableViewCell* ZRETCTableViewCell::create(const gx::Size& size, gx::Ref* target, gx::ControlFn handler) {
    return gx::initialised(new ZRETCTableViewCell(), &ZRETCTableViewCell::InitCell, size, target, handler);
}

bool ZRETCTableViewCell::InitCell(const gx::Size& size, gx::Ref* target, gx::ControlFn handler) {
    if (!gx::Node::init())
        return false;
    setContentSize(size);
    m_pNodeFrame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, size.height / 2));
    const float half = size.height / 2;
    for (int tag = 0; tag < kButtonCount; ++tag) {
        // Tag 7 gives row 2, column 1, the recruit button.
        const int row = tag / 3, column = tag % 3;
        const std::string picture = ZRUTIL::GetResDir(11, kButtons[tag].picture);
        // kButtonTop is the button's upper edge, so half a side is taken off to reach its centre:
        // in row 0 that is 18 + 64.5 = 82.5 below the cell's top.
        const gx::Point at(kButtonX[column], half - kButtonTop[row] - kButtonSide / 2);
        gx::ControlButton* button = ZR_Default::MakeScale9CButton(
            m_pNodeFrame, picture.c_str(), gx::Size(kButtonSide, kButtonSide), 0, at, kText);
        if (button) {
            button->setTag(tag);
            button->setName(kButtons[tag].name);
            button->addHandler(target, handler, gx::ControlEvent::TapWithoutDrag);
        }
        // Stored even when null, so GetButton can return null for a valid tag too.
        m_pButton[tag] = button;
        gx::Label* caption = Defaults::MakeLabelTTF(m_pNodeFrame, kButtons[tag].caption, kText,
                                                    gx::Point(kCaptionX[column], half - kCaptionTop[row]));
        // Each caption within its column, clear of its neighbours'.
        ZRUI::FitWidth(caption, kCaptionWidth);
    }
    // Badges after the buttons, so they are drawn over them.
    const std::string alert = ZRUTIL::GetResDir(11, "alert");
    for (int i = 0; i < kBadgeCount; ++i) {
        const gx::Point at(kBadges[i].x, half - kBadges[i].top);
        m_pBadge[i] = Defaults::MakeSprite(m_pNodeFrame, alert.c_str(), at);
        m_pBadgeLabel[i] = Defaults::MakeLabelTTF(m_pNodeFrame, "", kText, at);
    }
    // Must come after the loop above: the badges are made without their counts, and this sets both
    // number and visibility.
    UpdateGUICNT();
    return true;
}

gx::ControlButton* ZRETCTableViewCell::GetButton(int tag) const {
    return tag >= 0 && tag < kButtonCount ? m_pButton[tag] : nullptr;
}

// The counters do not follow the badge order: badge 0 reads counter 1, badge 1 counter 3 and badge
// 2 counter 2, while the tickets are not in m_nBadge at all. The badge value must not be used as
// an index there.
int ZRETCTableViewCell::Count(EBADGE badge) {
    const ZRGameData* data = ZRGameData::GetInst();
    switch (badge) {
    case EBADGE_GIFT:
        return data->m_nBadge[kGiftCounter];
    case EBADGE_SYSTEM_MESSAGE:
        return data->m_nBadge[kSystemMessageCounter];
    case EBADGE_FRIEND_REQUEST:
        return data->m_nBadge[kFriendRequestCounter];
    case EBADGE_GACHA_TICKET:
        return data->mem_gt_cnt;
    }
    return 0;
}

void ZRETCTableViewCell::UpdateGUICNT() {
    for (int i = 0; i < kBadgeCount; ++i) {
        const int count = Count(static_cast<EBADGE>(i));
        if (m_pBadge[i])
            m_pBadge[i]->setVisible(count != 0);
        // Checked apart from the picture, so the number still shows when the picture is missing. A
        // hidden label keeps its old text, which is replaced when the count is no longer 0.
        if (m_pBadgeLabel[i]) {
            m_pBadgeLabel[i]->setVisible(count != 0);
            if (count != 0)
                m_pBadgeLabel[i]->setString(std::to_string(count));
        }
    }
    // Skipped while there is no bottom bar.
    if (g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
}
