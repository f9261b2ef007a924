#pragma once
// What the target pickers need from the arena battle that owns them (the
// pickers' arena owner kind): the units of both sides, the cast, and the
// pause around it. The arena battle layer provides it; the pickers find it
// as their parent.
//
// Not owned by the pickers. Main thread only.

class BattleUnit;

class MagicTargetArenaHooks {
public:
    virtual ~MagicTargetArenaHooks() = default;

    // The player's / the opponent's unit at 0..4; null for an empty slot.
    virtual BattleUnit* GetPickerAlly(int index) = 0;
    virtual BattleUnit* GetPickerEnemy(int index) = 0;
    // The caster's choice is made: the battle pauses, the casting flag goes.
    virtual void PickerPause(int caster) = 0;
    virtual void PickerResume() = 0;
    virtual void AllyMagic(int caster, int target) = 0;
    // The picker closed without a cast (no target left).
    virtual void PickerCancelled(int caster) = 0;
};
