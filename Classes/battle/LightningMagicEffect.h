#pragma once
// The lightning magic: three strikes of one to three bolts (the grade
// count, at most 3), each strike around a holder node of its own; each
// strike's first bolt calls the strike step, which builds the strike's
// flashes. The third strike's spark runs the done call-back and removes the
// effect (2.85 s without delay), though the play time reported is delay +
// 2.1 s. Aimed at the boss band the effect stands 200 lower.
//
// Owned by its parent once added; owns its sprites and holders; retains
// its call-back from creation until the third strike hands it to the
// spark's action, or until the effect goes. Main thread only.

#include "battle/MagicEffectLayer.h"
#include "battle/MagicEffectTypes.h"

namespace gx {
class FiniteTimeAction;
} // namespace gx

class LightningMagicEffect : public MagicEffectLayer {
public:
    static constexpr const char* kFolder = "p_battle/effect_magic/magic_lightning/";
    static constexpr int kSound = 51;

    // Autoreleased.
    static LightningMagicEffect* Create(int size, EMAGIC_TAGET side, int count, const gx::Point& position,
                                        float delay, gx::FiniteTimeAction* callBack);
    ~LightningMagicEffect() override;

    int GetSize() const { return m_nSize; }
    int GetCount() const { return m_nCount; }
    int GetStrike() const { return m_nStrike; }
    gx::Node* GetHolder(int i) const { return i >= 0 && i < 3 ? m_pHolders[i] : nullptr; }

private:
    LightningMagicEffect() = default;
    bool Init(int size, EMAGIC_TAGET side, int count, const gx::Point& position, float delay,
              gx::FiniteTimeAction* callBack);
    void SetFrames(int size, EMAGIC_TAGET side, int count, float delay);
    // The strike step: the next strike's flashes.
    void Damage();

    int m_nSize = 1;
    int m_nCount = 1;
    gx::Node* m_pHolders[3] = {}; // children
    int m_nStrike = -1;
    gx::FiniteTimeAction* m_pCallBack = nullptr; // retained until the third strike
};
