// The page tutorials against the veteran's hub: the treasure tour from the
// recipe list's first opening through the forge to its end, each tour's
// page steps ending only with their own event, where each tour ends, and
// the tours' gifts credited once, not at every start.

#include "../shop/WorkshopWorld.h"
#include "TutoPlayer.h"

#include "shop/MakeTreasureTour.h"
#include "town/objMainButton5.h"
#include "tutorial/TutoPageStepTable.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/layerPageTutoMgr.h"
#include "tutorial/layerTutoArrow.h"
#include "tutorial/layerTutoIntroNPC.h"
#include "tutorial/layerTutoPopupNPCTalk.h"
#include "ui/DisplayText.h"

#include "gx/text/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zrtest::tapNode;
using zrtest::WorkshopWorld;

// Walks the page tours step by step, taking what each step waits for from TutoPageStepTable. Play
// fires the event the current step needs, TryTheOthers fires the remaining ones and expects no
// movement, and PageStep reads the shared counter, giving 0 when there is none. A tour lives in
// two globals, g_pLayerPageTutoMgr for the driver and g_pPageTutorialMgr for the counter, and both
// must be null once it has ended. The record of credited gifts outlasts a tour, so tests that
// compare silver or seals call ForgetCredits before starting one.
int PageStep() {
    return g_pPageTutorialMgr ? g_pPageTutorialMgr->m_ePageTutorialSQ : 0;
}

// The guide's line shown whole, then reported.
bool TapGuide(layerPageTutoMgr* tour) {
    return zrtest::TutoPlayer<WorkshopWorld>::TapGuideOf(tour ? tour->GetGuide() : nullptr);
}

// Answers false for a missing or hidden popup, so that Play fails at that step instead of tapping
// something the player could not see.
bool TapPopup(layerPageTutoMgr* tour) {
    layerTutoPopupNPCTalk* popup = tour ? tour->GetPopup() : nullptr;
    if (!popup || !popup->isVisible())
        return false;
    // Only one of the two controls is visible in a given layout, so the tap goes to the one on
    // show.
    tapNode(popup->GetButton()->isVisible() ? popup->GetButton() : popup->GetTapArea());
    return true;
}

// Does what the page step waits for: its screen's report comes through
// NextStep.
void Play(WorkshopWorld& w, layerPageTutoMgr* tour) {
    const TutoPageStep* row = TutoPageStepTable::Find(PageStep());
    ASSERT_NE(row, nullptr);
    // Tap and popup steps go through the real controls, which also proves that these are up at
    // that step. Other steps wait for a screen, and a direct NextStep stands in for its report.
    switch (row->event) {
    case ETUTO_EVENT_TAP:
        EXPECT_TRUE(TapGuide(tour)) << "page step " << row->step;
        break;
    case ETUTO_EVENT_POPUP:
        EXPECT_TRUE(TapPopup(tour)) << "page step " << row->step;
        break;
    default:
        tour->NextStep();
        break;
    }
    w.step();
}

// The events a page step does not wait for change nothing.
void TryTheOthers(WorkshopWorld& w, layerPageTutoMgr* tour) {
    // Calls the driver's three entry points directly, leaving out the one the step accepts. A
    // popup step, for example, gets NextStep and TouchClickIntroNPC. Hidden controls do not matter
    // here, since nothing is tapped.
    const int step = PageStep();
    const TutoPageStep* row = TutoPageStepTable::Find(step);
    ASSERT_NE(row, nullptr);
    if (row->event != ETUTO_EVENT_REPORT)
        tour->NextStep();
    if (row->event != ETUTO_EVENT_POPUP)
        tour->BtnETCInfoTouchInsideUp(nullptr, 0);
    if (row->event != ETUTO_EVENT_TAP)
        tour->TouchClickIntroNPC();
    // Lets a step of the world pass before comparing, so a change that comes slightly late is
    // caught too.
    w.step();
    EXPECT_EQ(PageStep(), step);
}

// Starts a tour without the screen that would normally open it. The result is null only if the
// driver cannot be created; a type with no tour still gives a driver, with the page step at 0.
layerPageTutoMgr* StartTour(int type) {
    layerPageTutoMgr* tour = layerPageTutoMgr::create();
    if (!tour)
        return nullptr;
    g_pLayerPageTutoMgr = tour;
    tour->Start(type);
    gx::Director::getInstance()->getRunningScene()->addChild(tour, MakeTreasureTour::kDriverZOrder);
    return tour;
}

// Leaves a tour in the middle, so its ending does not run. The scene's hold on the driver goes
// with removeFromParent, so callers do not use the pointer afterwards.
void GiveUp(layerPageTutoMgr* tour) {
    tour->FreeSceneLayer();
    tour->removeFromParent();
    g_pLayerPageTutoMgr = nullptr;
}

