/*
 * Shows a magic's card, name, cost and description and asks whether to cast it in the field
 * battle. SetUnit has to supply the caster first, as Yes does nothing without one. Yes opens the
 * party target picker for magics that need a choice and otherwise starts the cut-in, whose
 * call-back casts; No closes the window and enables the magic units again. StartCutIn is shared
 * with the target picker, so both ways end in the same cast.
 */
#include "battle/MagicUseConfirmLayer.h"

#include "ZRUTIL.h"
#include "battle/AllyUnit.h"
#include "battle/BattleUtil.h"
#include "battle/CutInUtil.h"
#include "battle/MagicStartAnim.h"
#include "battle/MagicTargetSelectLayer.h"
#include "battle/ZakoBattleLayer.h"
#include "data/ZRCard.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

gx::Scale9Sprite* Frame(const char* name) {
    return gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, name));
}

} // namespace

MagicUseConfirmLayer* MagicUseConfirmLayer::create() {
    return gx::initialised(new MagicUseConfirmLayer(), &MagicUseConfirmLayer::init);
}

bool MagicUseConfirmLayer::init() {
    if (!gx::Layer::init())
        return false;
    setContentSize(gx::Size());
    CutInUtil::Stretched(this, 11, "32x32_b", 640, 960, gx::Point());
    // Only the 10 by 10 patch at (27, 25) is stretched in both directions, so the corners keep
    // their size when the window grows to 540 by 350.
    if (gx::Scale9Sprite* window =
            gx::Scale9Sprite::create(gx::Rect(27, 25, 10, 10), ZRUTIL::GetResDir(11, "popup_002"))) {
        window->setPreferredSize(gx::Size(540, 350));
        addChild(window);
    }
    for (const auto& [name, x] : {std::pair{"popup_005", -100.0f}, std::pair{"popup_006", 100.0f}}) {
        if (gx::Sprite* ornament = CutInUtil::Picture(ZRUTIL::GetResDir(11, name))) {
            ornament->setPosition(x, 140);
            addChild(ornament);
        }
    }
    if (gx::Scale9Sprite* panel = Frame("popup_001")) {
        panel->setPreferredSize(gx::Size(490, 200));
        panel->setPosition(0, 10);
        addChild(panel);
    }
    if (ShadowLabel* title = ShadowLabel::Create(ZRUI::DisplayText(318).c_str(), 35, gx::Point(0, 142),
                                                 gx::Color3B(255, 255, 255)))
        addChild(title, 1);
    m_pYes = MakeButton("popup_004", 3504, 85, GX_CONTROL(MagicUseConfirmLayer::YesButtonAction));
    m_pNo = MakeButton("popup_003", 3505, -85, GX_CONTROL(MagicUseConfirmLayer::NoButtonAction));
    setTouchEnabled(true);
    return true;
}

gx::ControlButton* MagicUseConfirmLayer::MakeButton(const char* picture, int textId, float x,
                                                    gx::ControlFn handler) {
    gx::Label* caption = gx::Label::create(ZRUI::DisplayText(textId), ZR_Default::s_FontName, 28);
    gx::ControlButton* button = gx::ControlButton::create(caption, Frame(picture));
    if (!button)
        return nullptr;
    button->setPreferredSize(gx::Size(120, 50));
    button->setPosition(x, -127);
    // The layer claims every touch itself, so the buttons need a priority that is asked before the
    // layer's own.
    button->setTouchPriority(kButtonPriority);
    // Acts as soon as the button is pressed, not when it is let go.
    button->addHandler(this, handler, gx::ControlEvent::TouchDown);
    addChild(button, 2);
    return button;
}

