#pragma once
// When the effect of a magic lands and how long the battle waits for it, in
// the rules' terms: the seconds from the cast to the effect's hit call-back
// and its play time (MagicEffectLayer::GetTotalFrameTime), for each magic
// type as the arena plays it (MagicEffectTable's single effects for the
// one-target path, its all-target ones for "DBEAO"). The rules time their
// hits by this table so that they run without pictures; a test holds it to
// the landed effects. Pure; any thread.

struct ArenaEffectTime {
    bool plays = false; // false: the type has no effect on that path
    float hit = 0;
    float total = 0;
};

class ArenaEffectTiming {
public:
    // A rarity above 4 is high; the caster's sets the explosion and sword
    // dance, the target's the sword sequence (as MagicEffectTable does).
    static ArenaEffectTime Single(int magicType, int casterRarity, int targetRarity);
    static ArenaEffectTime All(int magicType);
};
