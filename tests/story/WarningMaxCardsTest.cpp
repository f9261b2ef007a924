// The card-limit warning: it opens at a card count equal to the limit and
// not below it, takes every touch while it is up, and each of its buttons
// closes it, the shortcuts opening their hub screens.

#include "EndsWorld.h"

#include "story/WarningMaxCardsLayer.h"
#include "town/gsSelectOffice.h"

#include "gx/ui/ControlButton.h"

namespace {

using zrtest::CallCount;
using zrtest::EndsWorld;

class WarningMaxCards : public EndsWorld {
protected:
    // Searches the tree again on each call, so a null result after a tap is how the tests see that
    // the warning has closed.
    WarningMaxCardsLayer* Shown() { return Find<WarningMaxCardsLayer>(); }
};

TEST_F(WarningMaxCards, ItOpensAtTheLimitAndNotBelowIt) {
    const int cards = static_cast<int>(data->m_pCardList->size());
    // The limits come from the real list size, so the cases hold for whatever cards the world
    // loads. With 5 cards the limits are 6, 5 and 4, expecting not full, full and full.
    struct {
        int limit;
        bool full;
    } cases[] = {{cards + 1, false}, {cards, true}, {cards - 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        data->card_limit_cnt = c.limit;
        EXPECT_EQ(WarningMaxCardsLayer::IsFull(), c.full);
        EXPECT_EQ(WarningMaxCardsLayer::ShowIfFull(), c.full);
        WarningMaxCardsLayer* warning = Shown();
        EXPECT_EQ(warning != nullptr, c.full);
        if (warning) {
            EXPECT_EQ(warning->getParent(), Running());
            EXPECT_EQ(warning->getZOrder(), WarningMaxCardsLayer::kSceneZ);
            EXPECT_EQ(warning->getPosition(), gx::Point(320, 480)) << "at the window centre";
            // Closing the warning in each pass means that the one found in the next pass cannot be
            // left over from this one.
            Tap(warning->GetButton(0));
            Step();
            EXPECT_EQ(Shown(), nullptr) << "OK closes it";
        }
    }
}

TEST_F(WarningMaxCards, NothingUnderTheWarningTakesATap) {
    auto* counter = new CallCount();
    gx::ControlButton* under = gx::ControlButton::create("under", "", 20);
    under->setPreferredSize(gx::Size(640, 960));
    under->setPosition(320, 480);
    under->addHandler(counter, GX_CONTROL(CallCount::Pressed), gx::ControlEvent::TouchDown);
    // The button covers the whole 640x960 design area, and one tap is counted before the warning
    // opens. Without that first hit, an unchanged count later would prove nothing.
    Running()->addChild(under);
    Step();
    zrtest::tap(gx::Point(320, 700));
    ASSERT_EQ(counter->hits, 1) << "the button takes taps";
    // Any card count reaches a limit of zero, even that of an empty list.
    data->card_limit_cnt = 0;
    ASSERT_TRUE(WarningMaxCardsLayer::ShowIfFull());
    Step();
    // The first point is the one that just counted, the second lies near the lower left corner,
    // still over the button. The count must stay at 1, and neither tap may close the warning.
    zrtest::tap(gx::Point(320, 700));
    zrtest::tap(gx::Point(20, 20));
    EXPECT_EQ(counter->hits, 1);
    EXPECT_NE(Shown(), nullptr);
    counter->release();
}

TEST_F(WarningMaxCards, EachShortcutClosesItAndOpensItsHubScreen) {
    struct {
        const char* what;
        int button;
        ESELECT_OFFICE_LAYER_NAME layer;
    } cases[] = {
        {"power-up", 1, ESELECT_OFFICE_LAYER_STREET_GENERAL_LIST_MODE5},
        {"dismiss", 2, ESELECT_OFFICE_LAYER_STREET_GENERAL_LIST},
        {"upgrade the barracks", 3, ESELECT_OFFICE_LAYER_STREET_COMMANDER_UPGRADE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The story layer is none of the three expected ones, so a match at the end has to come
        // from the button. Each case builds its own hub for the same reason.
        gsSelectOffice::s_eStartLayerName = ESELECT_OFFICE_LAYER_STORY;
        gx::Director::getInstance()->replaceScene(gsSelectOffice::scene());
        Step();
        gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
        ASSERT_NE(hub, nullptr);
        // A limit of 1 counts as full only if the list holds at least one card.
        data->card_limit_cnt = 1;
        ASSERT_TRUE(WarningMaxCardsLayer::ShowIfFull());
        Step();
        // The buttons act on release.
        Tap(Shown()->GetButton(c.button));
        Step();
        EXPECT_EQ(Shown(), nullptr);
        EXPECT_EQ(hub->GetLayerName(), c.layer);
        LeaveHub();
    }
}

} // namespace
