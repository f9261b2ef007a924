#pragma once
// One magic aimed at a unit and waiting for its effect to land: the magic
// record and the card that cast it. The entry keeps its own copy of the
// record and retains the caster card, since the caster may leave the battle
// before the effect lands. Main thread only.

#include "data/MAGIC_DATA.h"
#include "data/ZRCard.h"

struct SpelledMagicSet {
    SpelledMagicSet() = default;
    SpelledMagicSet(const MAGIC_DATA* magic, ZRCard* caster) : bMagic(magic != nullptr), pCaster(caster) {
        if (magic)
            sMagicData = *magic;
        GX_SAFE_RETAIN(pCaster);
    }
    SpelledMagicSet(const SpelledMagicSet& other)
        : bMagic(other.bMagic), sMagicData(other.sMagicData), pCaster(other.pCaster) {
        GX_SAFE_RETAIN(pCaster);
    }
    SpelledMagicSet& operator=(const SpelledMagicSet& other) {
        if (this != &other) {
            GX_SAFE_RETAIN(other.pCaster);
            GX_SAFE_RELEASE(pCaster);
            bMagic = other.bMagic;
            sMagicData = other.sMagicData;
            pCaster = other.pCaster;
        }
        return *this;
    }
    ~SpelledMagicSet() { GX_SAFE_RELEASE(pCaster); }

    const MAGIC_DATA* GetMagicData() const { return bMagic ? &sMagicData : nullptr; }

    bool bMagic = false;
    MAGIC_DATA sMagicData;
    ZRCard* pCaster = nullptr; // retained
};
