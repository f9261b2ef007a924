#pragma once
// The statuses on one battle unit: a flag for each status MagicType (zombie
// to knock-back) and a counter for each damage-over-time MagicType, which
// the unit's rules and the magic formulas read. Fear runs a per-frame
// routine that shakes the unit and swaps its row every second.
//
// A child node of its unit; the unit owns it and it does not own the unit.
// Main thread only.

#include "gx/scene/Node.h"

class BattleUnit;

class BattleUnitStatus : public gx::Node {
public:
    static constexpr int kFlagFirst = 15; // zombie
    static constexpr int kFlagLast = 24;  // knock-back
    static constexpr int kDotFirst = 25;  // fire damage over time
    static constexpr int kDotLast = 34;   // heal over time

    // Autoreleased; every flag false, every counter 0.
    static BattleUnitStatus* create(BattleUnit* unit);

    void setStatus(int magicType);
    void removeStatus(int magicType);
    // The flag of a status MagicType (15..24); false for any other type.
    bool getStatus(int magicType) const;
    // The counter of a damage-over-time MagicType (25..34); 0 for any other.
    int getCounter(int magicType) const;
    // The counter the damage of a magic of this kind reads.
    int getDotCount(int kind) const;
    void initDotCounter();

    bool isFearRunning() const { return m_bFearRunning; }
    float getFearTimer() const { return m_fFearTimer; }

    void updateFear(float dt);

private:
    BattleUnitStatus() = default;

    bool m_bFlag[kFlagLast - kFlagFirst + 1] = {};
    bool m_bFearRunning = false;
    float m_fFearTimer = 0;
    int m_nCounter[kDotLast - kDotFirst + 1] = {};
    BattleUnit* m_pUnit = nullptr; // the parent
};
