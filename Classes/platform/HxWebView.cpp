/*
 * Passes web view calls on to the Java side through ZRPlatform, turning float rectangles into int
 * pixels first.
 */
#include "platform/HxWebView.h"

#include "platform/ZRPlatform.h"

#include "gx/core/Log.h"

#include <climits>
#include <cmath>

int HxWebView::Pixels(float value) {
    if (std::isnan(value))
        return 0;
    // INT_MAX becomes 2147483648 as a float, so >= stops every value whose cast would overflow,
    // which is undefined behaviour.
    if (value >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

void HxWebView::showWebView(const char* url, float x, float y, float w, float h) {
    ZRPlatform* java = ZRPlatform::Get();
    if (!java->displayWebView(Pixels(x), Pixels(y), Pixels(w), Pixels(h)))
        gx::log("jni:displayWebView 函数不存在");
    if (!java->updateURL(url ? url : ""))
        gx::log("jni:updateURL 函数不存在");
}

void HxWebView::removeWebView() {
    ZRPlatform::Get()->removeWebView();
}
