/*
 * Builds a touch whose start, previous and current locations are equal, then moves it in view and
 * design coordinates together; the start locations stay as first set.
 */
#include "gx/input/Touch.h"

namespace gx {

Touch* Touch::create(int id, const Point& view, const Point& design) {
    auto* t = new Touch(id, view, design);
    t->autorelease();
    return t;
}

Touch::Touch(int id, const Point& view, const Point& design)
    : m_id(id), m_view(view), m_previousView(view), m_startView(view), m_design(design),
      m_previousDesign(design), m_startDesign(design) {}

void Touch::moveTo(const Point& view, const Point& design) {
    m_previousView = m_view;
    m_previousDesign = m_design;
    m_view = view;
    m_design = design;
}

} // namespace gx
