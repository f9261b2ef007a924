#pragma once
// A hub world for the workshop against the veteran scenario (its recipes,
// materials and replies from server/scenarios/veteran.d/workshop.json): the
// veteran logged in with his cards and things, the hub quiet, and helpers
// that open the recipe list, a recipe's screen or a piece view and wait for
// their requests. Main thread only.

#include "../town/EtcScreenWorld.h"

#include "data/ZRMaterialData.h"
#include "shop/layerMakeTreasure.h"
#include "shop/layerMakeTreasureList.h"
#include "shop/layerMakeTreasurePiece.h"
#include "shop/listMakeTreasure.h"
#include "ui/GdTableView.h"
#include "ui/ZRMakeTreasureTableViewCell.h"
#include "ui/layerBuyMaterialMsgBox.h"
#include "ui/layerMaterialMsgBox.h"

#include "gx/ui/ControlButton.h"

#include <string>

namespace zrtest {

class WorkshopWorld : public EtcScreenWorld {
public:
    layerCountryStreet* street = nullptr;
    bool ready = false;

    WorkshopWorld() {
        ready = loginVeteran() && data()->Receive_MyThings();
        gsSelectOffice* hub = openQuietHub();
        street = hub ? hub->GetCountryStreet() : nullptr;
        ready = ready && street;
        layerMakeTreasureList::s_nSortKind = 0;
    }
    // The recipe list, its list loaded.
    layerMakeTreasureList* openList() {
        street->NewLayer(ELAYER_NAME_STREET_MAKE_TREASURE);
        settleReplies();
        return dynamic_cast<layerMakeTreasureList*>(street->GetPage());
    }
    void settleReplies() {
        advanceUntilReplies([&] { return !data()->m_bWaiting; });
    }
    // The cell showing a recipe, null when none is in view.
    static ZRMakeTreasureTableViewCell* cellOf(layerMakeTreasureList* list, int treasure) {
        GdTableView* table = list->GetList()->GetTableView();
        for (gx::Node* child : table->getContainer()->getChildren()) {
            auto* cell = dynamic_cast<ZRMakeTreasureTableViewCell*>(child);
            ST_Treasure* row = cell ? list->GetList()->GetRow(static_cast<size_t>(cell->m_nRow)) : nullptr;
            if (row && row->trea_sq == treasure && cell->isVisible())
                return cell;
        }
        return nullptr;
    }
    // Taps the recipe's button and waits for what it opened to load.
    void tapRecipe(layerMakeTreasureList* list, int treasure) {
        if (ZRMakeTreasureTableViewCell* cell = cellOf(list, treasure))
            tapNode(cell->GetMakeButton());
        settleReplies();
    }
    layerMakeTreasure* openRecipe(int treasure) {
        layerMakeTreasureList* list = openList();
        if (!list)
            return nullptr;
        tapRecipe(list, treasure);
        return list->GetMakeTreasure();
    }
    int materialCount(int item) {
        for (ZRMaterialData* m : *data()->m_pMaterialList)
            if (m->item_sq == item)
                return m->item_cnt;
        return 0;
    }
    int treasureCount(int treasure) {
        for (ZRTreasureData* t : *data()->m_pTreasureList)
            if (t->trea_sq == treasure)
                return t->trea_cnt;
        return 0;
    }
    std::string lastBody(const char* path) {
        const auto sent = server().requestsTo(path);
        return sent.empty() ? "(none)" : sent.back().body;
    }
};

} // namespace zrtest
