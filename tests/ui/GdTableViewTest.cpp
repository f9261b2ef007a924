// The town and menu list: taps, drags, the drag sound, snapping, the
// carousel and the thin scrollbar.

#include "ListRows.h"

#include "ui/GdTableView.h"
#include "ui/objScrollbar.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PictureSettings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gx::Point;
using gx::Size;
using zrtest::BoxWorld;
using zrtest::ListRows;

// A vertical top-down list of `n` rows of 300 x 60 in a 300 x 600 view whose
// lower-left corner is at (100, 200). At the top, row i spans world y
// 740 - 60 i to 800 - 60 i.
struct VerticalList {
    explicit VerticalList(BoxWorld& w, size_t n = 20) : rows(n, Size(300, 60)) {
        table = GdTableView::create(&rows, Size(300, 600), true, gx::VerticalFillOrder::TopDown);
        table->setDelegate(&rows);
        table->setPosition(100, 200);
        w.scene()->addChild(table);
        w.step();
    }
    float offsetY() const { return table->getContentOffset().y; }
    float top() const { return table->minContainerOffset().y; }

    ListRows rows;
    GdTableView* table = nullptr;
};

// A horizontal list one cell wide: cells of 200 x 100 in a 200 x 100 view at
// (100, 400); cell i starts at content x 200 i.
struct HorizontalList {
    HorizontalList(BoxWorld& w, size_t n) : rows(n, Size(200, 100)) {
        table = GdTableView::create(&rows, Size(200, 100), false, gx::VerticalFillOrder::TopDown);
        table->setDelegate(&rows);
        table->setPosition(100, 400);
        w.scene()->addChild(table);
        w.step();
    }
    float offsetX() const { return table->getContentOffset().x; }

    ListRows rows;
    GdTableView* table = nullptr;
};

TEST(GdTableView, IsCreatedAsTheListsExpectIt) {
    BoxWorld w;
    VerticalList v(w);
    EXPECT_EQ(v.table->getDirection(), gx::ScrollDirection::Vertical);
    EXPECT_EQ(v.table->getVerticalFillOrder(), gx::VerticalFillOrder::TopDown);
    EXPECT_FALSE(v.table->isBounceable());
    EXPECT_EQ(v.table->getTouchPriority(), 1);
    EXPECT_EQ(v.table->getCellCount(), 20u);
    EXPECT_EQ(v.offsetY(), v.top()); // row 0 at the top
    EXPECT_TRUE(v.table->m_bVertical);
    EXPECT_TRUE(v.table->m_bScrollSound);
    EXPECT_FALSE(v.table->m_bFixRow);
    EXPECT_FALSE(v.table->m_bRolling);
    EXPECT_EQ(v.table->m_nPage, -1);
    EXPECT_EQ(v.table->GetScrollbar(), nullptr);

    HorizontalList h(w, 7);
    EXPECT_EQ(h.table->getDirection(), gx::ScrollDirection::Horizontal);
    EXPECT_FALSE(h.table->m_bVertical);
    EXPECT_EQ(h.table->m_nWrapLength, -1200);
    EXPECT_EQ(h.table->m_nWrapUpper, -1100);
    EXPECT_EQ(h.table->m_nWrapLower, -100);
}

