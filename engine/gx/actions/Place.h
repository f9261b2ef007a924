#pragma once
// Puts the target at a position at once. No reverse (the old position is not
// known when the recipe is made). Main thread only.

#include "gx/actions/ActionInstant.h"
#include "gx/core/Point.h"

namespace gx {

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);

    void update(float) override;
    Place* clone() const override;
    // Null.
    Place* reverse() const override { return nullptr; }

protected:
    explicit Place(const Point& position) : m_position(position) {}

    Point m_position;
};

} // namespace gx
