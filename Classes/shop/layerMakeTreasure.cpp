/*
 * Runs the forge page for one treasure: it shows the recipe, compares what the player holds with
 * what is needed, and sends the make and buy requests. LoadTreasure reads the recipe from the
 * local database, FillTreasure puts it on the nodes of BuildLayout, and finish_Make later supplies
 * the owned amounts and the rate. From then on m_nOwn, m_nCount and m_nRareRate drive the labels,
 * so code that changes one of them must call the matching update methods. A make goes from BtnMake
 * through a confirmation and finish_Make_Set to the result animation, and EndAnimation brings the
 * page back. While MakeTreasureTour runs, several steps are skipped or answered differently.
 */
#include "shop/layerMakeTreasure.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "generals/layerGeneralList.h"
#include "network/ZRFormBody.h"
#include "shop/AniMake.h"
#include "shop/MakeTreasureTour.h"
#include "shop/layerMakeTreasureList.h"
#include "story/GuideChapterLayer.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"
#include "ui/layerBuyMaterialMsgBox.h"
#include "ui/layerLoadingIcon.h"
#include "ui/layerMaterialMsgBox.h"
#include "ui/layerMsgBox.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <algorithm>
#include <cmath>

namespace {

// The x of the three material columns, indexed by place like the other arrays of kPlaces.
const float kPlaceX[layerMakeTreasure::kPlaces] = {-166, 7, 182};
const gx::Color3B kGold(255, 204, 51);
const gx::Color3B kRed(255, 0, 0);
const gx::Size kMaterialSize(100, 100);
constexpr int kVoiceMade = 70;
constexpr int kLoadingIconZ = 100;
constexpr int kGuideZ = 20;

std::string TextOf(int id) {
    bool found = false;
    return ZRUI::DisplayTextIfAny(id, found);
}

// Grades 1 to 7 map to consecutive icons starting at 014, so grade 3 gives "icon 016". Outside
// that range the path is empty and no picture is named.
std::string GradeIcon(int grade) {
    return grade >= 1 && grade <= 7 ? ZRUTIL::GetResDir(11, ZRUTIL::FillText("icon %03d", {13 + grade})) : "";
}

// An empty place gets the "mat_none" picture, so item.bg_img is not read for it.
std::string MaterialPicture(const ITEM_DATA& item, bool present) {
    return present ? ZRUTIL::GetResDir(6, item.bg_img) : ZRUTIL::GetResDir(6, "mat_none");
}

gx::ControlButton* Button(gx::Node* parent, const char* picture, const gx::Size& size, int textId,
                          const gx::Point& at, int tag, gx::Ref* target, gx::ControlFn fn) {
    gx::ControlButton* button =
        ZR_Default::MakeScale9CButton(parent, ZRUTIL::GetResDir(11, picture).c_str(), size, textId, at,
                                      {.font = EFONT_ROLE_BOX, .size = 26});
    // The button may be null when it could not be made, and callers store the result as it is. The
    // handler fires on touch down, although some of the methods passed in are named for touch up.
    if (button) {
        button->setTag(tag);
        button->addHandler(target, fn, gx::ControlEvent::TouchDown);
    }
    return button;
}

void OneButtonBox(int title, const std::string& text) {
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(title).c_str(), text.c_str(),
                  ZRUI::DisplayText(3503).c_str(), nullptr);
}

} // namespace

layerMakeTreasure* layerMakeTreasure::create() {
    return gx::initialised(new layerMakeTreasure(), &layerMakeTreasure::init);
}

layerMakeTreasure::~layerMakeTreasure() {
    // Repeats the clean-up in case DeInit was not called earlier; what an earlier call released is
    // skipped by the null tests.
    DeInit();
}

void layerMakeTreasure::DeInit() {
    // Set first, because StartResultAnimation checks it and must not create a new AniMake or
    // loading icon after this point.
    m_bDeInit = true;
    if (m_pLoadingIcon) {
        m_pLoadingIcon->Close();
        GX_SAFE_RELEASE(m_pLoadingIcon);
    }
    if (m_pAniMake) {
        // The picture load was started with this page as its callback target, so it is cancelled
        // before the animation is taken down and the reference given back.
        m_pAniMake->CancelLoad();
        m_pAniMake->DeInit();
        GX_SAFE_RELEASE(m_pAniMake);
    }
}

bool layerMakeTreasure::init() {
    if (!ZRLayer::init())
        return false;
    // The order matters: the record must be loaded before the nodes are filled, and the nodes must
    // exist before either. The request goes last, so until its reply arrives the owned amounts and
    // the rate stand at 0.
    LoadTreasure();
    BuildLayout();
    FillTreasure();
    if (MakeTreasureTour::Running())
        EnableTutorial(true);
    UpdateNeedSilverCointTTF();
    RequestData();
    return true;
}

void layerMakeTreasure::LoadTreasure() {
    // The id is copied, so UpdateGUIAll can later tell whether the player has picked another
    // treasure. A record that cannot be read is replaced by an empty one, which keeps the page
    // usable as a blank.
    m_nTreasure = ZRGameData::GetInst()->m_nMakeTreasureSq;
    if (!g_pDataDB || !g_pDataDB->GetTreasureData(m_nTreasure, m_Treasure)) {
        gx::log("layerMakeTreasure: no treasure %d", m_nTreasure);
        m_Treasure = TREASURE_DATA();
    }
    const int sq[kPlaces] = {m_Treasure.mat1_sq, m_Treasure.mat2_sq, m_Treasure.mat3_sq};
    const int cnt[kPlaces] = {m_Treasure.mat1_cnt, m_Treasure.mat2_cnt, m_Treasure.mat3_cnt};
    for (int p = 0; p < kPlaces; ++p) {
        m_Items[p] = ITEM_DATA();
        m_nMatSq[p] = sq[p];
        m_nMatCnt[p] = std::max(0, cnt[p]);
        // A material the item table does not know cannot be shown, bought or counted.
        if (sq[p] != 0 && !(g_pDataDB && g_pDataDB->GetItemData(sq[p], m_Items[p]))) {
            gx::log("layerMakeTreasure: no item %d", sq[p]);
            m_nMatSq[p] = 0;
            m_nMatCnt[p] = 0;
        }
        m_nOwn[p] = 0;
    }
    // The old treasure's rate must not be shown for the new one, so it drops to 0 until the server
    // answers.
    m_nRareRate = 0;
}

