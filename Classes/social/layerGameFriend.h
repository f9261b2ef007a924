#pragma once
// The game (embassy) friend screen, street page 5: three tabs over the town
// picture, the friend list with gifts and unlinking (listFriendInfoZR), the
// incoming friend requests with accept and refusal (listContractFriend),
// and a nickname search above the recommended players with their friend
// request button (listRandomFriend). It asks for the friend list when made;
// each tab is built the first time it is shown (the requests are fetched
// once, the recommended players again at every later showing of tab 2). A
// row's leader card opens the card's detail view over the screen; at the
// friend limit the embassy's upgrade page opens over it. The street binds
// the back button (GetBackButton) to its own back handler.
//
// Ownership: the street owns the screen; the screen owns its frames,
// buttons, edit box, detail view and upgrade page as children and the three
// lists (one reference each), which it detaches and releases when it goes.
// Leaving the scene drops a request still out (ZRLayer), the lists' too,
// and gives back the game data's selected card when a row's card is in it.
// Main thread only.

#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace gx

class GdIMEEditBox;
class layerTownUpgrade;
class listContractFriend;
class listFriendInfoZR;
class listRandomFriend;

class layerGameFriend : public ZRLayer {
public:
    enum ETAB_KIND { ETAB_KIND_FRIEND = 0, ETAB_KIND_REQUEST = 1, ETAB_KIND_FIND = 2, ETAB_KIND_COUNT = 3 };

    static constexpr const char* kFriendListPath = "/home/Embassy_Friend.php";
    static constexpr const char* kRequestListPath = "/home/Embassy_Friend_Recv.php";
    static constexpr const char* kRandomListPath = "/home/Embassy_Req_Random.php";
    static constexpr const char* kSearchPath = "/home/Embassy_Friend_Nick.php";
    static constexpr int kNickCharacters = 20;
    // The detail view's z-order over the screen.
    static constexpr int kDetailZOrder = 4;

    // Autoreleased, with the friend list asked for; null when it cannot be made.
    static layerGameFriend* create();
    bool init() override;
    void onExit() override;
    // Every frame: the friend list's gift countdowns.
    void update(float dt) override;

    void SelectTab(ETAB_KIND tab);
    // A row's leader card (already the game data's selected card) in the
    // card's detail view over the screen.
    void OpenGeneralDetailView();
    // The screen again, the selected card given back.
    void CloseGeneralDetailView();
    // The embassy's upgrade page over the screen; once.
    void OpenEmpTownUpgrade();
    void UpdateGUIFriendCount();

    // Buttons.
    void BtnTab(gx::Ref* sender, unsigned controlEvent);
    void BtnSendAll(gx::Ref* sender, unsigned controlEvent);
    void BtnFind(gx::Ref* sender, unsigned controlEvent);
    // The empty-friends panel's button: the find tab.
    void BtnGoFind(gx::Ref* sender, unsigned controlEvent);
    void BtnCloseUpgrade(gx::Ref* sender, unsigned controlEvent);
    // Either button of the detail view (another player's card): closes it.
    void BtnDetailViewClose(gx::Ref* sender, unsigned controlEvent);

    // Replies.
    void finish_FriendList(gx::Ref* sender);
    void finish_RequestList(gx::Ref* sender);
    void finish_RandomList(gx::Ref* sender);
    void finish_Search(gx::Ref* sender);

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetSendAllButton() const { return m_pSendAllButton; }
    gx::ControlButton* GetTabButton(int tab) const;
    gx::ControlButton* GetFindButton() const { return m_pFindButton; }
    gx::ControlButton* GetGoFindButton() const { return m_pGoFindButton; }
    GdIMEEditBox* GetEditBox() const { return m_pEditBox; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }
    gx::Sprite* GetDimSprite(int i) const { return i == 0 || i == 1 ? m_pDimSprite[i] : nullptr; }
    gx::Scale9Sprite* GetContentBox(int tab) const;
    gx::Node* GetFriendFrame() const { return m_pFriendFrame; }
    gx::Node* GetFindFrame() const { return m_pFindFrame; }
    gx::Node* GetMainFrame() const { return m_pMainFrame; }
    gx::Node* GetTabFrame() const { return m_pTabFrame; }
    gx::Node* GetEmptyPanel() const { return m_pEmptyPanel; }
    gx::Node* GetDetailView() const { return m_pDetailView; }
    layerTownUpgrade* GetTownUpgrade() const { return m_pTownUpgrade; }
    ETAB_KIND GetTab() const { return m_eTab; }
    listFriendInfoZR* GetFriendList() const { return m_pFriendList; }
    listContractFriend* GetRequestList() const { return m_pRequestList; }
    listRandomFriend* GetRandomList() const { return m_pRandomList; }

protected:
    layerGameFriend() = default;
    ~layerGameFriend() override;
    void RequestDropped() override;

private:
    void BuildFrame();
    void BuildTabs();
    void ShowTabLook(ETAB_KIND tab);
    void ShowFriendTab();
    void ShowRequestTab();
    void ShowFindTab();
    void BuildEmptyPanel();
    void BuildFindFrame();
    void RequestRandomList();
    // The current tab's list shown or hidden (the find tab with its frame and edit box).
    void ShowTabContents(bool shown);
    void ReleaseLists();

    ETAB_KIND m_eTab = ETAB_KIND_FRIEND;
    gx::Node* m_pMainFrame = nullptr;
    gx::Node* m_pTabFrame = nullptr;
    gx::Node* m_pFriendFrame = nullptr;
    gx::Node* m_pRequestFrame = nullptr;
    gx::Node* m_pFindFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::ControlButton* m_pSendAllButton = nullptr;
    gx::ControlButton* m_pTabButton[ETAB_KIND_COUNT] = {};
    gx::Sprite* m_pDimSprite[2] = {};
    gx::Scale9Sprite* m_pContentBox[ETAB_KIND_COUNT] = {};
    gx::Label* m_pCountLabel = nullptr;
    gx::Node* m_pEmptyPanel = nullptr;
    gx::ControlButton* m_pGoFindButton = nullptr;
    gx::ControlButton* m_pFindButton = nullptr;
    GdIMEEditBox* m_pEditBox = nullptr;
    gx::Node* m_pDetailView = nullptr;
    layerTownUpgrade* m_pTownUpgrade = nullptr;
    listFriendInfoZR* m_pFriendList = nullptr;    // owned
    listContractFriend* m_pRequestList = nullptr; // owned
    listRandomFriend* m_pRandomList = nullptr;    // owned
    bool m_bFriendTabBuilt = false;
    bool m_bRequestTabBuilt = false;
    bool m_bFindTableMade = false;
    // The nickname of the search out.
    std::string m_strSearched;
};
