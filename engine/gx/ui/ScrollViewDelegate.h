#pragma once
// What a scroll view tells about itself. Not owned by the view: the delegate
// must outlive it or be cleared. Main thread only.

namespace gx {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed (drag, deceleration, animation or a set).
    virtual void scrollViewScrolled(ScrollView* view) { (void)view; }
    // The zoom scale changed.
    virtual void scrollViewZoomed(ScrollView* view) { (void)view; }
};

} // namespace gx
