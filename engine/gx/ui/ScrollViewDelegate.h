#pragma once
// What a scroll view tells about itself. Not owned by the view, which stops
// telling once the delegate is destroyed. Main thread only.
#include "gx/core/WeakTarget.h"

namespace gx {

class ScrollView;

class ScrollViewDelegate : public WeakTarget {
public:
    ~ScrollViewDelegate() override = default;
    // The content offset changed (drag, deceleration, animation or a set).
    virtual void scrollViewScrolled(ScrollView* view) { (void)view; }
    // The zoom scale changed.
    virtual void scrollViewZoomed(ScrollView* view) { (void)view; }
};

} // namespace gx
