#pragma once
// A quiet hub on its street (HubWorld), with helpers for the street's pages
// and the town carousel: open a page, swipe the carousel by design points
// in the band above the town buttons, and let it settle with its buttons
// risen. Main thread only.

#include "HubWorld.h"

#include "town/ListView.h"
#include "town/layerTownSelect.h"
#include "ui/GdTableView.h"

namespace zrtest {

struct StreetWorld {
    HubWorld w;
    gsSelectOffice* hub = nullptr;
    layerCountryStreet* street = nullptr;

    // Routes to add before the hub opens go in between.
    StreetWorld(bool openNow = true) {
        if (openNow)
            open();
    }
    void open() {
        hub = w.openQuietHub();
        street = hub ? hub->GetCountryStreet() : nullptr;
    }
    void open(int page) {
        street->NewLayer(static_cast<ELAYER_NAME_STREET>(page));
        w.settleRequests();
    }
    layerTownSelect* page() const { return street ? street->GetTownSelect() : nullptr; }
    ListView* carousel() const { return page() ? page()->GetListView() : nullptr; }
    // Long enough for the snap and the buttons' rise.
    void settle() { w.advance(0.6f); }
    // A finger across the carousel: negative dx shows the next town.
    void swipe(float dx, bool lift = true) {
        const gx::Point from(dx < 0 ? 470.0f : 170.0f, 600);
        constexpr int kSteps = 6;
        touchDown(from);
        for (int i = 1; i <= kSteps; ++i)
            touchMove(from + gx::Point(dx * static_cast<float>(i) / kSteps, 0));
        if (lift)
            touchUp(from + gx::Point(dx, 0));
    }
};

} // namespace zrtest
