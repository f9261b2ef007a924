/*
 * Checks that RVP takes its window size and centre from the design resolution of the current view,
 * and that its coordinate and size helpers return their input unchanged. The helpers are checked
 * after the loop, so with the 640 by 1136 window still set.
 */
#include "World.h"

#include "RVP.h"

#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"

#include <gtest/gtest.h>

namespace {

TEST(RVP, RecordsTheDesignWindowAndItsCentre) {
    zrtest::World world;
    struct Case {
        float w, h;
        gx::Point centre;
    };
    for (Case c : {Case{640, 960, {320, 480}}, Case{640, 1136, {320, 568}}}) {
        gx::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(c.w, c.h,
                                                                              gx::ResolutionPolicy::ShowAll);
        // Called again after each change of the design size, since the checks below read what it
        // leaves in RVP's statics.
        RVP::SetRatio();
        EXPECT_EQ(RVP::GetGameCenter(), c.centre);
        EXPECT_EQ(RVP::GetRatioWinSize(), gx::Size(c.w, c.h));
        EXPECT_EQ(RVP::iSXS, static_cast<int>(c.w));
        EXPECT_EQ(RVP::iSYS, static_cast<int>(c.h));
    }
    // The engine's resolution policy scales; these map values to themselves.
    EXPECT_FLOAT_EQ(RVP::GetXPint(100), 100);
    EXPECT_FLOAT_EQ(RVP::GetYPint(-7.5f), -7.5f);
    EXPECT_FLOAT_EQ(RVP::GetScale(12.5f), 12.5f);
    EXPECT_FLOAT_EQ(RVP::GetUnscalePoint(3), 3);
    EXPECT_EQ(RVP::GetScaleSize(30, 40), gx::Size(30, 40));
}

} // namespace
