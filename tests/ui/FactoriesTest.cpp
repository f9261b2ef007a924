// The button, title-bar, list and outline factories.

#include "BoxWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "ui/ControlUtil.h"
#include "ui/ZR_Default.h"

#include "gx/scene/RenderTexture.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/TableView.h"
#include "gx/ui/TableViewCell.h"
#include "gx/ui/TableViewDataSource.h"

#include <gtest/gtest.h>

namespace {

using zrtest::BoxWorld;
using zrtest::HandlerLog;

// The three cases make the same call and vary only the effect, so a difference in the caption's
// stroke or shadow flags can come from nothing else. A stroke must not switch the shadow on, nor a
// shadow the stroke.
TEST(Factories, CaptionButtonsTakeTheirTextSizeColourPriorityAndEffect) {
    BoxWorld w;
    const gx::Color3B brown(80, 16, 5);
    struct Case {
        EFONT_EFF effect;
        bool stroke;
        bool shadow;
    } cases[] = {
        {EFONT_EFF_NONE, false, false}, {EFONT_EFF_STROKE, true, false}, {EFONT_EFF_SHADOW, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // The factory itself adds the button to the node given first, so the test never calls
        // addChild. The -5 before the font name is the touch priority, read back below.
        gx::ControlButton* b = ZR_Default::MakeScale9CButton(
            w.scene(), ZRUTIL::GetResDir(11, "button 001").c_str(), gx::Size(230, 94), 3503,
            gx::Point(165, -94), brown, -5, ZR_Default::s_FontName, 32, c.effect);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getParent(), w.scene());
        EXPECT_EQ(b->getZOrder(), 0);
        EXPECT_EQ(b->getPreferredSize(), gx::Size(230, 94));
        EXPECT_EQ(b->getPosition(), gx::Point(165, -94));
        EXPECT_EQ(b->getTouchPriority(), -5);
        gx::Label* caption = b->getTitleLabelForState(gx::ControlState::Normal);
        EXPECT_EQ(caption->getString(), BoxWorld::T(3503));
        EXPECT_EQ(caption->getColor(), brown);
        EXPECT_FLOAT_EQ(caption->getFontSize(), 32);
        EXPECT_EQ(caption->isStrokeEnabled(), c.stroke);
        EXPECT_EQ(caption->isShadowEnabled(), c.shadow);
        // Offset and opacity are read only where a shadow was asked for. The offset of 2, -2 puts
        // the shadow two points to the right and two points down, since y grows upwards.
        if (c.shadow) {
            EXPECT_EQ(caption->getShadowOffset(), gx::Size(2, -2));
            EXPECT_FLOAT_EQ(caption->getShadowOpacity(), 0.5f);
        }
    }
    // This overload has no priority argument and leaves the button at 0. A null parent is
    // accepted, and text number 0 gives an empty title instead of a looked-up one.
    gx::ControlButton* blank =
        ZR_Default::MakeScale9CButton(nullptr, "b.png", gx::Size(10, 10), 0, gx::Point(), brown,
                                      ZR_Default::s_FontName, 20, EFONT_EFF_NONE);
    EXPECT_EQ(blank->getTitleForState(gx::ControlState::Normal), "");
    EXPECT_EQ(blank->getTouchPriority(), 0);
}

// A missing picture may cost a button its looks but not its work: it must still be created, keep
// its size, and take touches.
TEST(Factories, AButtonWithoutItsPictureStillWorks) {
    BoxWorld w;
    // With placeholders left on, a missing file could still be given a picture, and the test would
    // not reach the case it is about.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    HandlerLog* log = w.handlers();
    // The capture has to stand before the factory runs, because the line naming the missing file
    // is logged while the button is being made.
    zrtest::CapturedLog lines;
    gx::ControlButton* b = ZR_Default::MakeScale9CButton(w.scene(), "nowhere/button.png", gx::Size(200, 80),
                                                         3503, gx::Point(320, 480), gx::Color3B::white(), -5,
                                                         ZR_Default::s_FontName, 28, EFONT_EFF_NONE);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(lines.contains("nowhere/button.png"));
    // The size comes from the caller, not from the picture, so there is still an area of 200 by 80
    // to tap.
    EXPECT_EQ(b->getContentSize(), gx::Size(200, 80));
    b->addHandler(log, GX_CONTROL(HandlerLog::A), gx::ControlEvent::TouchDown);

    // A null title picture is allowed here; the back button is still built and returned.
    gx::ControlButton* back = ZR_Default::MakeTitleAndBackButton(w.scene(), nullptr, true);
    ASSERT_NE(back, nullptr);
    back->addHandler(log, GX_CONTROL(HandlerLog::B), gx::ControlEvent::TouchDown);
    // This button has neither a picture nor a selector. It only has to be created and live in the
    // scene for a frame; it is not tapped, so the log below holds nothing from it.
    gx::ControlButton* plain =
        ControlUtil::CreateButton("nowhere/x.png", gx::Point(500, 100), gx::Size(90, 60), log, nullptr, -1);
    ASSERT_NE(plain, nullptr);
    w.scene()->addChild(plain);
    w.step();
    zrtest::tap(gx::Point(320, 480));
    zrtest::tapNode(back);
    // Both handlers are bound to TouchDown alone, so each full tap leaves a single entry, in the
    // order of the taps.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"A", "B"}));
}

// The wide flag chooses the bar picture and three positions together. With true, for example, the
// bar is "bar 006" at (0, 310), its title sits at (317, 36) and the back button at (-260, 309).
TEST(Factories, TitleBarsAndTheBackButton) {
    BoxWorld w;
    struct Case {
        bool wide;
        const char* bar;
        gx::Point barAt;
        gx::Point titleAt;
        gx::Point backAt;
    } cases[] = {{true, "bar 006", {0, 310}, {317, 36}, {-260, 309}},
                 {false, "bar 001", {-68, 310}, {290, 36}, {-265, 312}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        gx::Node* screen = gx::Node::create();
        const std::string title = ZRUTIL::GetResDir(12, "title_shop");
        gx::ControlButton* back = ZR_Default::MakeTitleAndBackButton(screen, title.c_str(), c.wide);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getParent(), screen);
        EXPECT_EQ(back->getPosition(), c.backAt);
        EXPECT_EQ(back->getPreferredSize(), gx::Size(81, 44));
        EXPECT_EQ(back->getBackground()->getTexture()->getName(), ZRUTIL::GetResDir(12, "button 004"));
        // The factory returns the back button and not the bar, so the bar has to be found among
        // the screen's sprites by the name of its texture.
        auto sprites = zrtest::findNodes<gx::Sprite>(screen);
        gx::Sprite* bar = nullptr;
        for (gx::Sprite* s : sprites)
            if (s->getTexture() && s->getTexture()->getName() == ZRUTIL::GetResDir(11, c.bar))
                bar = s;
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getPosition(), c.barAt);
        // The count is asserted before the children are indexed. The title comes first in the
        // list, and the second child keeps the same place in both layouts.
        ASSERT_EQ(bar->getChildrenCount(), 2u);
        EXPECT_EQ(bar->getChildren()[0]->getPosition(), c.titleAt);
        EXPECT_EQ(bar->getChildren()[1]->getPosition(), gx::Point(56, 36));
    }