TEST(PageTutorial, TheTreasureTourRunsFromTheListsFirstOpeningThroughTheForgeToItsEnd) {
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    layerPageTutoMgr::ForgetCredits();
    // The list starts the tour while this flag is unset. Finishing the tour sets it, which is why
    // the list opened again at the end of the test starts none.
    w.data()->m_pTutorialFlags[EPAGE_TUTO_TYPE_TREASURE] = false;
    const int silver = w.data()->mem_silv;
    layerMakeTreasureList* list = w.openList();
    ASSERT_NE(list, nullptr);
    layerPageTutoMgr* tour = g_pLayerPageTutoMgr;
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(PageStep(), 1);
    EXPECT_EQ(w.data()->mem_silv, silver + layerPageTutoMgr::kTreasureSilver);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE) << "the HUD locked";
    ASSERT_TRUE(tour->GetGuide()->isVisible());
    EXPECT_FALSE(tour->GetPopup()->isVisible());
    EXPECT_FALSE(tour->GetArrow()->isVisible());
    w.advance(5.0f);
    EXPECT_EQ(tour->GetGuide()->GetLabel()->getString(), ZRUI::DisplayText(3037));

    TryTheOthers(w, tour);
    Play(w, tour); // 1: the popup and the pointer
    EXPECT_EQ(PageStep(), 2);
    EXPECT_FALSE(tour->GetGuide()->isVisible());
    EXPECT_TRUE(tour->GetPopup()->isVisible());
    EXPECT_TRUE(tour->GetArrow()->isVisible());
    Play(w, tour); // 2
    EXPECT_EQ(PageStep(), MakeTreasureTour::kStepRecipe);
    // The list's own report: only the first recipe acts.
    w.tapRecipe(list, 2);
    EXPECT_EQ(PageStep(), MakeTreasureTour::kStepRecipe);
    w.tapRecipe(list, MakeTreasureTour::kTourTreasure);
    EXPECT_EQ(PageStep(), 4);
    layerMakeTreasure* make = list->GetMakeTreasure();
    ASSERT_NE(make, nullptr);
    // TryTheOthers comes before Play in each round, so every step is shown to ignore the wrong
    // events first and then to move on by exactly one.
    for (int step = 4; step < MakeTreasureTour::kStepMade; ++step) {
        SCOPED_TRACE(step);
        TryTheOthers(w, tour);
        Play(w, tour);
        EXPECT_EQ(PageStep(), step + 1);
    }
    EXPECT_FALSE(tour->GetPopup()->isVisible());

    // The forge reports twice: the request and the animation.
    w.server().addJson(layerMakeTreasure::kDataPath,
                       R"({"result":1,"trea_data":{"mat_1_own":"1","mat_2_own":"1","rare_rate":"10000"}})",
                       true);
    // The reply has to be with the server before this request goes out.
    make->RequestData();
    w.settleReplies();
    tapNode(make->GetButton(layerMakeTreasure::kMakeTag));
    w.settleReplies();
    // A lower bound, because the step reached depends on how far the animation got while the
    // replies settled. The wait below then pins it to 12.
    EXPECT_GE(PageStep(), MakeTreasureTour::kStepAnimationEnded);
    ASSERT_TRUE(w.advanceUntil([] { return PageStep() == 12; }, 20.0f));
    EXPECT_TRUE(tour->GetGuide()->isVisible());
    EXPECT_FALSE(tour->GetArrow()->isVisible());
    TryTheOthers(w, tour);

    // The last tap: the tour ends and the player stays on the workshop.
    gx::RefGuard keep(tour);
    ASSERT_TRUE(TapGuide(tour));
    w.step();
    EXPECT_EQ(g_pLayerPageTutoMgr, nullptr);
    EXPECT_EQ(g_pPageTutorialMgr, nullptr);
    // The driver has left the scene by now and can still be asked only because keep holds a
    // reference to it.
    EXPECT_EQ(tour->getParent(), nullptr);
    EXPECT_EQ(tour->GetPopup(), nullptr);
    EXPECT_EQ(tour->GetArrow(), nullptr);
    EXPECT_TRUE(zrtest::findNodes<layerTutoArrow>(gx::Director::getInstance()->getRunningScene()).empty());
    EXPECT_TRUE(w.data()->m_pTutorialFlags[EPAGE_TUTO_TYPE_TREASURE]);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL) << "the HUD unlocked";
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_MAKE_TREASURE);

    // Opened again in this run, the list starts no tour.
    w.openList();
    EXPECT_EQ(g_pLayerPageTutoMgr, nullptr);
    EXPECT_EQ(g_pPageTutorialMgr, nullptr);
}

