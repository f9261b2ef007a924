#pragma once
// The office hub: the top-level layer of the hub scene, where a logged-in
// player lands and from which every other screen is opened. It owns the top
// bar (objInfoUser, published in g_pObjInfoUser) and the bottom bar
// (objMainButton5, published in g_pObjMainButton5) for its whole life, and
// at most one main layer at a time (NewLayer), plus the attendance popup and
// the top notice of the arrival sequence while they are shown. The main
// layers, popups and frames are its children; the slots below point at them
// without retaining.
//
// g_pSelectOffice points at the hub of the current hub scene (null while
// there is none); the scene also holds the hub as its child with tag 1
// (GetRunningHub finds it there). Screens set s_eStartLayerName before they
// build a new hub scene; the hub reads it and never resets it.
//
// Main thread only.

#include "ui/ZRSLayer.h"

namespace gx {
class Node;
class Scene;
} // namespace gx

class objInfoUser;
class objMainButton5;
class layerCountryStreet;
class StoryChapterLayer;
class layerShopMenu;
class layerCountryETCTable;
class layerSelectGacha;
class PvPBattleSelectLayer;
class layerArenaLobby;
class layerVictoriesRanking;
class layerArenaRanking;
class layerArenaSelectOpponent;
class layerCheckAttendance;
class layerTopNotification;

// The hub's main layers, as NewLayer opens them.
enum ESELECT_OFFICE_LAYER_NAME : int {
    ESELECT_OFFICE_LAYER_STREET = 0,
    ESELECT_OFFICE_LAYER_STORY = 1,
    ESELECT_OFFICE_LAYER_ARENA = 2,
    ESELECT_OFFICE_LAYER_RECRUIT = 3,
    ESELECT_OFFICE_LAYER_SHOP = 4,
    ESELECT_OFFICE_LAYER_ETC = 5,
    ESELECT_OFFICE_LAYER_NONE = 6,
    // The street on a page of its own.
    ESELECT_OFFICE_LAYER_STREET_GENERAL_LIST = 7,
    ESELECT_OFFICE_LAYER_STREET_COMMANDER_TOWN = 8,
    ESELECT_OFFICE_LAYER_STREET_GENERAL_LIST_MODE5 = 9,
    ESELECT_OFFICE_LAYER_STREET_COMMANDER_UPGRADE = 10,
    ESELECT_OFFICE_LAYER_STREET_MANUFACTURE_TOWN = 11,
    ESELECT_OFFICE_LAYER_ARENA_LOBBY = 12,
    ESELECT_OFFICE_LAYER_PVP_TREASURE = 13,
    ESELECT_OFFICE_LAYER_STORY_EVENT = 14,
    ESELECT_OFFICE_LAYER_ARENA_RANKING = 15,
    ESELECT_OFFICE_LAYER_ARENA_SELECT_OPPONENT = 16,
    ESELECT_OFFICE_LAYER_VICTORIES_RANKING = 17,
};

class gsSelectOffice : public ZRSLayer {
public:
    static constexpr int kSceneTag = 1;
    static constexpr int kAttendanceZOrder = 99;
    static constexpr int kTopNoticeZOrder = 100;
    static constexpr float kAttendanceDelay = 1.0f;
    static constexpr float kNoticeDelay = 0.5f;
    static constexpr float kTownEventDelay = 0.5f;
    static constexpr float kExitDelay = 0.1f;

    // The main layer the next hub opens (0 at program start).
    static int s_eStartLayerName;
    // Set once the arrival sequence took its top-notice step in this run.
    static bool s_bOpenTopNotice;

    // A new hub scene: the hub as its child at z-order 0 with tag 1, stored
    // in g_pSelectOffice. The scene even when the hub cannot be made.
    static gx::Scene* scene();
    static gsSelectOffice* create();
    // The running scene's child with tag 1 when it is a hub, else null.
    static gsSelectOffice* GetRunningHub();

    bool init() override;
    // The AP countdown of the top bar.
    void update(float dt) override;
    // The exit dialog.
    void keyBackClicked() override;

    // Frees every main layer, then opens the one named (arg: the shop tab of
    // layer 4). A name outside 0..17 leaves no main layer; either way the
    // name is recorded.
    void NewLayer(ESELECT_OFFICE_LAYER_NAME name, int arg);
    // The bottom bar's entry: sends a pending party or deck save first, and
    // ignores Shop, ETC (on its first page) and Recruit while already open.
    void ChangeLayer(ESELECT_OFFICE_LAYER_NAME name);
    void FreeLayer();
    // The attendance popup closes.
    void FreeLayerCheckAttendance();
    // The top notice closes (or is skipped).
    void FreeLayerTopNotice();
    // The arrival sequence; also called by the tutorial when it hands the
    // town over to the player.
    void CheckAttendanceAndNotice();
    void RequestTownEvent();
    void EndTimeAction();
    void EndTimeActionNotice();
    void CreateTopNotice();

