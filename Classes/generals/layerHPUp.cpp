/*
 * Raises a general's HP by consuming up to ten other generals. The general and the materials are
 * not kept here but read from ZRGameData's selected card and multi-selection, and
 * drawSelectedGeneralList repaints the screen from them after each change. Materials are chosen in
 * a layerGeneralList opened as a child while the main frame is moved aside. An upgrade runs from
 * the button's checks, with a confirmation for some materials, to the request; ReplyApplied then
 * starts a chain of callbacks: textures, animation, door, result. The general list's static type
 * and view mode are saved in init and put back afterwards.
 */
#include "generals/layerHPUp.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "generals/HPUpReply.h"
#include "generals/UpgradeRules.h"
#include "generals/UpgradeStage.h"
#include "generals/layerGeneralList.h"
#include "generals/layerResultGeneralUp.h"
#include "generals/listGeneralList.h"
#include "town/AniDoor.h"
#include "town/layerCountryStreet.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"
#include "ui/layerLoadingIcon.h"
#include "ui/layerMsgBox.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Animation.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

namespace {

constexpr const char* kSoldierPattern = "p_animation/hpup/soldier increase_%05d.png";
constexpr float kWidth = 640;
const gx::Size kThumb(116, 117);
const gx::Color3B kGold(255, 204, 51);

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

std::string SoldierFrame(int n) {
    return ZRUTIL::GetResDir(0, ZRUTIL::FillText(kSoldierPattern, {n}));
}

// No card gives an empty text, so an empty slot and a missing general need no special case at the
// callers.
std::string ShortName(const ZRCardData* card) {
    if (!card)
        return "";
    bool found = false;
    return ZRUTIL::StringEllipsis(ZRUI::DisplayTextIfAny(card->card_nm_sq, found).c_str(), 9);
}

// Two rows of five, 123 apart: slot 0 is at (-246, -40), slot 4 at (246, -40), and slot 7 at (0,
// -200), since 7 % 5 is 2.
gx::Point SlotPosition(int i) {
    return gx::Point(-246 + 123.0f * static_cast<float>(i % 5), i < 5 ? -40.0f : -200.0f);
}

} // namespace

// The silver that one material costs, by rarity from 1 to 6: rarity 3 costs 250. Any other rarity
// costs 0, which also keeps the index inside the table. The general list's material counter adds
// up the same values.
int layerHPUp::returnHpSilver(int rarity) {
    static const int kSilver[] = {50, 100, 250, 500, 1100, 1950};
    return rarity >= 1 && rarity <= 6 ? kSilver[rarity - 1] : 0;
}

layerHPUp* layerHPUp::create(ELAYER_HP_UP_TYPE type) {
    return gx::initialised(new layerHPUp(), &layerHPUp::init, type);
}

