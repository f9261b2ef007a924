#pragma once
// The defeat screen of a lost story, story-event or PvP boss battle: the
// fallen banner and its animation over a dark sheet, music stopped, the
// defeat sound and a voice line. Its button hands over to the continue
// screen (RetryLayer, on the running scene) and removes this one. It takes
// every touch, so nothing of the battle under it reacts.
//
// Owned by its parent: the field battle (defeat kind 1) or the running
// scene (kind 2); it places itself at the window centre either way. Main
// thread only.

#include "gx/scene/Layer.h"

namespace gx {
class ControlButton;
}

class DefeatLayer : public gx::Layer {
public:
    static constexpr int kSound = 60;
    static constexpr int kFirstVoice = 41;
    static constexpr int kVoiceSpread = 10;
    static constexpr int kTextClose = 75;

    // Autoreleased; null on failure.
    static DefeatLayer* create();
    bool init() override;

    void CloseButtonUp(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }

    void onEnter() override;
    bool onTouchBegan(gx::Touch* touch) override;

protected:
    DefeatLayer() = default;

private:
    void Init_Controls();
    void PlayRandomVoice();

    gx::ControlButton* m_pCloseButton = nullptr; // child
    bool m_bClosed = false;
};
