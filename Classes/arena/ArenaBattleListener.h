#pragma once
// What the arena battle's rules tell the view as they happen: the moments a
// picture has to start (an attack, a hit, a number, a move, a cast, a
// mark, the end). Lasting things (HP, timers, rows, morale, the clock, the
// guides) the view reads from the rules each frame. Every call comes from
// inside ArenaBattleRules::Step or one of its player inputs, on the main
// thread; a listener must not destroy the rules from a call.

#include "arena/ArenaSide.h"

#include <vector>

class ArenaUnitRules;
class ZRCard;
struct MAGIC_DATA;

class ArenaBattleListener {
public:
    virtual ~ArenaBattleListener() = default;

    // A unit's attack flash starts; its strike follows.
    virtual void OnAttackStarted(const ArenaUnitRules&) {}
    // A normal hit: HP already lost.
    virtual void OnNormalHit(const ArenaUnitRules& target, const ZRCard& attacker, bool byEnemy, int damage) {
        (void)target, (void)attacker, (void)byEnemy, (void)damage;
    }
    virtual void OnKingHit(ArenaSide king, int damage) { (void)king, (void)damage; }
    // Magic or over-time damage, and healing.
    virtual void OnMagicDamage(const ArenaUnitRules&, int) {}
    virtual void OnHealed(const ArenaUnitRules&, int) {}
    virtual void OnDied(const ArenaUnitRules&) {}
    // A row change starts its 0.13 s move.
    virtual void OnRowMove(const ArenaUnitRules&, bool /*toFront*/) {}
    // An opponent unit's cast motion starts.
    virtual void OnCastMotion(const ArenaUnitRules&) {}
    // A cast: one effect on each target, or one over all of them.
    virtual void OnMagicCast(const ArenaUnitRules& caster, const MAGIC_DATA& magic,
                             const std::vector<const ArenaUnitRules*>& targets, bool allAtOnce) {
        (void)caster, (void)magic, (void)targets, (void)allAtOnce;
    }
    // A new buff (its first application; a renewal does not count).
    virtual void OnBuffAdded(const ArenaUnitRules&, int /*magicType*/) {}
    virtual void OnBuffsChanged(const ArenaUnitRules&) {}
    // A new morale flame is lit.
    virtual void OnMoraleUp(ArenaSide, int morale) { (void)morale; }
    // The mark of a side moved to a unit index (-1 none): the player's mark
    // on an opponent unit, or the AI's on a player unit.
    virtual void OnMark(ArenaSide marker, int index) { (void)marker, (void)index; }
    virtual void OnClockTick(int clock) { (void)clock; }
    virtual void OnBattleEnd(bool victory) { (void)victory; }
};
