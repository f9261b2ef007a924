#pragma once
// What the touch dispatcher talks to. A targeted handler gets one touch at a
// time: it claims a touch by returning true from onTouchBegan and then alone
// (or, without swallowing, with the other claimers) gets that touch's moves,
// end or cancel. A standard handler gets the set of touches of each platform
// event that no targeted handler swallowed. A class implements the half it
// registers for; the other half's defaults do nothing.
//
// The dispatcher does not own handlers. A handler that is also a Ref is kept
// alive for the whole dispatch of an event it receives; any other handler
// must unregister itself before it goes away. Main thread only.

#include <vector>

namespace gx {

class Touch;

using TouchSet = std::vector<Touch*>;

class TouchHandler {
public:
    virtual ~TouchHandler() = default;

    // Targeted.
    virtual bool onTouchBegan(Touch* touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }

    // Standard.
    virtual void onTouchesBegan(const TouchSet& touches) { (void)touches; }
    virtual void onTouchesMoved(const TouchSet& touches) { (void)touches; }
    virtual void onTouchesEnded(const TouchSet& touches) { (void)touches; }
    virtual void onTouchesCancelled(const TouchSet& touches) { (void)touches; }
};

} // namespace gx
