#pragma once
// The common base of the battle layers, in the least form the battle units
// need so far: the layer their effects and numbers go on, the counter the
// boss battle uses as its magic sound stage, and the tag of the target
// picker a unit removes when it dies while choosing. Pause and resume, the
// red alert and the virtual hooks of the full base are not here yet.
//
// Owns its children (units, effects, pickers). Main thread only.

#include "gx/scene/Layer.h"

class ZRBattleLayer : public gx::Layer {
public:
    // The target picker opened by a unit's drag.
    static constexpr int kTargetPickerTag = 14;

    // Autoreleased; null when the layer cannot be initialised.
    static ZRBattleLayer* create();
    bool init() override;

    // 0 idle; 1 a magic was dispatched; 2 the buff sound was played; 3 the
    // new-buff sound was played.
    int GetCounter() const { return m_nCounter; }
    void SetCounter(int value) { m_nCounter = value; }

protected:
    ZRBattleLayer() = default;

    int m_nCounter = 0;
};
