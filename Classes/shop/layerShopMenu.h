#pragma once
// The shop of the office hub (hub layer 4), opened on a tab: 0 gold packs
// bought with real money through the store, 1 silver packs, 2 potions and 3
// seals, bought with gold (the potions of kinds 1 and 2 with honor points);
// -1 opens the gold tab. Each tab is loaded from the server when it is
// opened, with the hub's bottom bar blocked until its reply; its packs are
// drawn on a grid of two columns and three rows. A purchase with gold or
// honor points is confirmed in a box and posted (ShopBuyRequest), and the
// server's balances replace the player's. A gold pack starts the store's
// purchase (AndroidAndIOS); its report reaches the server through the game
// data (ZRGameData::SendPayment_Android), and while it is pending
// (ZRPurchaseState) the gold tab says so and starts no second one.
//
// Ownership: the hub owns the shop; the shop owns its frames, tab buttons
// and drawn packs as children and keeps the tab's records. A buy out holds
// itself (it is a record reply); the tab's request is the screen's own and
// goes when the screen leaves, the bottom bar given back. The shop observes
// ZRPurchaseState's notification while it lives. Main thread only.

#include "ui/ZRLayer.h"

#include "gx/core/RefVector.h"

namespace gx {
class ControlButton;
class Label;
class Node;
} // namespace gx
class ST_ShopIcon;

enum ESHOP_TAB : int {
    ESHOP_TAB_GOLD = 0,
    ESHOP_TAB_SILVER = 1,
    ESHOP_TAB_POTION = 2,
    ESHOP_TAB_SEAL = 3,
};

class layerShopMenu : public ZRLayer {
public:
    static constexpr int kTabCount = 4;
    // The panel does not scroll: three rows of two.
    static constexpr int kMaxPacks = 6;
    static constexpr const char* kGoldPath = "/store/Gold_Info.php";
    static constexpr const char* kSilverPath = "/store/Silver_Info.php";
    static constexpr const char* kPotionPath = "/store/Portion_StoreInfo.php";
    static constexpr const char* kSealPath = "/store/Seal_Info.php";

    // Autoreleased; -1 opens the gold tab; null when the base layer fails.
    static layerShopMenu* create(int tab);
    bool init(int tab);
    ~layerShopMenu() override;

    // The tab the shop was opened with (-1: the first).
    int GetTab() const { return m_nTabArg; }
    ESHOP_TAB GetCurrentTab() const { return m_eTab; }

    // Empties the content and loads the current tab.
    void RefreshData();
    void finish_RefreshData(gx::Ref* sender);
    void DrawContent();
    // A tab button (touch-up-inside).
    void ChangeLayer(gx::Ref* sender, unsigned controlEvent);

    // A pack's box (touch-up-inside; its tag is the pack's index).
    void GoldBuyBtn(gx::Ref* sender, unsigned controlEvent);
    void SilverBuyBtn(gx::Ref* sender, unsigned controlEvent);
    void PotionBuyBtn(gx::Ref* sender, unsigned controlEvent);
    void SealBuyBtn(gx::Ref* sender, unsigned controlEvent);
    // The boxes' buttons.
    void BtnMsgBuySilver(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgBuyPotion(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgBuySeal(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgGoBuyGold(gx::Ref* sender, unsigned controlEvent);
    // Starts the store's purchase of the product, unless one is pending.
    void AndroidAndIOS(const char* productId);
    // ZRPurchaseState's notification: the gold tab's pending line follows it.
    void PurchaseChanged(gx::Ref* object);

    size_t GetPackCount() const { return m_aItems.size(); }
    ST_ShopIcon* GetPack(size_t index) const { return m_aItems.at(index); }
    // The drawn box of pack i; null when not drawn.
    gx::ControlButton* GetPackButton(size_t index) const;
    gx::ControlButton* GetTabButton(int tab) const;
    gx::Node* GetFrame() const { return m_pFrame; }
    gx::Node* GetContent() const { return m_pContent; }
    // The gold tab's "purchase pending" line; null on the other tabs.
    gx::Label* GetPendingLabel() const { return m_pPendingLabel; }
    int GetTappedIndex() const { return m_nTapped; }

protected:
    layerShopMenu() = default;
    // Left while a tab loaded: the bottom bar is the hub's again.
    void RequestDropped() override;

private:
    ST_ShopIcon* Tapped(gx::Ref* sender);
    const char* TabPath() const;
    void ReadPacks(const ZRReply& reply);
    void DrawPack(size_t index);
    void ShowPending();
    void SwitchToTab(ESHOP_TAB tab);
    // The two-button shortfall box whose first button goes to the gold tab.
    void ShowGoldShortfall(long long shortfall, long long price);
    void ShowConfirmation(const std::string& text, gx::ControlFn buy);
    void Buy(int kind);
    // Gold plus bonus gold, the gold a purchase may spend.
    static long long GoldHeld();

    int m_nTabArg = -1;
    ESHOP_TAB m_eTab = ESHOP_TAB_GOLD;
    int m_nTapped = -1;
    gx::RefVector<ST_ShopIcon> m_aItems;
    gx::Node* m_pFrame = nullptr;   // child: background, title, panel, tabs
    gx::Node* m_pContent = nullptr; // child: the drawn packs
    gx::ControlButton* m_pTabs[kTabCount] = {};
    gx::Label* m_pPendingLabel = nullptr; // child of the content
};