TEST(PageTutorial, TheTwoPvPToursEndInTheHubAtTheirOwnLayer) {
    struct Case {
        int type;
        int first, last;
        ESELECT_OFFICE_LAYER_NAME hubLayer;
    };
    for (const Case& c : {Case{EPAGE_TUTO_TYPE_PVP_BOSS, 13, 20, ESELECT_OFFICE_LAYER_STORY},
                          Case{EPAGE_TUTO_TYPE_SILVER, 21, 26, ESELECT_OFFICE_LAYER_ARENA_LOBBY}}) {
        SCOPED_TRACE(c.type);
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        w.data()->m_pTutorialFlags[c.type] = false;
        // Kept only to be compared with the running scene at the end, which shows that the hub was
        // replaced.
        gx::Scene* before = gx::Director::getInstance()->getRunningScene();
        layerPageTutoMgr* tour = StartTour(c.type);
        ASSERT_NE(tour, nullptr);
        EXPECT_EQ(PageStep(), c.first);
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE);
        w.advance(5.0f);
        std::vector<int> seen{PageStep()};
        // Stops at the last step, whose tap ends the tour and is checked separately below. The
        // test of the pointer matters if a tour ends early: PageStep would then be 0, below
        // c.last, and the loop would never finish.
        while (g_pPageTutorialMgr && PageStep() < c.last) {
            TryTheOthers(w, tour);
            Play(w, tour);
            seen.push_back(PageStep());
        }
        std::vector<int> every;
        for (int step = c.first; step <= c.last; ++step)
            every.push_back(step);
        // Equality with the full range rules out skipped and repeated steps alike: 13 to 20 must
        // give exactly eight entries.
        EXPECT_EQ(seen, every);
        EXPECT_TRUE(tour->GetGuide()->isVisible());
        w.advance(5.0f);
        ASSERT_TRUE(TapGuide(tour));
        EXPECT_EQ(g_pLayerPageTutoMgr, nullptr);
        EXPECT_EQ(g_pPageTutorialMgr, nullptr);
        EXPECT_TRUE(w.data()->m_pTutorialFlags[c.type]);
        EXPECT_EQ(gsSelectOffice::s_eStartLayerName, c.hubLayer);
        // The globals, the flag and the hub's layer are settled by the tap itself, but the new
        // scene is looked for only after another step.
        w.step();
        EXPECT_NE(gx::Director::getInstance()->getRunningScene(), before) << "a new hub";
    }
}

TEST(PageTutorial, AToursGiftIsCreditedOnceNotAtEveryStart) {
    struct Case {
        int type;
        int silver, seals;
    };
    for (const Case& c : {Case{EPAGE_TUTO_TYPE_TREASURE, layerPageTutoMgr::kTreasureSilver, 0},
                          Case{EPAGE_TUTO_TYPE_PVP_BOSS, 0, layerPageTutoMgr::kBossSeals},
                          Case{EPAGE_TUTO_TYPE_SILVER, 0, 0}}) {
        SCOPED_TRACE(c.type);
        WorkshopWorld w;
        ASSERT_TRUE(w.ready);
        layerPageTutoMgr::ForgetCredits();
        // Both balances are read once, before the two starts. A gift given twice would show in the
        // second round as silver + 2 * c.silver.
        const int silver = w.data()->mem_silv;
        const int seals = w.data()->mem_seal_cnt;
        // Started, given up and started again: one gift.
        for (int start = 0; start < 2; ++start) {
            layerPageTutoMgr* tour = StartTour(c.type);
            ASSERT_NE(tour, nullptr);
            EXPECT_EQ(PageStep(), TutoPageStepTable::FirstStep(c.type));
            EXPECT_EQ(w.data()->mem_silv, silver + c.silver);
            EXPECT_EQ(w.data()->mem_seal_cnt, seals + c.seals);
            GiveUp(tour);
            w.step();
            EXPECT_EQ(g_pPageTutorialMgr, nullptr) << "the counter goes with its driver";
        }
    }
    // A type outside the three starts nothing.
    WorkshopWorld w;
    ASSERT_TRUE(w.ready);
    // The count is the first value past the real types. The driver exists, but it has no page step
    // and its guide stays hidden, and it can be given up like any other.
    layerPageTutoMgr* tour = StartTour(EPAGE_TUTO_TYPE_COUNT);
    ASSERT_NE(tour, nullptr);
    EXPECT_EQ(PageStep(), 0);
    EXPECT_FALSE(tour->GetGuide()->isVisible());
    GiveUp(tour);
}

} // namespace