void layerMakeTreasure::BuildLayout() {
    const gx::Point centre = RVP::GetGameCenter();
    m_pMainFrame = Defaults::MakeNodeFrame(this, centre);
    // The place frames are siblings of the main frame, not its children. Hiding the main frame
    // therefore leaves them visible, which is why methods that hide the page also hide the places.
    for (gx::Node*& frame : m_pPlaceFrame)
        frame = Defaults::MakeNodeFrame(this, centre);
    m_pAniFrame = Defaults::MakeNodeFrame(this, centre, 10);
    m_pAniFrame->setVisible(false);
    gx::Node* f = m_pMainFrame;
    ZRGameData* data = ZRGameData::GetInst();
    const int town = data->m_eCurTownView;
    // The view number is used as an index into the building pictures, so it is checked against the
    // first and last view first.
    if (town >= ETOWN_VIEW_HOME && town <= ETOWN_VIEW_MANUFACTURE)
        Defaults::MakeSprite(f, ZRUTIL::GetResDir(7, data->m_strBuildingImg[town]).c_str(), gx::Point(0, 12));
    Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box 002").c_str(), gx::Size(614, 195),
                               gx::Point(0, 188.5f), 0);
    m_pBackButton = ZR_Default::MakeTitleAndBackButton(f, ZRUTIL::GetResDir(12, "icon 022").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.forge.back");
    Defaults::MakeLabelTTF(f, 866, {.size = 26}, gx::Point(-203, 247));
    Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box 011").c_str(), gx::Size(166, 51),
                               gx::Point(-42, 244.5f), 0);
    m_pRateLabel =
        Defaults::MakeLabelTTF(f, "", {.font = EFONT_ROLE_NUMBER, .size = 36}, gx::Point(-42, 244.5f));
    Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box 001").c_str(), gx::Size(227, 59),
                               gx::Point(181.5f, 242.5f), 0);
    Defaults::MakeLabelTTF(f, 853, {}, gx::Point(106, 245));
    Defaults::MakeSprite(f, ZRUTIL::GetResDir(11, "icon 026").c_str(), gx::Point(158, 245));
    m_pSilverLabel = Defaults::MakeLabelTTF(f, "", {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = 0x12},
                                            gx::Point(273, 245.5f));
    m_pPicture = ZRCellParts::MakePicture(f, "", gx::Point(-228.5f, 148.5f), gx::Size(115, 115));
    Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box 006").c_str(), gx::Size(460, 104),
                               gx::Point(65, 154), 0);
    m_pGradeIcon = ZRCellParts::MakePicture(f, "", gx::Point(-122.5f, 187), gx::Size());
    m_pNameLabel = Defaults::MakeLabelTTF(
        f, "", {.font = EFONT_ROLE_BOX, .size = 26, .colour = kGold, .alignment = 0x10}, gx::Point(-90, 187));
    m_pDescriptionLabel = Defaults::MakeLabelTTF(f, "", {.alignment = 0x10}, gx::Point(31.5f, 138));
    Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box 002").c_str(), gx::Size(614, 295),
                               gx::Point(0, -103.5f), 0);
    Defaults::MakeSprite(f, ZRUTIL::GetResDir(11, "bar 003").c_str(), gx::Point(0, 64.5f));
    Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box 003").c_str(), gx::Size(167, 34),
                               gx::Point(7.5f, 66), 0);
    Defaults::MakeLabelTTF(f, 817, {.size = 26}, gx::Point(7, 64));

    // One handler per place, since a handler receives the sender but not the place number.
    const gx::ControlFn clicks[kPlaces] = {GX_CONTROL(layerMakeTreasure::MaterialClick_1),
                                           GX_CONTROL(layerMakeTreasure::MaterialClick_2),
                                           GX_CONTROL(layerMakeTreasure::MaterialClick_3)};
    for (int p = 0; p < kPlaces; ++p) {
        const float x = kPlaceX[p];
        Defaults::MakeScale9Sprite(m_pPlaceFrame[p], ZRUTIL::GetResDir(11, "box 008").c_str(),
                                   gx::Size(170, 72), gx::Point(x + 0.5f, -101), 0);
        // The marker hangs on the main frame, unlike the button and labels of its place. An unused
        // place must therefore have its marker hidden separately.
        m_pMarker[p] = Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "box_046").c_str(),
                                                  gx::Size(115, 115), gx::Point(x - 0.5f, -13.5f), 0);
        // Starts with the empty picture; FillTreasure swaps in the material's own background.
        m_pMatButton[p] =
            gx::ControlButton::create(gx::Scale9Sprite::create(ZRUTIL::GetResDir(6, "mat_none")));
        if (m_pMatButton[p]) {
            m_pMatButton[p]->setPreferredSize(kMaterialSize);
            m_pMatButton[p]->setPosition(gx::Point(x, -13));
            m_pMatButton[p]->addHandler(this, clicks[p], gx::ControlEvent::TouchDown);
            m_pPlaceFrame[p]->addChild(m_pMatButton[p]);
        }
        m_pMatName[p] = Defaults::MakeLabelTTF(m_pPlaceFrame[p], "",
                                               {.font = EFONT_ROLE_BOX, .size = 20, .colour = kGold},
                                               gx::Point(x - 0.5f, -86));
        // Owned and needed amounts are separate labels on either side of the column's centre, so
        // that the owned one can turn red on its own.
        m_pOwnLabel[p] = Defaults::MakeLabelTTF(m_pPlaceFrame[p], "",
                                                {.font = EFONT_ROLE_NUMBER, .size = 20, .alignment = 0x12},
                                                gx::Point(x - 2, -115));
        m_pNeedLabel[p] = Defaults::MakeLabelTTF(m_pPlaceFrame[p], "",
                                                 {.font = EFONT_ROLE_NUMBER, .size = 20, .alignment = 0x10},
                                                 gx::Point(x + 1, -115));
    }

    // Minus and plus share one handler, which tells them apart by tag.
    m_pMinus = Button(f, "abutton_010", gx::Size(72, 72), 0, gx::Point(-110, -190), kMinusTag, this,
                      GX_CONTROL(layerMakeTreasure::BtnCountTouchInsideUp));
    m_pPlus = Button(f, "abutton_009", gx::Size(72, 72), 0, gx::Point(128, -190), kPlusTag, this,
                     GX_CONTROL(layerMakeTreasure::BtnCountTouchInsideUp));
    Defaults::MakeScale9Sprite(f, ZRUTIL::GetResDir(11, "abox_002").c_str(), gx::Size(165, 72),
                               gx::Point(8.5f, -190), 0);
    // The count shows in a field the player cannot type into.
    m_pCountLabel = Defaults::MakeLabelTTF(f, "1", {.font = EFONT_ROLE_NUMBER}, gx::Point(8.5f, -207));
    Defaults::MakeLabelTTF(f, 893, {}, gx::Point(9, -174));
    m_pGeneralButton = Button(f, "button 005", gx::Size(182, 60), 605, gx::Point(-186.5f, -290), kGeneralTag,
                              this, GX_CONTROL(layerMakeTreasure::BtnGeneralUpgrade));
    m_pBuyButton = Button(f, "button 005", gx::Size(182, 60), 892, gx::Point(7.5f, -290), kBuyTag, this,
                          GX_CONTROL(layerMakeTreasure::BtnBuyMaterial));
    m_pMakeButton = Button(f, "button 005", gx::Size(182, 60), 867, gx::Point(201.5f, -290), kMakeTag, this,
                           GX_CONTROL(layerMakeTreasure::BtnMake));
}

