#pragma once
// The arena's main page in the hub (main layers 2 and 12). It asks the
// server for the player's standing in the season ("/arena/ARENA_Main.php"),
// then puts up the pole with its waving flag (whose tap opens the
// silver-robbery list over the lobby), unrolls the scroll with the season,
// the time left, score and wins with their ranks, the mission level with
// its gauge (whose button opens the missions, ArenaMissionReward) and the
// battle counts, and slides in the three lower buttons: the score ranking,
// the opponent list (only while the season runs; else a plate without
// action, with the wait to the next season when one is coming) and the
// victories ranking.
//
// A countdown counts each second to its end moment on the server clock, so
// it never falls behind. While the shared client still carries someone
// else's request (the hub's party or deck save on the way here), the lobby
// waits for it quietly, a few times, before it sends; only then does it
// show the busy box, and it sends nothing. No reply offers the retry; a
// refusal shows its text and leaves the background.
//
// Owned by the hub, whose layer switch frees it; a request still out goes
// with it and its reply reaches nothing (ZRLayer). Owns its nodes, its info
// record and the popups over it (children of its group node). Main thread
// only.

#include "arena/SARENA_INFO.h"
#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class layerArenaLobby : public ZRLayer {
public:
    static constexpr const char* kMainPath = "/arena/ARENA_Main.php";
    static constexpr float kScrollTime = 0.5f;
    static constexpr float kFadeTime = 0.5f;
    // Tries of a busy shared client, a second apart, before the busy box.
    static constexpr int kAttempts = 5;
    static constexpr float kBusyWait = 1.0f;
    static constexpr int kButtonCount = 3;
    // Lower-button tags.
    enum { BTN_SCORE_RANKING = 0, BTN_OPPONENTS = 1, BTN_VICTORIES_RANKING = 2 };

    // Autoreleased, with its request sent; null when it cannot be made.
    static layerArenaLobby* create();
    bool init() override;

    void ApiCall_ArenaMain();
    void finish_ApiCallArenaMain(gx::Ref* sender);
    // The retry box's yes.
    void BtnRetry(gx::Ref* sender, unsigned controlEvent);
    void ScrollAniSchedule(float dt);
    void ButtonMoveSchedule(float dt);
    void RemainingTimeSchedule(float dt);
    // The lower buttons (touch-down), while the lobby is a main layer of the hub.
    void BtnClick(gx::Ref* sender, unsigned controlEvent);
    // The mission gauge's button.
    void LoadMissionReward(gx::Ref* sender, unsigned controlEvent);
    // The flag's tap area.
    void LoadSilverBattle(gx::Ref* sender, unsigned controlEvent);

    // "%dd %02d:%02d:%02d".
    static std::string TimeText(long seconds);

    bool HasInfo() const { return m_bInfo; }
    const SARENA_INFO& GetInfo() const { return m_Info; }
    gx::Node* GetGroup() const { return m_pGroup; }
    // Null while the scroll unrolls (or for a middle plate outside 1..3).
    gx::ControlButton* GetButton(int i) const { return i >= 0 && i < kButtonCount ? m_pButtons[i] : nullptr; }
    gx::ControlButton* GetMissionButton() const { return m_pMissionButton; }
    gx::ControlButton* GetFlagButton() const { return m_pFlagButton; }
    // The running countdown's label (time left, or the wait for the next season).
    gx::Label* GetCountdownLabel() const { return m_pCountdown; }
    gx::Sprite* GetMissionFill() const { return m_pMissionFill; }
    gx::Node* GetInfoNode() const { return m_pInfoNode; }
    bool IsUnrolled() const { return m_pInfoNode != nullptr; }
    bool IsCounting() const { return m_bCounting; }

protected:
    layerArenaLobby() = default;

private:
    void CreateUI();
    void PoleAndFlag();
    void SeasonWindow();
    void ArenaInfoWindow();
    void MakeLowerButtons();
    // Starts the countdown shown in `label` to `seconds` from now.
    void StartCountdown(gx::Label* label, long seconds);

    gx::Node* m_pGroup = nullptr; // child, z 99
    SARENA_INFO m_Info;
    bool m_bInfo = false;
    int m_nBusyTries = 0;
    // The scroll.
    gx::Sprite* m_pScrollMid = nullptr;
    gx::Sprite* m_pRollLeft = nullptr;
    gx::Sprite* m_pRollRight = nullptr;
    float m_fScrollLeft = 0;
    gx::Node* m_pInfoNode = nullptr;
    gx::Sprite* m_pMissionFill = nullptr;
    gx::ControlButton* m_pMissionButton = nullptr;
    gx::ControlButton* m_pFlagButton = nullptr;
    // The lower buttons and their slide counters.
    gx::ControlButton* m_pButtons[kButtonCount] = {};
    float m_fButtonBase[kButtonCount] = {};
    int m_nSlide[kButtonCount] = {};
    // The countdown: its label and its end on the server clock.
    gx::Label* m_pCountdown = nullptr;
    long m_lEndTime = 0;
    bool m_bCounting = false;
};
