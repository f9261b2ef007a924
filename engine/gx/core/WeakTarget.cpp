/*
 * Makes the shared flag on demand and clears it on destruction; holders keep the flag itself
 * alive.
 */
#include "gx/core/WeakTarget.h"

namespace gx {

WeakTarget::~WeakTarget() {
    if (m_alive)
        *m_alive = false;
}

std::shared_ptr<const bool> WeakTarget::aliveCell() const {
    if (!m_alive)
        m_alive = std::make_shared<bool>(true);
    return m_alive;
}

} // namespace gx
