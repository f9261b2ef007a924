#pragma once
// What the party and boss units need from the boss battle they fight in: the
// other units, the magic dispatch, the king, the clock, the end of the
// battle, pause and resume, the target pickers and the magic cut-ins. The
// boss battle layer will provide all of it by deriving from this interface;
// until then a test battle does. The random picks are built here on top of
// the unit lookups, so every battle picks alike.
//
// Not owned by the units; it must outlive them. Main thread only.

#include <string>

class BattleUnit;
class BattleUnitAlly;
class BattleUnitBoss;
class ZRCard;
struct MAGIC_DATA;

namespace gx {
class FiniteTimeAction;
}

class BossBattleHooks {
public:
    // The side an effect is played for: the caster's own side, the boss band
    // under a party magic, the party band under a boss magic.
    enum EMAGIC_TAGET : int { EMAGIC_TAGET_OWN = 0, EMAGIC_TAGET_BOSS = 1, EMAGIC_TAGET_ALLY = 2 };

    virtual ~BossBattleHooks() = default;

    // ---- Units ----
    // Party slots 0..5 and bosses 0..2 (sub-boss 1, main boss, sub-boss 2);
    // null for an empty slot or an index outside.
    virtual BattleUnitAlly* GetAllyUnit(int slot) = 0;
    virtual BattleUnitBoss* GetBossUnit(int index) = 0;
    // Uniform picks (ZR_Random): a living front-row party unit, a living
    // boss; null when there is none.
    virtual BattleUnit* GetAlly_Randomly();
    virtual BattleUnit* GetBoss_Randomly();
    // The boss the player marked while it lives, else a random one.
    virtual BattleUnit* GetBoss_Targeted();
    // The marked boss's index, -1 none.
    virtual int GetTargetBossIndex() { return -1; }
    // Every party unit there is stands in the rear row.
    bool IsAllInRearRow();

    // ---- Magic dispatch ----
    virtual void AllyMagic(int casterSlot, int target) = 0;
    virtual bool AllyMagicCheck(int casterSlot) = 0;
    virtual void BossMagic(int bossIndex, int magicIndex, int target) = 0;
    virtual bool BossMagicCheck(int bossIndex, int magicIndex) = 0;
    // Plays the magic's effect on the unit (its ApplyMagic as the end call);
    // the seconds it plays, 0 when there is none.
    virtual float AttachMagicEffect(int side, BattleUnit* unit, ZRCard* caster, const MAGIC_DATA* magic,
                                    float delay) = 0;

    // ---- The king, the clock and the end ----
    virtual void KingUnderAttack(ZRCard* attacker) = 0;
    // Seconds left on the battle clock.
    virtual int GetBattleTime() = 0;
    // A boss died: forget it as the player's target.
    virtual void UpdateTargetBoss() = 0;
    virtual void DisableAllButtons() = 0;
    virtual void Conclusion() = 0;

    // ---- Pause of the whole battle ----
    virtual bool IsBattlePaused() = 0;
    virtual void PauseBattle() = 0;
    virtual void ResumeBattle() = 0;

    // ---- Rows ----
    // Party units standing in the rear row, kept by the party units.
    virtual void AddRearRowCount(int delta) = 0;
    virtual int GetRearRowCount() = 0;

    // ---- Pickers and cut-ins ----
    // Opens the party or boss target picker for a party caster on the battle
    // layer (tag ZRBattleLayer::kTargetPickerTag); a target of 0 or more is
    // chosen and cast at once.
    virtual void OpenTargetPicker(int casterSlot, bool bossSide, int target) = 0;
    // Adds the magic cut-in with a card's picture over the battle; `done`
    // (retained until then) runs when it ends.
    virtual void ShowMagicStartAnim(const std::string& picture, const MAGIC_DATA& magic,
                                    gx::FiniteTimeAction* done) = 0;
};
