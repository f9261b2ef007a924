#pragma once
// What the keypad dispatcher talks to: the device's back and menu keys.
// The dispatcher does not own handlers; one that is also a Ref is kept alive
// while it is told of a key. Main thread only.

namespace gx {

class KeypadHandler {
public:
    virtual ~KeypadHandler() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

} // namespace gx