// Builds every widget once, with empty texts and pictures, and fills them at the end from the
// current selection. The selection is not cleared, so materials already in it appear in the slots.
bool layerHPUp::init(ELAYER_HP_UP_TYPE type) {
    if (!ZRLayer::init())
        return false;
    m_eType = type;
    SoundEffect::Player().PreloadEffect(kSound);
    setZOrder(3);
    ZRGameData* data = ZRGameData::GetInst();
    const gx::Point centre = RVP::GetGameCenter();
    // Two frames with the same centre: the main frame is moved aside and hidden during an upgrade,
    // while the animation frame stays in place and carries the animation and the door.
    m_pMainFrame = Defaults::MakeNodeFrame(this, centre, 3);
    m_pAniFrame = Defaults::MakeNodeFrame(this, centre, 3);
    m_pAniFrame->setVisible(false);
    m_pBtnBack = UpgradeStage::TitleAndBack(m_pMainFrame, "icon 025", "btn.hpup.back");
    // Only the street type gets its back handler here; for another type the button is left without
    // one.
    if (m_pBtnBack && type == ELAYER_HP_UP_TYPE_STREET)
        m_pBtnBack->addHandler(this, GX_CONTROL(layerHPUp::BtnBack), gx::ControlEvent::TouchDown);
    if (gx::Scale9Sprite* panel = Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 002").c_str(),
                                                             gx::Size(614, 490), gx::Point(0, 30), 0))
        panel->setOpacity(127);
    // The general.
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 005").c_str(), gx::Size(123, 124),
                               gx::Point(-220, 190), 0);
    m_pThumb = ZRCellParts::MakePicture(m_pMainFrame, "", gx::Point(-220, 190), kThumb);
    m_pBtnPortrait = ZR_Default::MakeIconButton(m_pMainFrame, gx::Rect(), kThumb, gx::Point(-220, 190));
    if (m_pBtnPortrait) {
        m_pBtnPortrait->setName("btn.hpup.general");
        m_pBtnPortrait->addHandler(this, GX_CONTROL(layerHPUp::BtnChangeGeneral),
                                   gx::ControlEvent::TouchDown);
    }
    Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 001").c_str(), gx::Size(123, 37),
                               gx::Point(-220, 110), 0);
    m_pName = Defaults::MakeLabelTTF(m_pMainFrame, "", {.size = 22}, gx::Point(-220, 110));
    // The four boxes: what, its cost, the HP now and after.
    const gx::Point box[4] = {{-30, 225}, {170, 225}, {-30, 135}, {170, 135}};
    const int titles[4] = {723, 709, 724, 725};
    for (int i = 0; i < 4; ++i) {
        Defaults::MakeScale9Sprite(m_pMainFrame, Common("box 008").c_str(), gx::Size(190, 76), box[i], 0);
        // Each box carries its title 18 above its centre; the value labels below are placed 14
        // under it.
        Defaults::MakeLabelTTF(m_pMainFrame, titles[i], {.size = 20, .colour = kGold},
                               box[i] + gx::Point(0, 18));
    }
    Defaults::MakeLabelTTF(m_pMainFrame, 388, {.size = 24}, box[0] + gx::Point(0, -14));
    Defaults::MakeSprite(m_pMainFrame, Common("icon 026").c_str(), box[1] + gx::Point(-60, -14));
    m_pCostLabel = Defaults::MakeLabelTTF(m_pMainFrame, "0", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                          box[1] + gx::Point(10, -14));
    m_pCurLabel = Defaults::MakeLabelTTF(m_pMainFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24},
                                         box[2] + gx::Point(0, -14));
    m_pNewLabel = Defaults::MakeLabelTTF(
        m_pMainFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24, .colour = gx::Color3B(255, 255, 0)},
        box[3] + gx::Point(0, -14));
    // The ten material slots.
    for (int i = 0; i < kSlots; ++i) {
        const gx::Point at = SlotPosition(i);
        // The icon and the name plate of an empty slot hang on one node, so
        // drawSelectedGeneralList hides both with a single call when a material fills the slot.
        gx::Node* empty = Defaults::MakeNodeFrame(m_pMainFrame, at);
        Defaults::MakeSprite(empty, Common("icon 011").c_str(), gx::Point(), gx::Size(123, 124));
        Defaults::MakeScale9Sprite(empty, Common("box 001").c_str(), gx::Size(123, 37), gx::Point(0, -80), 0);
        m_pSlotEmpty[i] = empty;
        m_pSlotThumb[i] = ZRCellParts::MakePicture(m_pMainFrame, "", at, kThumb);
        m_pSlotName[i] = Defaults::MakeLabelTTF(m_pMainFrame, "", {.size = 20}, at + gx::Point(0, -80));
        // Filled or empty, each slot opens the same material list as the materials button; a tap
        // does not take out the one card.
        if (gx::ControlButton* tap = ZR_Default::MakeIconButton(m_pMainFrame, gx::Rect(), kThumb, at)) {
            tap->setName("btn.hpup.slot");
            tap->addHandler(this, GX_CONTROL(layerHPUp::BtnMaterialGeneral), gx::ControlEvent::TouchDown);
        }
    }
    m_pBtnMaterial =
        ZR_Default::MakeScale9CButton(m_pMainFrame, Common("button 005").c_str(), gx::Size(179, 66), 758,
                                      gx::Point(-120, -330), {.size = 26});
    m_pBtnClear = ZR_Default::MakeScale9CButton(m_pMainFrame, Common("button 006").c_str(), gx::Size(179, 66),
                                                759, gx::Point(120, -330), {.size = 26});
    m_pBtnUpgrade =
        ZR_Default::MakeScale9CButton(m_pMainFrame, Common("button 001").c_str(), gx::Size(203, 94), 726,
                                      gx::Point(0, -410), {.size = 36, .effect = EFONT_EFF_STROKE});
    const auto down = gx::ControlEvent::TouchDown;
    if (m_pBtnMaterial) {
        m_pBtnMaterial->setName("btn.hpup.materials");
        m_pBtnMaterial->addHandler(this, GX_CONTROL(layerHPUp::BtnMaterialGeneral), down);
    }
    if (m_pBtnClear) {
        m_pBtnClear->setName("btn.hpup.clear");
        m_pBtnClear->addHandler(this, GX_CONTROL(layerHPUp::BtnInitMaterialGeneral), down);
    }
    if (m_pBtnUpgrade) {
        m_pBtnUpgrade->setName("btn.hpup.upgrade");
        m_pBtnUpgrade->addHandler(this, GX_CONTROL(layerHPUp::BtnUpgradeTouchInsideUp), down);
    }
    // Saved before BtnMaterialGeneral overwrites the type for its own list. RestoreListMode writes
    // both values back, so a general list under this screen finds its purpose and mode unchanged.
    m_nSavedType = layerGeneralList::s_eType;
    m_nSavedViewMode = listGeneralList::s_eViewMode;
    // May be null: the picture and the name then stay empty, and BtnUpgradeTouchInsideUp does
    // nothing.
    const ZRCardData* card = data->m_pSelectCard;
    ZRCellParts::SetPicture(m_pThumb, card ? ZRUTIL::GetResDir(2, card->card_img) : "", kThumb);
    ZRCellParts::SetText(m_pName, ShortName(card));
    drawSelectedGeneralList();
    return true;
}

