/*
 * Shows a number as a label on a layer and runs two timelines side by side: the label rises and
 * fades while the layer waits the same time and then removes itself. SetNumber may be called again
 * while a number is showing; it starts over with a new label.
 */
#include "battle/DamageNumberEffect.h"

#include "ZRUTIL.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseExponentialIn.h"
#include "gx/actions/EaseExponentialOut.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/text/LabelAtlas.h"

#include <string>

DamageNumberEffect* DamageNumberEffect::create() {
    return gx::initialised(new DamageNumberEffect(), &DamageNumberEffect::init);
}

void DamageNumberEffect::SetNumber(int value, const gx::Color3B& colour, float scale, float rise,
                                   const gx::Point& at) {
    m_nValue = value;
    m_colour = colour;
    m_fScale = scale;
    if (m_pLabel) {
        m_pLabel->removeFromParent();
        m_pLabel = nullptr;
    }
    // Drops the removal left from an earlier call, which would otherwise cut the new number short.
    stopAllActions();
    m_pLabel = gx::LabelAtlas::create(std::to_string(value), ZRUTIL::GetResDir(0, kNumberFont), 24, 30, '0');
    if (m_pLabel) {
        m_pLabel->setColor(colour);
        m_pLabel->setScale(scale);
        float width = m_pLabel->getContentSize().width;
        // Half the scaled width to the left: 72 points of digits at scale 2 start 72 left of at.x.
        m_pLabel->setPosition(at.x - scale * width / 2, at.y);
        addChild(m_pLabel);
        m_pLabel->runAction(gx::Spawn::createWithTwoActions(
            gx::EaseExponentialOut::create(gx::MoveBy::create(kRiseSeconds, gx::Point(0, 80 * rise))),
            gx::EaseExponentialIn::create(gx::FadeOut::create(kRiseSeconds))));
    }
    // Runs on the layer, not the label, so the effect goes even when no label could be made.
    runAction(
        gx::Sequence::createWithTwoActions(gx::DelayTime::create(kRiseSeconds), gx::RemoveSelf::create()));
}
