/*
 * Turns a touch on a living party tile into the target of the field battle's current speller. The
 * slot is stored in the field layer, the shared cut-in is started there, and the overlay removes
 * itself. The field is reached as the parent, so without one touches are still claimed but choose
 * nothing.
 */
#include "battle/MagicTargetSelectLayer.h"

#include "ZRUTIL.h"
#include "battle/AllyUnit.h"
#include "battle/CutInUtil.h"
#include "battle/MagicUseConfirmLayer.h"
#include "battle/ZakoBattleLayer.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

MagicTargetSelectLayer* MagicTargetSelectLayer::create() {
    return gx::initialised(new MagicTargetSelectLayer(), &MagicTargetSelectLayer::init);
}

bool MagicTargetSelectLayer::init() {
    if (!gx::Layer::init())
        return false;
    setContentSize(gx::Size());
    // The party row at the bottom stays uncovered.
    CutInUtil::Stretched(this, 11, "32x32_b", 640, 750, gx::Point(0, 105));
    // The picture is optional: without it the prompt below still appears at the same place.
    if (gx::Sprite* info = CutInUtil::Picture(ZRUTIL::GetResDir(11, "info_00"))) {
        info->setPosition(0, -240);
        addChild(info);
    }
    gx::Label* prompt = gx::Label::create(ZRUI::DisplayText(kPromptText), ZR_Default::s_FontName, 28);
    prompt->setPosition(0, -240);
    addChild(prompt, 1);
    setTouchEnabled(true);
    return true;
}

ZakoBattleLayer* MagicTargetSelectLayer::Field() const {
    return dynamic_cast<ZakoBattleLayer*>(getParent());
}

void MagicTargetSelectLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool MagicTargetSelectLayer::onTouchBegan(gx::Touch* touch) {
    ZakoBattleLayer* field = Field();
    if (!touch || !field || m_bChosen)
        return true;
    // Tile positions are used as they are, so this test relies on the tiles' parent space and this
    // layer's space matching.
    const gx::Point at = convertToNodeSpace(touch->getLocation());
    for (int slot = 0; slot < ZakoBattleLayer::kPartySlots; ++slot) {
        AllyUnit* tile = field->GetAllyUnit(slot);
        if (!tile || !tile->isAlive())
            continue;
        const gx::Size size = tile->getContentSize();
        const gx::Point p = tile->getPosition();
        // The tile's position is taken as its centre: at (100, -380) with size 100 by 120 it is
        // hit from x 50 to 150 and y -440 to -320.
        if (!gx::Rect(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height).containsPoint(at))
            continue;
        // Stored before the cut-in starts, since the cast that follows it is called without a
        // target.
        field->SetTargetIndex(slot);
        RunMagicStartEffect();
        break;
    }
    return true;
}

void MagicTargetSelectLayer::RunMagicStartEffect() {
    ZakoBattleLayer* field = Field();
    if (m_bChosen || !field)
        return;
    m_bChosen = true;
    // Keeps the overlay alive through its own removal, which may drop the last reference.
    gx::RefGuard keep(this);
    MagicUseConfirmLayer::StartCutIn(field, field->GetSpellerUnit());
    removeFromParentAndCleanup(true);
}