    gx::Node* screen = gx::Node::create();
    // Unlike the call above, MakeTitleName returns the bar itself and adds no back button to it:
    // the title is the only child.
    gx::Sprite* bar = ZR_Default::MakeTitleName(screen, "title_gift.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), gx::Point(0, 310));
    ASSERT_EQ(bar->getChildrenCount(), 1u);
    const gx::Size size = bar->getContentSize();
    // The title is centred on the bar and raised by 3 points; on a bar of 100 by 40 it would stand
    // at (50, 23).
    EXPECT_EQ(bar->getChildren()[0]->getPosition(), gx::Point(size.width / 2, size.height / 2 + 3));
    EXPECT_EQ(ZR_Default::MakeTitleName(screen, nullptr)->getChildrenCount(), 0u);
}

// The sound number picks the effect: 0 plays effect 0, 1 plays effect 1, and 7 plays neither. Each
// case has its own BoxWorld, and the expected zeros hold only if the play counts start afresh with
// it.
TEST(Factories, PlainButtonsBindTheirSelectorsAndSounds) {
    struct Case {
        const char* name;
        int sound;
        size_t effect0, effect1;
    } cases[] = {{"sound 0", 0, 1, 0}, {"sound 1", 1, 0, 1}, {"no sound", 7, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        HandlerLog* log = w.handlers();
        gx::ControlButton* b = ControlUtil::CreateButton("b.png", gx::Point(320, 480), gx::Size(120, 60), log,
                                                         GX_CONTROL(HandlerLog::A), c.sound);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getParent(), nullptr);
        // CreateButton leaves the button without a parent, so the caller has to add it before it
        // can be touched.
        w.scene()->addChild(b);
        w.step();
        zrtest::touchDown(gx::Point(320, 480));
        EXPECT_TRUE(log->calls.empty()); // the selector waits for touch-up inside
        // The sound belongs to the touch going down, so it has been played once before the
        // selector has run at all.
        EXPECT_EQ(BoxWorld::effectPlays(0), c.effect0);
        EXPECT_EQ(BoxWorld::effectPlays(1), c.effect1);
        zrtest::touchUp(gx::Point(320, 480));
        EXPECT_EQ(log->calls, std::vector<std::string>{"A"});
        EXPECT_EQ(log->events, std::vector<unsigned>{gx::ControlEvent::TouchUpInside});
    }

    BoxWorld w;
    HandlerLog* log = w.handlers();
    // The type of the last argument selects the overload, and the first selector changes its
    // meaning with it. Followed by a sound number it runs on TouchUpInside, but followed by a
    // second selector it runs on TouchDown and the second one takes TouchUpInside.
    gx::ControlButton* b = ControlUtil::CreateButton("b.png", gx::Point(320, 480), gx::Size(120, 60), log,
                                                     GX_CONTROL(HandlerLog::A), GX_CONTROL(HandlerLog::B));
    w.scene()->addChild(b);
    w.step();
    zrtest::tap(gx::Point(320, 480));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(log->events,
              (std::vector<unsigned>{gx::ControlEvent::TouchDown, gx::ControlEvent::TouchUpInside}));
}

// The smallest source a table accepts here: three equal rows with no content. A cell is created
// only when the table has none to hand back for reuse.
struct ThreeRows : gx::TableViewDataSource {
    size_t cellCount(gx::TableView*) override { return 3; }
    gx::Size cellSize(gx::TableView*) override { return gx::Size(500, 100); }
    gx::TableViewCell* cellAt(gx::TableView* table, size_t) override {
        gx::TableViewCell* cell = table->dequeueCell();
        return cell ? cell : gx::TableViewCell::create();
    }
};

TEST(Factories, TheVerticalListIsTopDownAtPriorityOneAndBounces) {
    zrtest::World w;
    ThreeRows rows;
    // The rows add up to 300 points in a view of 250, so the content is longer than the view. The
    // list comes back without a parent, yet it has already asked its source for the cell count.
    gx::TableView* list =
        ControlUtil::CreateVerticalTableView(gx::Size(500, 250), gx::Point(70, 100), &rows, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), gx::ScrollDirection::Vertical);
    EXPECT_EQ(list->getVerticalFillOrder(), gx::VerticalFillOrder::TopDown);
    EXPECT_EQ(list->getTouchPriority(), 1);
    EXPECT_TRUE(list->isBounceable());
    EXPECT_EQ(list->getPosition(), gx::Point(70, 100));
    EXPECT_EQ(list->getCellCount(), 3u);
    EXPECT_EQ(list->getParent(), nullptr);
}