TEST(GdTableView, FivePointsFromWhereItCameDownIsATapPastThatADrag) {
    struct Case {
        const char* name;
        std::vector<float> moves; // finger y after each move, from 465
        bool scrollSound;
        bool tap;
    };
    const std::vector<Case> cases = {
        {"still", {}, true, true},
        {"five points", {470}, true, true},
        // The engine scrolled, but the finger lifted 3 points from where it came down.
        {"out and back", {485, 468}, true, true},
        {"six points", {471}, true, false},
        {"a long drag", {485, 505, 525}, true, false},
        {"a long drag, sound off", {485, 505, 525}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        VerticalList v(w);
        v.table->m_bScrollSound = c.scrollSound;
        const float before = v.offsetY();
        zrtest::touchDown(Point(250, 465)); // row 5
        float y = 465;
        for (float to : c.moves) {
            zrtest::touchMove(Point(250, to));
            y = to;
        }
        const float movedBy = v.offsetY() - before;
        zrtest::touchUp(Point(250, y));
        if (c.tap) {
            EXPECT_EQ(v.rows.touched, std::vector<size_t>{5});
            // Where the finger lifted, in the content: the top row spans
            // content y 1140..1200 and the content sits at y 200 - 600 + moved.
            ASSERT_EQ(v.rows.tapPoints.size(), 1u);
            EXPECT_EQ(v.rows.tapPoints[0], Point(150, y - 200 + 600 - movedBy));
            EXPECT_EQ(v.table->m_ptLastTap, v.rows.tapPoints[0]);
            EXPECT_EQ(BoxWorld::effectPlays(GdTableView::kScrollSoundEffect), 0u);
        } else {
            EXPECT_EQ(v.rows.touched, std::vector<size_t>{});
            EXPECT_FLOAT_EQ(movedBy, y - 465);
            EXPECT_EQ(BoxWorld::effectPlays(GdTableView::kScrollSoundEffect), c.scrollSound ? 1u : 0u);
        }
        if (movedBy == 0) {
            EXPECT_EQ(v.offsetY(), before); // a tap does not move the list
        }
    }
}

// A list screen: a swallowing layer at the lists' priority that claims every touch.
struct ListScreen : gx::Layer {
    static ListScreen* make() {
        auto* s = new ListScreen();
        s->init();
        s->setTouchEnabled(true);
        s->setTouchPriority(1);
        s->autorelease();
        return s;
    }
    bool onTouchBegan(gx::Touch*) override {
        ++claims;
        return true;
    }
    int claims = 0;
};

TEST(GdTableView, InsideAListScreenTheListIsAskedFirst) {
    BoxWorld w;
    ListRows rows(20, Size(300, 60));
    ListScreen* screen = ListScreen::make();
    GdTableView* table = GdTableView::create(&rows, Size(300, 600), true, gx::VerticalFillOrder::TopDown);
    table->setDelegate(&rows);
    table->setPosition(100, 200);
    screen->addChild(table);
    w.scene()->addChild(screen);
    w.step();
    const float before = table->getContentOffset().y;
    zrtest::tap(Point(250, 465));
    EXPECT_EQ(rows.touched, std::vector<size_t>{5});
    zrtest::dragBy(Point(250, 465), Point(0, 60), 3, false);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, before + 60);
    zrtest::touchUp(Point(250, 525));
    // The list does not swallow: the screen still blocks what lies under it.
    EXPECT_EQ(screen->claims, 2);
}

TEST(GdTableView, TheDelegateGetsTheCellUnderTheFingerWhereItLifted) {
    BoxWorld w;
    VerticalList v(w);
    v.table->setContentOffset(Point(0, v.top() + 90)); // rows 1 and a half on
    zrtest::tap(Point(120, 795));                      // top of the view: row 1 (content y 1080..1140)
    zrtest::tap(Point(380, 205));                      // bottom: row 11
    EXPECT_EQ(v.rows.touched, (std::vector<size_t>{1, 11}));
    EXPECT_EQ(v.rows.tapPoints[0], Point(20, 1105));
    EXPECT_EQ(v.rows.tapPoints[1], Point(280, 515));
}

TEST(GdTableView, WithTouchOffOrHiddenItTakesNoTouch) {
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "touch off");
        BoxWorld w;
        VerticalList v(w);
        if (hide)
            v.table->setVisible(false);
        else
            v.table->m_bTouchEnabled = false;
        const float before = v.offsetY();
        zrtest::dragBy(Point(250, 465), Point(0, 100), 5);
        zrtest::tap(Point(250, 465));
        EXPECT_EQ(v.offsetY(), before);
        EXPECT_EQ(v.rows.touched, std::vector<size_t>{});
        EXPECT_EQ(v.table->getTouchCount(), 0u);
        EXPECT_EQ(BoxWorld::effectPlays(GdTableView::kScrollSoundEffect), 0u);
    }
}