// Gives null for an unknown tag, and also for a known one whose button could not be made.
gx::ControlButton* layerMakeTreasure::GetButton(int tag) const {
    switch (tag) {
    case kMinusTag:
        return m_pMinus;
    case kPlusTag:
        return m_pPlus;
    case kGeneralTag:
        return m_pGeneralButton;
    case kBuyTag:
        return m_pBuyButton;
    case kMakeTag:
        return m_pMakeButton;
    }
    return nullptr;
}

void layerMakeTreasure::FillTreasure() {
    ZRCellParts::SetPicture(m_pPicture,
                            m_Treasure.trea_img.empty() ? "" : ZRUTIL::GetResDir(5, m_Treasure.trea_img),
                            gx::Size(115, 115));
    ZRCellParts::SetPicture(m_pGradeIcon, GradeIcon(m_Treasure.trea_grade), gx::Size());
    ZRCellParts::SetText(m_pNameLabel, TextOf(m_Treasure.trea_nm_sq));
    // Text id 0 means no description, and a lookup that finds nothing returns null; both end as an
    // empty label.
    const char* description = g_pDataDB && m_Treasure.trea_expl_sq
                                  ? g_pDataDB->GetTextFromIDCharLF(m_Treasure.trea_expl_sq)
                                  : nullptr;
    ZRCellParts::SetText(m_pDescriptionLabel, description ? description : "");
    for (int p = 0; p < kPlaces; ++p) {
        const bool present = HasMaterial(p);
        if (m_pMatButton[p]) {
            // If the new picture cannot be made the previous background stays. The size is set
            // again after the swap so that the button keeps its 100 by 100.
            if (gx::Scale9Sprite* picture = gx::Scale9Sprite::create(MaterialPicture(m_Items[p], present)))
                m_pMatButton[p]->setBackgroundForState(picture, gx::ControlState::Normal);
            m_pMatButton[p]->setPreferredSize(kMaterialSize);
        }
        ZRCellParts::SetText(m_pMatName[p], present ? TextOf(m_Items[p].itm_nm_sq) : "");
        ZRCellParts::SetText(m_pOwnLabel[p], "");
        ZRCellParts::SetText(m_pNeedLabel[p], "");
        if (m_pMarker[p]) {
            // Stopping the blink is needed as well as hiding it: UpdateGUITreasureCnt starts a
            // marker only when no action runs on it.
            m_pMarker[p]->stopAllActions();
            m_pMarker[p]->setVisible(false);
        }
        ZRCellParts::SetVisible(m_pPlaceFrame[p], present);
    }
    UpdateGUITreasure();
}

void layerMakeTreasure::ShowPlaces(bool shown) {
    // A place without a material stays hidden even when the places are shown.
    for (int p = 0; p < kPlaces; ++p)
        ZRCellParts::SetVisible(m_pPlaceFrame[p], shown && HasMaterial(p));
}

void layerMakeTreasure::SetCountField() {
    ZRCellParts::SetText(m_pCountLabel, std::to_string(m_nCount));
}

void layerMakeTreasure::EnableAction(bool show) {
    // Showing leaves the work to UpdateGUIAll. Hiding resets the count to its minimum and
    // refreshes what depends on it, so the page opens again at that count.
    if (show) {
        setVisible(true);
        UpdateGUIAll();
        return;
    }
    m_nCount = kMinCount;
    SetCountField();
    UpdateNeedSilverCointTTF();
    UpdateGUITreasureCnt();
    for (gx::Node* frame : m_pPlaceFrame)
        ZRCellParts::SetVisible(frame, false);
    setVisible(false);
}

