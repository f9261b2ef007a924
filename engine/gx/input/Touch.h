#pragma once
// One finger on the screen, from touch-down to touch-up. Locations are kept
// both in view pixels (origin at the top left, y down, as the platform reports
// them) and in design points (origin at the lower left). The touch dispatcher
// makes and updates touches; handlers may retain one past its end to read it.
// Main thread only.

#include "gx/core/Point.h"
#include "gx/core/Ref.h"

namespace gx {

class Touch : public Ref {
public:
    // Autoreleased; starts, previous and current locations all at the given point.
    static Touch* create(int id, const Point& view, const Point& design);
    Touch(int id, const Point& view, const Point& design);

    // The platform's id of the finger; unique among the touches down at once.
    int getId() const { return m_id; }

    Point getLocation() const { return m_design; }
    Point getPreviousLocation() const { return m_previousDesign; }
    Point getStartLocation() const { return m_startDesign; }
    // Since the previous location, in design points.
    Point getDelta() const { return m_design - m_previousDesign; }

    Point getLocationInView() const { return m_view; }
    Point getPreviousLocationInView() const { return m_previousView; }
    Point getStartLocationInView() const { return m_startView; }

    // The dispatcher's move: the current location becomes the previous one.
    void moveTo(const Point& view, const Point& design);

private:
    int m_id;
    Point m_view, m_previousView, m_startView;
    Point m_design, m_previousDesign, m_startDesign;
};

} // namespace gx
