#pragma once
// Adds a (possibly negative) amount to each colour channel of the target over
// a duration; channels stay within 0..255. Main thread only.

#include "gx/actions/ActionInterval.h"
#include "gx/core/Color.h"

namespace gx {

class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int deltaRed, int deltaGreen, int deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    // Tints by the negated amounts (a way back only when no channel was clamped).
    TintBy* reverse() const override;

protected:
    TintBy(float duration, int deltaRed, int deltaGreen, int deltaBlue);

    int m_dr, m_dg, m_db;
    Color3B m_start;
};

} // namespace gx
