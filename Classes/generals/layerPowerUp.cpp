/*
 * Runs the screen that spends a chosen treasure on the selected card: preview, request, animation
 * and result. The choice lives in ZRGameData; UpdateGUIFromTreasure derives m_nMode from it, 0 for
 * a stat upgrade and 1 for an awakening, and that picks the panel and the animation. A tap passes
 * through RequestUpgradeFP and ReplyApplied to StartAnimation, then along the hammer and door
 * callbacks or the awakening callbacks to ShowResult, and ends in FreeLayerResult. m_bRequesting
 * holds off a second upgrade meanwhile. Panels slide by relative steps, so a slide out needs a
 * matching slide in. In the tutorial, replies come from the tutorial manager.
 */
#include "generals/layerPowerUp.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "data/ZRTreasureData.h"
#include "generals/UpgradeRules.h"
#include "generals/UpgradeStage.h"
#include "generals/layerAniAwake.h"
#include "generals/layerGeneralList.h"
#include "generals/layerResultGeneralUp.h"
#include "shop/layerTreasure.h"
#include "town/AniDoor.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"
#include "ui/layerLoadingIcon.h"
#include "ui/layerMsgBox.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/TintTo.h"
#include "gx/core/Create.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Animation.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <vector>

namespace {

constexpr const char* kHammerPattern = "p_animation/fpup/weapon level up_%05d.png";
// Distance the panels slide when the screen steps aside, and also the x at which a new hint starts
// its way in from the right.
constexpr float kWidth = 640;
const gx::Color3B kGold(255, 204, 51);
// Resting x of the hint line; RollHint places the text here and RollHintIn ends its move here.
constexpr float kHintStart = -272;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// Gives -1 outside the tutorial, so comparisons with a step number simply fail and callers need no
// null check of their own.
int Step() {
    return g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : -1;
}

void NextStep() {
    if (g_pTutorialMgr && g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}

using Stage = UpgradeStage;

std::string HammerFrame(int n) {
    return ZRUTIL::GetResDir(0, ZRUTIL::FillText(kHammerPattern, {n}));
}

// Looks up the table row of the chosen treasure. False covers three cases alike: nothing chosen,
// no database open, or a treasure the table does not know; row must not be used then.
bool SelectedRow(TREASURE_DATA& row) {
    const ZRTreasureData* treasure = ZRGameData::GetInst()->GetSelectTreasureData();
    return treasure && g_pDataDB && g_pDataDB->GetTreasureData(treasure->trea_sq, row);
}

std::string CardName(const ZRCardData* card) {
    if (!card)
        return "";
    bool found = false;
    return ZRUI::DisplayTextIfAny(card->card_nm_sq, found);
}

// Text ids by hint set. UpdateGUIFromTreasure picks set 1 for IAWEA, set 2 for IABOK and set 3 for
// an awakening treasure; some ids stand in both of the first two sets.
const int kHints1[] = {2625, 2626, 2627, 2638, 2639, 2640, 2641};
const int kHints2[] = {2628, 2629, 2630, 2631, 2632, 2638, 2639, 2640, 2641};
const int kHints3[] = {2633, 2634, 2635, 2636, 2637};

int HintText(int set) {
    switch (set) {
    case 1:
        return kHints1[ZR_Random::Range(0, static_cast<int>(std::size(kHints1)) - 1)];
    case 2:
        return kHints2[ZR_Random::Range(0, static_cast<int>(std::size(kHints2)) - 1)];
    case 3:
        return kHints3[ZR_Random::Range(0, static_cast<int>(std::size(kHints3)) - 1)];
    default:
        return ZR_Random::Range(2625, 17);
    }
}

} // namespace

layerPowerUp* layerPowerUp::create(ELAYER_POWER_UP_TYPE type) {
    return gx::initialised(new layerPowerUp(), &layerPowerUp::init, type);
}

bool layerPowerUp::init(ELAYER_POWER_UP_TYPE type) {
    if (!ZRLayer::init())
        return false;
    m_eType = type;
    SoundEffect::Player().PreloadEffect(kSound);
    setZOrder(3);
    const gx::Point centre = RVP::GetGameCenter();
    m_pMainFrame = Defaults::MakeNodeFrame(this, centre, 3);
    // Holds the upgrade animation apart from the main frame, so it stays in place while
    // EnableLayer slides the other panels away.
    m_pAniFrame = Defaults::MakeNodeFrame(this, centre, 3);
    m_pAniFrame->setVisible(false);
    m_pStatPanel = Defaults::MakeNodeFrame(this, centre, 3);
    m_pWakePanel = Defaults::MakeNodeFrame(this, centre, 3);
    m_pWakePanel->setVisible(false);
    BuildGeneralPanel();
    BuildTreasurePanel();
    BuildStatPanel();
    // With the mode at 0 the refresh below does not pass through UpdateGUIFromGenral, so the
    // card's picture and name stay blank until that method is called.
    m_nMode = 0;
    m_nHintSet = 0;
    m_bRequesting = false;
    UpdateGUIFromTreasure();
    RollHint();
    return true;
}

void layerPowerUp::BuildGeneralPanel() {
    m_pBtnBack = Stage::TitleAndBack(m_pMainFrame, "nicon_037", "btn.powerup.back");
    // BtnBack relies on a layerGeneralList as parent, so its handler is attached just for that
    // type. With another type the button is made but gets no handler here.
    if (m_pBtnBack && m_eType == ELAYER_POWER_UP_TYPE_GENERAL_LIST) {
        if (g_pTutorialMgr)
            m_pBtnBack->setEnabled(false);
        else
            m_pBtnBack->addHandler(this, GX_CONTROL(layerPowerUp::BtnBack), gx::ControlEvent::TouchDown);
    }
    const float x = -163;
    Defaults::MakeSprite(m_pMainFrame, Common("bar 005").c_str(), gx::Point(x, 230));
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 003").c_str(), gx::Size(167, 34), gx::Point(x, 230),
                               0);
    Defaults::MakeLabelTTF(m_pMainFrame, 742, {.size = 24}, gx::Point(x, 230));
    if (gx::Scale9Sprite* panel = Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 002").c_str(),
                                                             gx::Size(279, 171), gx::Point(x, 120), 0))
        panel->setOpacity(127);
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 005").c_str(), gx::Size(123, 124), gx::Point(x, 130),
                               0);
    // Created without an image; UpdateGUIFromGenral puts in the picture of the selected card, and
    // FreeLayerResult renews it after an awakening.
    m_pThumb = ZRCellParts::MakePicture(m_pMainFrame, "", gx::Point(x, 130), gx::Size(116, 117));
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 001").c_str(), gx::Size(123, 37), gx::Point(x, 50),
                               0);
    m_pName = Defaults::MakeLabelTTF(m_pMainFrame, "", {.size = 22}, gx::Point(x, 50));
    m_pBtnChange = ZR_Default::MakeScale9CButton(m_pMainFrame, Common("button 005").c_str(),
                                                 gx::Size(169, 60), 720, gx::Point(x, -10), {.size = 26});
    if (m_pBtnChange) {
        m_pBtnChange->setName("btn.powerup.change");
        // The tutorial leads through a fixed card, so changing it is disabled here; EnableButtons
        // keeps it disabled when the other buttons come back.
        if (g_pTutorialMgr)
            m_pBtnChange->setEnabled(false);
        else
            m_pBtnChange->addHandler(this, GX_CONTROL(layerPowerUp::BtnChangeGeneralTouchInsideUp),
                                     gx::ControlEvent::TouchDown);
    }
}

