/*
 * Opens the detail view of a general in its different kinds and checks its figures, buttons, zoom
 * and share text. The view takes its card from shared game data and static members, so each test
 * fills those first, then sets the kind and creates the view under the street. Taps and advancing
 * the clock carry it through its zoom states. What a test changes in static or global state is put
 * back at its end, as it would otherwise reach the next one.
 */
#include "GeneralsWorld.h"

#include "RVP.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/DisplayText.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrtest::GeneralsWorld;

// The kind is stored statically and has to be set before create(), which can refuse the card and
// return null. In that case nothing is added to the street and the caller gets the null.
layerGeneralDetailView* Open(GeneralsWorld& w, ELAYER_GENERAL_DETAIL_KIND kind) {
    layerGeneralDetailView::SetType(kind);
    layerGeneralDetailView* view = layerGeneralDetailView::create();
    if (view)
        w.s.street->addChild(view, 60);
    return view;
}

// A tap at a design point, as the touch reaches the view.
void TapAt(const gx::Point& at) {
    zrtest::tap(at);
}

gx::Point PictureCentre() {
    return RVP::GetGameCenter() + gx::Point(-189, 85.5f);
}

} // namespace

TEST(GeneralDetailView, StatsShowTheirBonusInBracketsAndTheMarksFollowRarityAndGrade) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    ZRCardData* plain = w.card({.mc_sq = 1, .rarity = 5, .grade = 2});
    d->m_pSelectCard = plain;
    layerGeneralDetailView* view = Open(w, ELAYER_GENERAL_DETAIL_KIND_LIST);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetStatLabel(0)->getString(), "200 / 400");
    EXPECT_EQ(view->GetStatLabel(1)->getString(), "1000 / 1000");
    EXPECT_EQ(view->GetStatLabel(3)->getString(), "2.50 / 1.50");
    EXPECT_TRUE(view->GetMark(0)->isVisible());
    EXPECT_FALSE(view->GetMark(1)->isVisible()) << "grade 2: one mark";
    // The first view is taken away so that the second card is shown by a view of its own, with no
    // older one beneath it.
    view->removeFromParent();

    ZRCardData* strong = w.card({.mc_sq = 2});
    strong->first_str = 250;
    strong->plus_str = 20;
    strong->plus_hp = 30;
    strong->minus_spd = 0.25f;
    d->m_pSelectCard = strong;
    // The bonus is already included in the first number: 250 + 20 = 270, 1000 + 30 = 1030 and 2.50
    // - 0.25 = 2.25. A value in minus_spd is positive and gets subtracted.
    view = Open(w, ELAYER_GENERAL_DETAIL_KIND_LIST);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetStatLabel(0)->getString(), "270 (+20)/ 400") << "no blank before the slash";
    EXPECT_EQ(view->GetStatLabel(1)->getString(), "1030 (+30) / 1000") << "HP keeps its blank";
    EXPECT_EQ(view->GetStatLabel(3)->getString(), "2.25 (-0.25) / 1.50");
}

TEST(GeneralDetailView, TheListButtonsFollowCostGradeHPAndEveryDeck) {
    struct Case {
        const char* name;
        zrtest::CardSpec card;
        int deck; // -1 none
        bool firstTwo, compose;
    };
    // The first case meets all conditions and each other one breaks a single condition. Cost 99
    // disables all three buttons. The third button also needs grade 3, full HP up to the limit and
    // a card that is in no deck, be it the current one or another.
    const Case cases[] = {
        {"ready", {.mc_sq = 1, .grade = 3}, -1, true, true},
        {"cost 99", {.mc_sq = 1, .grade = 3, .cost = 99}, -1, false, false},
        {"below its HP limit", {.mc_sq = 1, .grade = 3, .hpShort = 5}, -1, true, false},
        {"grade 2", {.mc_sq = 1, .grade = 2}, -1, true, false},
        {"in the current deck", {.mc_sq = 1, .grade = 3}, 0, true, false},
        {"in another deck", {.mc_sq = 1, .grade = 3}, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralsWorld w;
        ZRGameData* d = ZRGameData::GetInst();
        d->m_nCurDeck = 0;
        d->m_pSelectCard = w.card(c.card);
        if (c.deck >= 0)
            w.deck(c.deck, {1});
        layerGeneralDetailView* view = Open(w, ELAYER_GENERAL_DETAIL_KIND_LIST);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetFirstButton()->isEnabled(), c.firstTwo);
        EXPECT_EQ(view->GetSecondButton()->isEnabled(), c.firstTwo);
        EXPECT_EQ(view->GetThirdButton()->isEnabled(), c.compose);
        for (int i = 0; i < 3; ++i) {
            gx::ControlButton* b = i == 0   ? view->GetFirstButton()
                                   : i == 1 ? view->GetSecondButton()
                                            : view->GetThirdButton();
            EXPECT_EQ(b->getTag(), i);
        }
    }
}

