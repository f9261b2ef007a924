#pragma once
// The Facebook friend screen, street page 4, with two tabs: the player's
// Facebook friends who also play, to whom gifts go (listFriendlnfoKaKao),
// and those who do not play yet, who can be invited for the rewards of the
// invitation tiers (listFriendlnvitationKaKaoEX). A guest sees the
// account-link panel instead of the friends.
//
// Before tab 0 shows anything the screen synchronises, state by state:
//   0 the Graph API: the app's players (the app-user id list)
//   1 the Graph API: all Facebook friends, sorted into those who play and
//     the invitable ones; the cache of all friends refreshed
//   2 the game server's list of the player's Facebook friends
//   3 the game server told which friends were added or removed (skipped
//     when none were); the cache of friends who play refreshed after it
//   4 the game server's list of the friends who play, with leader cards
//   5 done
// Once state 2 has succeeded in a run, later openings start at state 4. A
// failed step unlocks the bottom bar, takes the waiting layer down and
// shows its box (the retry box repeats the step); the friend caches are
// changed only by steps that succeeded. The Graph requests carry the user
// access token in their URL: it is never logged.
//
// Ownership: the street owns the screen; the screen owns its frames,
// buttons and panels as children and both lists (one reference each). The
// friend records live in the game data (its invitable list and its list of
// friends who play), which the screen empties when it leaves the scene,
// with the lists detached and released, the bottom bar unlocked and the
// waiting layer of a step in flight taken down. A Graph reply retains the
// screen until it arrives; one that arrives after the screen left is
// dropped. Main thread only.

#include "ui/ZRLayer.h"

#include <string>
#include <vector>

namespace gx {
class ControlButton;
class HttpClient;
class HttpResponse;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace gx

class listFriendlnfoKaKao;
class listFriendlnvitationKaKaoEX;

// One invitation reward tier.
struct EV_FACEBOOK_INVITE {
    int invite_cnt = 0;   // invitations needed
    int reward_type = 0;  // EGIFT_KIND
    int reward_value = 0; // amount
};

class layerFriendInfoFacebook : public ZRLayer {
public:
    enum ETAB_KIND_FACEBOOK { ETAB_KIND_FACEBOOK_FRIEND = 0, ETAB_KIND_FACEBOOK_INVITE = 1 };
    enum ESYNC_STATE {
        ESYNC_APP_FRIENDS = 0,
        ESYNC_ALL_FRIENDS = 1,
        ESYNC_SERVER_FRIENDS = 2,
        ESYNC_UPDATE = 3,
        ESYNC_FRIEND_LIST = 4,
        ESYNC_DONE = 5,
    };

    static constexpr const char* kFriendDataPath = "/home/Facebook_FriendData.php";
    static constexpr const char* kFriendUpdatePath = "/home/Facebook_FriendUpdate.php";
    static constexpr const char* kFriendListPath = "/home/Facebook_FriendList.php";
    static constexpr const char* kInviteInfoPath = "/event/Event_FacebookInvite.php";
    static constexpr int kTiers = 5;
    // The Graph friend request's "error" answers that still offer a retry.
    static constexpr int kGraphErrorRetries = 3;
    // A user access token shorter than this asks for a new login.
    static constexpr size_t kMinTokenLength = 11;
    static constexpr float kUpdateDelay = 0.2f;
    static constexpr float kListDelay = 0.1f;

    // Autoreleased, on tab 0; null when it cannot be made.
    static layerFriendInfoFacebook* create();
    bool init() override;
    void onExit() override;
    // Every frame: the gift countdowns of tab 0.
    void update(float dt) override;

    void SelectTab(int tab);
    // The start of the synchronisation (the first showing of tab 0).
    void CreateFriendFacebook();
    // The steps (a step's request; its reply goes on to the next).
    void RequestAppFriend();
    void RequestFriendFromFacebook();
    void RequestGetFacebookAppFriend();
    void RequestUpdateServerFacebookAppFriend();
    void RequestFacebookFriendList();
    // The retry box's button: the request that failed again (a step of the
    // synchronisation, or the invitation information); nothing once done.
    void RequestRetry(gx::Ref* sender, unsigned controlEvent);