void layerPowerUp::BuildTreasurePanel() {
    const float x = 163;
    Defaults::MakeSprite(m_pMainFrame, Common("bar 005").c_str(), gx::Point(x, 230));
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 003").c_str(), gx::Size(167, 34), gx::Point(x, 230),
                               0);
    Defaults::MakeLabelTTF(m_pMainFrame, 645, {.size = 24}, gx::Point(x, 230));
    if (gx::Scale9Sprite* panel = Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 002").c_str(),
                                                             gx::Size(279, 171), gx::Point(x, 120), 0))
        panel->setOpacity(127);
    // The empty slot and its hint share their place with the treasure picture.
    // UpdateGUIFromTreasure shows either the pair or the picture, so the three must be switched
    // together.
    m_pEmptySlot = Defaults::MakeScale9Sprite(m_pMainFrame, Common("box_022").c_str(), gx::Size(115, 115),
                                              gx::Point(x, 130), 0);
    m_pEmptyHint = Defaults::MakeLabelTTF(m_pMainFrame, 722, {.size = 20, .colour = kGold}, gx::Point(x, 130),
                                          gx::Size(110, 0));
    m_pTreasurePic = ZRCellParts::MakePicture(m_pMainFrame, ZRUTIL::GetResDir(5, "trea_none"),
                                              gx::Point(x, 130), gx::Size(115, 115));
    Defaults::MakeSprite(m_pMainFrame, Common("icon 023").c_str(), gx::Point(x + 40, 100));
    m_pCountLabel = Defaults::MakeLabelTTF(m_pMainFrame, "1", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                           gx::Point(x + 45, 92));
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 001").c_str(), gx::Size(123, 37), gx::Point(x, 50),
                               0);
    m_pTreasureName = Defaults::MakeLabelTTF(m_pMainFrame, "?", {.size = 22}, gx::Point(x, 50));
    m_pBtnTreasure = ZR_Default::MakeScale9CButton(m_pMainFrame, Common("button 005").c_str(),
                                                   gx::Size(169, 60), 721, gx::Point(x, -10), {.size = 26});
    if (m_pBtnTreasure) {
        m_pBtnTreasure->setName("btn.powerup.treasure");
        // Registered for TouchDown, so the handler runs on the press and not on the release,
        // whatever its name says. The tutorial does not disable this button; the handler checks
        // the step itself.
        m_pBtnTreasure->addHandler(this, GX_CONTROL(layerPowerUp::BtnSelectTreasureTouchInsideUp),
                                   gx::ControlEvent::TouchDown);
    }
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("bar 007").c_str(), gx::Size(640, 43), gx::Point(0, 285),
                               0);
    m_pHint =
        Defaults::MakeLabelTTF(m_pMainFrame, "", {.size = 22, .alignment = 0x10}, gx::Point(kHintStart, 285));
    Defaults::MakeSprite(m_pMainFrame, Common("bar 003").c_str(), gx::Point(0, -80));
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 003").c_str(), gx::Size(250, 32), gx::Point(0, -80),
                               0);
    // Heading of the lower panels. It starts with the stat upgrade text 766, and
    // UpdateGUIFromTreasure switches it to 620 for an awakening.
    m_pKindLabel = Defaults::MakeLabelTTF(m_pMainFrame, 766, {.size = 24}, gx::Point(0, -80));
    m_pBtnUpgrade =
        ZR_Default::MakeScale9CButton(m_pMainFrame, Common("button 001").c_str(), gx::Size(203, 94), 726,
                                      gx::Point(0, -300), {.size = 36, .effect = EFONT_EFF_STROKE});
    if (m_pBtnUpgrade) {
        m_pBtnUpgrade->setName("btn.powerup.upgrade");
        m_pBtnUpgrade->addHandler(this, GX_CONTROL(layerPowerUp::BtnUpgradeTouchInsideUp),
                                  gx::ControlEvent::TouchDown);
    }
}

