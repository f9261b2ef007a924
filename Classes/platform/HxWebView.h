#pragma once
// A native web view over the game: the Java activity shows one web view at a
// time at a rectangle in screen pixels and loads a page into it. The object
// holds nothing of its own; the web view lives on the Java side (reached
// through ZRPlatform's web-view methods on the activity object).
//
// Ownership: made by its screen (the web popup), which releases it after
// removeWebView. Main thread only.

#include "gx/core/Ref.h"

class HxWebView : public gx::Ref {
public:
    HxWebView() = default;
    ~HxWebView() override = default;
    bool init() { return true; }

    // Shows the web view at x, y, w, h (screen pixels, each truncated to an
    // integer) and loads the URL. Without the Java side's "displayWebView"
    // the URL is still passed on.
    void showWebView(const char* url, float x, float y, float w, float h);
    // Removes the web view; asked of the Java side whether one is shown or not.
    void removeWebView();

    // A pixel value as the Java side takes it: truncated towards zero, kept
    // inside the int range, 0 for a value that is not a number.
    static int Pixels(float value);
};
