// The native web view through the host's stand-in of the Java side: the
// rectangle as whole pixels, the page after the rectangle, and the log lines
// of a Java side without the methods.

#include "DatabaseWorld.h"
#include "HostPlatform.h"
#include "World.h"

#include "platform/HxWebView.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

class WebView : public ::testing::Test {
protected:
    WebView() : platform(w.writableDir()), view(new HxWebView()) { ZRPlatform::Set(&platform); }
    ~WebView() override {
        view->release();
        ZRPlatform::Set(nullptr);
    }

    zrtest::World w;
    HostPlatform platform;
    HxWebView* view;
};

TEST_F(WebView, TheRectangleReachesTheActivityInWholePixels) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y, w, h;
        const char* rect;
    };
    const Case cases[] = {
        {10.9f, 20.2f, 300.7f, 400.5f, "10,20,300,400"},
        {0, 47.99f, 1080, 1776.4f, "0,47,1080,1776"},
        // Towards zero, as a cast does: -0.5 is 0, -1.5 is -1.
        {-0.5f, -1.5f, 640, 960, "0,-1,640,960"},
        // No number, or more than an int holds, does not reach the Java side as garbage.
        {nan, 3e9f, -3e9f, 100, "0,2147483647,-2147483648,100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect);
        platform.clearCalls();
        view->showWebView("http://127.0.0.1:8080/web/popup.php", c.x, c.y, c.w, c.h);
        EXPECT_EQ(platform.calls(),
                  (std::vector<std::string>{std::string("displayWebView(") + c.rect + ")",
                                            "updateURL(http://127.0.0.1:8080/web/popup.php)"}));
    }
}

TEST_F(WebView, AJavaSideWithoutTheMethodsIsLoggedAndThePageStillPassed) {
    struct Case {
        const char* off;
        std::vector<std::string> calls;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"displayWebView", {"updateURL(http://127.0.0.1/web/a.php)"}, {"jni:displayWebView 函数不存在"}},
        {"updateURL", {"displayWebView(1,2,3,4)"}, {"jni:updateURL 函数不存在"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        platform.switchOn("displayWebView");
        platform.switchOn("updateURL");
        platform.switchOff(c.off);
        platform.clearCalls();
        zrtest::CapturedLog log;
        view->showWebView("http://127.0.0.1/web/a.php", 1, 2, 3, 4);
        EXPECT_EQ(platform.calls(), c.calls);
        EXPECT_EQ(log.lines(), c.logged);
    }
    // Removing without the Java method does nothing and says nothing.
    platform.switchOff("removeWebView");
    platform.clearCalls();
    zrtest::CapturedLog log;
    view->removeWebView();
    EXPECT_TRUE(platform.calls().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(WebView, AMissingPageIsAnEmptyOne) {
    view->showWebView(nullptr, 0, 0, 10, 10);
    EXPECT_EQ(platform.calls(), (std::vector<std::string>{"displayWebView(0,0,10,10)", "updateURL()"}));
}

} // namespace