void layerPowerUp::BuildStatPanel() {
    const char* boxes[3] = {"box 008", "box 013", "box 008"};
    // The three boxes stand at x -200, 0 and 200: the current value, the success rate and the
    // value after the upgrade. The labels below use the same three positions.
    for (int i = 0; i < 3; ++i)
        Defaults::MakeScale9Sprite(m_pStatPanel, Common(boxes[i]).c_str(), gx::Size(190, 67),
                                   gx::Point(-200 + 200.0f * static_cast<float>(i), -170), 0);
    m_pCurTitle =
        Defaults::MakeLabelTTF(m_pStatPanel, 730, {.size = 20, .colour = kGold}, gx::Point(-200, -152));
    m_pCurLabel = Defaults::MakeLabelTTF(m_pStatPanel, "", {.size = 24}, gx::Point(-200, -180));
    m_pRateLabel = Defaults::MakeLabelTTF(m_pStatPanel, 724, {.size = 30, .colour = gx::Color3B(103, 204, 0)},
                                          gx::Point(0, -170));
    m_pNewTitle =
        Defaults::MakeLabelTTF(m_pStatPanel, 769, {.size = 20, .colour = kGold}, gx::Point(200, -152));
    m_pNewLabel = Defaults::MakeLabelTTF(m_pStatPanel, "", {.size = 24, .colour = gx::Color3B(255, 0, 0)},
                                         gx::Point(200, -180));
}

layerPowerUp::~layerPowerUp() {
    if (m_pAniAwake) {
        // The awakening layer hangs in the running scene, not under this screen, so it is not
        // removed along with it. Its target is cleared first so that it cannot call back into a
        // destroyed screen; then it leaves the scene, and the reference taken in StartAnimation is
        // given up.
        m_pAniAwake->SetTarget(nullptr, nullptr);
        m_pAniAwake->removeFromParent();
        m_pAniAwake->release();
    }
    Stage::Release(m_pLoadingIcon, m_pAniDoor, m_pHammer, kSound);
}

void layerPowerUp::onExit() {
    // A screen that leaves while animating gives the bars and the music back.
    if (m_bAnimating)
        RestoreAfterAnimation();
    // If this object enters a scene again, a flag left set would make the upgrade button ignore
    // taps.
    m_bRequesting = false;
    CloseSpinner();
    ZRLayer::onExit();
}

void layerPowerUp::CloseSpinner() {
    Stage::CloseSpinner(m_pLoadingIcon);
}

void layerPowerUp::EnableLayer(bool show) {
    // The step is added to the current position rather than setting a fixed one: false moves the
    // panels from x to x - 640, true moves them back by 640. Two calls with the same value in a
    // row would put them 640 too far.
    const gx::Point step(show ? kWidth : -kWidth, 0);
    for (gx::Node* panel : {m_pMainFrame, m_pStatPanel, m_pWakePanel})
        if (panel)
            panel->setPosition(panel->getPosition() + step);
    // A slide also refreshes the panels, so they show the current selection and treasure count
    // when they come back.
    UpdateGUIFromTreasure();
    ShowHint(show);
}

void layerPowerUp::ShowHint(bool show) {
    if (m_pHint)
        m_pHint->setVisible(show);
}

// Switches between this screen and the treasure list. Opening slides the panels out and closing
// slides them in, so the calls have to alternate. The list is made on first use and kept as a
// child.
void layerPowerUp::EnableLayerTown20Equipment(bool open) {
    if (!open) {
        ShowHint(true);
        if (m_pTreasure)
            m_pTreasure->EnableLayer(false);
        EnableLayer(true);
        return;
    }
    if (!m_pTreasure) {
        m_pTreasure = layerTreasure::create();
        // Without a list the panels stay where they are, so the screen remains usable.
        if (!m_pTreasure)
            return;
        addChild(m_pTreasure, 5);
        m_pTreasure->EnableLayer(true);
    } else {
        m_pTreasure->EnableLayer(true);
    }
    // After an awakening ReplyApplied merely marks the list as stale; the rows are rebuilt here,
    // when the list is next opened.
    if (m_bReloadPending) {
        m_bReloadPending = false;
        m_pTreasure->ReloadTableView();
    }
    ShowHint(false);
    EnableLayer(false);
}

// Rebuilds the treasure side and the lower panel from the current choice, and sets m_nMode and the
// hint set on the way. The mode is recomputed from scratch here, so code that needs the mode of a
// running upgrade must read it before a refresh.
void layerPowerUp::UpdateGUIFromTreasure() {
    // Kept to notice the change from awakening back to stat upgrade, for example when the last
    // awakening treasure has been spent.
    const int previous = m_nMode;
    m_nMode = 0;
    ZRGameData* data = ZRGameData::GetInst();
    TREASURE_DATA row;
    if (SelectedRow(row)) {
        ZRCellParts::SetPicture(m_pTreasurePic, ZRUTIL::GetResDir(5, row.trea_img), gx::Size(115, 115));
        bool found = false;
        ZRCellParts::SetText(m_pTreasureName, ZRUI::DisplayTextIfAny(row.trea_nm_sq, found));
        ZRCellParts::SetText(m_pCountLabel, std::to_string(data->m_nSelectTreasureCnt));
        ZRCellParts::SetVisible(m_pEmptySlot, false);
        ZRCellParts::SetVisible(m_pEmptyHint, false);
        if (UpgradeRules::IsAwakening(row.trea_kind)) {
            m_nMode = 1;
            ZRCellParts::SetText(m_pKindLabel, T(620));
        } else {
            ZRCellParts::SetText(m_pKindLabel, T(766));
            // The text on screen is left alone; RollHintIn reads the new set when the next hint
            // rolls in.
            m_nHintSet = row.trea_kind == "IABOK" ? 2 : row.trea_kind == "IAWEA" ? 1 : 0;
        }
    } else {
        // A treasure without its row in the table is not chosen.
        if (data->GetSelectTreasureData())
            data->SetSelectTreasureData(nullptr);
        ZRCellParts::SetVisible(m_pTreasurePic, false);
        ZRCellParts::SetText(m_pTreasureName, "?");
        ZRCellParts::SetText(m_pCountLabel, "0");
        ZRCellParts::SetVisible(m_pEmptySlot, true);
        ZRCellParts::SetVisible(m_pEmptyHint, true);
        ZRCellParts::SetText(m_pKindLabel, T(766));
        m_nHintSet = 0;
    }
    if (m_nMode == 0) {
        m_pStatPanel->setVisible(true);
        m_pWakePanel->setVisible(false);
        // Leaving the awakening mode also renews the card's picture and name. UpdateGUIFromGenral
        // calls back into this method, but with the mode reset to 0, so the second pass sees
        // previous as 0 and ends in UpdateGUIPowerUp.
        if (previous == 1)
            UpdateGUIFromGenral();
        else
            UpdateGUIPowerUp();
        if (m_pTreasure)
            m_pTreasure->ReloadTableView();
        return;
    }
    m_nHintSet = 3;
    // The panel must exist before UpdateGUIWakeUp writes to its labels; repeated calls return at
    // once.
    CreateGUIWakeUp();
    m_pStatPanel->setVisible(false);
    m_pWakePanel->setVisible(true);
    UpdateGUIWakeUp();
}

