#pragma once
// The "card captured" burst of the field battle: a flash of frames, then a
// caption that zooms in and fades (two pictures on a locale-1 device, the
// single "catch" picture on every other), and the layer removes itself.
// No call-back; touches pass through.
//
// Owned by its parent (the caller adds it at the screen centre). Main thread
// only.

#include "gx/scene/Layer.h"

namespace gx {
class Sprite;
}

class CaptureCardAnim : public gx::Layer {
public:
    static constexpr int kSound = 30;
    // The game data's locale with the two-part caption.
    static constexpr int kTwoPartLocale = 1;
    static constexpr float kLifeTime = 0.8f + 0.1f + 0.15f + 0.1f;

    // Autoreleased.
    static CaptureCardAnim* Create();

    gx::Sprite* GetFlash() const { return m_pFlash; }
    // The last caption picture (the second half on a locale-1 device).
    gx::Sprite* GetCaption() const { return m_pCaption; }
    // The first half on a locale-1 device; null otherwise.
    gx::Sprite* GetFirstCaption() const { return m_pFirstCaption; }

private:
    CaptureCardAnim() = default;
    bool Init();

    gx::Sprite* m_pFlash = nullptr;        // child
    gx::Sprite* m_pFirstCaption = nullptr; // child
    gx::Sprite* m_pCaption = nullptr;      // child
};