void layerMakeTreasure::UpdateGUIAll() {
    // For the same treasure the amounts already held are reused and no request is sent. Another
    // treasure goes through the same load, fill and request steps as init, without building the
    // nodes again.
    if (ZRGameData::GetInst()->m_nMakeTreasureSq == m_nTreasure) {
        ShowPlaces(true);
        return;
    }
    LoadTreasure();
    FillTreasure();
    UpdateNeedSilverCointTTF();
    UpdateGUITreasureCnt();
    RequestData();
}

void layerMakeTreasure::EnableTutorial(bool on) {
    // With both buttons off the count cannot be changed during the tour, which makes a single
    // treasure.
    for (gx::ControlButton* button : {m_pMinus, m_pPlus})
        if (button)
            button->setEnabled(!on);
}

// ---- Requests ----

ZRReply layerMakeTreasure::ReplyWithResult(gx::Ref* sender, int& result) {
    // The result is cleared first, so a caller sees 0 when there is none. A reply that lacks
    // "result" is turned into an empty one, which lets callers test for both failures at once.
    result = 0;
    const ZRReply reply = TakeReplyAsIs(sender);
    return reply.Read("result", result) ? reply : ZRReply();
}

// Adds the standard retry message to ReplyWithResult. finish_Make calls the plain form instead,
// because its message depends on the tour.
ZRReply layerMakeTreasure::ReplyOf(gx::Ref* sender, int& result) {
    const ZRReply reply = ReplyWithResult(sender, result);
    if (!reply)
        ZRGameData::GetInst()->RequestErrorRetryMsg();
    return reply;
}

void layerMakeTreasure::RequestData() {
    SendRequest(kDataPath, ZRFormBody().add("fm_trea_sq", m_nTreasure),
                GX_CALLO(layerMakeTreasure::finish_Make));
}

void layerMakeTreasure::finish_Make(gx::Ref* sender) {
    ZRGameData* data = ZRGameData::GetInst();
    int result = 0;
    const ZRReply reply = ReplyWithResult(sender, result);
    // In the tour the player is asked whether to retry, as the tour cannot go on without this
    // data. Elsewhere a plain message is enough and the page stays with its zero amounts.
    if (!reply) {
        if (MakeTreasureTour::Running())
            data->RequestErrorRetryMsgYN(this, GX_CONTROL(layerMakeTreasure::RetryServerYes),
                                         GX_CONTROL(layerMakeTreasure::RetryServerNo));
        else
            data->RequestErrorRetryMsg();
        return;
    }
    if (result < 1) {
        data->RequestErrorData(result, this, GX_CONTROL(layerMakeTreasure::RetryServerNo));
        return;
    }
    if (!reply.Has("trea_data"))
        return;
    // The amounts may come inside the record or beside it.
    const ZRReply treasure = reply.Object("trea_data");
    // The record is asked first and the reply itself second, key by key. A key found in neither
    // leaves the stored amount unchanged, and a negative amount becomes 0.
    const ZRReply from = treasure ? treasure : reply;
    const char* keys[kPlaces] = {"mat_1_own", "mat_2_own", "mat_3_own"};
    for (int p = 0; p < kPlaces; ++p) {
        int owned = 0;
        if (from.Read(keys[p], owned) || reply.Read(keys[p], owned))
            m_nOwn[p] = std::max(0, owned);
    }
    int rate = 0;
    if (from.Read("rare_rate", rate) || reply.Read("rare_rate", rate))
        m_nRareRate = rate;
    if (MakeTreasureTour::Running()) {
        // The tour makes one whatever the player holds.
        m_nOwn[0] += 2;
        m_nOwn[1] += 1;
    }
    // Labels first, then the silver line, whose update also recomputes m_nShort from the amounts
    // just read.
    UpdateGUITreasure();
    UpdateNeedSilverCointTTF();
}

void layerMakeTreasure::RetryServerYes(gx::Ref*, unsigned) {
    RequestData();
}

void layerMakeTreasure::RetryServerNo(gx::Ref*, unsigned) {
    // Also the callback given for a result below 1, so it can be reached without the retry
    // question.
    MakeTreasureTour::Abandon();
}

// ---- The rate, the amounts and the silver ----

std::string layerMakeTreasure::RateText(int rate, int count, int eventBonus, int* total) {
    // The rate comes in hundredths of a percent and the fraction is dropped. Full fives of the
    // count add 5 points each: rate 4550, count 7 and an event bonus of 10 give base 45, bonus 5 +
    // 10 = 15, text "45 + 15%" and total 60.
    const int percent = static_cast<int>(rate * 0.01);
    const int base = std::max(0, percent);
    const int countBonus = count / 5 * 5;
    const int bonus = eventBonus + countBonus;
    if (total)
        *total = base + bonus;
    // Bonuses apply only on top of a rate of at least one percent. With rate 0 and count 5 the
    // text is "0%", and the total set above is brought back to the base.
    if ((eventBonus != 0 || countBonus != 0) && percent > 0)
        return ZRUTIL::FillText("%d + %d%%", {base, bonus});
    if (total)
        *total = base;
    return ZRUTIL::FillText("%d%%", {base});
}

gx::Color3B layerMakeTreasure::RateColour(int total) {
    // Below 50 is red, 50 to 89 yellow and 90 or more green, judged on the total with bonuses.
    if (total < 50)
        return kRed;
    if (total < 90)
        return gx::Color3B(255, 255, 0);
    return gx::Color3B(80, 255, 40);
}

