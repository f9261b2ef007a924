#pragma once
// A hub world for the gift box: the veteran logged in, the ETC menu open
// and the gift box opened from it with its list fetched; rows tapped after
// scrolling them into view, and claim replies made of delivery elements.
// Main thread only.

#include "EtcScreenWorld.h"

#include "town/layerETC_Gift.h"
#include "town/listGift.h"
#include "ui/GdTableView.h"
#include "ui/ZRGiftTableViewCell.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace zrtest {

class GiftBoxWorld : public EtcScreenWorld {
public:
    static constexpr int kGiftButton = 2;

    // The veteran's gift box with its list in, the setup's replies and
    // faults put over the scenario's; null when it did not come.
    layerETC_Gift* openGiftBox(const std::function<void(zrserver::Server&)>& setup = {}) {
        if (!loginVeteran())
            return nullptr;
        if (setup)
            setup(server());
        return openGiftBoxOnly();
    }
    // The gift box of whoever is logged in (or nobody).
    layerETC_Gift* openGiftBoxOnly() {
        layerCountryETCTable* menu = openScreen(kGiftButton);
        if (!menu || !menu->GetGift() || !advanceUntilReplies([&] { return !data()->m_bWaiting; }))
            return nullptr;
        return menu->GetGift();
    }

    // The row's cell, scrolled to the top of the view.
    static ZRGiftTableViewCell* rowCell(layerETC_Gift* screen, size_t row) {
        GdTableView* table = screen->GetList()->GetTableView();
        const float y = table->minContainerOffset().y + static_cast<float>(row) * 127;
        table->setContentOffset(gx::Point(0, std::min(y, table->maxContainerOffset().y)));
        return dynamic_cast<ZRGiftTableViewCell*>(table->cellAtIndex(row));
    }
    // Taps the row's receive button and waits for the reply to be handled.
    bool claim(layerETC_Gift* screen, size_t row) {
        ZRGiftTableViewCell* cell = rowCell(screen, row);
        if (!cell)
            return false;
        tapNode(cell->GetReceiveButton());
        return advanceUntilReplies([&] { return !data()->m_bWaiting; });
    }
    bool claimAll(layerETC_Gift* screen) {
        tapNode(screen->GetReceiveAllButton());
        return advanceUntilReplies([&] { return !data()->m_bWaiting; });
    }

    // The gift numbers of the rows, in order.
    static std::vector<int> numbers(const layerETC_Gift* screen) {
        std::vector<int> out;
        for (size_t i = 0; i < screen->GetList()->GetCount(); ++i)
            out.push_back(screen->GetList()->GetGift(i)->pres_sq);
        return out;
    }

    int giftCounter() { return data()->m_nBadge[ZRETCTableViewCell::kGiftCounter]; }

    // A claim reply of the elements (JSON objects), the count given or theirs.
    static constexpr int kOwnCount = INT_MIN;
    static std::string delivery(const std::vector<std::string>& elements, int count = kOwnCount) {
        std::string list;
        for (const std::string& e : elements)
            list += (list.empty() ? "" : ",") + e;
        const int n = count == kOwnCount ? static_cast<int>(elements.size()) : count;
        return R"({"result":1,"dispatch_result_count":")" + std::to_string(n) + R"(","dispatch_result":[)" +
               list + "]}";
    }
};

} // namespace zrtest
