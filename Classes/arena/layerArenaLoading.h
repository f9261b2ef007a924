#pragma once
// The versus screen over the arena battle while it starts: it sends the
// start request of the battle's kind, fills g_ArenaBattleData from the
// reply, slides in both players' names, comments and decks, preloads the
// battle's textures with its progress on the versus plate, and hands over
// to the battle layer through its callback, then removes itself. It takes
// every touch while it is up.
//
// A failed transfer offers a retry of the same start; a refusal shows its
// text and a way back to the arena lobby, leaving nothing charged. The
// battle point of a list battle is the server's count from the reply.
//
// Owned by the battle layer (a child); retains its callback; does not own
// the opponent. Main thread only; the request on its worker thread, the
// texture loads on the loader thread, both handed over on the main thread.

#include "arena/ArenaBattleData.h"
#include "ui/ZRLayer.h"

#include <string>
#include <vector>

class BattleUser;

namespace gx {
class FiniteTimeAction;
class Label;
class Sprite;
class Texture2D;
} // namespace gx

class layerArenaLoading : public ZRLayer {
public:
    static constexpr const char* kStartPath = "/arena/ARENA_Start.php";
    static constexpr const char* kFriendStartPath = "/arena/ARENA_FriendStart.php";
    static constexpr int kTouchPriority = 0;
    static constexpr int kStartSound = 65;
    static constexpr int kBurstSound = 66;
    static constexpr int kBackText = 72;

    static layerArenaLoading* create(BattleUser* opponent, EARENA_BATTLE_KIND kind,
                                     gx::FiniteTimeAction* callback);
    ~layerArenaLoading() override;

    void AddFile(const std::string& name);
    void AddFile(const std::string& name, int format);
    void AddFiles(const char* pattern, int first, int last);
    void AddFiles(const char* pattern, int first, int last, int format);

    void ApiCall_ArenaStart();
    void finish_ApiCall_ArenaStart(gx::Ref* sender);
    void BtnRetry(gx::Ref* sender, unsigned controlEvent);
    // The way back to the arena lobby after a refusal.
    void BtnBackToLobby(gx::Ref* sender, unsigned controlEvent);
    void MovingSprite();
    void LoadingStart();
    void LoadingTextures();
    void CachingCallBack(gx::Ref* texture);
    // No texture answered for a while: the missing ones count as done.
    void LoadTimeout(float dt);
    void UpdateProgress();
    void LoadingDone();
    void GotoBattleScene();
    void RunCallBack();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;
    void onExit() override;
    void cleanup() override;

    const std::vector<std::string>& GetListA() const { return m_ListA; }
    const std::vector<std::string>& GetListB() const { return m_ListB; }
    int GetLoadedCount() const { return m_nLoaded; }
    gx::Node* GetBackButton() const { return m_pBackButton; }

private:
    layerArenaLoading() = default;
    bool initWith(BattleUser* opponent, EARENA_BATTLE_KIND kind, gx::FiniteTimeAction* callback);
    void CreateUI();
    void EnableHubBars(bool on);
    gx::Node* MakeBar(const char* picture, const gx::Size& size, const gx::Point& at, const std::string& text,
                      const gx::Point& textAt, float shift, float delay);
    void LoadNext();
    void LoadFailed(const std::string& name);

    BattleUser* m_pOpponent = nullptr; // not owned
    EARENA_BATTLE_KIND m_eKind = EARENA_BATTLE_KIND_LIST;
    gx::FiniteTimeAction* m_pCallback = nullptr; // retained
    gx::Node* m_pGroup = nullptr;                // child
    gx::Sprite* m_pBackground = nullptr;
    gx::Sprite* m_pPortraits[2] = {};
    gx::Sprite* m_pDarkPlate = nullptr;
    gx::Sprite* m_pFillPlate = nullptr;
    gx::Sprite* m_pFire = nullptr;
    gx::Node* m_pBars[4] = {};
    std::vector<gx::Sprite*> m_Thumbs[2];
    std::vector<std::string> m_ListA;
    std::vector<std::string> m_ListB;
    size_t m_nNext = 0;
    int m_nLoaded = 0;
    bool m_bDone = false;
    bool m_bLoadDone = false;
    gx::Node* m_pBackButton = nullptr; // child of the group, after a refusal
};