    // Bottom-bar buttons 0..5 (touch-up-inside).
    void BtnTown(gx::Ref* sender, unsigned controlEvent);
    void BtnStory(gx::Ref* sender, unsigned controlEvent);
    void BtnBattle(gx::Ref* sender, unsigned controlEvent);
    void BtnRecruit(gx::Ref* sender, unsigned controlEvent);
    void BtnShop(gx::Ref* sender, unsigned controlEvent);
    void BtnETC(gx::Ref* sender, unsigned controlEvent);
    // The exit dialog's buttons.
    void MsgBoxBackBtnYes(gx::Ref* sender, unsigned controlEvent);
    void MsgBoxBackBtnNo(gx::Ref* sender, unsigned controlEvent);

    ESELECT_OFFICE_LAYER_NAME GetLayerName() const { return m_eLayerName; }
    objInfoUser* GetObjInfoUser() const { return m_pObjInfoUser; }
    objMainButton5* GetObjMainButton5() const { return m_pObjMainButton5; }
    gx::Node* GetActionFrame() const { return m_pActionFrame; }
    gx::Node* GetBackdropFrame() const { return m_pBackdropFrame; }
    gx::Node* GetHUDFrame() const { return m_pHUDFrame; }
    // The main-layer slots (null when not open).
    layerCountryStreet* GetCountryStreet() const { return m_pCountryStreet; }
    StoryChapterLayer* GetStoryChapterLayer() const { return m_pStoryChapter; }
    layerShopMenu* GetShopMenu() const { return m_pShopMenu; }
    layerCountryETCTable* GetCountryETCTable() const { return m_pCountryETC; }
    layerSelectGacha* GetSelectGacha() const { return m_pSelectGacha; }
    PvPBattleSelectLayer* GetPvPBattleSelect() const { return m_pPvPSelect; }
    layerArenaLobby* GetArenaLobby() const { return m_pArenaLobby; }
    layerVictoriesRanking* GetVictoriesRanking() const { return m_pVictoriesRanking; }
    layerArenaRanking* GetArenaRanking() const { return m_pArenaRanking; }
    layerArenaSelectOpponent* GetArenaSelectOpponent() const { return m_pArenaSelectOpponent; }
    layerCheckAttendance* GetCheckAttendance() const { return m_pCheckAttendance; }
    layerTopNotification* GetTopNotification() const { return m_pTopNotification; }

protected:
    gsSelectOffice() = default;
    ~gsSelectOffice() override;

private:
    // Top-bar buttons off, bottom bar 7 / on and -1; each bar when it exists.
    void LockHUD();
    void UnlockHUD();
    // The home flag of the login reply's popup record.
    static bool HomeBannerWanted();
    // The lobby banner over this hub.
    void ShowLobbyBanner();
    // After the exit dialog's Yes.
    void EndApplication();
    // The bottom-bar handlers act for -1 or their own number only.
    bool ButtonMayAct(int button) const;
    void PlayButtonSound() const;

    ESELECT_OFFICE_LAYER_NAME m_eLayerName = ESELECT_OFFICE_LAYER_NONE;
    gx::Node* m_pActionFrame = nullptr;
    gx::Node* m_pBackdropFrame = nullptr;
    gx::Node* m_pHUDFrame = nullptr;
    objInfoUser* m_pObjInfoUser = nullptr;       // owned
    objMainButton5* m_pObjMainButton5 = nullptr; // owned

    layerCountryStreet* m_pCountryStreet = nullptr;
    StoryChapterLayer* m_pStoryChapter = nullptr;
    layerShopMenu* m_pShopMenu = nullptr;
    layerCountryETCTable* m_pCountryETC = nullptr;
    layerSelectGacha* m_pSelectGacha = nullptr;
    PvPBattleSelectLayer* m_pPvPSelect = nullptr;
    layerArenaLobby* m_pArenaLobby = nullptr;
    layerVictoriesRanking* m_pVictoriesRanking = nullptr;
    layerArenaRanking* m_pArenaRanking = nullptr;
    layerArenaSelectOpponent* m_pArenaSelectOpponent = nullptr;
    layerCheckAttendance* m_pCheckAttendance = nullptr;
    layerTopNotification* m_pTopNotification = nullptr;
};

extern gsSelectOffice* g_pSelectOffice;
