#pragma once
// The boss target picker of the boss battle: it dims the screen but for the
// boss band, marks every living front-row enemy with a pulsing aim and, on
// the first touch-up on one, casts the caster's magic at that enemy (the
// battle spreads a "DBEST" magic to the neighbours). Markers of enemies
// that die or leave the front row are hidden every frame. It takes every
// touch at priority 0 while it is up.
//
// It acts on the battle it is a child of: a ZRBattleLayer that is also the
// BossBattleHooks (owner 0), or for any other owner kind the arena battle
// (MagicTargetArenaHooks), where it marks the five opponent slots and
// closes itself, casting nothing, once no living opponent stands in the
// front row. Away from its battle, or once taken off it, it casts nothing.
// Owned by its parent; owns its pictures, prompt and markers as children.
// Main thread only.

#include "gx/scene/Layer.h"

class BossBattleHooks;
class BattleUnit;
class MagicTargetArenaHooks;

namespace gx {
class Sprite;
}

// 0 the picker belongs to the boss battle, any other value to the arena.
using BOSS_PARENT_TYPE = int;

class MagicTargetBossSelectLayer : public gx::Layer {
public:
    static constexpr int kTouchPriority = 0;
    static constexpr int kPromptText = 1085;
    static constexpr int kBossSlots = 3;
    static constexpr int kArenaSlots = 5;
    static constexpr float kMarkerScale = 4.0f;

    // Autoreleased; null when the layer cannot be made.
    static MagicTargetBossSelectLayer* create();
    static MagicTargetBossSelectLayer* create(BOSS_PARENT_TYPE owner);

    // Also puts an aim marker on every enemy slot that has a unit.
    void SetSpellerIndex(int caster);
    void SetTargetIndex(int target) { m_nTargetIndex = target; }
    int GetSpellerIndex() const { return m_nSpellerIndex; }
    int GetTargetIndex() const { return m_nTargetIndex; }
    BOSS_PARENT_TYPE GetOwnerType() const { return m_eOwner; }
    // Null for an empty slot or one outside.
    gx::Sprite* GetMarker(int slot) const;

    // Hides the picker, pauses the battle, clears the caster's casting flag
    // and casts on the next pass of the main loop.
    void RunMagicStartEffect();
    // Resumes the battle, casts at the target and closes the picker.
    void SpellMagic();

    void onEnter() override;
    void update(float dt) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;
    void onTouchEnded(gx::Touch* touch) override;

private:
    MagicTargetBossSelectLayer() = default;
    bool initWith(BOSS_PARENT_TYPE owner);
    BossBattleHooks* Hooks() const;
    MagicTargetArenaHooks* ArenaHooks() const;
    // The arena picker goes when no opponent is left to aim at.
    void CloseWithoutTarget();
    void PlaceAtWindowCentre();
    int SlotCount() const { return m_eOwner == 0 ? kBossSlots : kArenaSlots; }
    BattleUnit* Enemy(int slot) const;
    static bool IsTarget(BattleUnit* enemy);

    BOSS_PARENT_TYPE m_eOwner = 0;
    int m_nSpellerIndex = 0;
    int m_nTargetIndex = 0;
    bool m_bStarted = false;
    gx::Sprite* m_pMarkers[kArenaSlots] = {}; // children
};