// Refreshes the card side after the selected card changes, and drops a treasure that no longer
// fits it before handing over to UpdateGUIFromTreasure.
void layerPowerUp::UpdateGUIFromGenral() {
    ZRGameData* data = ZRGameData::GetInst();
    const ZRCardData* card = data->m_pSelectCard;
    ZRCellParts::SetPicture(m_pThumb, card ? ZRUTIL::GetResDir(2, card->card_img) : "", gx::Size(116, 117));
    ZRCellParts::SetText(m_pName, ZRUTIL::StringEllipsis(CardName(card).c_str(), 9));
    TREASURE_DATA row;
    // An IAAK treasure fits a card whose rarity equals the treasure's grade. With a grade 4
    // treasure and a rarity 3 card, or with no card, the choice is cleared.
    if (SelectedRow(row) && row.trea_kind.find("IAAK") != std::string::npos &&
        (!card || row.trea_grade != card->card_rarity)) {
        data->SetSelectTreasureData(nullptr);
        ZRCellParts::SetVisible(m_pCurLabel, false);
        ZRCellParts::SetVisible(m_pNewLabel, false);
        ZRCellParts::SetText(m_pKindLabel, T(766));
        ZRCellParts::SetText(m_pRateLabel, "0%");
    }
    // The mode is the treasure's again: no second round through here.
    m_nMode = 0;
    UpdateGUIFromTreasure();
}

// Fills the preview of a stat upgrade and remembers the present value for the request. It needs
// both a card and a treasure; otherwise the values are hidden and the rate reads 0%.
void layerPowerUp::UpdateGUIPowerUp() {
    ZRCellParts::SetText(m_pCurTitle, T(730));
    ZRCellParts::SetText(m_pNewTitle, T(769));
    ZRGameData* data = ZRGameData::GetInst();
    const ZRCardData* card = data->m_pSelectCard;
    TREASURE_DATA row;
    // The colour pulse repeats forever, so the old one is stopped before a new one starts;
    // otherwise several tints would run on the label at once. It also stops when nothing valid is
    // chosen.
    if (m_pRateLabel)
        m_pRateLabel->stopAllActions();
    if (!card || !SelectedRow(row)) {
        ZRCellParts::SetVisible(m_pCurLabel, false);
        ZRCellParts::SetVisible(m_pNewLabel, false);
        ZRCellParts::SetText(m_pRateLabel, "0%");
        return;
    }
    ZRCellParts::SetVisible(m_pCurLabel, true);
    ZRCellParts::SetVisible(m_pNewLabel, true);
    ZRCellParts::SetText(m_pRateLabel, UpgradeRules::SuccessRate(card->card_rarity, row.trea_grade));
    if (m_pRateLabel) {
        // The rate label pulses between white and the colour of its band: green for 0, yellow for
        // 1 and red for the others, half a second each way.
        const int band = UpgradeRules::SuccessBand(card->card_rarity, row.trea_grade);
        const gx::Color3B to = band == 0   ? gx::Color3B(80, 255, 40)
                               : band == 1 ? gx::Color3B(255, 255, 0)
                                           : gx::Color3B(255, 0, 0);
        m_pRateLabel->setColor(gx::Color3B::white());
        m_pRateLabel->runAction(gx::RepeatForever::create(gx::Sequence::create(
            {gx::TintTo::create(0.5f, to.r, to.g, to.b), gx::TintTo::create(0.5f, 255, 255, 255)})));
    }
    const int n = data->m_nSelectTreasureCnt;
    if (row.trea_kind == "IAHOS") {
        const float cur = card->GetSPD();
        const float max = card->GetMaxSPD();
        // RequestUpgradeFP passes this on as the speed before the upgrade, so it has to be stored
        // while the card still has its old value.
        m_fPrevSpeed = cur;
        const UpgradeRules::SpeedPreview p = UpgradeRules::PreviewSpeed(cur, max, row.trea_gain, n);
        // Speed improves downwards, so GetMaxSPD is the lowest value a card can reach. A card at
        // 1.20 with a limit of 1.20 gets the notice, one at 1.50 does not.
        if (cur <= max)
            ShowBox(3771);
        ZRCellParts::SetText(m_pCurLabel, Stage::Print("%.02f/%.02f", cur, max));
        ZRCellParts::SetText(m_pNewLabel, Stage::Print("%.02f (-%.02f)", p.newValue, p.decrease));
        return;
    }
    // IAWEA works on STR; the remaining kinds that reach this point are previewed as INT.
    const bool str = row.trea_kind == "IAWEA";
    const int cur = str ? card->GetSTR() : card->GetINT();
    const int max = str ? card->GetMaxSTR() : card->GetMaxINT();
    // Holds STR or INT, depending on the treasure kind, as the value before the upgrade that
    // RequestUpgradeFP hands over.
    m_nPrevValue = cur;
    const UpgradeRules::StatPreview p = UpgradeRules::PreviewStat(cur, max, row.trea_gain, row.trea_limit, n);
    if (cur >= max)
        ShowBox(str ? 3612 : 3613);
    ZRCellParts::SetText(m_pCurLabel, Stage::Print("%d/%d", cur, max));
    ZRCellParts::SetText(m_pNewLabel, Stage::Print("%d (+%d)", p.newValue, p.increase));
}

