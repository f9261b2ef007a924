#pragma once
// The two doors closing over the screen before the boss battle (and on the
// party confirmation and retry screens). The doors slide in from the sides,
// bounce, and after 0.8 s the caller's call-back runs and the layer removes
// itself; without a call-back the doors stay closed and so does the layer.
// Every touch is swallowed while it exists.
//
// Owned by its parent (the caller adds it and places it at the screen
// centre); its call-back lives in its action from creation, so a layer torn
// down before 0.8 s calls nothing back. Main thread only.

#include "gx/scene/Layer.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
} // namespace gx

class CloseDoorsAnim : public gx::Layer {
public:
    static constexpr int kSound = 21;
    static constexpr float kOpenX = 495;
    static constexpr float kClosedX = 175;
    static constexpr float kBounceX = 195;
    static constexpr float kCallBackTime = 0.8f;

    // Autoreleased; the call-back may be null.
    static CloseDoorsAnim* Create(gx::FiniteTimeAction* callBack);
    // Places the layer at the centre of the visible window.
    void SetCenter();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    gx::Sprite* GetLeftDoor() const { return m_pLeftDoor; }
    gx::Sprite* GetRightDoor() const { return m_pRightDoor; }

private:
    CloseDoorsAnim() = default;
    bool Init(gx::FiniteTimeAction* callBack);
    void PlayDoorSound();

    gx::Sprite* m_pLeftDoor = nullptr;  // child
    gx::Sprite* m_pRightDoor = nullptr; // child
};
