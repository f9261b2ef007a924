// Shadow labels: two labels that must never drift apart.

#include "DatabaseWorld.h"
#include "FontTable.h"

#include "data/ZRSQLite.h"
#include "ui/ShadowLabel.h"

#include "gx/actions/Actions.h"
#include "gx/text/Label.h"

#include <gtest/gtest.h>

namespace {

// Create without a font name uses gothic.ttf for the shadow. A later setColor reaches the text
// label alone, so the shadow stays black whatever colour the text takes.
TEST(ShadowLabel, TheShadowIsBlackBehindAndOffset) {
    zrtest::World w;
    zrtest::GameFonts fonts;
    ShadowLabel* label = ShadowLabel::Create("Rank 3", 24, gx::Point(50, 60), gx::Color3B(255, 200, 0));
    ASSERT_NE(label, nullptr);
    // Asserted rather than expected, because the next line indexes the children.
    ASSERT_EQ(label->getChildrenCount(), 2u);
    EXPECT_EQ(label->getChildren()[0], label->GetShadowLabel()); // drawn first
    EXPECT_EQ(label->getPosition(), gx::Point(50, 60));
    gx::Label* shadow = label->GetShadowLabel();
    // Relative to the ShadowLabel itself: two points right and two down, which is (52, 58) in the
    // parent for this label.
    EXPECT_EQ(shadow->getPosition(), gx::Point(2, -2));
    EXPECT_EQ(shadow->getOpacity(), ShadowLabel::kShadowOpacity);
    EXPECT_EQ(shadow->getColor(), gx::Color3B::black());
    EXPECT_EQ(shadow->getFontName(), "gothic.ttf");
    EXPECT_EQ(label->GetTextLabel()->getColor(), gx::Color3B(255, 200, 0));

    label->setColor(gx::Color3B(0, 255, 0));
    EXPECT_EQ(label->GetTextLabel()->getColor(), gx::Color3B(0, 255, 0));
    EXPECT_EQ(shadow->getColor(), gx::Color3B::black());
}

// CreateBox takes the font by name, and both inner labels must get it. Each operation after that
// is made once on the outer label and read back from the inner ones.
TEST(ShadowLabel, TextOperationsReachBothLabels) {
    zrtest::World w;
    zrtest::GameFonts fonts;
    ShadowLabel* label = ShadowLabel::CreateBox("a", "number.ttf", 24, gx::Point(), gx::Color3B::white());
    gx::Label* text = label->GetTextLabel();
    gx::Label* shadow = label->GetShadowLabel();
    EXPECT_EQ(shadow->getFontName(), "number.ttf");
    EXPECT_EQ(text->getFontName(), "number.ttf");

    label->setString("12,345");
    EXPECT_EQ(label->getString(), "12,345");
    EXPECT_EQ(shadow->getString(), "12,345");
    // Null clears the text. The label held "12,345" just before, so a call that ignored null would
    // be noticed.
    label->setString(nullptr);
    EXPECT_EQ(shadow->getString(), "");
    label->setAnchorPoint(gx::Point(1, 0.5f));
    EXPECT_EQ(shadow->getAnchorPoint(), gx::Point(1, 0.5f));
    EXPECT_EQ(text->getAnchorPoint(), gx::Point(1, 0.5f));
    label->setDimensionsAndAlignment(gx::Size(120, 40), gx::TextHAlignment::Right,
                                     gx::TextVAlignment::Center);
    for (gx::Label* l : {text, shadow}) {
        EXPECT_EQ(l->getDimensions(), gx::Size(120, 40));
        EXPECT_EQ(l->getHorizontalAlignment(), gx::TextHAlignment::Right);
        EXPECT_EQ(l->getVerticalAlignment(), gx::TextVAlignment::Center);
    }
    // Zero is the value at which both must agree, although the shadow's normal opacity is its own
    // constant and not the text's.
    label->setOpacity(0);
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_EQ(shadow->getOpacity(), 0);
}

// The action runs on the outer label only, so each step has to be passed on to both inner labels.
// The label must be in the running scene for the action to advance.
TEST(ShadowLabel, AFadeRunsOnBothTogether) {
    zrtest::World w;
    zrtest::GameFonts fonts;
    gx::Scene* scene = w.runScene();
    ShadowLabel* label = ShadowLabel::Create("x", 24, gx::Point(), gx::Color3B::white());
    scene->addChild(label);
    label->runAction(gx::FadeTo::create(1.0f, 0));
    w.advance(0.5f);
    const int text = label->GetTextLabel()->getOpacity();
    const int shadow = label->GetShadowLabel()->getOpacity();
    // Half of a one-second fade from 255 is about 128; the margin of 3 allows for frame timing.
    // The shadow is only required to be somewhere between its full opacity and 0.
    EXPECT_NEAR(text, 128, 3);
    EXPECT_LT(shadow, ShadowLabel::kShadowOpacity);
    EXPECT_GT(shadow, 0);
    // 1.1 seconds in all, a little past the end of the fade, so the last step has surely been
    // applied.
    w.advance(0.6f);
    EXPECT_EQ(label->GetTextLabel()->getOpacity(), 0);
    EXPECT_EQ(label->GetShadowLabel()->getOpacity(), 0);
}

// This form of Create takes a text number and a parent, looks the text up and adds the label
// itself. It needs the database world because the text comes from g_pDataDB.
TEST(ShadowLabel, ADisplayTextLabelIsAddedToItsParent) {
    zrtest::DatabaseWorld w;
    zrtest::GameFonts fonts;
    gx::Node* parent = gx::Node::create();
    ShadowLabel* label = ShadowLabel::Create(parent, 3557, ZR_Default::s_FontName, 30, gx::Color3B::white(),
                                             gx::Point(7, 8), gx::TextHAlignment::Center);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), parent);
    EXPECT_EQ(label->getPosition(), gx::Point(7, 8));
    // Compared with the database's own answer, so a change of wording does not break the test.
    EXPECT_EQ(label->getString(), g_pDataDB->GetTextFromID(3557));
    EXPECT_EQ(label->GetShadowLabel()->getString(), label->getString());
    EXPECT_EQ(label->GetShadowLabel()->getHorizontalAlignment(), gx::TextHAlignment::Center);
}

} // namespace
