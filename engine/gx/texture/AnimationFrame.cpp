/*
 * Creates autoreleased animation frames that hold a reference to their sprite frame until
 * destroyed.
 */
#include "gx/texture/AnimationFrame.h"

#include "gx/texture/SpriteFrame.h"

namespace gx {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    if (!frame)
        return nullptr;
    auto* f = new AnimationFrame();
    frame->retain();
    f->m_frame = frame;
    // Zero, negative and NaN delays become one unit.
    f->m_delayUnits = delayUnits > 0 ? delayUnits : 1;
    f->autorelease();
    return f;
}

AnimationFrame::~AnimationFrame() {
    GX_SAFE_RELEASE(m_frame);
}

} // namespace gx