void layerMakeTreasure::UpdateGUITreasure() {
    int eventBonus = 0;
    const SEVENT_DATA* event = ZRGameData::GetInst()->GetTownEvent(static_cast<ETOWN_EVENT_TYPE>(kRateEvent));
    // The event value is a factor, so 1.15 means 15 points. The added 0.1 makes up for rounding:
    // (1.15 - 1) * 100 comes out just under 15 and would be cut to 14. Events do not count in the
    // tutorial or the tour.
    if (event && !g_pTutorialMgr && !MakeTreasureTour::Running())
        eventBonus = static_cast<int>((event->evt_value - 1) * 100 + 0.1);
    int total = 0;
    const std::string text = RateText(m_nRareRate, m_nCount, eventBonus, &total);
    if (m_pRateLabel) {
        m_pRateLabel->setString(text);
        m_pRateLabel->setColor(RateColour(total));
    }
    // Callers that refresh the rate get the material counts refreshed with it.
    UpdateGUITreasureCnt();
}

void layerMakeTreasure::UpdateGUITreasureCnt() {
    for (int p = 0; p < kPlaces; ++p) {
        if (!HasMaterial(p)) {
            ZRCellParts::SetVisible(m_pMarker[p], false);
            continue;
        }
        const int need = Needed(p);
        // Owning exactly the needed amount is enough, so 5 of 5 is not short while 4 of 5 is.
        const bool shortOf = m_nOwn[p] < need;
        if (m_pOwnLabel[p]) {
            m_pOwnLabel[p]->setColor(shortOf ? kRed : gx::Color3B::white());
            m_pOwnLabel[p]->setString(std::to_string(m_nOwn[p]));
        }
        ZRCellParts::SetText(m_pNeedLabel[p], ZRUTIL::FillText("/%d", {need}));
        gx::Scale9Sprite* marker = m_pMarker[p];
        if (!marker)
            continue;
        // A marker that already blinks is left alone, so changing the count does not restart its
        // fade. It starts from opacity 0 to make the first fade-in visible, and one round takes 1
        // + 0.5 + 1 = 2.5 seconds.
        if (shortOf && marker->numberOfRunningActions() == 0) {
            marker->setVisible(true);
            marker->setOpacity(0);
            marker->runAction(gx::RepeatForever::create(gx::Sequence::create(
                {gx::FadeIn::create(1.0f), gx::DelayTime::create(0.5f), gx::FadeOut::create(1.0f)})));
        } else if (!shortOf) {
            marker->stopAllActions();
            marker->setVisible(false);
        }
    }
}

void layerMakeTreasure::CheckItem() {
    // Holding 3 of 5 stores 2. A place with enough, or with no material, stores -1, so readers
    // treat a value of 0 or less as nothing to buy.
    for (int p = 0; p < kPlaces; ++p)
        m_nShort[p] = HasMaterial(p) && m_nOwn[p] < Needed(p) ? Needed(p) - m_nOwn[p] : -1;
}

void layerMakeTreasure::UpdateNeedSilverCointTTF() {
    // Besides the label this refreshes m_nShort, so it has to run after a change to the count or
    // to the owned amounts.
    CheckItem();
    // The count is widened before multiplying, so a large price cannot overflow an int.
    ZRCellParts::SetText(m_pSilverLabel, Defaults::GetMoneyNumString(
                                             static_cast<long long>(m_nCount) * m_Treasure.trea_price, 15));
}

void layerMakeTreasure::BtnCountTouchInsideUp(gx::Ref* sender, unsigned) {
    SoundEffect::Player().PlaySE(5, false);
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button)
        return;
    // The count stops at kMinCount and kMaxCount instead of wrapping round.
    if (button->getTag() == kMinusTag)
        m_nCount = std::max(kMinCount, m_nCount - 1);
    else if (button->getTag() == kPlusTag)
        m_nCount = std::min(kMaxCount, m_nCount + 1);
    SetCountField();
    UpdateGUITreasureCnt();
    UpdateNeedSilverCointTTF();
    // The count bonus changes only between 4 and 5, 9 and 10 and so on. Going up lands on a
    // multiple of 5 and going down lands one below it, so these two remainders catch both
    // directions; other steps keep the same rate.
    if (m_nCount % 5 == 4 || m_nCount % 5 == 0)
        UpdateGUITreasure();
}

// ---- Making ----

void layerMakeTreasure::BtnMake(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    ZRGameData* data = ZRGameData::GetInst();
    bool enough = true;
    // The checks run in a fixed order: materials, silver, rate, then the confirmation. The first
    // that fails shows its box and ends the attempt. Unused places count as satisfied.
    for (int p = 0; p < kPlaces; ++p)
        enough = enough && (!HasMaterial(p) || m_nOwn[p] >= Needed(p));
    if (!enough) {
        gx::TextureCache* cache = gx::TextureCache::getInstance();
        gx::Texture2D* pictures[kPlaces] = {};
        // Places without a material pass a null picture, so the box gets three slots in the order
        // of the page.
        for (int p = 0; p < kPlaces; ++p)
            pictures[p] = HasMaterial(p) ? cache->addImage(MaterialPicture(m_Items[p], true)) : nullptr;
        if (layerMaterialMsgBox* box = layerMaterialMsgBox::sharedMaterialImgMsgBox()) {
            box->Init(ZRUI::DisplayText(3554).c_str(), ZRUI::DisplayText(3600).c_str(), pictures[0],
                      m_nOwn[0], Needed(0), pictures[1], m_nOwn[1], Needed(1), pictures[2], m_nOwn[2],
                      Needed(2));
            box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerMakeTreasure::BtnMaterialGuide),
                          nullptr);
        }
        return;
    }
    // Computed in 64 bits like the label, and the box names the missing part: a cost of 5000 with
    // 4200 silver reports 800.
    const long long cost = static_cast<long long>(m_nCount) * m_Treasure.trea_price;
    if (data->mem_silv < cost) {
        OneButtonBox(3554, ZRUTIL::FillText(ZRUI::DisplayText(3615), {cost - data->mem_silv}));
        return;
    }
    // Tests the rate without bonuses, since RateText grants none on a rate of 0. The box leads to
    // the building upgrade instead of to a make.
    if (m_nRareRate <= 0) {
        if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox()) {
            box->Init(ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(3554).c_str(),
                      ZRUI::DisplayText(3619).c_str(), ZRUI::DisplayText(3620).c_str(),
                      ZRUI::DisplayText(3503).c_str(), ZRUI::DisplayText(3621).c_str());
            box->SetColor(ELAYER_MSG_BOX_TEXT_NOTE, kRed);
            box->SetEvent(this, gx::ControlEvent::TouchDown, nullptr,
                          GX_CONTROL(layerMakeTreasure::BtnUpgradeBuilding));
        }
        return;
    }
    if (MakeTreasureTour::Running()) {
        // The tour skips the confirmation and calls its handler directly; the handler ignores both
        // arguments, so null and 0 will do.
        MsgBoxBtnManufacture(nullptr, 0);
        return;
    }
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox()) {
        box->Init(ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(3556).c_str(),
                  ZRUTIL::FillText(ZRUI::DisplayText(3623), {TextOf(m_Treasure.trea_nm_sq)}).c_str(),
                  ZRUI::DisplayText(3504).c_str(), ZRUI::DisplayText(3505).c_str());
        box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerMakeTreasure::MsgBoxBtnManufacture),
                      nullptr);
    }
}

