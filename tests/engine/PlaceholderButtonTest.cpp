// A button whose picture is missing says what it is: without a caption its
// placeholder is drawn whole with the picture's name in it; with a caption
// the caption says it and the placeholder stays plain.

#include "World.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaceholderButton, NamesItsMissingPictureOnlyWhereNoCaptionDoes) {
    zrtest::World world;
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    struct Case {
        const char* caption;
        bool named;
    } cases[] = {{"", true}, {"Close", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        gx::Scale9Sprite* background = gx::Scale9Sprite::create("ui/zr_missing_button.png");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getPlaceholderName(), "ui/zr_missing_button.png");
        gx::ControlButton* button =
            gx::ControlButton::create(gx::Label::create(c.caption, "", 24), background);
        button->setPreferredSize(gx::Size(203, 107));
        gx::Scale9Sprite* shown = button->getBackground();
        ASSERT_EQ(shown, background);
        // Whole or sliced: one quad of the button's size, or the nine slices.
        EXPECT_EQ(shown->getQuads().size(), c.named ? 1u : 9u);
        if (c.named) {
            const gx::TexturedQuad& q = shown->getQuads()[0];
            EXPECT_FLOAT_EQ(q.tr.pos.x - q.tl.pos.x, 203);
            EXPECT_FLOAT_EQ(q.tl.pos.y - q.bl.pos.y, 107);
        }
        // A caption set later takes the name away, and clearing it brings it back.
        button->setTitleForState(c.named ? "Open" : "", gx::ControlState::Normal);
        EXPECT_EQ(shown->getQuads().size(), c.named ? 9u : 1u);
    }
}

} // namespace
