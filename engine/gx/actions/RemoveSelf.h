#pragma once
// Removes the target from its parent, by default with cleanup (which stops
// its actions, this one's sequence included, and its timers). The node stays
// alive until the end of the frame. Without cleanup the node's actions pause
// from the next step until it is added to the running scene again (the
// manager holds the node meanwhile). No reverse. Main thread only.

#include "gx/actions/ActionInstant.h"

namespace gx {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    void update(float) override;
    RemoveSelf* clone() const override;
    // Null.
    RemoveSelf* reverse() const override { return nullptr; }

protected:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

    bool m_cleanup;
};

} // namespace gx