void layerMakeTreasure::MsgBoxBtnManufacture(gx::Ref*, unsigned) {
    // The count sent stays in m_nCount, which finish_Make_Set needs to work out the cost when the
    // reply gives no silver.
    SendRequest(MakeTreasureTour::Running() ? kTourMakePath : kMakePath,
                ZRFormBody().add("fm_trea_sq", m_nTreasure).add("fm_trea_cnt", m_nCount),
                GX_CALLO(layerMakeTreasure::finish_Make_Set));
}

void layerMakeTreasure::SetOwned(int place, int owned) {
    if (!HasMaterial(place))
        return;
    owned = std::max(0, owned);
    // Takes the new total, not a change, and passes the difference to the player's material list:
    // from 10 to 7 removes 3, from 7 to 9 adds 2. An equal total leaves the list alone.
    const int before = m_nOwn[place];
    m_nOwn[place] = owned;
    ZRGameData* data = ZRGameData::GetInst();
    if (owned < before)
        data->RemoveMaterial(m_nMatSq[place], before - owned);
    else if (owned > before)
        data->AddMaterialData(m_Items[place], owned - before);
}

void layerMakeTreasure::finish_Make_Set(gx::Ref* sender) {
    ZRGameData* data = ZRGameData::GetInst();
    int result = 0;
    const ZRReply reply = ReplyOf(sender, result);
    if (!reply)
        return;
    const ZRReply treasure = reply.Object("trea_data");
    if (result <= 0 || !treasure) {
        // A success without its record changes nothing here: the box says so.
        if (result > 0)
            gx::log("layerMakeTreasure: a make reply without trea_data");
        // A positive result cannot serve as an error code, so -3557 is sent in its place when the
        // record is missing.
        data->RequestErrorData(result > 0 ? -3557 : result);
        return;
    }
    const int sq = treasure.Int("trea_sq");
    int owned = 0;
    // The treasure's owned count is replaced, not added to, and only when both the id and the
    // count are positive.
    if (treasure.Read("trea_cnt", owned) && owned > 0 && sq > 0)
        data->ReplaceTreasureData(sq, owned);
    m_nSuccessCnt = 0;
    // The || is used for its short circuit: the record is read only if the reply itself has no
    // success count. With neither, the 0 set above stands and the make counts as failed.
    reply.Read("success_cnt", m_nSuccessCnt) || treasure.Read("success_cnt", m_nSuccessCnt);
    m_nSuccessCnt = std::max(0, m_nSuccessCnt);
    m_bSuccess = m_nSuccessCnt >= 1;
    // What the player holds now is the server's word when it gives it.
    const char* keys[kPlaces] = {"mat_1_own", "mat_2_own", "mat_3_own"};
    for (int p = 0; p < kPlaces; ++p) {
        int left = 0;
        if (!HasMaterial(p))
            continue;
        if (reply.Read(keys[p], left) || treasure.Read(keys[p], left))
            SetOwned(p, left);
        else
            SetOwned(p, m_nOwn[p] - Needed(p));
    }
    int silver = 0;
    if (reply.Read("mem_silv", silver))
        data->mem_silv = std::max(0, silver);
    else
        data->mem_silv = static_cast<int>(std::max<long long>(
            0, data->mem_silv - static_cast<long long>(m_nCount) * m_Treasure.trea_price));
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateSilver();
    // Reset only now, because the cost above still needed the count that was made. The count label
    // follows in EndAnimation.
    m_nCount = kMinCount;
    StartResultAnimation();
    if (MakeTreasureTour::Running()) {
        // The tour moves on one step here and another in EndAnimation.
        MakeTreasureTour::NextStep();
        MakeTreasureTour::SetDone();
        EnableTutorial(false);
    }
}

// ---- The result animation ----

