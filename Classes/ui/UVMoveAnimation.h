#pragma once
// Scrolls a sprite's texture inside its quad: over the duration the U and V
// offsets move by `delta` (texture coordinates, 1 = the whole width or
// height), exactly, whatever the steps. On start the sprite's texture is set
// to linear filtering and repeat wrapping, so the picture wraps around.
// Offsets other actions add meanwhile are kept. A target that is not a
// sprite is left alone. Main thread only.

#include "gx/actions/ActionInterval.h"
#include "gx/core/Point.h"

class UVMoveAnimation : public gx::ActionInterval {
public:
    // Autoreleased.
    static UVMoveAnimation* create(float duration, const gx::Point& delta);

    UVMoveAnimation* clone() const override;
    // The same duration, delta negated.
    UVMoveAnimation* reverse() const override;
    void startWithTarget(gx::Node* target) override;
    void update(float t) override;

protected:
    UVMoveAnimation(float duration, const gx::Point& delta);

private:
    gx::Point m_delta;
    gx::Point m_last;
};
