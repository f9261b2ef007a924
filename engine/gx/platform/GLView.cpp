/*
 * Maps design points to frame pixels and back. Both size setters end in updateScale, which works
 * out the scale and viewport that the visible area and the conversions then use. Design and
 * viewport coordinates have y up, frame points y down.
 */
#include "gx/platform/GLView.h"

#include <algorithm>

namespace gx {

void GLView::setFrameSize(float width, float height) {
    m_frameSize = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Ignored as a whole, policy included, because updateScale divides by these sizes.
    if (width <= 0 || height <= 0)
        return;
    m_designSize = Size(width, height);
    m_policy = policy;
    updateScale();
}

void GLView::updateScale() {
    if (m_designSize.width <= 0 || m_designSize.height <= 0)
        return;
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
    case ResolutionPolicy::ExactFit:
        m_scaleX = sx;
        m_scaleY = sy;
        break;
    case ResolutionPolicy::ShowAll:
        m_scaleX = m_scaleY = std::min(sx, sy);
        break;
    case ResolutionPolicy::NoBorder:
        m_scaleX = m_scaleY = std::max(sx, sy);
        break;
    }
    // Centred in the frame. Design 640x960 in frame 800x960: ShowAll scales by 1 and leaves 80
    // pixels at each side; NoBorder scales by 1.25, giving a height of 1200 and a y of -120.
    float w = m_designSize.width * m_scaleX, h = m_designSize.height * m_scaleY;
    m_viewport = Rect((m_frameSize.width - w) / 2, (m_frameSize.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::NoBorder)
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

Point GLView::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        // In the NoBorder example 640x768 points are visible, so the origin is (0, 96).
        return Point((m_designSize.width - visible.width) / 2, (m_designSize.height - visible.height) / 2);
    }
    return Point(0, 0);
}

Point GLView::convertFrameToDesign(const Point& frame) const {
    // Points in a border land outside the design area, e.g. x = -80 at the left edge with ShowAll
    // above.
    float x = (frame.x - m_viewport.origin.x) / m_scaleX;
    float yUp = m_frameSize.height - frame.y;
    float y = (yUp - m_viewport.origin.y) / m_scaleY;
    return Point(x, y);
}

Point GLView::convertDesignToFrame(const Point& design) const {
    float x = design.x * m_scaleX + m_viewport.origin.x;
    float yUp = design.y * m_scaleY + m_viewport.origin.y;
    return Point(x, m_frameSize.height - yUp);
}

} // namespace gx