void layerMakeTreasure::StartResultAnimation() {
    if (m_bDeInit)
        return;
    // The main buttons and the top bar are switched off so that the player cannot leave during the
    // animation. Outside the tour EndAnimation switches them on again.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_NONE);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(false);
    m_pAniFrame->setVisible(true);
    m_pMainFrame->setVisible(false);
    for (gx::Node* frame : m_pPlaceFrame)
        ZRCellParts::SetVisible(frame, false);
    // One AniMake serves later makes too. The page's own reference keeps it until DeInit.
    if (!m_pAniMake) {
        m_pAniMake = AniMake::create();
        m_pAniMake->retain();
    }
    // Pictures requested on an earlier make are played at once. Otherwise the loading icon goes up
    // and ResultPicturesLoaded continues when the load is done. Success and failure have separate
    // picture sets, so each is tested for itself.
    const bool loaded = m_bSuccess ? m_pAniMake->IsSuccessRequested() : m_pAniMake->IsFailRequested();
    if (loaded) {
        PlayResult();
        return;
    }
    if (!m_pLoadingIcon)
        m_pLoadingIcon = layerLoadingIcon::ShowRetained(kLoadingIconZ);
    if (m_bSuccess)
        m_pAniMake->LoadSuccessAsyncTexture(this, GX_CALL(layerMakeTreasure::ResultPicturesLoaded));
    else
        m_pAniMake->LoadFailAsyncTexture(this, GX_CALL(layerMakeTreasure::ResultPicturesLoaded));
}

void layerMakeTreasure::ResultPicturesLoaded() {
    // Closed and released before playing, so that it does not cover the animation and a later load
    // can show a new one.
    if (m_pLoadingIcon) {
        m_pLoadingIcon->Close();
        GX_SAFE_RELEASE(m_pLoadingIcon);
    }
    PlayResult();
}

void layerMakeTreasure::PlayResult() {
    // DeInit gives the animation up, so there may be none left to play.
    if (!m_pAniMake)
        return;
    if (m_bSuccess)
        m_pAniMake->LoadSuccess(m_Treasure.trea_img, m_pAniFrame, m_nSuccessCnt, this,
                                GX_CALL(layerMakeTreasure::EndAnimation));
    else
        m_pAniMake->LoadFail(m_pAniFrame, this, GX_CALL(layerMakeTreasure::EndAnimation));
    // Start follows the matching load with the same m_bSuccess, and EndAnimation passes that value
    // on to End. It must not change in between.
    m_pAniMake->Start(m_bSuccess);
}

void layerMakeTreasure::EndAnimation() {
    m_pMainFrame->setVisible(true);
    m_pAniFrame->setVisible(false);
    // The places need their own call, as they do not hang on the main frame.
    ShowPlaces(true);
    if (m_pAniMake)
        m_pAniMake->End(m_bSuccess);
    if (m_bSuccess)
        SoundEffect::Player().PlayVoice(kVoiceMade);
    UpdateGUITreasureCnt();
    UpdateGUITreasure();
    UpdateNeedSilverCointTTF();
    // The tour takes its next step and returns here, so the count label and the two bars are not
    // touched by this method while it runs.
    if (MakeTreasureTour::Running()) {
        MakeTreasureTour::NextStep();
        if (auto* list = dynamic_cast<layerMakeTreasureList*>(getParent()))
            list->ClearPageTutorial();
        return;
    }
    SetCountField();
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(true);
}

// ---- Buying materials ----

void layerMakeTreasure::BtnBuyMaterial(gx::Ref*, unsigned) {
    if (MakeTreasureTour::Running())
        return;
    // Brings m_nShort up to date, as both this box and the purchase after it rely on it.
    CheckItem();
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    gx::Texture2D* pictures[kPlaces] = {};
    std::string names[kPlaces];
    int counts[kPlaces] = {};
    int shown = 0;
    m_nTotalPrice = 0;
    for (int p = 0; p < kPlaces; ++p) {
        if (m_nShort[p] <= 0)
            continue;
        // Short places are packed to the front: if places 0 and 2 are short, they fill slots 0 and
        // 1 and slot 2 stays empty.
        pictures[shown] = cache->addImage(MaterialPicture(m_Items[p], true));
        names[shown] = TextOf(m_Items[p].itm_nm_sq);
        counts[shown] = m_nShort[p];
        // Short by 2 at 300 and by 1 at 500 adds up to 1100. A negative price counts as 0, so it
        // cannot lower the total.
        m_nTotalPrice += static_cast<long long>(m_nShort[p]) * std::max(0, m_Items[p].buy_price);
        ++shown;
    }
    if (shown == 0)
        return;
    layerBuyMaterialMsgBox* box = layerBuyMaterialMsgBox::sharedBuyMaterialImgMsgBox();
    if (!box)
        return;
    // The box's slots follow its own rule: one material alone takes the middle.
    box->Init(ZRUI::DisplayText(3784).c_str(), ZRUI::DisplayText(3785).c_str(), pictures[0], names[0].c_str(),
              counts[0], pictures[1], names[1].c_str(), counts[1], pictures[2], names[2].c_str(), counts[2],
              m_nTotalPrice);
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerMakeTreasure::BtnMsgBuyMaterial),
                  nullptr);
}

void layerMakeTreasure::BtnMsgBuyMaterial(gx::Ref*, unsigned) {
    ZRGameData* data = ZRGameData::GetInst();
    // Uses the total worked out when the box was opened. If the silver falls short, a second box
    // offers the way to the shop and nothing is sent.
    if (data->mem_silv < m_nTotalPrice) {
        if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox()) {
            box->Init(
                ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(18).c_str(),
                ZRUTIL::FillText(ZRUI::DisplayText(3602), {m_nTotalPrice - data->mem_silv, data->mem_silv})
                    .c_str(),
                ZRUI::DisplayText(2056).c_str(), ZRUI::DisplayText(1056).c_str());
            box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerMakeTreasure::BtnGoShopSilver),
                          nullptr);
        }
        return;
    }
    ZRFormBody body;
    int n = 0;
    for (int p = 0; p < kPlaces; ++p) {
        if (m_nShort[p] <= 0)
            continue;
        // The field numbers start at 1 and have no gaps, whatever the places: with places 0 and 2
        // short, place 2 is sent as fm_item_sq2 and fm_item_cnt2.
        ++n;
        body.add(ZRUTIL::FillText("fm_item_sq%d", {n}).c_str(), m_nMatSq[p])
            .add(ZRUTIL::FillText("fm_item_cnt%d", {n}).c_str(), m_nShort[p]);
    }
    if (n == 0)
        return;
    SendRequest(kBuyPath, body, GX_CALLO(layerMakeTreasure::finish_BuyItem));
}

