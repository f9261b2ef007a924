#pragma once
// The logo scene, the first of the game: the logo for one second, then a
// one-second fade to the title. A touch skips the wait (one fade only).
// Owns its nodes as children. Main thread only.

#include "ui/ZRSLayer.h"

namespace gx {
class Scene;
class Sprite;
} // namespace gx

class gsLogo : public ZRSLayer {
public:
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // A new scene holding the logo layer.
    static gx::Scene* scene();
    static gsLogo* create();
    bool init() override;

    bool onTouchBegan(gx::Touch* touch) override;
    void LogoFadeoutFinished();

    gx::Sprite* GetLogo() const { return m_pLogo; }

protected:
    gsLogo() = default;

private:
    gx::Sprite* m_pLogo = nullptr;
    bool m_bLeaving = false;
};
