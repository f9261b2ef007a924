#pragma once
// Mirrors the target along x (left to right) at once, through Node::setFlipX (only
// nodes that show a picture do anything with it). Main thread only.

#include "gx/actions/ActionInstant.h"

namespace gx {

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);

    void update(float) override;
    FlipX* clone() const override;
    // FlipX of the opposite value.
    FlipX* reverse() const override;

protected:
    explicit FlipX(bool flip) : m_flip(flip) {}

    bool m_flip;
};

} // namespace gx
