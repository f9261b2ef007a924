#pragma once
// The arena lobby, opened by the hub. Until the screen exists it is a
// stand-in screen showing its name, whose back button returns the hub to its
// street, with one way into an arena battle: a practice battle against the
// fixture opponent (FixtureOpponent), which opens the party confirmation
// over the hub as the opponent list will. Main thread only.

#include "town/layerStandIn.h"

class BattleUser;

namespace gx {
class ControlButton;
}

class layerArenaLobby : public layerStandIn {
public:
    static constexpr int kPracticeText = 7110;

    // Autoreleased; null when it cannot be made.
    static layerArenaLobby* create();

    // The stand-in's opponent: the veteran scenario's first arena opponent.
    static BattleUser* FixtureOpponent();
    void BtnPractice(gx::Ref* sender, unsigned controlEvent);
    gx::ControlButton* GetPracticeButton() const { return m_pPractice; }

protected:
    layerArenaLobby() = default;

private:
    bool AddPracticeButton();

    gx::ControlButton* m_pPractice = nullptr; // child
};
