#pragma once
// The last screen of a robbery, over the versus scene: win or loss, the
// opponent with the defence record the reply sent, what was robbed or lost
// (silver, or the treasure piece fought for), fireworks on a win and, when
// the won piece completed a treasure, the completed-treasure popup. Made,
// it settles the silver at once (UpdateSilver: the opponent's lost silver
// added on a win, the player's lost silver taken on a loss, never below
// 0), so the top bar shows the new amount. OK takes the player back to the
// hub: the arena lobby after silver, the treasure list after a piece; in
// the first-run tutorial to the town select, the tutorial moved along.
//
// Ownership: a child of the PvPScene, pointing at its battle data (never
// outlives it); owns its nodes. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
} // namespace gx

struct PvPBattleData;
class objInfoUser;

class PvPResultLayer : public ZRLayer {
public:
    static constexpr int kWinText = 1588;
    static constexpr int kLossText = 1573;
    static constexpr int kOKText = 1595;

    // Autoreleased; null without data.
    static PvPResultLayer* create(PvPBattleData* data);
    bool init(PvPBattleData* data);

    void UpdateSilver();
    void OKButtonUp(gx::Ref* sender, unsigned controlEvent);
    void Firework1();
    void Firework2();
    void Firework3();

    gx::ControlButton* GetOKButton() const { return m_pOK; }
    gx::Node* GetFrame() const { return m_pFrame; }
    objInfoUser* GetTopBar() const { return m_pTopBar; }

protected:
    PvPResultLayer() = default;

private:
    void Init_Controls();
    void Init_SilverBattleControls();
    void Init_TreasureBattleControls();
    void Firework(unsigned count, const gx::Point& at, int preset, bool fast);

    PvPBattleData* m_pData = nullptr;
    gx::Node* m_pFrame = nullptr; // at the window centre
    gx::ControlButton* m_pOK = nullptr;
    objInfoUser* m_pTopBar = nullptr;
};
