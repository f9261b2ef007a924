#pragma once
// Control events and states as bit flags; handlers are bound to a set of
// events and called with the one that happened.

namespace gx {

struct ControlEvent {
    enum : unsigned {
        TouchDown = 1,
        DragInside = 2,
        DragOutside = 4,
        DragEnter = 8,
        DragExit = 16,
        TouchUpInside = 32,
        TouchUpOutside = 64,
        TouchCancel = 128,
        // Right after TouchUpInside when the finger stayed within
        // kTapSlop points of where it came down for the whole touch.
        TapWithoutDrag = 512,
        All = TouchDown | DragInside | DragOutside | DragEnter | DragExit | TouchUpInside | TouchUpOutside |
              TouchCancel | TapWithoutDrag,
    };
    static constexpr float kTapSlop = 40;
};

struct ControlState {
    enum : unsigned {
        Normal = 1,
        Highlighted = 2,
        Disabled = 4,
        Selected = 8,
    };
};

} // namespace gx