layerHPUp::~layerHPUp() {
    UpgradeStage::Release(m_pLoadingIcon, m_pAniDoor, m_pSoldier, kSound);
}

// May come at any time, even in the middle of an animation, so it undoes what reaches beyond this
// screen: the handler on the shared box, the spinner and the moved bars. The base class comes
// last.
void layerHPUp::onExit() {
    // The shared box outlives the screen: it must not call it.
    if (m_pConfirmBox && m_pConfirmBox == layerMsgBox::s_playerMsgBox && m_pConfirmBox->GetButton1())
        m_pConfirmBox->GetButton1()->removeHandler(this, GX_CONTROL(layerHPUp::MsgBoxBtnYesTouchInsideUp),
                                                   gx::ControlEvent::TouchDown);
    m_pConfirmBox = nullptr;
    CloseSpinner();
    // EndDoorAnimation will not come to bring the bars back once the screen is gone, so it is done
    // here.
    if (m_bAnimating)
        RestoreAfterAnimation();
    ZRLayer::onExit();
}

void layerHPUp::CloseSpinner() {
    UpgradeStage::CloseSpinner(m_pLoadingIcon);
}

// Moves the main frame by one screen width relative to where it is, so calls must come in pairs:
// false then true ends where it began, but false twice leaves it 1280 to the left. The pairs are
// BtnMaterialGeneral with CloseMaterialList, and PlayAnimation with EndDoorAnimation.
void layerHPUp::EnableLayer(bool show) {
    m_pMainFrame->setPosition(m_pMainFrame->getPosition() + gx::Point(show ? kWidth : -kWidth, 0));
}

// Repaints cost, HP and slots from the shared selection, and sets m_bAtLimit, which the upgrade
// button reads. Call it after any change to the selection or the general.
void layerHPUp::drawSelectedGeneralList() {
    ZRGameData* data = ZRGameData::GetInst();
    const std::vector<ZRCardData*>& materials = data->m_vecMultiSelect;
    ZRCellParts::SetText(m_pCostLabel,
                         Defaults::GetMoneyNumString(UpgradeRules::MaterialCost(materials), 15));
    const ZRCardData* card = data->m_pSelectCard;
    m_nCurHP = card ? card->GetHP() : 0;
    const int limit = card ? card->GetMaxHP() : 0;
    // Without a general the HP reads 0 / 0, but that does not count as being at the limit.
    m_bAtLimit = card && m_nCurHP >= limit;
    const int gain = data->GetMultiSelectCardDataPlusHP();
    // The gain is cut off at the limit: 950 with a gain of 100 and a limit of 1000 shows 1000, and
    // the other 50 are lost to the preview.
    const int next = std::min(m_nCurHP + gain, limit);
    ZRCellParts::SetText(m_pCurLabel, UpgradeStage::Print("%d / %d", m_nCurHP, limit));
    ZRCellParts::SetText(m_pNewLabel, std::to_string(next));
    // Without a gain the new HP would only repeat the current one, so it is hidden.
    ZRCellParts::SetVisible(m_pNewLabel, gain != 0);
    for (int i = 0; i < kSlots; ++i) {
        const ZRCardData* material = data->GetMultiSelectCardData(i);
        ZRCellParts::SetVisible(m_pSlotEmpty[i], !material);
        // The picture is set only for a real card, whose image name is needed; an empty slot keeps
        // its last picture but hides it.
        if (material)
            ZRCellParts::SetPicture(m_pSlotThumb[i], ZRUTIL::GetResDir(2, material->card_img), kThumb);
        ZRCellParts::SetVisible(m_pSlotThumb[i], material != nullptr);
        ZRCellParts::SetText(m_pSlotName[i], ShortName(material));
        ZRCellParts::SetVisible(m_pSlotName[i], material != nullptr);
    }
}