    // The invitation tab's first showing: its list, and the invitation
    // information from the game server.
    void CreateFriendFacebookInvatitaion();
    void RequestInviteInfo();
    // The tiers' panel; once.
    void CreateGUIFacebookInvitation();
    // The picture of a reward type ("" for none) and its resource kind.
    std::string GetRewardImgName(int rewardType, int& kind);
    // One more friend invited: the count's label (the tiers stay as built).
    void UpdateInviteFriendCount();

    // Graph replies.
    void finish_RequestAppFriend(gx::HttpClient* client, gx::HttpResponse* response);
    void finish_RequestFriendFromFacebook(gx::HttpClient* client, gx::HttpResponse* response);
    // Game-server replies.
    void finish_GetFacebookAppFriend(gx::Ref* sender);
    void finish_UpdateServerFacebookAppFriend(gx::Ref* sender);
    void finish_FacebookFriendList(gx::Ref* sender);
    void finish_InviteInfo(gx::Ref* sender);

    // Buttons.
    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    void BtnTab(gx::Ref* sender, unsigned controlEvent);
    void BtnSendAll(gx::Ref* sender, unsigned controlEvent);
    void BtnSelectAll(gx::Ref* sender, unsigned controlEvent);
    void BtnInvite(gx::Ref* sender, unsigned controlEvent);
    void BtnLinkAccount(gx::Ref* sender, unsigned controlEvent);
    void MsgBox_LinkAccount(gx::Ref* sender, unsigned controlEvent);
    void BtnGoInvite(gx::Ref* sender, unsigned controlEvent);
    // The tiers' strip: keeps touches from the list below.
    void BtnNothing(gx::Ref* sender, unsigned controlEvent);

    int GetTab() const { return m_eTab; }
    int GetSyncState() const { return m_nSyncState; }
    bool IsSyncing() const { return m_bSyncing; }
    int GetGraphErrorCount() const { return m_nGraphErrors; }
    int GetInviteCount() const { return m_nInviteCount; }
    const std::vector<std::string>& GetAppUserIDs() const { return m_vecAppUserID; }
    const EV_FACEBOOK_INVITE& GetTier(int i) const { return m_Tiers[i < 0 || i >= kTiers ? 0 : i]; }
    listFriendlnfoKaKao* GetFriendList() const { return m_pFriendList; }
    listFriendlnvitationKaKaoEX* GetInviteList() const { return m_pInviteList; }
    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetTabButton(int tab) const;
    gx::ControlButton* GetSendAllButton() const { return m_pSendAllButton; }
    gx::ControlButton* GetSelectAllButton() const { return m_pSelectAllButton; }
    gx::ControlButton* GetInviteButton() const { return m_pInviteButton; }
    gx::ControlButton* GetLinkButton() const { return m_pLinkButton; }
    gx::ControlButton* GetGoInviteButton() const { return m_pGoInviteButton; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }
    gx::Label* GetInviteCountLabel() const { return m_pInviteCountLabel; }
    gx::Node* GetLinkPanel() const { return m_pLinkFrame; }
    gx::Node* GetNoFriendPanel() const { return m_pNoFriendFrame; }
    gx::Node* GetInvitePanel() const { return m_pInviteFrame; }
    gx::Scale9Sprite* GetMainBox() const { return m_pMainBox; }
    gx::Sprite* GetDimSprite() const { return m_pDimSprite; }
    // Tiers 2 to 5 (index 1..4): the gauge piece and the check mark.
    gx::Node* GetGauge(int tier) const { return tier >= 1 && tier < kTiers ? m_pGauge[tier] : nullptr; }
    gx::Node* GetTierCheck(int tier) const {
        return tier >= 1 && tier < kTiers ? m_pTierCheck[tier] : nullptr;
    }
    gx::Sprite* GetRewardPicture(int tier) const {
        return tier >= 0 && tier < kTiers ? m_pReward[tier] : nullptr;
    }

protected:
    layerFriendInfoFacebook() = default;
    ~layerFriendInfoFacebook() override;
    void RequestDropped() override;

private:
    // ---- frames and panels (layerFriendInfoFacebook.cpp) ----
    void BuildFrame();
    void ShowTabLook(int tab);
    void BuildLinkPanel();
    void BuildNoFriendPanel();
    void ShowCount(size_t count);
    void ReleaseLists();