void layerPowerUp::CreateGUIWakeUp() {
    // The first label serves as the mark that the panel has been built, so the nodes are created
    // once and later calls just update them.
    if (m_pWakeCur[0])
        return;
    const int titles[4] = {747, 748, 749, 761};
    for (int i = 0; i < 4; ++i) {
        // The four columns for STR, INT, HP and SPD stand at x -234, -78, 78 and 234, with the
        // present value 40 to the left of the arrow and the next one 40 to the right.
        const float x = -234 + 156.0f * static_cast<float>(i);
        Defaults::MakeScale9Sprite(m_pWakePanel, Common("box_041").c_str(), gx::Size(152, 93),
                                   gx::Point(x, -170), 0);
        Defaults::MakeLabelTTF(m_pWakePanel, titles[i], {.size = 20, .colour = kGold}, gx::Point(x, -140));
        m_pWakeCur[i] = Defaults::MakeLabelTTF(m_pWakePanel, "", {.size = 20}, gx::Point(x - 40, -180));
        m_pWakeArrow[i] = Defaults::MakeSprite(m_pWakePanel, Common("icon 024").c_str(), gx::Point(x, -180));
        m_pWakeNext[i] =
            Defaults::MakeLabelTTF(m_pWakePanel, "", {.size = 20, .colour = kGold}, gx::Point(x + 40, -180));
    }
}

void layerPowerUp::UpdateGUIWakeUp() {
    const ZRCardData* card = ZRGameData::GetInst()->m_pSelectCard;
    if (!card)
        return;
    struct Column {
        int a, b, c;
        float sa, sb, sc;
    };
    const int grade = card->awk_grade;
    // The grade indexes three-element arrays below, so a value outside 1 to 3 leaves the labels as
    // they are.
    if (grade < 1 || grade > 3)
        return;
    const int strs[3] = {card->max_str, card->max_str2, card->max_str3};
    const int ints[3] = {card->max_int, card->max_int2, card->max_int3};
    const int hps[3] = {card->max_hp, card->max_hp2, card->max_hp3};
    const float spds[3] = {card->max_spd, card->max_spd2, card->max_spd3};
    // Grade 1 reads the first set of limits. At grade 2, g is 1, so the panel shows max_str2 now
    // and max_str3 after the awakening.
    const int g = grade - 1;
    const std::string now[4] = {std::to_string(strs[g]), std::to_string(ints[g]), std::to_string(hps[g]),
                                Stage::Print("%.02f", spds[g], 0.0)};
    for (int i = 0; i < 4; ++i) {
        ZRCellParts::SetText(m_pWakeCur[i], now[i]);
        ZRCellParts::SetVisible(m_pWakeArrow[i], grade != 3);
    }
    // Grade 3 is the last one. Returning here keeps g + 1 from reading past the arrays; text 21
    // takes the place of the next values and the arrows are hidden.
    if (grade == 3) {
        for (gx::Label* next : m_pWakeNext)
            ZRCellParts::SetText(next, T(21));
        return;
    }
    const std::string after[4] = {std::to_string(strs[g + 1]), std::to_string(ints[g + 1]),
                                  std::to_string(hps[g + 1]), Stage::Print("%.02f", spds[g + 1], 0.0)};
    for (int i = 0; i < 4; ++i)
        ZRCellParts::SetText(m_pWakeNext[i], after[i]);
}

void layerPowerUp::ShowBox(int text) {
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(ELAYER_MSG_BOX_TYPE_OK, T(3554).c_str(), T(text).c_str(), T(3503).c_str(), nullptr);
}

// ---- the upgrade ---------------------------------------------------------------

void layerPowerUp::BtnUpgradeTouchInsideUp(gx::Ref*, unsigned) {
    // Drops repeated taps while a request or its animation is under way, so that one tap pays for
    // one upgrade.
    if (m_bRequesting || IsRequesting())
        return;
    if (g_pTutorialMgr) {
        const int step = Step();
        // During the tutorial the button reacts at two steps: 130 leads to the stat upgrade and
        // 139 to the awakening. RequestUpgradeFP then expects the step to have moved on already.
        if (step != 130 && step != 139)
            return;
        NextStep();
    }
    SoundEffect::Player().PlaySE(0, false);
    const ZRCardData* card = ZRGameData::GetInst()->m_pSelectCard;
    TREASURE_DATA row;
    if (!card || !SelectedRow(row)) {
        ShowBox(3610);
        return;
    }
    // A card already at its limit gets a notice instead of a request, so no treasure is spent on
    // an upgrade without gain.
    if (row.trea_kind == "IABOK") {
        if (card->GetINT() < card->GetMaxINT())
            RequestUpgradeFP();
        else
            ShowBox(3613);
    } else if (row.trea_kind == "IAWEA") {
        if (card->GetSTR() < card->GetMaxSTR())
            RequestUpgradeFP();
        else
            ShowBox(3612);
    } else if (row.trea_kind == "IAHOS") {
        // Reversed against STR and INT because SPD falls as it improves: the request goes out
        // while the value is still above the limit.
        if (card->GetSPD() <= card->GetMaxSPD())
            ShowBox(3771);
        else
            RequestUpgradeFP();
    } else if (card->awk_grade < 3) {
        RequestUpgradeFP();
    } else {
        ShowBox(3680);
    }
}