void layerMakeTreasure::finish_BuyItem(gx::Ref* sender) {
    ZRGameData* data = ZRGameData::GetInst();
    int result = 0;
    const ZRReply reply = ReplyOf(sender, result);
    if (!reply)
        return;
    if (result <= 0) {
        data->RequestErrorData(result);
        return;
    }
    const char* keys[kPlaces] = {"mat_1_own", "mat_2_own", "mat_3_own"};
    for (int p = 0; p < kPlaces; ++p) {
        if (m_nShort[p] <= 0)
            continue;
        int owned = 0;
        // Falls back to the old amount plus what was bought when the reply has no figure. The
        // shortage is cleared after that, since the fallback needs it.
        SetOwned(p, reply.Read(keys[p], owned) ? owned : m_nOwn[p] + m_nShort[p]);
        m_nShort[p] = -1;
    }
    int silver = 0;
    if (reply.Read("mem_silv", silver))
        data->mem_silv = std::max(0, silver);
    else
        data->mem_silv = static_cast<int>(std::max<long long>(0, data->mem_silv - m_nTotalPrice));
    // Cleared after the silver fallback, which still needs the total.
    m_nTotalPrice = 0;
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateSilver();
    UpdateGUITreasureCnt();
    // Recomputes m_nShort from the new amounts as well as the silver line.
    UpdateNeedSilverCointTTF();
}

void layerMakeTreasure::BtnGoShopSilver(gx::Ref*, unsigned) {
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    if (!hub)
        return;
    hub->NewLayer(ESELECT_OFFICE_LAYER_SHOP, 1);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_SHOP);
}

void layerMakeTreasure::BtnUpgradeBuilding(gx::Ref*, unsigned) {
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    // Without a running hub the street is null too, and the touch does nothing.
    if (layerCountryStreet* street = hub ? hub->GetCountryStreet() : nullptr)
        street->NewLayer(ELAYER_NAME_STREET_UPGRADE_MANUFACTURE);
}

// ---- The drop guide and the general list ----

void layerMakeTreasure::OpenGuide(int item, bool hideScreen) {
    // One guide at a time; m_pGuide stays set until GuideBack clears it.
    if (m_pGuide)
        return;
    GuideChapterLayer* guide = GuideChapterLayer::Create(EGUIDE_TYPE_MATERIAL, item);
    if (!guide)
        return;
    // This handler is added to whatever the guide does with its own button, and serves to bring
    // the page back.
    if (gx::ControlButton* back = guide->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerMakeTreasure::BtnGuideBack), gx::ControlEvent::TouchUpInside);
    addChild(guide, kGuideZ);
    // A plain pointer: the guide is held as a child, not by a reference of its own.
    m_pGuide = guide;
    m_bGuideHides = hideScreen;
    if (hideScreen) {
        m_pMainFrame->setVisible(false);
        ShowPlaces(false);
    }
}

void layerMakeTreasure::GuideBack() {
    if (!m_pGuide)
        return;
    // The guide's own back button has taken it away already.
    m_pGuide = nullptr;
    // Restores the page only if opening the guide hid it, as remembered in m_bGuideHides.
    if (m_bGuideHides) {
        m_pMainFrame->setVisible(true);
        ShowPlaces(true);
    }
}

void layerMakeTreasure::BtnGuideBack(gx::Ref*, unsigned) {
    GuideBack();
}

void layerMakeTreasure::MaterialClick(int place) {
    if (MakeTreasureTour::Running() || !HasMaterial(place))
        return;
    // Hidden under the guide, so that none of its buttons takes a touch there.
    OpenGuide(m_nMatSq[place], true);
}

void layerMakeTreasure::MaterialClick_1(gx::Ref*, unsigned) {
    MaterialClick(0);
}

void layerMakeTreasure::MaterialClick_2(gx::Ref*, unsigned) {
    MaterialClick(1);
}

void layerMakeTreasure::MaterialClick_3(gx::Ref*, unsigned) {
    MaterialClick(2);
}

void layerMakeTreasure::BtnMaterialGuide(gx::Ref*, unsigned) {
    // Opened from the shortage box, which may concern several materials, so no single item is
    // passed; 0 is the id of an unused place.
    OpenGuide(0, true);
}

void layerMakeTreasure::BtnGeneralUpgrade(gx::Ref*, unsigned) {
    if (MakeTreasureTour::Running() || m_pGeneralList)
        return;
    // A static of the list class, set before create so that the new list finds it.
    layerGeneralList::s_eType = 5;
    layerGeneralList* list = layerGeneralList::create();
    if (!list)
        return;
    // Its back returns here, not to the street.
    if (gx::ControlButton* back = list->GetBackButton()) {
        // The list's own touch-down handlers are removed first; adding one beside them would run
        // both.
        back->removeHandlers(gx::ControlEvent::TouchDown);
        back->addHandler(this, GX_CONTROL(layerMakeTreasure::BtnGeneralListBack),
                         gx::ControlEvent::TouchDown);
    }
    addChild(list, kGuideZ);
    m_pGeneralList = list;
    m_pMainFrame->setVisible(false);
    ShowPlaces(false);
}

void layerMakeTreasure::BtnGeneralListBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    if (m_pGeneralList) {
        m_pGeneralList->removeFromParent();
        // Cleared because removal from the parent may destroy the list, and because
        // BtnGeneralUpgrade refuses to open another while this is set.
        m_pGeneralList = nullptr;
    }
    m_pMainFrame->setVisible(true);
    ShowPlaces(true);
}