// The type and the view mode belong together, and both are static: a general list made or
// refreshed later would otherwise act for the material choice.
void layerHPUp::RestoreListMode() {
    layerGeneralList::s_eType = m_nSavedType;
    listGeneralList::s_eViewMode = m_nSavedViewMode;
}

// ---- the materials -------------------------------------------------------------

void layerHPUp::BtnMaterialGeneral(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    // m_pMaterialList doubles as the sign that a list is open, so a second tap cannot stack
    // another one on it.
    if (m_pMaterialList || m_bAnimating || IsRequesting())
        return;
    // The list reads its type while it is being made, so this must come before create.
    layerGeneralList::s_eType = 6;
    m_pMaterialList = layerGeneralList::create();
    if (!m_pMaterialList) {
        // No list was opened and the main frame has not moved, so putting the statics back is all
        // there is to undo.
        RestoreListMode();
        return;
    }
    const auto down = gx::ControlEvent::TouchDown;
    // The list's own back leads to the street's HP-up page: here it closes.
    if (gx::ControlButton* back = m_pMaterialList->GetBackButton()) {
        back->removeHandlers(down);
        back->addHandler(this, GX_CONTROL(layerHPUp::BtnRemoveGeneralList), down);
    }
    if (gx::ControlButton* ok = m_pMaterialList->GetMaterialOKButton()) {
        // Clears the button first so that this handler is the only one for touch-down; the list
        // itself binds none in BuildMaterials.
        ok->removeHandlers(down);
        ok->addHandler(this, GX_CONTROL(layerHPUp::BtnSelectGeneralList), down);
    }
    addChild(m_pMaterialList, 10);
    EnableLayer(false);
}

// Takes the list out and forgets it, which lets BtnMaterialGeneral open one again. It also moves
// the main frame back, so it must only follow an opening that moved it aside.
void layerHPUp::CloseMaterialList() {
    if (m_pMaterialList) {
        m_pMaterialList->removeFromParent();
        m_pMaterialList = nullptr;
    }
    EnableLayer(true);
}

// Confirms the choice. Nothing is handed over: the materials are read from the shared
// multi-selection, so a repaint is enough to show them.
void layerHPUp::BtnSelectGeneralList(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    layerGeneralList::s_eType = m_nSavedType;
    drawSelectedGeneralList();
    CloseMaterialList();
}

// Closes the list without confirming. The multi-selection is not cleared, so the slots show
// whatever it holds at that moment.
void layerHPUp::BtnRemoveGeneralList(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    RestoreListMode();
    drawSelectedGeneralList();
    CloseMaterialList();
}

// Empties the material selection; the general itself stays selected.
void layerHPUp::BtnInitMaterialGeneral(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (m_bAnimating || IsRequesting())
        return;
    ZRGameData::GetInst()->ClearMultiSelectCardData();
    drawSelectedGeneralList();
    ZRCellParts::SetText(m_pCostLabel, "0");
    ZRCellParts::SetVisible(m_pNewLabel, false);
}

// ---- the upgrade ---------------------------------------------------------------

void layerHPUp::ShowBox(int title, const std::string& text) {
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(ELAYER_MSG_BOX_TYPE_OK, T(title).c_str(), text.c_str(), T(3503).c_str(), nullptr);
}