void layerPowerUp::RequestUpgradeFP() {
    ZRGameData* data = ZRGameData::GetInst();
    PowerUpReply::Before before;
    before.card = data->m_pSelectCard;
    before.treasure = data->GetSelectTreasureData();
    before.count = data->m_nSelectTreasureCnt;
    before.mode = m_nMode;
    // An awakening compares grades: a grade 2 card gives 2 here. A stat upgrade gives the STR or
    // INT that UpdateGUIPowerUp last stored, so the preview has to have been refreshed for this
    // card and treasure.
    before.prevValue = m_nMode == 1 && before.card ? before.card->awk_grade : m_nPrevValue;
    before.prevSpeed = m_fPrevSpeed;
    before.tutorial = g_pTutorialMgr != nullptr;
    m_bRequesting = true;
    if (g_pTutorialMgr) {
        const int step = Step();
        // The tap has already advanced the tutorial, so 130 is expected here as 131 and 139 as
        // 140. The prepared reply is read through the same PowerUpReply code, and nothing is sent.
        const int kind = step == 131 ? 11 : step == 140 ? 12 : 0;
        if (kind == 0)
            return;
        if (step == 131)
            data->AddTreasureData(25, 1);
        ReplyApplied(PowerUpReply::Read(ZRReply(g_pTutorialMgr->GetJSONData(kind)), before));
        return;
    }
    // If the request does not start, no animation will follow to clear the flag, so the lock is
    // given back here.
    if (!PowerUpReply::Start(this, before))
        m_bRequesting = false;
}

void layerPowerUp::RequestFailed() {
    // The box is up; nothing was paid.
    m_bRequesting = false;
}

// Takes over the outcome and starts the animation. The critical value decides the hammer frames
// and the door variant; the gold reward waits until the result is closed.
void layerPowerUp::ReplyApplied(const PowerUpReply::Outcome& outcome) {
    m_fCritical = outcome.critical;
    // The mode is still that of the upgrade just made, because no refresh has run since the
    // request.
    if (m_nMode == 1)
        m_bReloadPending = true;
    if (outcome.goldReward > 0)
        m_nGoldReward = outcome.goldReward;
    if (outcome.treasureGone && m_pTreasure)
        m_pTreasure->ReloadTableView();
    StartAnimation();
}

void layerPowerUp::EnableButtons(bool enable) {
    // Back and Change stay disabled in the tutorial even when the others are enabled, which keeps
    // the player on the guided path.
    for (gx::ControlButton* b : {m_pBtnBack, m_pBtnChange, m_pBtnTreasure, m_pBtnUpgrade})
        if (b)
            b->setEnabled(enable && !(g_pTutorialMgr && (b == m_pBtnBack || b == m_pBtnChange)));
}

void layerPowerUp::BlockBars(bool block) {
    // Remembered so that RestoreAfterAnimation reopens the bars just when this screen had closed
    // them.
    m_bBarsBlocked = block;
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(block ? EOBJ_BUTTON5_NONE : EOBJ_BUTTON5_ALL);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(!block);
}

// Picks the animation by mode. The awakening has its own layer; the stat upgrade needs the hammer
// frames and the door, which are loaded in the background the first time.
void layerPowerUp::StartAnimation() {
    ShowHint(false);
    m_bAnimating = true;
    if (m_nMode == 1) {
        if (m_pAniAwake) {
            m_pAniAwake->EnableAction(true);
            // An existing layer needs no loading, so the step that normally follows the load is
            // run by hand before the animation starts.
            EndAwakeLoad();
            m_pAniAwake->StartAnimation();
        } else {
            m_pAniAwake = layerAniAwake::create(this, GX_CALL(layerPowerUp::EndAwakeLoad));
            if (m_pAniAwake) {
                // Keeps the layer alive for later upgrades even when the scene lets go of it; the
                // destructor gives this reference back.
                m_pAniAwake->retain();
                if (gx::Scene* scene = gx::Director::getInstance()->getRunningScene())
                    scene->addChild(m_pAniAwake, -1);
            } else {
                // Goes straight to the result when the layer cannot be made. The return matters:
                // the lines at the end would disable the buttons and block the bars after
                // EndAwakeAnimation has already restored them.
                EndAwakeAnimation();
                return;
            }
        }
    } else if (m_pHammer) {
        PlayAnimation();
    } else {
        if (!m_pLoadingIcon)
            m_pLoadingIcon = layerLoadingIcon::ShowRetained(100);
        // A door object means that the hammer images were loaded before, so the frames can be put
        // together at once.
        if (m_pAniDoor) {
            EndLoadTexture();
        } else {
            // Reset before the first load starts, because TextureLoaded compares the count with
            // the full number of frames.
            m_nFramesArrived = 0;
            for (int n = 0; n < kHammerFrames; ++n)
                gx::TextureCache::getInstance()->addImageAsync(HammerFrame(n), this,
                                                               GX_CALLO(layerPowerUp::TextureLoaded));
        }
    }
    EnableButtons(false);
    BlockBars(true);
}

void layerPowerUp::TextureLoaded(gx::Ref*) {
    // Arrivals are counted, not ordered, and the door starts loading with the last one. A second
    // door is not made, and a screen that has left the stage goes no further.
    if (++m_nFramesArrived != kHammerFrames || m_pAniDoor || !isRunning())
        return;
    m_pAniDoor = new AniDoor();
    m_pAniDoor->LoadConstructionAsyncTexture(this, GX_CALL(layerPowerUp::EndLoadTexture));
}

void layerPowerUp::EndLoadTexture() {
    CloseSpinner();
    // The load may finish after the screen has left; the spinner is closed first so that it does
    // not stay behind.
    if (!isRunning())
        return;
    GX_SAFE_RELEASE(m_pHammer);
    // A critical value other than 0 plays the full swing. With 0 the swing stops at frame 29 and
    // returns through 15 to 29, so 30 and 15 frames make 45, which last 3.75 seconds at 12 a
    // second.
    std::vector<int> frames = Stage::Run(0, m_fCritical != 0 ? kHammerFrames - 1 : 29);
    if (m_fCritical == 0) {
        // The hammer swings and falls back.
        const std::vector<int> back = Stage::Run(15, 29, true);
        frames.insert(frames.end(), back.begin(), back.end());
    }
    m_pHammer = Stage::Frames(kHammerPattern, frames, 1.0f / 12, "layerPowerUp");
    PlayAnimation();
}

