#pragma once
// The scene of one arena battle: on a window 1136 points high the two tile
// strips above and below the field, and the arena battle layer, which adds
// the loading screen that starts the battle. Callers store the opponent
// and the battle kind in g_ArenaBattleData first. Owns its layers as
// children. Main thread only.

#include "gx/scene/Scene.h"

class ArenaBattleLayer;

class ArenaBattleScene : public gx::Scene {
public:
    // Autoreleased; null when the battle layer cannot be made.
    static ArenaBattleScene* CreateArenaBattle();
    virtual void OnDestroy() {}

    ArenaBattleLayer* GetBattleLayer() const { return m_pLayer; }

private:
    ArenaBattleScene() = default;
    bool Init_ArenaBattle();

    ArenaBattleLayer* m_pLayer = nullptr; // child
};
