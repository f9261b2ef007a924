// Captions kept inside the boxes the layouts give them: a fixed box's text
// shrinks until its lines fit the box's height, a caption until it fits its
// width, and a text that fits keeps its size.

#include "World.h"

#include "ui/BoxLabels.h"

#include "gx/text/Label.h"

#include <gtest/gtest.h>

namespace {

TEST(FitLabel, TextsShrinkIntoTheirBoxesAndFittingOnesKeepTheirSize) {
    zrtest::World world;
    struct Case {
        const char* text;    // of a row's body, 458 x 52
        const char* caption; // of a grid column, 160 wide
        bool shrinks;
    } cases[] = {
        {"Your scouts kept the watch while you were away, and the fords held.", "Serial Code Entry", true},
        {"Short.", "Gifts", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gx::Label* body =
            gx::Label::create(c.text, "gothic.ttf", 26, gx::Size(458, 52), gx::TextHAlignment::Left);
        ZRUI::FitBox(body, 26, 18);
        EXPECT_LE(body->getLayout().height, 52);
        EXPECT_EQ(body->getFontSize() < 26, c.shrinks);

        gx::Label* caption = gx::Label::create(c.caption, "gothic.ttf", 24);
        ZRUI::FitWidth(caption, 160);
        EXPECT_LE(caption->getContentSize().width * caption->getScaleX(), 160.5f);
        EXPECT_EQ(caption->getScaleX() < 1, c.shrinks);
    }
}

} // namespace
