#pragma once
// The card-limit warning: a battle may bring new generals, so story mode
// refuses to start one while the player's cards have reached the card
// limit ("card_limit_cnt"). The warning offers three ways out besides OK:
// the general list to dismiss generals, the power-up list to spend them, and
// the commander building's upgrade to raise the limit; each leaves story
// mode for that hub screen. Every touch is claimed, so nothing under the
// warning reacts.
//
// The screens that start battles (the chapter and section screens) call
// ShowIfFull before they go on:
//     if (WarningMaxCardsLayer::ShowIfFull())
//         return;
//
// Owned by the running scene (z-order kSceneZ); removed by any of its
// buttons. Main thread only.

#include "gx/scene/Layer.h"

namespace gx {
class ControlButton;
}

class WarningMaxCardsLayer : public gx::Layer {
public:
    static constexpr int kSceneZ = 100;

    // True while the card count is at or above the card limit.
    static bool IsFull();
    // When full: the warning, centred, on the running scene; true. False
    // (and nothing shown) while there is room.
    static bool ShowIfFull();

    // Autoreleased; null when the initialisation fails.
    static WarningMaxCardsLayer* create();
    bool init() override;
    // At the window centre.
    void SetCenter();

    bool onTouchBegan(gx::Touch* touch) override;

    void OKButton(gx::Ref* sender, unsigned controlEvent);
    void DeleteCardButton(gx::Ref* sender, unsigned controlEvent);
    void UpgradeCardButton(gx::Ref* sender, unsigned controlEvent);
    void UpgradeBarrackButton(gx::Ref* sender, unsigned controlEvent);

    // OK, power-up, delete, upgrade building.
    gx::ControlButton* GetButton(int i) const { return i >= 0 && i < 4 ? m_pButtons[i] : nullptr; }

protected:
    WarningMaxCardsLayer() = default;

private:
    void Init_Controls();
    // Removes the warning, then opens the hub's layer (when a hub runs).
    void LeaveTo(int hubLayer);

    gx::ControlButton* m_pButtons[4] = {}; // children
    bool m_bClosed = false;
};
