#pragma once
// The treasure-completed popup: a cover fades in and the treasure's
// picture with its "completed" caption slides in from the right; once they
// rest, the first touch slides them out to the left, fades the cover, runs
// the call-back (when one was given) and removes the popup. Every touch is
// claimed, so nothing under it reacts. Shown by the PvP result and the
// story battle's result tally.
//
// Owned by its parent, which places its origin at the window centre;
// retains the call-back until it runs or the popup goes. Main thread only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class PvPTreasure_CompleteTreasure : public gx::Layer {
public:
    static constexpr int kSound = 11;
    static constexpr float kArrive = 0.5f;
    static constexpr float kSlide = 0.2f;
    static constexpr float kWait = 0.7f;

    // Autoreleased; null when the popup cannot be made. The call-back may be null.
    static PvPTreasure_CompleteTreasure* Create(int treasureSq, gx::FiniteTimeAction* callback);
    bool Init(int treasureSq, gx::FiniteTimeAction* callback);

    bool onTouchBegan(gx::Touch* touch) override;
    // Lets the call-back go unrun (it may hold the parent).
    void cleanup() override;
    void Disappear();

    bool IsWaitingForTouch() const { return m_bWait; }
    gx::Sprite* GetPicture() const { return m_pPicture; }
    gx::Sprite* GetLabel() const { return m_pLabel; }

protected:
    PvPTreasure_CompleteTreasure() = default;
    ~PvPTreasure_CompleteTreasure() override;

private:
    void Init_Controls(int treasureSq);
    void WaitForTouch();
    void Finish();

    gx::FiniteTimeAction* m_pCallBack = nullptr; // retained; may be null
    gx::Sprite* m_pCover = nullptr;              // child
    gx::Sprite* m_pPicture = nullptr;            // child
    gx::Sprite* m_pLabel = nullptr;              // child
    bool m_bWait = false;
};
