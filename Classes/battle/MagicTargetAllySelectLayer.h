#pragma once
// The party target picker of the boss battle: it dims the screen but for
// the party's band, asks for a target and, on the first touch-down on a
// living party card, casts the caster's magic at that slot (the battle
// spreads a "DBAST" magic to the neighbours). It takes every touch at
// priority 0 while it is up.
//
// It acts on the battle it is a child of: a ZRBattleLayer that is also the
// BossBattleHooks (owner 0), or for any other owner kind the arena battle
// (MagicTargetArenaHooks), where any living unit of the player's five is a
// target. Away from its battle, or once taken off it, it casts nothing.
// Owned by its parent; owns its pictures and prompt as children. Main
// thread only.

#include "gx/scene/Layer.h"

class BossBattleHooks;
class MagicTargetArenaHooks;

// 0 the picker belongs to the boss battle, any other value to the arena.
using ALLY_PARENT_TYPE = int;

class MagicTargetAllySelectLayer : public gx::Layer {
public:
    static constexpr int kTouchPriority = 0;
    static constexpr int kPromptText = 1085;

    // Autoreleased; null when the layer cannot be made.
    static MagicTargetAllySelectLayer* create();
    static MagicTargetAllySelectLayer* create(ALLY_PARENT_TYPE owner);

    void SetSpellerIndex(int caster) { m_nSpellerIndex = caster; }
    void SetTargetIndex(int target) { m_nTargetIndex = target; }
    int GetSpellerIndex() const { return m_nSpellerIndex; }
    int GetTargetIndex() const { return m_nTargetIndex; }
    ALLY_PARENT_TYPE GetOwnerType() const { return m_eOwner; }

    // Hides the picker, pauses the battle, clears the caster's casting flag
    // and casts on the next pass of the main loop.
    void RunMagicStartEffect();
    // Resumes the battle, casts at the target and closes the picker.
    void SpellMagic();

    void onEnter() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

private:
    MagicTargetAllySelectLayer() = default;
    bool initWith(ALLY_PARENT_TYPE owner);
    BossBattleHooks* Hooks() const;
    MagicTargetArenaHooks* ArenaHooks() const;

    ALLY_PARENT_TYPE m_eOwner = 0;
    int m_nSpellerIndex = 0;
    int m_nTargetIndex = 0;
    bool m_bStarted = false; // a cast is under way; later touches do nothing
};
