/*
 * Turns the given points into offsets from the node's position at each start, then lets BezierBy
 * run the path.
 */
#include "gx/actions/BezierTo.h"

namespace gx {

BezierTo::BezierTo(float duration, const BezierConfig& config)
    : BezierBy(duration, config), m_toConfig(config) {}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo(duration, config);
    a->autorelease();
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    // The base call comes first because it sets m_start, which the lines below subtract.
    BezierBy::startWithTarget(target);
    m_config.controlPoint1 = m_toConfig.controlPoint1 - m_start;
    m_config.controlPoint2 = m_toConfig.controlPoint2 - m_start;
    m_config.endPosition = m_toConfig.endPosition - m_start;
    m_end = m_toConfig.endPosition;
}

BezierTo* BezierTo::clone() const {
    // Copies the points as given, since m_config depends on where this action last started.
    return create(m_duration, m_toConfig);
}

} // namespace gx
