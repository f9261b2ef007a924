#pragma once
// The busy indicator shown while a server request is in flight: a layer
// whose only child is the spinning "waiting" picture (scale 1.5, a full turn
// every 1.2 s, for the layer's whole life) and which, while it is in the
// running scene, claims and swallows every touch at priority -4, so only
// receivers with a lower number (the popup buttons at -5) still get touches.
// The creator adds it where it wants and removes it when the request is
// over. Main thread only.

#include "gx/scene/Layer.h"

class WaitingLayer : public gx::Layer {
public:
    static constexpr int kTouchPriority = -4;

    // The picture at `position` inside the layer; centred on the window when
    // `centre` is set. A missing picture leaves the layer without one.
    // Autoreleased; null when the layer cannot be initialised.
    static WaitingLayer* Create(bool centre, const gx::Point& position);

    // Moves the layer to the middle of the window.
    void SetCenter();

    // The spinning picture, or null when it could not be loaded.
    gx::Node* GetIcon() const;

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

protected:
    WaitingLayer() = default;
};
