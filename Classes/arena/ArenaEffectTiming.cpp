/*
 * Looks up fixed effect times by magic type, with one switch for the single-target path and one
 * for the all-target path. Plays marks an entry as having an effect; a type without one gets a
 * default ArenaEffectTime, whose plays is false. In a few cases High picks between two timings.
 */
#include "arena/ArenaEffectTiming.h"

#include "battle/BattleUtil.h"

namespace {

bool High(int rarity) {
    return rarity > 4;
}

ArenaEffectTime Plays(float hit, float total) {
    return ArenaEffectTime{true, hit, total};
}

} // namespace

ArenaEffectTime ArenaEffectTiming::Single(int magicType, int casterRarity, int targetRarity) {
    switch (magicType) {
    case MAGICTYPE_DEWAT:
        return Plays(2.2917f, 2.3f);
    case MAGICTYPE_DEFIR:
        // A caster of rarity 4 gets 1.0667 s, one of rarity 5 gets 1.2667 s.
        return Plays(High(casterRarity) ? 1.2667f : 1.0667f, 0);
    case MAGICTYPE_DETHU:
        return Plays(2.8417f, 2.1f);
    case MAGICTYPE_DEPSN:
        return Plays(2.2917f, 0);
    case MAGICTYPE_DESTN:
        return Plays(1.2417f, 1.1667f);
    case MAGICTYPE_DESWD:
        return Plays(High(casterRarity) ? 1.7333f : 1.2333f, 1.0417f);
    case MAGICTYPE_DESSC:
    case MAGICTYPE_DESSH:
        return High(targetRarity) ? Plays(2.5333f, 2.2417f) : Plays(1.7333f, 1.6417f);
    case MAGICTYPE_DEHEL:
        return Plays(1.0417f, 2.1f);
    case MAGICTYPE_DEDSP:
        return Plays(1.2417f, 1.25f);
    case MAGICTYPE_DEBUF:
        // Both times are zero but plays is true, which tells this apart from a type with no
        // effect.
        return Plays(0, 0);
    case MAGICTYPE_DEDBF:
        return Plays(1.9917f, 2.0f);
    default:
        break;
    }
    // Statuses (15..24) show nothing in the arena; the over-time kinds do.
    if (magicType >= MAGICTYPE_DTFIR && magicType <= MAGICTYPE_DTHEL)
        return Plays(3.1917f, 0);
    return ArenaEffectTime{};
}

ArenaEffectTime ArenaEffectTiming::All(int magicType) {
    switch (magicType) {
    case MAGICTYPE_DEROA:
        return Plays(1.85f, 0);
    case MAGICTYPE_DEINS:
        return Plays(2.8167f, 1.8417f);
    case MAGICTYPE_DECUD:
        return Plays(1.9917f, 2.0f);
    default:
        return ArenaEffectTime{};
    }
}