    // ---- the synchronisation (layerFriendInfoFacebookSync.cpp) ----
    // Runs the request of a state.
    void RunStep(int state);
    // A step failed: the bar unlocked, no waiting layer, not syncing.
    void StepFailed();
    // A server step's request; false (its busy box offering the retry) when
    // the request slot is taken.
    bool SendStep(const char* path, const ZRFormBody& body, gx::ObjectFn finish);
    // A server step's reply with the standard boxes, the retry on the retry
    // box (and on the refusal's box when asked); empty after a box.
    ZRReply TakeStep(gx::Ref* sender, bool retryOnRefusal);
    // The waiting layer between the steps (and during the Graph requests).
    void ShowChainWaiting();
    void EndChainWaiting();
    void LockBar(bool locked);
    // State 1: the friends sorted into the two lists; the cache of all friends.
    void SortFacebookFriends(const ZRReply& friends);
    void RefreshAllFriendCache();
    // State 3 succeeded: the cache of friends who play holds them all.
    void RefreshAppFriendCache();
    void ShowFriendsWhoPlay();
    std::string GraphFacebookID() const;

    ETAB_KIND_FACEBOOK m_eTab = ETAB_KIND_FACEBOOK_FRIEND;
    int m_nSyncState = ESYNC_APP_FRIENDS;
    // A step is under way (its request or the delay before the next).
    bool m_bSyncing = false;
    bool m_bChainWaiting = false;
    bool m_bBarLocked = false;
    // The retry box is for the invitation information.
    bool m_bRetryInvite = false;
    std::vector<std::string> m_vecAppUserID;
    int m_nGraphErrors = 0;
    int m_nInviteCount = 0;
    int m_nRewardPicture = 0;
    bool m_bSelectAll = false;
    bool m_bLinkPanelBuilt = false;
    bool m_bNoFriendPanelBuilt = false;
    bool m_bInvitePanelBuilt = false;
    EV_FACEBOOK_INVITE m_Tiers[kTiers];

    gx::Node* m_pMainFrame = nullptr;
    gx::Node* m_pTabFrame = nullptr;
    gx::Node* m_pLinkFrame = nullptr;
    gx::Node* m_pNoFriendFrame = nullptr;
    gx::Node* m_pInviteFrame = nullptr;
    gx::Scale9Sprite* m_pMainBox = nullptr;
    gx::Scale9Sprite* m_pTabBox[2] = {};
    gx::Scale9Sprite* m_pCountFrame = nullptr;
    gx::Label* m_pCountLabel = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::ControlButton* m_pSendAllButton = nullptr;
    gx::ControlButton* m_pTabButton[2] = {};
    gx::Sprite* m_pDimSprite = nullptr;
    gx::ControlButton* m_pSelectAllButton = nullptr;
    gx::ControlButton* m_pInviteButton = nullptr;
    gx::ControlButton* m_pLinkButton = nullptr;
    gx::ControlButton* m_pGoInviteButton = nullptr;
    gx::Label* m_pInviteCountLabel = nullptr;
    gx::Sprite* m_pReward[kTiers] = {};
    gx::Node* m_pGauge[kTiers] = {};
    gx::Node* m_pTierCheck[kTiers] = {};
    listFriendlnfoKaKao* m_pFriendList = nullptr;         // owned
    listFriendlnvitationKaKaoEX* m_pInviteList = nullptr; // owned
};