// Call it once for each window: every call adds new children and leaves earlier ones in place. A
// unit without a card is remembered, but nothing is shown for it.
void MagicUseConfirmLayer::SetUnit(AllyUnit* unit) {
    m_pUnit = unit;
    if (!unit || !unit->GetCard())
        return;
    const MAGIC_DATA& magic = unit->GetMagic();
    std::string thumb;
    BattleUtil::GetCardTnImageFile(unit->GetCard()->card_img, thumb);
    // An empty path means there is no thumbnail to load; the texts are still added.
    if (gx::Sprite* card = thumb.empty() ? nullptr : CutInUtil::Picture(thumb)) {
        CutInUtil::ScaleToWidth(card, 150);
        card->setPosition(-150, 10);
        addChild(card, 1);
    }
    m_pName = gx::Label::create(ZRUI::DisplayText(magic.magic_nm_sq), ZR_Default::s_FontName, 35);
    m_pName->setColor(gx::Color3B(255, 127, 0));
    m_pName->setPosition(20, 40);
    addChild(m_pName, 1);
    if (gx::Sprite* flame = CutInUtil::Picture(ZRUTIL::GetResDir(0, "p_battle/common/fire_02.png"))) {
        flame->setPosition(160, 42);
        addChild(flame, 1);
    }
    m_pCost = gx::Label::create("X " + std::to_string(magic.magic_moral), ZR_Default::s_FontNameNumber, 25);
    m_pCost->setColor(gx::Color3B(255, 255, 255));
    // Anchored at the left edge, so a longer cost grows to the right from x 185 and not over the
    // flame.
    m_pCost->setAnchorPoint(gx::Point(0, 0.5f));
    m_pCost->setPosition(185, 40);
    addChild(m_pCost, 1);
    gx::Label* description =
        gx::Label::create(ZRUI::DisplayTextLF(magic.magic_expl_sq), ZR_Default::s_FontName, 26);
    description->setColor(gx::Color3B(255, 255, 255));
    description->setPosition(85, -20);
    addChild(description, 1);
}

ZakoBattleLayer* MagicUseConfirmLayer::Field() const {
    return dynamic_cast<ZakoBattleLayer*>(getParent());
}

void MagicUseConfirmLayer::YesButtonAction(gx::Ref*, unsigned) {
    ZakoBattleLayer* field = Field();
    // The flag is not yet set here, so a press that comes without a field or unit leaves the
    // window usable.
    if (m_bChosen || !field || !m_pUnit)
        return;
    m_bChosen = true;
    gx::RefGuard keep(this);
    const std::string& target = m_pUnit->GetMagic().magic_target;
    // Only these two target kinds need a party tile chosen; any other goes straight to the cut-in.
    if (target == BattleUtil::kTargetOwnOne || target == BattleUtil::kTargetOwnThree) {
        if (MagicTargetSelectLayer* picker = MagicTargetSelectLayer::create())
            field->addChild(picker, kPickerZ);
    } else {
        RunMagicStartEffect();
    }
    // Has to come last, since RunMagicStartEffect finds the field through the parent.
    removeFromParentAndCleanup(true);
}

void MagicUseConfirmLayer::NoButtonAction(gx::Ref*, unsigned) {
    // While the tutorial manager exists, No is ignored and the window stays up.
    if (m_bChosen || g_pLayerTutoMgr)
        return;
    m_bChosen = true;
    gx::RefGuard keep(this);
    // Fetched before the removal, because afterwards there is no parent to find it by.
    ZakoBattleLayer* field = Field();
    removeFromParentAndCleanup(true);
    if (field)
        field->EnableMagicUnits();
}

void MagicUseConfirmLayer::RunMagicStartEffect() {
    StartCutIn(Field(), m_pUnit);
    // The tutorial moves on only when the cut-in route is taken, not when the target picker opens.
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}

// Works from its arguments alone, so the target picker can call it without a confirm window.
// Without a field, a speller or the speller's card, nothing is cast.
void MagicUseConfirmLayer::StartCutIn(ZakoBattleLayer* field, AllyUnit* speller) {
    if (!field || !speller || !speller->GetCard())
        return;
    // Bound to the field and not to the window, which removes itself while the cut-in is still
    // playing.
    gx::FiniteTimeAction* cast = gx::CallFunc::create(field, GX_CALL(ZakoBattleLayer::SpellMagic));
    // The cut-in copies the magic record, so the pointer need only hold during this call. If no
    // cut-in can be made, the magic is cast at once.
    if (MagicStartAnim* anim =
            MagicStartAnim::Create(speller->GetCard()->card_img, &speller->GetMagic(), cast))
        field->addChild(anim, kCutInZ);
    else
        field->SpellMagic();
}

void MagicUseConfirmLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool MagicUseConfirmLayer::onTouchBegan(gx::Touch*) {
    // Touches beside the buttons are claimed too, so the battle beneath does not react while the
    // question is open.
    return true;
}
