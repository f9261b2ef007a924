#pragma once
// The window (or the headless frame) and how the design area maps onto it.
// Frame sizes are pixels; design sizes are points. Main thread only.

#include "gx/core/Point.h"
#include "gx/core/Rect.h"
#include "gx/core/Size.h"

namespace gx {

enum class ResolutionPolicy {
    ExactFit, // stretched to fill the frame, aspect not kept
    ShowAll,  // whole design area shown, aspect kept, borders where needed
    NoBorder, // frame filled, aspect kept, design area cut where needed
};

class GLView {
public:
    GLView() = default;

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Where the design area lands in the frame, in pixels from the lower left.
    const Rect& getViewPortRect() const { return m_viewport; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // A frame point (pixels, origin at the top left, y down) in design points.
    Point convertFrameToDesign(const Point& frame) const;
    // A design point in frame pixels (origin at the top left).
    Point convertDesignToFrame(const Point& design) const;

private:
    void updateScale();

    Size m_frameSize{640, 960};
    Size m_designSize{640, 960};
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1, m_scaleY = 1;
    Rect m_viewport{0, 0, 640, 960};
};

} // namespace gx
