#include "generals/layerCardBook.h"

#include "town/layerCountryStreet.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/Sequence.h"

layerCardBook* layerCardBook::create() {
    auto* layer = new layerCardBook();
    // The street's back handler takes the back button.
    return MakeOpened(layer, "layerCardBook");
}

void layerCardBook::EnableAction(float seconds, bool show) {
    stopAllActions();
    const gx::Point to = show ? gx::Point(0, 0) : gx::Point(-640, 0);
    gx::FiniteTimeAction* slide = gx::EaseOut::create(gx::MoveTo::create(seconds, to), 3);
    if (show)
        runAction(slide);
    else
        runAction(gx::Sequence::create({slide, gx::CallFunc::create(this, GX_CALL(layerCardBook::EndHide))}));
}

void layerCardBook::EndHide() {
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}
