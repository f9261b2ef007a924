#pragma once
// The common base of the battle layers (the boss battle and the arena
// battle): pause and resume of the whole battle tree, the red low-time
// alert, the counter the boss battle uses as its magic sound stage and the
// tag of the target picker a unit removes when it dies while choosing.
//
// Owns its children (units, effects, pickers, the alert overlay). The clock
// label and the buttons are set by the derived layer, which owns them as
// children somewhere under it; this base only tints and enables them. Main
// thread only.

#include "gx/scene/Layer.h"

namespace gx {
class ControlButton;
class LayerColor;
} // namespace gx

class BattleUnit;

class ZRBattleLayer : public gx::Layer {
public:
    // The target picker opened by a unit's drag.
    static constexpr int kTargetPickerTag = 14;
    static constexpr int kAlertZ = 11;
    static constexpr int kAlertSound = 31;

    // Autoreleased; null when the layer cannot be initialised.
    static ZRBattleLayer* create();
    bool init() override;

    // Null in the base.
    virtual BattleUnit* GetAllyUnit(int index);
    // Nothing in the base; the derived layer registers its battle timers.
    virtual void Init_Schdules();
    // A strength the battle holds a unit at for a while, in place of the
    // card's own when buffs are applied again; false (none) in the base.
    virtual bool HeldStrength(const BattleUnit* unit, float& strength) const {
        (void)unit;
        (void)strength;
        return false;
    }

    bool isPause() const { return m_bPause; }
    // Pauses the timers and actions of this layer and everything under it;
    // nodes added later are not paused.
    void Pause();
    // Touch and the magic button come back only when the auto item is not
    // in use (the auto battle keeps them off).
    void Resume();
    // Once a second while the clock is at 10 s or less: the first call tints
    // the clock and sounds the alert; later calls start the overlay's blink.
    void RedAlert();
    void DisableAllButtons();

    static void RecursivelyPauseAllChildren(gx::Node* node);
    static void RecursivelyResumeAllChildren(gx::Node* node);

    // 0 idle; 1 a magic was dispatched; 2 the buff sound was played; 3 the
    // new-buff sound was played.
    int GetCounter() const { return m_nCounter; }
    void SetCounter(int value) { m_nCounter = value; }

    int GetClock() const { return m_nClock; }
    int GetTarget() const { return m_nTarget; }
    gx::LayerColor* GetAlertLayer() const { return m_pAlertLayer; }
    unsigned GetAlertSound() const { return m_nAlertSound; }

protected:
    ZRBattleLayer() = default;

    gx::LayerColor* m_pAlertLayer = nullptr; // child, made by the first RedAlert
    unsigned m_nAlertSound = 0;              // 0 until the alert starts
    gx::Node* m_pClockLabel = nullptr;       // not owned
    int m_nClock = 60;
    int m_nTarget = -1;
    int m_nBonusIndex = 0;
    bool m_bFlag = false;
    bool m_bPause = false;
    int m_nCounter = 0;
    gx::ControlButton* m_pSpeedButton = nullptr;   // not owned
    gx::ControlButton* m_pRetreatButton = nullptr; // not owned
    gx::ControlButton* m_pMagicButton = nullptr;   // not owned
};
