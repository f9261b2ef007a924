#pragma once
// The fading bar beside an engine scroll or table view (story, PvP and arena
// lists). The caller adds the bar (an invisible colour layer holding one
// 9-slice sprite) beside the view in the view's parent and calls
// setBarRefresh from the view's scroll notification; a second after the last
// refresh the bar shrinks to nothing, and the next refresh brings it back at
// once. The bar keeps no pointer to the view. Takes no touches.
//
// Placements: 1 vertical, inside the right edge of the view; 2 vertical, just
// outside it; 3 horizontal, inside the bottom edge; 4 horizontal, just
// outside it. Main thread only.

#include "gx/scene/LayerColor.h"

namespace gx {
class Scale9Sprite;
class ScrollView;
} // namespace gx

class ScrollBar : public gx::LayerColor {
public:
    static constexpr float kFadeDelay = 1.0f;
    static constexpr float kShrinkTime = 0.2f;
    // A bar shorter than this keeps the length it had.
    static constexpr float kMinBarLength = 20;
    static constexpr float kBarThickness = 10;

    // Autoreleased; null for a null view or a placement outside 1..4.
    static ScrollBar* createScrollbar(gx::ScrollView* view, int placement);

    void setBarRefresh(gx::ScrollView* view);
    void setBarScale();
    void setBarPosition(float offset);
    void fadeOut(float dt);
    void fadeIn();

    bool IsVertical() const { return m_nType == 1 || m_nType == 2; }
    gx::Scale9Sprite* GetBar() const { return m_pBar; }
    float GetBarLength() const { return m_fBarLength; }
    float GetViewLength() const { return m_fViewLength; }
    float GetContentLength() const { return m_fContentLength; }

    // Callers may stop the fading (the bar then stays at full size).
    bool m_bFade = true;

private:
    ScrollBar() = default;
    bool InitScrollbar(gx::ScrollView* view, int placement);
    float ContentLengthOf(const gx::ScrollView* view) const;
    float OffsetOf(const gx::ScrollView* view) const;

    gx::Scale9Sprite* m_pBar = nullptr; // child; null without its picture
    int m_nType = 1;
    float m_fFadeDelay = kFadeDelay;
    float m_fViewLength = 0;
    float m_fContentLength = 0;
    float m_fResizedLength = 0; // content length at the last setBarScale
    float m_fBarLength = 0;     // the bar's shown length
};