TEST(GeneralDetailView, AResultIndexMustNameAFilledSlotAndAGradeMustBeOneToThree) {
    struct Case {
        const char* name;
        int count, index;
        bool emptySlot;
        int grade;
        bool made;
    };
    // Index -1 stands for a single result and is accepted with a count of 1 but not with 3. In a
    // walk through several cards the index must lie from 0 to count - 1 and its slot must hold a
    // card. Grades outside 1 to 3 are refused even when the index is right.
    const Case cases[] = {
        {"single card", 1, -1, false, 1, true},    {"walk start", 3, 0, false, 1, true},
        {"walk end", 3, 2, false, 1, true},        {"index -1 of a walk", 3, -1, false, 1, false},
        {"past the count", 3, 3, false, 1, false}, {"an emptied slot", 3, 1, true, 1, false},
        {"empty result", -1, 0, false, 1, false},  {"grade 0", 1, -1, false, 0, false},
        {"grade 4", 1, -1, false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralsWorld w;
        ZRGameData* d = ZRGameData::GetInst();
        for (int i = 0; i < 3; ++i)
            d->m_pSelectCardDatas[i] = w.card({.mc_sq = 10 + i, .grade = c.grade});
        if (c.emptySlot)
            d->m_pSelectCardDatas[c.index] = nullptr;
        d->m_nSelectCardCount = c.count;
        layerGeneralDetailView::s_nGachaCardIndex = c.index;
        layerGeneralDetailView* view = Open(w, ELAYER_GENERAL_DETAIL_KIND_GACHA);
        EXPECT_EQ(view != nullptr, c.made);
        // The index is static and outlives both the view and the world, so it goes back to -1
        // before the next case or test.
        layerGeneralDetailView::s_nGachaCardIndex = -1;
    }
}

TEST(GeneralDetailView, ZoomingHidesTheBarsAndComingBackReenablesFromTheCardShown) {
    struct Case {
        ELAYER_GENERAL_DETAIL_KIND kind;
        bool barsMove;
    };
    for (const Case c : {Case{ELAYER_GENERAL_DETAIL_KIND_OTHER_PLAYER, true},
                         Case{ELAYER_GENERAL_DETAIL_KIND_GACHA_BANNER, false}}) {
        SCOPED_TRACE(c.kind);
        GeneralsWorld w;
        ZRGameData* d = ZRGameData::GetInst();
        ZRCardData* shown = w.card({.mc_sq = 1});
        // The same card is put in both places a view may read from, the selection and the first
        // result slot, so both kinds show it.
        d->m_pSelectCard = shown;
        d->m_nSelectCardCount = 1;
        d->m_pSelectCardDatas[0] = shown;
        layerGeneralDetailView* view = Open(w, c.kind);
        ASSERT_NE(view, nullptr);
        // Another card becomes the selected one meanwhile (a cost-99 card).
        d->m_pSelectCard = w.card({.mc_sq = 2, .cost = 99});
        // The resting place of the bar is noted before the zoom, so the test can tell a moved bar
        // from one that has come back.
        const gx::Point home = g_pObjInfoUser->GetFrame()->getPosition();
        // The states run 0, 1, 2, 0. The first tap enlarges the picture and reaches 1 after its
        // movement, the second switches to 2 at once, and the third returns to 0 after another
        // movement.
        TapAt(PictureCentre());
        w.s.w.advance(0.2f);
        EXPECT_EQ(view->GetZoomState(), 1);
        EXPECT_FALSE(view->GetFirstButton()->isEnabled());
        EXPECT_FALSE(view->GetBackButton()->isEnabled());
        EXPECT_EQ(g_pObjInfoUser->GetFrame()->getPosition() != home, c.barsMove);
        TapAt(RVP::GetGameCenter());
        EXPECT_EQ(view->GetZoomState(), 2);
        TapAt(RVP::GetGameCenter());
        w.s.w.advance(0.2f);
        EXPECT_EQ(view->GetZoomState(), 0);
        EXPECT_EQ(g_pObjInfoUser->GetFrame()->getPosition(), home);
        EXPECT_TRUE(view->GetFirstButton()->isEnabled())
            << "the shown card costs 10, not the selected one's 99";
        EXPECT_TRUE(view->GetBackButton()->isEnabled());
    }
}

TEST(GeneralDetailView, NoZoomDuringTheTutorialAndOwnBackButtonsGetNoHandler) {
    GeneralsWorld w;
    ZRGameData* d = ZRGameData::GetInst();
    ZRCardData* card = w.card({.mc_sq = 1});
    d->m_nSelectCardCount = 1;
    d->m_pSelectCardDatas[0] = card;
    // The tutorial manager has to exist before the view is built, because its presence decides
    // which buttons the view gets.
    ZRTutorialMgr::Create();
    layerGeneralDetailView* view = Open(w, ELAYER_GENERAL_DETAIL_KIND_FREE_GACHA);
    ASSERT_NE(view, nullptr);
    TapAt(PictureCentre());
    w.s.w.advance(0.2f);
    EXPECT_EQ(view->GetZoomState(), 0);
    EXPECT_EQ(view->GetSellButton(), nullptr) << "the tutorial's result has its OK only";
    zrtest::tapNode(view->GetBackButton());
    w.s.w.advance(0.1f);
    EXPECT_EQ(view->getParent(), w.s.street) << "the back button does nothing";
    // The manager is global, so leaving it in place would put the following tests into the
    // tutorial as well.
    ZRTutorialMgr::Destroy();
}

TEST(GeneralDetailView, TheShareDescriptionEscapesItsSeparatorInEveryField) {
    struct Case {
        const char* raw;
        const char* escaped;
    };
    // The backslash is escaped as well as the semicolon. Otherwise a field that ends in a
    // backslash would seem to escape the separator after it.
    const Case cases[] = {{"plain", "plain"}, {"a;b", "a\\;b"}, {"back\\slash", "back\\\\slash"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(layerGeneralDetailView::EscapeShareField(c.raw), c.escaped) << c.raw;
    GeneralsWorld w;
    ZRCardData* card = w.card({.mc_sq = 1, .rarity = 6});
    const std::string text = layerGeneralDetailView::ShareDescription(*card, "Fire;Rain", "Burns");
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text without scanning the rest.
    EXPECT_EQ(text.rfind("name;[SSR] ", 0), 0u) << text;
    EXPECT_NE(text.find(";skillName;Fire\\;Rain;skillDesc;Burns"), std::string::npos) << text;
    EXPECT_NE(text.find("FB_CARD/card_1001.png;caption;"), std::string::npos) << text;
}