// Goes through the checks in order: a general is selected, its HP is below the limit, usable
// materials remain, the silver is enough, and rare materials are confirmed. A check that fails
// ends the attempt before anything is sent.
void layerHPUp::BtnUpgradeTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (m_bAnimating || IsRequesting())
        return;
    ZRGameData* data = ZRGameData::GetInst();
    if (!data->m_pSelectCard)
        return;
    // Refreshes m_bAtLimit, which may be out of date if the general's HP changed since the last
    // repaint.
    drawSelectedGeneralList();
    if (m_bAtLimit) {
        ShowBox(3554, T(3611));
        return;
    }
    // A general standing in any of the three decks (or the general itself)
    // is never consumed, whoever put it in the selection.
    std::erase_if(data->m_vecMultiSelect, [data](const ZRCardData* card) {
        // The null test must stay first, since the later tests read the card.
        return !card || card == data->m_pSelectCard || data->IsInAnyDeck(card) ||
               card->using_slot != ZRGameData::kNoSlot;
    });
    // Repaints after the removal, so that the slots and the cost show exactly the materials that
    // would be sent. If none is left, the message below tells the player.
    drawSelectedGeneralList();
    if (data->m_vecMultiSelect.empty()) {
        ShowBox(3555, T(3522));
        return;
    }
    // Worked out after the removal, so dropped cards cost nothing. With 300 silver and a cost of
    // 350 the message names the missing 50.
    const long long cost = UpgradeRules::MaterialCost(data->m_vecMultiSelect);
    if (data->mem_silv < cost) {
        ShowBox(3555, ZRUTIL::FillText(T(3615), {cost - data->mem_silv}));
        return;
    }
    if (data->CheckRareMultiSelectCard()) {
        layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
        if (!box)
            return;
        const std::string note = T(3617) + " \n" + T(3618);
        box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(18).c_str(), T(3616).c_str(), note.c_str(), "Yes", "No");
        box->SetColor(ELAYER_MSG_BOX_TEXT_TEXT, gx::Color3B(255, 0, 0));
        box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerHPUp::MsgBoxBtnYesTouchInsideUp));
        // Remembered so that onExit can take the handler off again if the screen goes while the
        // question is still open.
        m_pConfirmBox = box;
        return;
    }
    RequestUpgradeHP();
}

// The question is answered, so onExit has no handler left to take off; the request then goes the
// same way as one without a question.
void layerHPUp::MsgBoxBtnYesTouchInsideUp(gx::Ref*, unsigned) {
    m_pConfirmBox = nullptr;
    RequestUpgradeHP();
}

void layerHPUp::RequestUpgradeHP() {
    ZRGameData* data = ZRGameData::GetInst();
    HPUpReply::Start(this, data->m_pSelectCard, data->m_vecMultiSelect);
}

// The factor is stored before the animation starts, because loading the door's textures, the
// door's Load and EndAnimation's choice all read it later.
void layerHPUp::ReplyApplied(float critical) {
    m_fCritical = critical;
    StartAnimation();
}

// First step of the animation chain. m_bAnimating is set at once and blocks the buttons until
// RestoreAfterAnimation clears it, so the time spent loading is covered too.
void layerHPUp::StartAnimation() {
    m_bAnimating = true;
    if (!m_pLoadingIcon)
        m_pLoadingIcon = layerLoadingIcon::ShowRetained(100);
    // A later upgrade on the same screen already has the soldier frames and loads only the door's
    // textures. m_pAniDoor is then set, because m_pSoldier is made only in EndLoadTexture, after
    // TextureLoaded has created the door.
    if (m_pSoldier) {
        m_pAniDoor->LoadAsyncTexture(m_fCritical, this, GX_CALL(layerHPUp::EndLoadTexture));
        return;
    }
    // Must be zero before the first frame is requested, since TextureLoaded compares the count
    // with the full number.
    m_nFramesArrived = 0;
    for (int n = 0; n < kSoldierFrames; ++n)
        gx::TextureCache::getInstance()->addImageAsync(SoldierFrame(n), this,
                                                       GX_CALLO(layerHPUp::TextureLoaded));
}

// Called once for each frame; only the last arrival goes on to the door. The count is raised
// before isRunning is asked, so it stays right even off stage, where the chain stops.
void layerHPUp::TextureLoaded(gx::Ref*) {
    if (++m_nFramesArrived != kSoldierFrames || !isRunning())
        return;
    if (!m_pAniDoor)
        m_pAniDoor = new AniDoor();
    m_pAniDoor->LoadAsyncTexture(m_fCritical, this, GX_CALL(layerHPUp::EndLoadTexture));
}

void layerHPUp::EndLoadTexture() {
    // Comes before the isRunning test, so the spinner goes even when the screen has left in the
    // meantime.
    CloseSpinner();
    if (!isRunning())
        return;
    // Built once and kept for later upgrades, at 12 frames a second.
    if (!m_pSoldier)
        m_pSoldier = UpgradeStage::Frames(kSoldierPattern, UpgradeStage::Run(0, kSoldierFrames - 1),
                                          1.0f / 12, "layerHPUp");
    PlayAnimation();
}

