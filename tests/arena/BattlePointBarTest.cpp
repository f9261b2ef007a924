// The battle-point bar on a hand-set server clock: its points and the wait
// to the next one, and its redraw every second.

#include "ArenaLobbyWorld.h"

#include "arena/BattlePointBar.h"

#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <gtest/gtest.h>

using namespace zrtest;

namespace {

class BattlePoints : public ArenaLobbyWorld {
protected:
    // The bar joins the running scene so that stepped frames reach it; the test takes it down with
    // removeFromParent.
    BattlePointBar* MakeBar() {
        BattlePointBar* bar = BattlePointBar::create(BattlePointBar::kListLayout);
        gx::Director::getInstance()->getRunningScene()->addChild(bar);
        return bar;
    }
    // Checks at each slot that exactly one of the filled and empty sprites shows, so a slot with
    // both or neither fails even when the count is right.
    static int Filled(BattlePointBar* bar) {
        int n = 0;
        for (int i = 0; i < BattlePointBar::kPoints; ++i) {
            EXPECT_NE(bar->GetFilled(i)->isVisible(), bar->GetEmpty(i)->isVisible()) << i;
            n += bar->GetFilled(i)->isVisible();
        }
        return n;
    }
};

} // namespace

TEST_F(BattlePoints, TheBarShowsWholePointsAndTheWaitToTheNext) {
    // A point takes 1200 seconds and the bar is full at 3600. At 1199 one second is missing, so
    // the next second lights the first point; at 1200 the wait reads 00 : 00 and then 19 : 59. A
    // full bar stays at 00 : 00.
    const struct {
        int bp;
        int points;
        const char* wait;
        int pointsASecondLater;
        const char* waitASecondLater;
    } cases[] = {
        {0, 0, "00 : 00", 0, "19 : 59"},    {1199, 0, "00 : 01", 1, "00 : 00"},
        {1200, 1, "00 : 00", 1, "19 : 59"}, {2400, 2, "00 : 00", 2, "19 : 59"},
        {3599, 2, "00 : 01", 3, "00 : 00"}, {3600, 3, "00 : 00", 3, "00 : 00"},
        {600, 0, "10 : 00", 0, "09 : 59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bp);
        SetBP(c.bp);
        BattlePointBar* bar = MakeBar();
        EXPECT_EQ(Filled(bar), c.points);
        EXPECT_EQ(bar->GetWaitLabel()->getString(), c.wait);
        EXPECT_EQ(BattlePointBar::Points(c.bp), c.points);
        EXPECT_EQ(BattlePointBar::WaitText(c.bp), c.wait);
        // The clock moves before the frame runs, because the redraw on that frame works from the
        // server clock.
        MoveClock(1);
        w.step(1.0f);
        EXPECT_EQ(Filled(bar), c.pointsASecondLater);
        EXPECT_EQ(bar->GetWaitLabel()->getString(), c.waitASecondLater);
        bar->removeFromParent();
    }
}

TEST_F(BattlePoints, TheBarWaitsWhileTheClockStands) {
    SetBP(1800);
    BattlePointBar* bar = MakeBar();
    EXPECT_EQ(bar->GetWaitLabel()->getString(), "10 : 00");
    w.advance(3.0f);
    EXPECT_EQ(bar->GetWaitLabel()->getString(), "10 : 00") << "the points come with the server clock";
    // 1800 plus 61 is 1861; the second point comes at 2400, 539 seconds away, shown as 08 : 59.
    MoveClock(61);
    w.advance(1.0f);
    EXPECT_EQ(bar->GetWaitLabel()->getString(), "08 : 59");
}
