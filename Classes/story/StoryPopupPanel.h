#pragma once
// The window of story mode's small modal popups (boss battle opened,
// befriend offer, card-limit warning): a dimming sheet over the whole
// window, the outer panel, its two corner pieces and the inner panel, laid
// out around the popup's origin. Static members only; main thread only.

namespace gx {
class Node;
struct Size;
} // namespace gx

class StoryPopupPanel {
public:
    // Into the popup, behind what it adds later: the outer panel of `outer`
    // at the origin, corner pieces at (-100, cornerY) and (100, cornerY),
    // the inner panel of `inner` at (0, innerY).
    static void Build(gx::Node* popup, const gx::Size& outer, const gx::Size& inner, float innerY,
                      float cornerY);
};
