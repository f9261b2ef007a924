#pragma once
// The gift box: everything the server has sent the player, one row per gift,
// each claimed by its row's button or all at once. The screen asks for the
// list ("/etc/Etc_Present.php") when made and builds its count, its
// receive-all button and the list (listGift) when the reply comes; a failed
// fetch leaves it empty. Its opener binds the back button (GetBackButton)
// and takes the screen away again. From the general-limit box the commander
// building's upgrade screen can be opened over the list.
//
// Ownership: owns its nodes, the table view and the upgrade screen as
// children and the list (one reference), which it detaches and releases
// when it goes. A fetch or a claim still out when the screen leaves the
// scene frees the bottom bar and the waiting layer at once (ZRLayer; a
// claim's deliveries still reach the game data). Main thread only.

#include "ui/ZRLayer.h"

class layerTownUpgrade;
class listGift;

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class layerETC_Gift : public ZRLayer {
public:
    static constexpr const char* kListPath = "/etc/Etc_Present.php";
    static constexpr int kCountText = 2532;

    // Autoreleased, with the list request sent; null when it cannot be made.
    static layerETC_Gift* create();
    bool init() override;

    void JSON_Gift();
    void finish_JSON_Gift(gx::Ref* sender);
    void openJson(const ZRReply& reply);
    void createGUI();
    void CreateTableView();
    // Claims every gift; nothing while the gift counter is 0.
    void BtnReceiveAll(gx::Ref* sender, unsigned controlEvent);
    // The count label, the bottom bar's ETC badge and, opened from the ETC
    // menu, the menu's badges.
    void UpdateGiftCNT();
    // The commander building's upgrade screen over the hidden list; once.
    void OpenCommander();
    void BtnCommanderBack(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetReceiveAllButton() const { return m_pReceiveAllButton; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }
    listGift* GetList() const { return m_pList; }
    layerTownUpgrade* GetTownUpgrade() const { return m_pTownUpgrade; }
    gx::Node* GetNodeGUI() const { return m_pNodeGUI; }
    // The list is being fetched.
    bool IsFetching() const;

protected:
    layerETC_Gift() = default;
    ~layerETC_Gift() override;
    // Left while a request was out: the bottom bar is free again.
    void RequestDropped() override;

private:
    gx::Node* m_pNodeGUI = nullptr;
    gx::Node* m_pNodeTitle = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::ControlButton* m_pReceiveAllButton = nullptr;
    gx::Label* m_pCountLabel = nullptr;
    listGift* m_pList = nullptr;                // owned
    layerTownUpgrade* m_pTownUpgrade = nullptr; // child while open
};
