#pragma once
// The values a magic effect is aimed and shaped by.

// The side an effect is aimed at.
enum EMAGIC_TAGET : int {
    EMAGIC_TAGET_OWN = 0,   // a magic on the caster's own side
    EMAGIC_TAGET_BOSS = 1,  // a party magic on the boss band; projectiles come from below
    EMAGIC_TAGET_PARTY = 2, // a boss magic on the party band; projectiles come from above
};

enum ESWORD_SEQUENCE_TYPE : int {
    ESWORD_SEQUENCE_DESSC = 0,
    ESWORD_SEQUENCE_DESSH = 1,
};

// The size kind of an effect.
enum EMAGIC_EFFECT_SIZE : int {
    EMAGIC_EFFECT_SIZE_CARD = 1,         // on any unit that is not the main boss
    EMAGIC_EFFECT_SIZE_BOSS = 2,         // on the main boss
    EMAGIC_EFFECT_SIZE_TILE = 3,         // a field-battle tile, or the overlay kept on a card
    EMAGIC_EFFECT_SIZE_BOSS_OVERLAY = 4, // the overlay kept by the main boss
};

// The effect classes the battle plays for a magic.
enum MagicEffectClass : int {
    MagicEffectClass_None = 0,
    MagicEffectClass_Water2,
    MagicEffectClass_Explosion,
    MagicEffectClass_Lightning,
    MagicEffectClass_Poison2,
    MagicEffectClass_Stone,
    MagicEffectClass_SwordDancing,
    MagicEffectClass_SwordSequence,
    MagicEffectClass_Heal2,
    MagicEffectClass_Dispel,
    MagicEffectClass_Buff,
    MagicEffectClass_Debuff,
    MagicEffectClass_Dot,
    MagicEffectClass_RainOfArrows,
    MagicEffectClass_InfinitySword,
    MagicEffectClass_CutDown,
};