// Clears the panels and bars away and plays the hammer. EndAnimation is chained behind it, so the
// flow to the door and the result depends on this sequence finishing.
void layerPowerUp::PlayAnimation() {
    EnableLayer(false);
    Stage::SlideBars(false);
    SoundEffect::Player().PlaySE(kSound, false);
    Stage::ShowAniSprite(m_pAniFrame, m_pAniSprite);
    if (m_pHammer && !m_pHammer->getFrames().empty())
        m_pAniSprite->runAction(
            gx::Sequence::create({gx::Animate::create(m_pHammer),
                                  gx::CallFunc::create(this, GX_CALL(layerPowerUp::EndAnimation))}));
    else
        m_pAniSprite->runAction(gx::Sequence::create(
            {gx::DelayTime::create(0.5f), gx::CallFunc::create(this, GX_CALL(layerPowerUp::EndAnimation))}));
    if (m_pAniDoor)
        m_pAniDoor->Load(m_fCritical);
    UpdateGUIFromTreasure();
}

void layerPowerUp::EndAnimation() {
    // With no door both of its callbacks are called directly and in the same order: first the
    // result, then the opening part that finishes the animation.
    if (!m_pAniDoor) {
        PointAnimation1();
        PointAnimation2();
        return;
    }
    // The door gets variant 1 from a critical value of 1.5 upwards; 1.2, for example, gives
    // variant 0.
    m_pAniDoor->CloseDoor(m_pAniFrame, m_fCritical >= 1.5f ? 1 : 0, this,
                          GX_CALL(layerPowerUp::PointAnimation1), GX_CALL(layerPowerUp::PointAnimation2));
}

void layerPowerUp::PointAnimation1() {
    ShowResult();
    // In the tutorial the tutorial driver closes the result, through the same FreeLayerResult that
    // brings the panels back.
    if (g_pTutorialMgr && g_pLayerTutoMgr)
        g_pLayerTutoMgr->SetEventCallBack(this, GX_CALL(layerPowerUp::FreeLayerResult));
}

void layerPowerUp::ShowResult() {
    Stage::ShowResult(this, m_pResult);
}

// Runs once the result is in place: the hammer sprite is hidden before the door opens, so it does
// not show behind it.
void layerPowerUp::PointAnimation2() {
    ZRCellParts::SetVisible(m_pAniSprite, false);
    if (m_pAniDoor)
        m_pAniDoor->OpenDoor(this, GX_CALL(layerPowerUp::EndDoorAnimation));
    else
        EndDoorAnimation();
}

// Shared by the normal end and by onExit. The flag is cleared first, so a later exit does not
// restore a second time. In the tutorial the bars remain blocked.
void layerPowerUp::RestoreAfterAnimation() {
    m_bAnimating = false;
    Stage::SlideBars(true);
    if (!g_pTutorialMgr && m_bBarsBlocked)
        BlockBars(false);
}

// End of the stat upgrade's animation. The request flag falls here, not on the reply, so the
// button stays locked while the door moves. The panels are still off to the side; FreeLayerResult
// slides them in.
void layerPowerUp::EndDoorAnimation() {
    EnableButtons(true);
    m_pAniFrame->setVisible(false);
    GX_SAFE_RELEASE(m_pHammer);
    RestoreAfterAnimation();
    if (Step() == 131)
        NextStep();
    m_bRequesting = false;
    if (m_pAniDoor)
        m_pAniDoor->End();
}

void layerPowerUp::EndAwakeLoad() {
    EnableLayer(false);
    Stage::SlideBars(false);
    // From here on the layer's callback means the end of the animation, no longer the end of
    // loading, so this has to be set before the animation can finish.
    if (m_pAniAwake)
        m_pAniAwake->SetTarget(this, GX_CALL(layerPowerUp::EndAwakeAnimation));
}

void layerPowerUp::EndAwakeAnimation() {
    m_bRequesting = false;
    if (m_pAniAwake)
        m_pAniAwake->EnableAction(false);
    // The two slides cancel out, +640 and then -640, so the panels stay where they were. Their
    // effect is a refresh with the new card values and a hidden hint.
    EnableLayer(true);
    EnableLayer(false);
    ShowResult();
    RestoreAfterAnimation();
    // Step 140 belongs to the tutorial's awakening. The tutorial moves on, and its next event
    // closes the result through FreeLayerResult.
    if (Step() == 140) {
        NextStep();
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->SetEventCallBack(this, GX_CALL(layerPowerUp::FreeLayerResult));
    }
}

// Closes the result and returns to the upgrade screen, followed by the gold popup if a reward is
// waiting.
void layerPowerUp::FreeLayerResult() {
    // The screen slides back in under the bar: not while the bar still moves.
    if (g_pObjInfoUser && g_pObjInfoUser->IsSliding())
        return;
    // Covers an awakening with treasure left over. When the last one was used the mode has already
    // gone back to 0, and UpdateGUIFromTreasure has renewed the picture and name through
    // UpdateGUIFromGenral.
    if (m_nMode == 1) {
        const ZRCardData* card = ZRGameData::GetInst()->m_pSelectCard;
        ZRCellParts::SetPicture(m_pThumb, card ? ZRUTIL::GetResDir(2, card->card_img) : "",
                                gx::Size(116, 117));
        ZRCellParts::SetText(m_pName, ZRUTIL::StringEllipsis(CardName(card).c_str(), 9));
    }
    // The slide in is tied to an open result, so a second call does not move the panels another
    // 640 to the right.
    if (m_pResult) {
        m_pResult->removeFromParent();
        m_pResult = nullptr;
        EnableLayer(true);
    }
    EnableButtons(true);
    // Shown after the buttons are enabled, because the popup disables them again. Clearing the
    // amount keeps the same reward from appearing after the next upgrade.
    if (m_nGoldReward > 0 && !g_pTutorialMgr) {
        CreateGUIArchievement(m_nGoldReward);
        m_nGoldReward = 0;
    }
    ShowHint(true);
}

