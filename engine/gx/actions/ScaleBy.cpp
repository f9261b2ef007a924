/*
 * Reuses the absolute scaling, with m_toX and m_toY holding factors instead of final scales.
 */
#include "gx/actions/ScaleBy.h"

namespace gx {

ScaleBy::ScaleBy(float duration, float factorX, float factorY) : ScaleTo(duration, factorX, factorY) {}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy(duration, factorX, factorY);
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scales that the base has just read: a start of 2 with factor 3 ends at 6.
    m_endX = m_startX * m_toX;
    m_endY = m_startY * m_toY;
}

ScaleBy* ScaleBy::clone() const {
    return create(m_duration, m_toX, m_toY);
}

ScaleTo* ScaleBy::reverse() const {
    // Guards the divisions below; factors 2 and 4 turn into 0.5 and 0.25.
    if (m_toX == 0 || m_toY == 0)
        return nullptr;
    return create(m_duration, 1 / m_toX, 1 / m_toY);
}

} // namespace gx
