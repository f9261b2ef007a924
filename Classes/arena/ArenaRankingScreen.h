#pragma once
// What the two arena ranking screens (layerArenaRanking by points,
// layerVictoriesRanking by wins) share: three tabs, the world ranking, the
// friends' ranking and the season's rewards for each rank. The world and
// friends tabs each hold two lists, the top and the one around the
// player's rank, switched by the toggle (whose title names the list the
// next press shows); each list is asked for once per screen, and a failed
// one is asked for again when its tab or type is chosen again. A reply is
// filed under the list and type it was asked for. A row's card opens the
// card's detail over the screen; a friend's battle button starts a friend
// battle against that friend's deck (the whole opponent from the row, no
// battle point). While the screen is up the hub's bars are away.
//
// Ownership: a main layer of the hub, freed by its back button (to the
// lobby) or the hub's layer switch; owns its lists (one reference each),
// its nodes and the detail sheet (a child). When it leaves, the hub's bars
// come back and a request still out goes with it (ZRLayer). Main thread
// only.

#include "arena/ST_ArenaRanking.h"
#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class CardDetailLayer;
class listArenaRanking;
class listArenaReward;
class ZRCardData;

class ArenaRankingScreen : public ZRLayer {
public:
    enum { TAB_WORLD = 0, TAB_FRIENDS = 1, TAB_REWARD = 2, TAB_COUNT = 3 };
    static constexpr int kTabPriority = -3;
    static constexpr int kDetailZOrder = 4;
    // The toggle's title: the list the next press shows.
    static constexpr int kShowAroundMeText = 1618;
    static constexpr int kShowTopText = 1625;

    // A screen's board: its ranking, endpoints and title.
    struct SBoard {
        EARENA_RANKING_BOARD_KIND kind;
        const char* title;
        // [world, friends][around me, top].
        const char* paths[2][2];
        const char* rewardPath;
        // The score of a row.
        const char* scoreKey;
    };

    bool init() override;
    void onExit() override;

    void RequestWorldRanking(EARENA_RANKING_TYPE type);
    void RequestFriendRanking(EARENA_RANKING_TYPE type);
    void finish_CreateWorldRanking(gx::Ref* sender);
    void finish_CreateFriendRanking(gx::Ref* sender);
    void SelectTab(int tab);
    void BtnTap(gx::Ref* sender, unsigned controlEvent);
    void BtnRank(gx::Ref* sender, unsigned controlEvent);
    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    // The card of a row over the screen, the screen's frames and list hidden.
    void OpenGeneralDetailView(const ZRCardData& card);
    void BtnOKorBackDetailVeiw(gx::Ref* sender, unsigned controlEvent);
    void ChangeLabelColor(int tab);
    // The reward tab.
    void CreateReward();
    void MakeReward();
    void SetVisibleFromReward(bool visible);
    void finish_CreateReward(gx::Ref* sender);

    // The friend battle against a row's player: the opponent of
    // g_ArenaBattleData made anew from the row, kind 1, the battle scene.
    static void StartFriendBattle(const ST_ArenaRanking& row);

    const SBoard& GetBoard() const { return m_Board; }
    int GetTab() const { return m_nTab; }
    EARENA_RANKING_TYPE GetRankingType() const { return m_eRankingType; }
    // Null until its first reply.
    listArenaRanking* GetList(int tab) const {
        return tab == TAB_WORLD || tab == TAB_FRIENDS ? m_pList[tab] : nullptr;
    }
    listArenaReward* GetRewardList() const { return m_pReward; }
    bool IsRewardLoaded() const { return m_bRewardLoaded; }
    gx::ControlButton* GetTabButton(int tab) const {
        return tab >= 0 && tab < TAB_COUNT ? m_pTabButtons[tab] : nullptr;
    }
    gx::Label* GetTabLabel(int tab) const {
        return tab >= 0 && tab < TAB_COUNT ? m_pTabLabels[tab] : nullptr;
    }
    gx::ControlButton* GetToggle() const { return m_pToggle; }
    gx::ControlButton* GetBackButton() const { return m_pBack; }
    gx::Node* GetContentFrame() const { return m_pContent; }
    gx::Node* GetTabFrame() const { return m_pTabFrame; }
    CardDetailLayer* GetDetail() const { return m_pDetail; }

protected:
    explicit ArenaRankingScreen(const SBoard& board) : m_Board(board) {}
    ~ArenaRankingScreen() override;

private:
    void RequestRanking(int tab, EARENA_RANKING_TYPE type);
    void FileRanking(gx::Ref* sender, int tab);
    // The list of the current tab, shown with the current type; asked for when that is not loaded.
    void ShowCurrentList();
    listArenaRanking* CurrentList() const { return GetList(m_nTab); }
    void SetToggleTitle();

    SBoard m_Board;
    gx::Node* m_pContent = nullptr;
    gx::Node* m_pTabFrame = nullptr;
    int m_nTab = TAB_WORLD;
    EARENA_RANKING_TYPE m_eRankingType = EARENA_RANKING_TYPE_TOP;
    listArenaRanking* m_pList[2] = {};    // owned
    listArenaReward* m_pReward = nullptr; // owned
    bool m_bRewardLoaded = false;
    // What the request out was asked for.
    int m_nAskedTab = TAB_WORLD;
    EARENA_RANKING_TYPE m_eAskedType = EARENA_RANKING_TYPE_TOP;
    gx::ControlButton* m_pTabButtons[TAB_COUNT] = {};
    gx::Label* m_pTabLabels[TAB_COUNT] = {};
    gx::Sprite* m_pCovers[2] = {};
    gx::ControlButton* m_pBack = nullptr;
    gx::ControlButton* m_pToggle = nullptr;
    CardDetailLayer* m_pDetail = nullptr; // child while open
};
