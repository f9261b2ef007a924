#pragma once
// The base of the magic effects. A magic effect is built whole by its
// factory (Create, then Init: MagicEffectLayer::init at the position, then
// the class's SetFrames), is added by its caller to a parent node, plays on
// the action manager, runs the caller's done call-back at the point its
// class fixes and then removes itself from its parent. SetFrames stores the
// play time the battle waits for (GetTotalFrameTime); it is not always the
// time of the call-back.
//
// Owned by its parent once added; an effect torn down with its parent
// before its call-back point never calls back. Main thread only.

#include "gx/core/Point.h"
#include "gx/scene/Layer.h"

class MagicEffectLayer : public gx::Layer {
public:
    using gx::Layer::init;
    // The layer's initialisation, total time 0, the layer at the position.
    bool init(const gx::Point& position);

    float GetTotalFrameTime() const { return m_fTotalTime; }

    // The play time the battle waits for: a null effect plays for 0 s.
    static float TotalTimeOf(const MagicEffectLayer* effect) {
        return effect ? effect->GetTotalFrameTime() : 0;
    }

protected:
    MagicEffectLayer() = default;

    float m_fTotalTime = 0; // seconds; written by SetFrames
};