TEST(GdTableView, ALiftWithTwoFingersDownIsNeitherATapNorASnapNorASound) {
    BoxWorld w;
    HorizontalList h(w, 5);
    h.table->m_bFixRow = true;
    h.table->setContentOffset(Point(-330, 0));
    zrtest::touchDown(Point(150, 450), 0);
    zrtest::touchDown(Point(250, 450), 1);
    zrtest::touchMove(Point(200, 450), 1);
    zrtest::touchUp(Point(200, 450), 1);
    w.advance(0.5f);
    EXPECT_EQ(h.rows.touched, std::vector<size_t>{});
    EXPECT_EQ(h.offsetX(), -330);
    EXPECT_EQ(h.table->m_nPage, -1);
    EXPECT_EQ(BoxWorld::effectPlays(GdTableView::kScrollSoundEffect), 0u);
    // The finger left alone lifts as a tap on the cell under it.
    zrtest::touchUp(Point(150, 450), 0);
    EXPECT_EQ(h.rows.touched, std::vector<size_t>{1});
}

TEST(GdTableView, SnappingEndsOnAWholeCellTowardsTheLastFingerStep) {
    struct Case {
        const char* name;
        float startOffset;
        float fromX, byX; // finger, in steps of 20
        int page;
    };
    const std::vector<Case> cases = {
        {"left, 0.3 w past a boundary: the next cell", 0, 250, -60, 1},
        {"left, 0.2 w past: stays", 0, 250, -40, 0},
        {"back right to 0.3 w past: the earlier cell", -200, 110, 140, 0},
        {"right, 0.8 w past: keeps the later cell", -200, 150, 40, 1},
        {"left from the second cell, 0.3 w past", -200, 250, -60, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        HorizontalList h(w, 5);
        h.table->m_bFixRow = true;
        h.table->setContentOffset(Point(c.startOffset, 0));
        zrtest::dragBy(Point(c.fromX, 450), Point(c.byX, 0), static_cast<int>(std::abs(c.byX) / 20));
        EXPECT_EQ(h.table->m_nPage, c.page);
        w.advance(0.5f);
        EXPECT_FLOAT_EQ(h.offsetX(), -200.0f * static_cast<float>(c.page));
        EXPECT_FALSE(h.table->isScrolling()); // the snap stopped the fling
    }
}

TEST(GdTableView, SnappingATapKeepsTheCellItStartsIn) {
    BoxWorld w;
    HorizontalList h(w, 5);
    h.table->m_bFixRow = true;
    h.table->setContentOffset(Point(-370, 0)); // 0.85 w into cell 1
    zrtest::tap(Point(200, 450));
    EXPECT_EQ(h.rows.touched, std::vector<size_t>{2});
    EXPECT_EQ(h.table->m_nPage, 1);
    w.advance(0.5f);
    EXPECT_EQ(h.offsetX(), -200);
}

TEST(GdTableView, SnappingLeavesAVerticalListWhereItIs) {
    BoxWorld w;
    VerticalList v(w);
    v.table->m_bFixRow = true;
    zrtest::dragBy(Point(250, 300), Point(0, 130), 5);
    w.advance(3);
    const float settled = v.offsetY();
    EXPECT_GT(settled, v.top() + 129);
    zrtest::tap(Point(250, 465));
    w.advance(0.5f);
    EXPECT_EQ(v.offsetY(), settled);
    EXPECT_EQ(v.table->m_nPage, -1);
}

// Seven cells: 1..5 are the five real ones, 0 repeats the last real one (5)
// and 6 the first (1).
TEST(GdTableView, TheCarouselWrapsBothWaysOntoTheSameCells) {
    struct Case {
        const char* name;
        float startOffset;
        float byX;
        std::vector<size_t> shownAfterWrap;
        float offsetAfter;
        int page;
    };
    const std::vector<Case> cases = {
        // From the first real cell towards earlier cells: past half of cell 0
        // the content jumps to cell 5, which shows the same.
        {"backwards past the start", -200, 150, {5, 6}, -1050, 5},
        // From the last real cell towards later cells: past half of cell 6
        // it jumps to cell 1.
        {"forwards past the end", -1000, -150, {0, 1}, -150, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        HorizontalList h(w, 7);
        h.table->m_bFixRow = true;
        h.table->m_bRolling = true;
        h.table->m_bScrollSound = false;
        h.table->setContentOffset(Point(c.startOffset, 0));
        const float fromX = c.byX > 0 ? 110 : 290;
        zrtest::dragBy(Point(fromX, 450), Point(c.byX, 0), 5, false);
        EXPECT_FLOAT_EQ(h.offsetX(), c.offsetAfter);
        EXPECT_EQ(zrtest::shownCells(h.table), c.shownAfterWrap);
        zrtest::touchUp(Point(fromX + c.byX, 450));
        EXPECT_EQ(h.table->m_nPage, c.page);
        w.advance(0.5f);
        EXPECT_FLOAT_EQ(h.offsetX(), -200.0f * static_cast<float>(c.page));
        EXPECT_EQ(zrtest::shownCells(h.table), std::vector<size_t>{static_cast<size_t>(c.page)});
        EXPECT_EQ(BoxWorld::effectPlays(GdTableView::kScrollSoundEffect), 0u);
    }
}

TEST(GdTableView, RollingDoesNothingOffOrWithTooFewCells) {
    for (size_t n : {0u, 1u, 2u}) {
        SCOPED_TRACE(n);
        BoxWorld w;
        HorizontalList h(w, n);
        h.table->m_bRolling = true;
        // With two cells the wrap ranges overlap: a jump would land in the
        // other range and jump again for ever.
        zrtest::dragBy(Point(150, 450), Point(60, 0), 3);
        zrtest::dragBy(Point(250, 450), Point(-60, 0), 3);
        w.advance(1);
        const float lo = h.table->minContainerOffset().x;
        EXPECT_GE(h.offsetX(), lo);
        EXPECT_LE(h.offsetX(), 0);
        h.table->setContentOffset(Point(lo / 10, 0));
        h.table->CheckRolling();
        EXPECT_EQ(h.offsetX(), lo / 10);
    }
    BoxWorld w;
    HorizontalList h(w, 7);
    h.table->setContentOffset(Point(-50, 0));
    h.table->CheckRolling(); // rolling off
    EXPECT_EQ(h.offsetX(), -50);
}

TEST(GdTableView, EmptyAndShortListsTakeTouchesSafely) {
    struct Case {
        const char* name;
        size_t rows;
        std::vector<size_t> touched; // a tap at the top row, then one below the rows
    };
    const std::vector<Case> cases = {
        {"empty", 0, {}},
        {"one row", 1, {0}},
        {"shorter than the view", 4, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        VerticalList v(w, c.rows);
        v.table->m_bFixRow = true;
        const float before = v.offsetY();
        zrtest::tap(Point(250, 770));
        zrtest::tap(Point(250, 250)); // below the last row
        EXPECT_EQ(v.rows.touched, c.touched);
        // Content that fits does not scroll, but the finger still dragged.
        zrtest::dragBy(Point(250, 400), Point(0, 100), 5);
        w.advance(1);
        EXPECT_EQ(v.offsetY(), before);
        EXPECT_EQ(BoxWorld::effectPlays(GdTableView::kScrollSoundEffect), 1u);
        v.table->setScrollbarSize(v.table->getContainerSize().height);
    }
}

// --- the thin scrollbar -----------------------------------------------------

float trackImageHeight() {
    return gx::PictureSettings::getInstance()->getPlaceholderSize().height;
}

TEST(GdTableView, TheThumbFollowsTheOffset) {
    BoxWorld w;
    VerticalList v(w); // 1200 of content in 600
    v.table->InitScrollbar(w.scene(), Point(400, 800), 600, 1200, 600);
    objScrollbar* bar = v.table->GetScrollbar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetThumb(), nullptr);
    ASSERT_NE(bar->GetTrack(), nullptr);
    EXPECT_EQ(bar->GetFrameNode()->getParent(), w.scene());
    EXPECT_EQ(bar->GetFrameNode()->getPosition(), Point(400, 800));
    EXPECT_TRUE(bar->GetFrameNode()->isVisible());
    EXPECT_FLOAT_EQ(bar->GetTrack()->getScaleY(), 600 / trackImageHeight());
    EXPECT_EQ(bar->GetThumb()->getPreferredSize(), Size(13, 300));
    EXPECT_EQ(bar->GetThumb()->getPosition(), Point(0, 0));

    struct Step {
        const char* name;
        float scrolled; // from the top
        float thumbY;
    };
    // Half a track point per content point.
    const std::vector<Step> steps = {{"a little", 100, -50}, {"the bottom", 600, -300}, {"back", 240, -120}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        v.table->setContentOffset(Point(0, v.top() + s.scrolled));
        EXPECT_FLOAT_EQ(bar->GetScrollPosition(), s.scrolled);
        EXPECT_FLOAT_EQ(bar->GetThumb()->getPositionY(), s.thumbY);
    }
    // A drag moves it too.
    zrtest::dragBy(Point(250, 500), Point(0, -100), 5, false);
    EXPECT_FLOAT_EQ(bar->GetThumb()->getPositionY(), -70);
    zrtest::touchUp(Point(250, 400));
}

TEST(GdTableView, TheScrollbarHidesWhileTheContentFits) {
    BoxWorld w;
    VerticalList v(w);
    v.table->InitScrollbar(w.scene(), Point(400, 800), 600, 1200, 600);
    objScrollbar* bar = v.table->GetScrollbar();
    gx::Node* frame = bar->GetFrameNode();

    v.table->setVisible(false);
    EXPECT_FALSE(frame->isVisible());
    v.table->setVisible(true);
    EXPECT_TRUE(frame->isVisible());

    // Fewer rows: the content (240) fits and counts as the view's length.
    v.rows.count = 4;
    v.table->reloadData();
    v.table->setScrollbarSize(v.table->getContainerSize().height);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(frame->isVisible());
    v.table->setVisible(true);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(bar->GetThumb()->getPreferredSize(), Size(13, 50 * 600 / trackImageHeight()));

    // More again, scrolled part-way before the reload: the thumb keeps up.
    v.rows.count = 30; // 1800
    v.table->reloadData();
    v.table->setContentOffset(Point(0, v.top() + 300));
    v.table->setScrollbarSize(v.table->getContainerSize().height);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(bar->GetThumb()->getPreferredSize(), Size(13, 200));
    EXPECT_FLOAT_EQ(bar->GetThumb()->getPositionY(), -100);
}

TEST(GdTableView, AScrollbarOfNothingNeitherShowsNorDividesByZero) {
    struct Case {
        const char* name;
        float track, content, view;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"all zero", 0, 0, 0, false},
        {"empty list", 600, 0, 600, false},
        {"exactly fits", 600, 600, 600, false},
        {"one point more", 600, 601, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        auto* bar = new objScrollbar(w.scene(), Point(10, 10), c.track, c.content, c.view);
        EXPECT_EQ(bar->IsShown(), c.shown);
        EXPECT_EQ(bar->GetFrameNode()->isVisible(), c.shown);
        bar->setCursor(-1);
        bar->setSize(c.content);
        bar->setCursor(-1);
        EXPECT_EQ(bar->IsShown(), c.shown);
        const Point thumb = bar->GetThumb()->getPosition();
        const Size size = bar->GetThumb()->getPreferredSize();
        EXPECT_TRUE(std::isfinite(thumb.y) && std::isfinite(size.height));
        gx::Node* frame = bar->GetFrameNode();
        bar->release();
        // Its nodes stay where they were put.
        EXPECT_EQ(frame->getParent(), w.scene());
    }
}

TEST(GdTableView, ADroppedTableLeavesItsScrollbarNodesSafe) {
    BoxWorld w;
    gx::Node* frame = nullptr;
    {
        VerticalList v(w);
        v.table->InitScrollbar(w.scene(), Point(400, 800), 600, 1200, 600);
        v.table->InitScrollbar(w.scene(), Point(410, 800), 600, 1200, 600); // replaces the first
        frame = v.table->GetScrollbar()->GetFrameNode();
        v.table->removeFromParent();
        w.step();
    }
    ASSERT_EQ(w.scene()->getChildrenCount(), 1u);
    EXPECT_EQ(w.scene()->getChildren()[0], frame);
    EXPECT_EQ(frame->getPosition(), Point(410, 800));
    w.step();
}

} // namespace