void layerPowerUp::CreateGUIArchievement(int gold) {
    // The buttons behind the popup stay disabled until BtnArchievement closes it.
    EnableButtons(false);
    // A popup still open is replaced, so two do not lie on top of each other.
    if (m_pArchievement)
        m_pArchievement->removeFromParent();
    m_pArchievement = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 99);
    gx::Node* f = m_pArchievement;
    Defaults::MakeScale9Sprite(f, Common("popup_008").c_str(), gx::Size(618, 603), gx::Point(), 0);
    Defaults::MakeScale9Sprite(f, Common("popup_001").c_str(), gx::Size(484, 443), gx::Point(0, 10), 0);
    Defaults::MakeSprite(f, Common("popup_005").c_str(), gx::Point(-270, 262));
    Defaults::MakeSprite(f, Common("popup_006").c_str(), gx::Point(270, 262));
    Defaults::MakeLabelTTF(f, 3814, {.size = 32}, gx::Point(0, 262));
    const std::string who = ZRUTIL::FillText(T(3815), {CardName(ZRGameData::GetInst()->m_pSelectCard)});
    Defaults::MakeLabelTTF(f, who.c_str(), {.size = 24}, gx::Point(0, 180), gx::Size(460, 0));
    Defaults::MakeSprite(f, Common("gold").c_str(), gx::Point(0, 80), gx::Size(138, 138));
    Defaults::MakeLabelTTF(f, ZRUTIL::FillText(T(3817), {gold}).c_str(),
                           {.size = 28, .colour = gx::Color3B(255, 255, 0)}, gx::Point(0, -20));
    Defaults::MakeLabelTTF(f, 3816, {.size = 22, .colour = kGold}, gx::Point(0, -100), gx::Size(460, 0));
    gx::ControlButton* ok = ZR_Default::MakeScale9CButton(f, Common("popup_004").c_str(), gx::Size(192, 53),
                                                          205, gx::Point(0, -230), {.size = 28});
    if (ok) {
        ok->setName("btn.powerup.reward");
        ok->addHandler(this, GX_CONTROL(layerPowerUp::BtnArchievement), gx::ControlEvent::TouchDown);
    }
}

void layerPowerUp::BtnArchievement(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (m_pArchievement) {
        m_pArchievement->removeFromParent();
        m_pArchievement = nullptr;
    }
    EnableButtons(true);
}

// ---- the other buttons -------------------------------------------------------

void layerPowerUp::BtnSelectTreasureTouchInsideUp(gx::Ref*, unsigned) {
    if (g_pTutorialMgr) {
        const int step = Step();
        // The treasure is chosen twice in the tutorial, at step 126 for the stat upgrade and at
        // 135 for the awakening; taps at other steps are ignored.
        if (step != 126 && step != 135)
            return;
        NextStep();
    }
    SoundEffect::Player().PlaySE(0, false);
    const ZRGameData* data = ZRGameData::GetInst();
    // An empty or absent list gives a notice instead of opening an empty table.
    if (data->m_pTreasureList && !data->m_pTreasureList->empty())
        EnableLayerTown20Equipment(true);
    else
        ShowBox(3610);
}

void layerPowerUp::BtnChangeGeneralTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    // The chosen treasure is dropped because it may not suit the next card; the player picks one
    // again after returning.
    ZRGameData::GetInst()->SetSelectTreasureData(nullptr);
    if (auto* list = dynamic_cast<layerGeneralList*>(getParent()))
        list->EnableLayerPowerUp(false, false);
}

void layerPowerUp::BtnBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    ZRGameData::GetInst()->SetSelectTreasureData(nullptr);
    // removeLayerPowerUp takes this screen out of its parent and may give up the last reference.
    // The guard keeps the object alive until the handler has returned.
    gx::RefGuard keep(this);
    if (auto* list = dynamic_cast<layerGeneralList*>(getParent())) {
        list->EnableGeneralDetailView(true);
        list->removeLayerPowerUp();
    }
}

// ---- rolling hints -------------------------------------------------------------

void layerPowerUp::RollHint() {
    // Starts the endless chain of hints: rest, roll out, new text, roll in. HintLoop and
    // RollHintIn use the label unchecked, so this test protects them as well.
    if (!m_pHint)
        return;
    // Stops a chain that is already running, so two do not move the label at the same time.
    m_pHint->stopAllActions();
    m_pHint->setString(T(HintText(m_nHintSet)));
    m_pHint->setPosition(gx::Point(kHintStart, m_pHint->getPosition().y));
    HintLoop();
}

void layerPowerUp::HintLoop() {
    const float y = m_pHint->getPosition().y;
    const float width = m_pHint->getContentSize().width;
    // The text rests for 5 seconds and then leaves to the left, by its own width beyond -320 so
    // that long texts clear the edge too. A text 400 wide ends at -720.
    m_pHint->runAction(gx::Sequence::create({gx::DelayTime::create(5.0f),
                                             gx::MoveTo::create(2.0f, gx::Point(-(width + 320), y)),
                                             gx::CallFunc::create(this, GX_CALL(layerPowerUp::RollHintIn))}));
}

void layerPowerUp::RollHintIn() {
    const float y = m_pHint->getPosition().y;
    // The set is read anew on each round, so a hint fitting the treasure chosen meanwhile appears
    // with the next text. The move from 640 to -272 takes 2 seconds, and one full round lasts 9.
    m_pHint->setString(T(HintText(m_nHintSet)));
    m_pHint->setPosition(gx::Point(kWidth, y));
    m_pHint->runAction(gx::Sequence::create({gx::MoveTo::create(2.0f, gx::Point(kHintStart, y)),
                                             gx::CallFunc::create(this, GX_CALL(layerPowerUp::HintLoop))}));
}
