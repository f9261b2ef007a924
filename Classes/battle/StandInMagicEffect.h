#pragma once
// Stands in for the magic effects whose pictures are not built yet (status,
// arrow rain, infinity sword, cut-down; the table plays the built ones
// itself, the stand-in still knows every class's timeline). It shows
// nothing, but keeps the timeline of the class it stands for: the total
// time that class reports, its done call-back at that class's point, and
// its removal right after. The battle therefore waits and applies magics
// as it will with the real effects.
//
// Owned by its parent once added; retains its call-back (inside its action)
// until it runs. Main thread only.

#include "battle/MagicEffectLayer.h"
#include "battle/MagicEffectTypes.h"

namespace gx {
class FiniteTimeAction;
}

class StandInMagicEffect : public MagicEffectLayer {
public:
    // `count` is the grade count (explosions, bolts, waves, sword waves) or
    // the cross count of a heal; `buffType` only matters for the buff.
    // Autoreleased; null for MagicEffectClass_None and the debuff (which is
    // built).
    static StandInMagicEffect* Create(MagicEffectClass standsFor, int size, int count, int buffType,
                                      const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);

    // Seconds from creation to the done call-back of the class stood for.
    static float DoneTime(MagicEffectClass standsFor, int count, int buffType, float delay);
    // What that class reports as its play time.
    static float TotalTime(MagicEffectClass standsFor, int count, int buffType, float delay);

    MagicEffectClass GetStandsFor() const { return m_eStandsFor; }
    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nCount; }

private:
    StandInMagicEffect() = default;
    bool Init(MagicEffectClass standsFor, int size, int count, int buffType, const gx::Point& position,
              float delay, gx::FiniteTimeAction* callBack);
    void SetFrames(int buffType, float delay, gx::FiniteTimeAction* callBack);

    MagicEffectClass m_eStandsFor = MagicEffectClass_None;
    int m_nSize = 1;
    int m_nCount = 1;
};
