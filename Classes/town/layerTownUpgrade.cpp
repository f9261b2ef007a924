#include "town/layerTownUpgrade.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/Sequence.h"

#include <string>

int layerTownUpgrade::s_eViewTownNum = 1;

layerTownUpgrade* layerTownUpgrade::create() {
    auto* layer = new layerTownUpgrade();
    layer->m_nBuilding = s_eViewTownNum;
    // The street's back handler takes the back button.
    return MakeOpened(layer, "layerTownUpgrade (building " + std::to_string(s_eViewTownNum) + ")");
}

void layerTownUpgrade::CloseAction(float seconds, gx::Ref* target, gx::CallFn selector) {
    stopAllActions();
    gx::FiniteTimeAction* slide = gx::EaseOut::create(gx::MoveTo::create(seconds, gx::Point(-640, 0)), 1);
    if (target && selector)
        runAction(gx::Sequence::create({slide, gx::CallFunc::create(target, selector)}));
    else
        runAction(slide);
}
