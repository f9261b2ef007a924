#pragma once
// The completed-treasure popup: over a dark cover the treasure's picture and
// the "completed" label slide in; after 0.7 s the next touch slides them
// out, fades the cover, runs the caller's call-back (if any) and removes
// the popup. Every touch is swallowed meanwhile (priority 0). Its origin is
// the screen centre (the parent places it).
//
// Ownership: owned by its parent; retains the call-back until it has run
// or the popup goes. Main thread only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class PvPTreasure_CompleteTreasure : public gx::Layer {
public:
    static constexpr float kWait = 0.7f;

    // Autoreleased; null when it cannot be made. `done` may be null.
    static PvPTreasure_CompleteTreasure* Create(int treasureSq, gx::FiniteTimeAction* done);
    bool Init(int treasureSq, gx::FiniteTimeAction* done);

    void Disappear();
    void Ready();
    void Finish();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    bool IsWaitingForTouch() const { return m_bWaitTouch; }
    gx::Sprite* GetPicture() const { return m_pPicture; }

protected:
    PvPTreasure_CompleteTreasure() = default;
    ~PvPTreasure_CompleteTreasure() override;

private:
    void Init_Controls(int treasureSq);

    gx::FiniteTimeAction* m_pDone = nullptr; // retained
    gx::Sprite* m_pCover = nullptr;
    gx::Sprite* m_pPicture = nullptr;
    gx::Sprite* m_pLabel = nullptr;
    bool m_bWaitTouch = false;
    bool m_bLeaving = false;
};
