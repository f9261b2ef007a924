#pragma once
// The arena result: it reports the battle's outcome with its token, magic
// use count and seconds left, counts up the score (or, after a ranking-row
// victory, the silver) change, the total score and the wins, and draws for
// every unit of both sides bars and numbers of damage dealt, damage taken
// and healing done, with three toggles choosing which are shown. Its close
// button takes the player to the arena lobby in a new hub scene, once the
// report is through: a failed report offers its retry (same token and
// values) and the screen stays usable meanwhile.
//
// Owned by the running scene; owns its unit lines (retained) and its
// labels, bars and buttons as children. Main thread only; the report runs
// on the request client's worker thread.

#include "arena/ArenaBattleData.h"
#include "arena/ArenaResultUnitInfo.h"
#include "gx/core/RefVector.h"
#include "network/ZRFormBody.h"
#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace gx

class ArenaResultLayer : public ZRLayer {
public:
    static constexpr const char* kResultPath = "/arena/ARENA_SetResult.php";
    static constexpr const char* kFriendResultPath = "/arena/ARENA_FriendSetResult.php";
    static constexpr int kCountSound = 63;
    static constexpr int kRows = 5;
    static constexpr int kCategories = 3;
    static constexpr float kBarWidth = 202;
    static constexpr float kMinBar = 10;

    static ArenaResultLayer* create(bool victory);
    ~ArenaResultLayer() override;

    // The report's token and body for the battle data's key and counters.
    static std::string MakeToken(const ArenaBattleData& data, bool victory);
    static ZRFormBody MakeReportBody(const ArenaBattleData& data, bool victory);

    void Add(ArenaResultUnitInfo* info);
    void SetBarMaximum(int maximum) { m_nBarMax = maximum; }
    int GetBarMaximum() const { return m_nBarMax; }
    void drawUnit();

    void ApiCall_ARENA_SetResult(bool victory);
    void finish_ApiCall_ARENA_SetResult_Victory(gx::Ref* sender);
    void finish_ApiCall_ARENA_SetResult_Defeat(gx::Ref* sender);
    void BtnRetry(gx::Ref* sender, unsigned controlEvent);
    void CloseButtonUp(gx::Ref* sender, unsigned controlEvent);
    void ToggleButtonUp(gx::Ref* sender, unsigned controlEvent);
    void scheduleGetScore(float dt);

    void onExit() override;

    bool IsReported() const { return m_bReported; }
    bool IsCounting() const { return m_bCounting; }
    int GetGainTarget() const { return m_nGainTarget; }
    gx::Label* GetGainLabel() const { return m_pGainLabel; }
    gx::Label* GetTotalLabel() const { return m_pTotalLabel; }
    gx::Label* GetWinsLabel() const { return m_pWinsLabel; }
    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }
    gx::ControlButton* GetToggle(int category) const;
    bool IsToggleOn(int category) const { return m_bToggle[category]; }
    gx::Label* GetNumberLabel(int unit, int category) const;
    gx::Node* GetBar(int unit, int category) const;
    const gx::RefVector<ArenaResultUnitInfo>& GetUnits() const { return m_Units; }

private:
    ArenaResultLayer() = default;
    bool initWith(bool victory);
    void Init_Control();
    void Finish(gx::Ref* sender, bool victory);
    void StartCountUp();
    void StopCountUp();

    bool m_bVictory = false;
    gx::RefVector<ArenaResultUnitInfo> m_Units;
    int m_nBarMax = 0;
    int m_nGainTarget = 0;
    float m_fGainShown = 0;
    float m_fTotalShown = 0;
    float m_fWinsShown = 0;
    gx::Node* m_pGroup = nullptr;
    gx::Label* m_pGainLabel = nullptr;
    gx::Label* m_pTotalLabel = nullptr;
    gx::Label* m_pWinsLabel = nullptr;
    // Unit lines in the order added: [line][category].
    float m_fBarWidth[2 * kRows][kCategories] = {};
    float m_fShown[2 * kRows][kCategories] = {};
    gx::Node* m_pBars[2 * kRows][kCategories] = {};
    gx::Label* m_pNumbers[2 * kRows][kCategories] = {};
    gx::Node* m_pUnitNodes[2 * kRows] = {};
    gx::ControlButton* m_pToggles[kCategories] = {};
    gx::Node* m_pChecks[kCategories] = {};
    bool m_bToggle[kCategories] = {true, true, true};
    gx::ControlButton* m_pCloseButton = nullptr;
    bool m_bReported = false;
    bool m_bCounting = false;
};
