#pragma once
// The hit volley of one blow on an attacked unit. The attacker's unit type,
// and for ordinary units its class, choose the volley: one big hit for a
// boss or sub-boss, two strikes for cavalry (both on the hit point), three
// arrows for archers and two spears for lancers (follow-ups a random offset
// away). The done call-back runs when a blow lands: twice for cavalry and
// lancers, 0.2 s apart; once otherwise. The effect then removes itself.
//
// Owned by its parent (the caller adds it); owns its sprites; retains its
// call-back (inside its sprites' actions) until it runs. Main thread only.

#include "battle/BattleUtil.h"
#include "battle/UnitType.h"
#include "gx/core/Point.h"
#include "gx/scene/Layer.h"

#include <vector>

namespace gx {
class FiniteTimeAction;
}

class NormalDamageEffect : public gx::Layer {
public:
    static constexpr float kHitDelay = 1.0f / 24;

    // Autoreleased; size 2 on the main boss, 1 otherwise. `flip` turns the
    // lancer's spears to come from above.
    static NormalDamageEffect* Create(int size, CardClass attackerClass, UnitType attackerType,
                                      const gx::Point& hit, gx::FiniteTimeAction* done, bool flip = false);

    // Seconds from creation to each run of the done call-back; the last is
    // the effect's end.
    static std::vector<float> DoneTimes(CardClass attackerClass, UnitType attackerType);
    static float HitTime(CardClass attackerClass, UnitType attackerType) {
        return DoneTimes(attackerClass, attackerType).back();
    }

    int GetSize() const { return m_nSize; }
    const gx::Point& GetHitPoint() const { return m_ptHit; }
    bool IsFlipped() const { return m_bFlip; }
    // Where each blow lands, in the order they land.
    const std::vector<gx::Point>& GetBlowPoints() const { return m_vBlows; }

private:
    NormalDamageEffect() = default;
    bool Init(int size, CardClass attackerClass, UnitType attackerType, const gx::Point& hit,
              gx::FiniteTimeAction* done, bool flip);
    // Builds the whole volley at once.
    void SetFrames(CardClass attackerClass, UnitType attackerType, gx::FiniteTimeAction* done);
    void SetBossHit(UnitType attackerType, gx::FiniteTimeAction* done);
    void SetCavalry(gx::FiniteTimeAction* done);
    void SetArcher(gx::FiniteTimeAction* done);
    void SetLancer(gx::FiniteTimeAction* done);
    gx::Point RandomOffset() const;

    int m_nSize = 1;
    gx::Point m_ptHit;
    bool m_bFlip = false; // spears from above, lancer hits upside down
    std::vector<gx::Point> m_vBlows;
};
