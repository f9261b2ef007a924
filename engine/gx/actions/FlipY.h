#pragma once
// Mirrors the target along y (top to bottom) at once, through Node::setFlipY (only
// nodes that show a picture do anything with it). Main thread only.

#include "gx/actions/ActionInstant.h"

namespace gx {

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);

    void update(float) override;
    FlipY* clone() const override;
    // FlipY of the opposite value.
    FlipY* reverse() const override;

protected:
    explicit FlipY(bool flip) : m_flip(flip) {}

    bool m_flip;
};

} // namespace gx