void layerHPUp::PlayAnimation() {
    UpgradeStage::SlideBars(false);
    EnableLayer(false);
    UpgradeStage::ShowAniSprite(m_pAniFrame, m_pAniSprite);
    SoundEffect::Player().PlaySE(kSound, false);
    // Without frames a pause of half a second takes the animation's place, so the sequence still
    // reaches EndAnimation and the screen does not stay blocked.
    gx::FiniteTimeAction* run = m_pSoldier && !m_pSoldier->getFrames().empty()
                                    ? static_cast<gx::FiniteTimeAction*>(gx::Animate::create(m_pSoldier))
                                    : gx::DelayTime::create(0.5f);
    m_pAniSprite->runAction(
        gx::Sequence::create({run, gx::CallFunc::create(this, GX_CALL(layerHPUp::EndAnimation))}));
    m_pAniDoor->Load(m_fCritical);
}

void layerHPUp::EndAnimation() {
    // A factor of 1.5 or more passes 1 to the door, a smaller one 0: 1.5 gives 1 and 1.2 gives 0.
    m_pAniDoor->CloseDoor(m_pAniFrame, m_fCritical >= 1.5f ? 1 : 0, this, GX_CALL(layerHPUp::PointAnimation1),
                          GX_CALL(layerHPUp::PointAnimation2));
}

void layerHPUp::PointAnimation1() {
    UpgradeStage::ShowResult(this, m_pResult);
}

// Hides the animation and the main frame before the door opens, so that the result is what appears
// behind it. The main frame stays hidden until FreeLayerResult.
void layerHPUp::PointAnimation2() {
    ZRCellParts::SetVisible(m_pAniSprite, false);
    m_pMainFrame->setVisible(false);
    m_pAniDoor->OpenDoor(this, GX_CALL(layerHPUp::EndDoorAnimation));
}

// Shared by the normal end in EndDoorAnimation and by onExit, which needs it when the screen
// leaves halfway.
void layerHPUp::RestoreAfterAnimation() {
    m_bAnimating = false;
    UpgradeStage::SlideBars(true);
}

// Last step of the chain. It takes back the move made in PlayAnimation, but the main frame stays
// invisible while the result is shown.
void layerHPUp::EndDoorAnimation() {
    ZRCellParts::SetText(m_pCostLabel, "0");
    ZRCellParts::SetVisible(m_pNewLabel, false);
    m_pAniFrame->setVisible(false);
    m_pAniDoor->End();
    RestoreAfterAnimation();
    EnableLayer(true);
}

// Closes the result and shows the main frame that PointAnimation2 hid. The repaint reads the
// general's HP and the selection anew, replacing the values from before the upgrade.
void layerHPUp::FreeLayerResult() {
    if (m_pResult) {
        m_pResult->removeFromParent();
        m_pResult = nullptr;
    }
    m_pMainFrame->setVisible(true);
    drawSelectedGeneralList();
}

// ---- leaving -------------------------------------------------------------------

void layerHPUp::BtnChangeGeneral(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (m_bAnimating || IsRequesting())
        return;
    // Removing this screen from its parent may drop the last reference while this method is still
    // running; the guard holds one until it returns.
    gx::RefGuard keep(this);
    // The parent decides the way out: a general list is shown again as it was, without a slide,
    // and this screen is taken out of it.
    if (auto* list = dynamic_cast<layerGeneralList*>(getParent())) {
        RestoreListMode();
        ZRGameData::GetInst()->ClearMultiSelectCardData();
        list->EnableLayerHPUp(false, false);
        list->removeLayerHPUp();
    } else if (auto* street = dynamic_cast<layerCountryStreet*>(getParent())) {
        // On the street the general is chosen in the street's general list.
        ZRGameData::GetInst()->ClearMultiSelectCardData();
        street->NewLayer(ELAYER_NAME_STREET_GENERAL_LIST);
    }
}

// Leaves the screen and empties the material selection. Under a general list it goes back to the
// general's detail view; on the street it goes to the town selection.
void layerHPUp::BtnBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    if (m_bAnimating || IsRequesting())
        return;
    // Done before the parent acts, so that the list and its detail view already find their own
    // type and view mode.
    RestoreListMode();
    gx::RefGuard keep(this);
    if (auto* list = dynamic_cast<layerGeneralList*>(getParent())) {
        ZRGameData::GetInst()->ClearMultiSelectCardData();
        list->EnableGeneralDetailView(true);
        list->removeLayerHPUp();
    } else if (auto* street = dynamic_cast<layerCountryStreet*>(getParent())) {
        ZRGameData::GetInst()->ClearMultiSelectCardData();
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    }
}