TEST(Factories, AnOutlineIsTheSpriteDrawnAroundItselfTwentyFourTimes) {
    BoxWorld w;
    gx::Sprite* sprite = gx::Sprite::create("version.png"); // 64 x 64
    sprite->setPosition(gx::Point(100, 50));
    // The corner anchor, the colour and the hidden state are all set away from the defaults, so
    // that a wrong centre or a state not put back afterwards shows up below.
    sprite->setAnchorPoint(gx::Point(0, 0));
    sprite->setColor(gx::Color3B(103, 204, 0));
    sprite->setVisible(false);
    w.scene()->addChild(sprite);

    gx::RenderTexture* rt = ZR_Default::createStroke(sprite, 1, gx::Color3B::black(), 200);
    ASSERT_NE(rt, nullptr);
    // The texture needs the outline's width on both sides: 64 + 1 + 1 = 66. The centre below is
    // the corner plus half the sprite: 100 + 32 = 132 and 50 + 32 = 82.
    EXPECT_EQ(rt->getTexture()->getContentSize(), gx::Size(66, 66));
    // Centred where the sprite's own centre is.
    EXPECT_EQ(rt->getPosition(), gx::Point(132, 82));
    // The sprite is as it was.
    EXPECT_EQ(sprite->getPosition(), gx::Point(100, 50));
    EXPECT_EQ(sprite->getColor(), gx::Color3B(103, 204, 0));
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(sprite->getOpacity(), 255);
    // The copies are drawn with additive blending, so the sprite's own blend function must be put
    // back, or it would go on being drawn that way.
    EXPECT_EQ(sprite->getBlendFunc(), gx::BlendFunc::normal());

    w.step();
    const gx::DrawList& list = w.drawn();
    // One command opens the pass, 24 draw the copies and one closes it, which makes 26. More may
    // follow, hence the lower bound.
    ASSERT_GE(list.size(), 26u);
    EXPECT_EQ(list[0].kind, gx::DrawCommand::Kind::PassBegin);
    for (size_t i = 1; i <= 24; ++i) {
        EXPECT_EQ(list[i].blend, gx::BlendFunc::additive()) << i;
        EXPECT_EQ(list[i].color(), gx::Color4B(0, 0, 0, 200)) << i;
    }
    EXPECT_EQ(list[25].kind, gx::DrawCommand::Kind::PassEnd);
    // The first copy is one point up from the anchor, the seventh one point right.
    EXPECT_EQ(list[1].worldRect().origin, gx::Point(1, 2));
    // Undisplaced, the sprite would start at (1, 1), inside the margin of one point. Six copies on
    // from the top the shift is to the right, a quarter turn, which fits 24 steps of 15 degrees
    // going clockwise.
    EXPECT_EQ(list[7].worldRect().origin, gx::Point(2, 1));
    EXPECT_EQ(ZR_Default::createStroke(nullptr, 1, gx::Color3B::black(), 200), nullptr);
}

} // namespace
