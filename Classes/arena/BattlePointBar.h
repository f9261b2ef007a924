#pragma once
// The battle-point bar of the arena opponent list and the PvP corner: the
// three point slots (each a filled or an empty icon), text 1561 and the
// wait to the next point ("MM : SS"), drawn from ZRGameData::GetBP when
// made and again every second while the bar is in a running scene
// (UpdateBP), and an invisible refill button for the screen to bind
// (GetRefillButton), whose handler opens the BP potion box
// (OpenPotionBox). The screen draws the bar's background under it. The
// mode select and the lists place the parts slightly differently
// (kSelectLayout, kListLayout).
//
// Owned by its screen (a child); owns its nodes; binds nothing itself, so a
// screen that goes leaves nothing of it bound (the screen's own handlers
// are unbound by ZRLayer). Main thread only.

#include "gx/core/Rect.h"
#include "gx/core/Selectors.h"
#include "gx/scene/Node.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class BattlePointBar : public gx::Node {
public:
    static constexpr int kPointSeconds = 1200;
    static constexpr int kPoints = 3;
    static constexpr int kTitleText = 1561;
    static constexpr float kUpdateInterval = 1.0f;

    struct Layout {
        // The parts' height in the bar (the texts stand 1 point higher).
        float y;
        float iconScale;
        // No refill button when its size is empty.
        gx::Size refillSize;
        float refillX;
    };
    static const Layout kSelectLayout;
    static const Layout kListLayout;
    static const Layout kListLayoutNoRefill;

    // Autoreleased; null when it cannot be made.
    static BattlePointBar* create(const Layout& layout);
    bool init(const Layout& layout);

    // Redraws the slots and the wait from the current battle points.
    void UpdateBP(float dt);

    // Whole points in that many BP seconds (0..3).
    static int Points(int seconds);
    // The wait to the next point, "MM : SS"; "00 : 00" at the cap.
    static std::string WaitText(int seconds);
    // The refill: the BP potion box, its go-shop button bound (touch-down)
    // to the screen's handler.
    static void OpenPotionBox(gx::Ref* screen, gx::ControlFn goShop);
    // What the go-shop handlers do: the hub's shop on its first tab, its
    // bottom-bar button highlighted.
    static void GoShop();

    gx::ControlButton* GetRefillButton() const { return m_pRefill; }
    gx::Label* GetWaitLabel() const { return m_pWait; }
    gx::Sprite* GetFilled(int slot) const { return slot >= 0 && slot < kPoints ? m_pFilled[slot] : nullptr; }
    gx::Sprite* GetEmpty(int slot) const { return slot >= 0 && slot < kPoints ? m_pEmpty[slot] : nullptr; }

private:
    BattlePointBar() = default;

    gx::Sprite* m_pFilled[kPoints] = {};
    gx::Sprite* m_pEmpty[kPoints] = {};
    gx::Label* m_pWait = nullptr;
    gx::ControlButton* m_pRefill = nullptr;
};
