#pragma once
// A hub world for the shop and the scout screen against the veteran
// scenario (its packs, offers and routes from server/scenarios/veteran.d/
// shop.json): the veteran logged in with his cards, the hub quiet, and
// helpers that open the shop on a tab or the scout screen and wait for their
// requests. The device's store is a test double that records the products
// asked for and answers only when told. Main thread only.

#include "../town/EtcScreenWorld.h"

#include "data/ZRPurchaseState.h"
#include "platform/ZRJavaNatives.h"
#include "shop/layerSelectGacha.h"
#include "shop/layerShopMenu.h"
#include "town/gsSelectOffice.h"

#include <string>
#include <vector>

namespace zrtest {

// The store: every purchase asked for waits for answer().
class HeldStore : public FolderPlatform {
public:
    std::vector<std::string> asked;
    bool cppBuyItem(const std::string& productId) override {
        asked.push_back(productId);
        return true;
    }
    // The store's answer to the last purchase, as the Java side gives it.
    static void answer(int result, const std::string& record) {
        nativeOnBuyItem(result, record.empty() ? nullptr : record.c_str());
    }
    static std::string record(const std::string& orderId, const std::string& product) {
        return "{\"orderId\":\"" + orderId + "\",\"productId\":\"" + product + "\",\"purchaseState\":0}";
    }
};

class ShopWorld : public EtcScreenWorld {
public:
    gsSelectOffice* hub = nullptr;
    bool ready = false;
    HeldStore store;

    ShopWorld() {
        ready = loginVeteran();
        hub = openQuietHub();
        ready = ready && hub;
        ZRPlatform::Set(&store);
        ZRPurchaseState::Reset();
    }
    ~ShopWorld() { ZRPlatform::Set(&platform()); }

    layerShopMenu* openShop(int tab) {
        hub->NewLayer(ESELECT_OFFICE_LAYER_SHOP, tab);
        settleReplies();
        return hub->GetShopMenu();
    }
    layerSelectGacha* openScout() {
        hub->NewLayer(ESELECT_OFFICE_LAYER_RECRUIT, -1);
        layerSelectGacha* scout = hub->GetSelectGacha();
        settleReplies();
        // The ticker's first request goes 0.2 s after the offers.
        advanceUntilReplies([&] { return !server().requestsTo(layerSelectGacha::kRankPath).empty(); });
        settleReplies();
        return scout;
    }
    void settleReplies() {
        advanceUntilReplies([&] { return !data()->m_bWaiting; });
        advance(0.3f);
    }
    // Taps the live box's first button (the confirmation's yes) and waits.
    void confirm() {
        if (layerMsgBox* box = layerMsgBox::s_playerMsgBox)
            tapNode(box->GetButton1());
        settleReplies();
    }
    long long gold() { return static_cast<long long>(data()->mem_gold) + data()->mem_bonus_gold; }
};

} // namespace zrtest
