#pragma once
// The tutorial pointer: a bouncing arrow, a hand that shows a drag and two
// blinking highlight frames, all hidden at first. Its driver switches the
// parts on and off (Enable) and places them for the step (NextPosition for
// the first-run tutorial, NextPagePosition for a page tutorial) from the
// places table (TutoArrowPlaces), whose coordinates are those of a 640 x 960
// screen with the origin at the top left; a step without a row leaves every
// part where it is.
//
// Owned by the scene its driver attaches it to (the driver moves it when the
// scene changes and restarts its idle motion); owns its parts as children.
// Main thread only.

#include "tutorial/TutoKinds.h"
#include "ui/ZRLayer.h"

namespace gx {
class Node;
class Scale9Sprite;
class Sprite;
} // namespace gx

struct TutoArrowPlace;

class layerTutoArrow : public ZRLayer {
public:
    // Action tags: the idle scaling and blinking, the arrow's bounce, the
    // hand's drag.
    static constexpr int kIdleTag = 1;
    static constexpr int kBounceTag = 2;
    static constexpr int kDragTag = 3;

    static layerTutoArrow* create();
    bool init() override;

    // One part (ETUTO_ARROW_TYPE 0..3) or all four (4).
    void Enable(int part, bool on);
    // Restarts the idle animations of the four parts.
    void StartAction();
    // (0, 0), or minus half the window, for a layer on a scene whose origin
    // is the screen centre.
    void SetCenter(bool centred);
    // Frame 1 (2) of the size, centred on the rectangle whose top-left corner
    // is (x, y) in screen coordinates.
    void SetHighLightAction(float x, float y, float w, float h);
    void SetHighLightAction2(float x, float y, float w, float h);
    // The arrow at (x, y) rotated by the angle (0, 90, 180, 270), bouncing
    // 10 points toward a corner for ever.
    void SetArrowAction(float angle, float x, float y);
    // The hand moving from (x1, y1) to (x2, y2), over and over.
    void SetTouchAction(float x1, float y1, float x2, float y2);
    // The places of the first-run tutorial's step, or of the page step.
    void NextPosition();
    void NextPagePosition();
    void Place(const TutoArrowPlace& place);

    // The parts by ETUTO_ARROW_TYPE (null for 4 or when a picture is missing).
    gx::Node* GetPart(int part) const;
    gx::Node* GetFrame() const { return m_pFrame; }

    // Screen coordinates (top left, y down) into the frame's (centre, y up),
    // with the offset of a part's picture.
    static gx::Point ToFrame(float x, float y, float dx = 0, float dy = 0);

protected:
    layerTutoArrow() = default;

private:
    gx::Node* m_pFrame = nullptr;
    gx::Sprite* m_pArrow = nullptr;
    gx::Sprite* m_pHand = nullptr;
    gx::Scale9Sprite* m_pHighLight = nullptr;
    gx::Scale9Sprite* m_pHighLight2 = nullptr;
};
