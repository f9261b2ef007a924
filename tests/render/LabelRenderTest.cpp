#include "RenderWorld.h"

#include "gx/text/Label.h"

#include <gtest/gtest.h>

namespace {

using gx::Color4B;

struct Ink {
    int textPixels = 0;   // fully the label's colour
    int strokePixels = 0; // fully the stroke's colour
    int other = 0;        // neither black nor a mix of the two
};

// What lies in a box of the frame (design points, y up).
Ink inkIn(const gx::Image& frame, const gx::Rect& box, const Color4B& text, const Color4B& stroke) {
    Ink ink;
    for (int y = static_cast<int>(box.getMinY()); y < static_cast<int>(box.getMaxY()); ++y)
        for (int x = static_cast<int>(box.getMinX()); x < static_cast<int>(box.getMaxX()); ++x) {
            Color4B p = zrtest::pixelAt(frame, x, y);
            if (zrtest::near(p, text, 2))
                ink.textPixels++;
            else if (zrtest::near(p, stroke, 2))
                ink.strokePixels++;
        }
    return ink;
}

TEST(Labels, TextShowsInItsColourInsideItsBoxAndTheStrokeAroundIt) {
    const Color4B colour(103, 204, 0, 255), strokeColour(255, 0, 255, 255);
    struct Case {
        const char* name;
        bool stroke;
    };
    for (const Case& c : {Case{"plain", false}, Case{"stroked", true}}) {
        zrtest::RenderWorld world;
        ASSERT_TRUE(world.gl.ok());
        gx::Label* label = gx::Label::create("Ver 1.0.3 HELLO", "gothic.ttf", 40);
        label->setColor(gx::Color3B(colour.r, colour.g, colour.b));
        label->setAnchorPoint(gx::Point(0, 0));
        label->setPosition(40, 300);
        if (c.stroke)
            label->enableStroke(gx::Color3B(strokeColour.r, strokeColour.g, strokeColour.b), 2);
        world.scene->addChild(label);
        gx::Image frame = world.draw();

        const gx::Rect box = label->boundingBox();
        ASSERT_GT(box.size.width, 200) << c.name;
        // Glyph cores reach the colour itself: the glyph texture's alpha
        // carries the shape and the colour comes from the label.
        Ink inside = inkIn(frame, box, colour, strokeColour);
        EXPECT_GT(inside.textPixels, 300) << c.name;
        if (c.stroke)
            EXPECT_GT(inside.strokePixels, 300) << c.name;
        else
            EXPECT_EQ(inside.strokePixels, 0) << c.name;
        // Nothing is drawn beyond the stroke's reach.
        gx::Rect around(box.getMinX() - 20, box.getMinY() - 20, box.size.width + 40, box.size.height + 40);
        Ink all = inkIn(frame, around, colour, strokeColour);
        EXPECT_EQ(all.textPixels, inside.textPixels) << c.name;
        EXPECT_EQ(zrtest::pixelAt(frame, static_cast<int>(box.getMinX()) - 5, 310), Color4B(0, 0, 0, 255));
    }
}

} // namespace
