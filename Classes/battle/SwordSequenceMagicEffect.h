#pragma once
// The sword sequence: six weapons a wave (one or two waves) fly in one
// after another over the whole circle (type 0) or half of it (type 1),
// sweeping the other way when the boss casts it on the party; each strikes
// with its sound and a hit; the sixth weapon of the last wave runs the done
// call-back and removes the effect. The weapons are the class's given.
//
// Owned by its parent once added; owns its sprites; retains its call-back
// (inside a weapon's action) until it runs. Main thread only.

#include "battle/BattleUtil.h"
#include "battle/MagicEffectLayer.h"
#include "battle/MagicEffectTypes.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

#include <vector>

class SwordSequenceMagicEffect : public MagicEffectLayer {
public:
    static constexpr int kSound = 37;

    // Autoreleased.
    static SwordSequenceMagicEffect* Create(int size, CardClass cardClass, int count, EMAGIC_TAGET side,
                                            ESWORD_SEQUENCE_TYPE type, const gx::Point& position, float delay,
                                            gx::FiniteTimeAction* callBack);

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nWaves; }
    // The weapons, wave by wave.
    const std::vector<gx::Sprite*>& GetWeapons() const { return m_vWeapons; }

private:
    SwordSequenceMagicEffect() = default;
    bool Init(int size, CardClass cardClass, int count, EMAGIC_TAGET side, ESWORD_SEQUENCE_TYPE type,
              const gx::Point& position, float delay, gx::FiniteTimeAction* callBack);
    void SetFrames(CardClass cardClass, EMAGIC_TAGET side, ESWORD_SEQUENCE_TYPE type, float delay,
                   gx::FiniteTimeAction* callBack);

    int m_nSize = 1;
    int m_nWaves = 1;
    std::vector<gx::Sprite*> m_vWeapons; // children
};
