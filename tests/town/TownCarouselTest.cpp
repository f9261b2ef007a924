// The town select page: the carousel's rows and towns, swipes that move by
// one town and wrap both ways, the buttons hidden while it moves and rising
// one after the other, the pages the buttons open for each town, the free
// recruit countdown, the tutorial's locks, the header tabs, the stored row
// and the home-event request with its failures.

#include "StreetWorld.h"

#include "town/ZRTownTableViewCell.h"
#include "town/objTimeBarTown.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/layerMsgBox.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zrtest::StreetWorld;

// The first-run tutorial for one test: the step machine and its driver.
struct Tutorial {
    // Create comes first because the next lines write through g_pTutorialMgr. The tests open the
    // town page again after this, so that the page is built with the tutorial running.
    explicit Tutorial(int step, int restrict = 0) {
        ZRTutorialMgr::Create();
        g_pTutorialMgr->m_eTutorialSQ = step;
        g_pTutorialMgr->m_nTownBtnRestrict = restrict;
        driver = layerTutoMgr::create();
        // The driver is in no scene here, so this reference is what keeps it until the destructor.
        driver->retain();
        g_pLayerTutoMgr = driver;
    }
    // The global goes first, so that nothing reaches the driver through it during the release, and
    // the step machine goes last. Tests declare a Tutorial after their StreetWorld, so it is gone
    // before the world is taken down.
    ~Tutorial() {
        g_pLayerTutoMgr = nullptr;
        driver->release();
        ZRTutorialMgr::Destroy();
    }
    layerTutoMgr* driver = nullptr;
};

ETOWN_VIEWTYPE Town(int t) {
    return static_cast<ETOWN_VIEWTYPE>(t);
}

// The page shows the town: carousel, game data, buttons and header agree.
void ExpectTown(StreetWorld& s, int town) {
    SCOPED_TRACE("town " + std::to_string(town));
    // A failed ASSERT returns from this helper but not from the test, which goes on with its next
    // line.
    ASSERT_NE(s.page(), nullptr);
    EXPECT_EQ(ListView::GetTownIndex(s.page()->GetRow()), town);
    EXPECT_EQ(ListView::g_StreetCur, s.page()->GetRow());
    EXPECT_EQ(s.w.data()->m_eCurTownView, town);
    EXPECT_EQ(s.page()->GetTownShown(), town);
    // Rows, towns and tabs are three numberings. Home is town 0, row 1 and tab 2, so GetTownIndex
    // and ConvetToTownViewType have to bring them together before they are compared.
    EXPECT_EQ(g_pObjTimeBarTown->GetShownTab(), objTimeBarTown::ConvetToTownViewType(Town(town)));
}

TEST(TownCarousel, RowsAndTownsMapBothWays) {
    // Starts at row -1, hence the + 1 in the index. Rows 0 to 6 show towns 4, 0, 1, 2, 3, 4, 0:
    // the two end rows repeat the town from the other end, so that a swipe past the last town has
    // something to show.
    const int rowTown[] = {-1, 4, 0, 1, 2, 3, 4, 0, -1};
    for (int row = -1; row <= 7; ++row)
        EXPECT_EQ(ListView::GetTownIndex(row), rowTown[row + 1]) << "row " << row;
    // The way back is not the exact reverse. Town 4 has rows 0 and 5 and gets 0, the home town has
    // rows 1 and 6 and gets 1, and a number that is no town, here -1 and 5, gets the home town's
    // row.
    const int townRow[] = {1, 1, 2, 3, 4, 0, 1};
    for (int town = -1; town <= 5; ++town)
        EXPECT_EQ(ListView::GetTownRow(town), townRow[town + 1]) << "town " << town;
}

TEST(TownCarousel, EachRowShowsItsTownsPicture) {
    // Opened by hand, as the picture names must be in the game data before the carousel loads
    // them.
    StreetWorld s(false);
    const std::string names[] = {"town00", "town12", "town22", "town33", "town41"};
    for (int t = 0; t < 5; ++t)
        s.w.data()->m_strBuildingImg[t] = names[t];
    s.open();
    ListView* list = s.carousel();
    ASSERT_NE(list, nullptr);
    for (int t = 0; t < 5; ++t) {
        ASSERT_NE(list->GetTownTexture(t), nullptr);
        EXPECT_NE(list->GetTownTexture(t)->getName().find(names[t]), std::string::npos) << t;
    }
    for (int row = 0; row < ListView::kRowCount; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        // Looked at before the next frame moves an end row to its town's own row.
        list->SetListPos(row);
        ZRTownTableViewCell* shown = nullptr;
        for (gx::TableViewCell* cell : list->GetTableView()->getCellsInUse()) {
            if (cell->getIdx() == static_cast<size_t>(row))
                shown = dynamic_cast<ZRTownTableViewCell*>(cell);
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetRow(), row);
        ASSERT_NE(shown->GetSprite(), nullptr);
        // The same texture object, not just the same picture: rows 0 and 5 share one texture for
        // town 4, and rows 1 and 6 one for home.
        EXPECT_EQ(shown->GetSprite()->getTexture(), list->GetTownTexture(ListView::GetTownIndex(row)));
    }
}

TEST(TownCarousel, ATownPictureThatCannotBeLoadedLeavesItsCellsBlank) {
    StreetWorld s(false);
    // A name from the server that would leave the picture folder.
    s.w.data()->m_strBuildingImg[ETOWN_VIEW_EMPLOY] = "../../zr_user";
    s.open();
    ListView* list = s.carousel();
    EXPECT_EQ(list->GetTownTexture(ETOWN_VIEW_EMPLOY), nullptr);
    list->SetListPos(ListView::GetTownRow(ETOWN_VIEW_EMPLOY));
    ASSERT_FALSE(list->GetTableView()->getCellsInUse().empty());
    for (gx::TableViewCell* cell : list->GetTableView()->getCellsInUse()) {
        auto* town = dynamic_cast<ZRTownTableViewCell*>(cell);
        ASSERT_NE(town, nullptr);
        // Cells of other towns are checked too, and they must still have their picture. A cell
        // counts as blank with no sprite or with a hidden one.
        const bool employ = ListView::GetTownIndex(town->GetRow()) == ETOWN_VIEW_EMPLOY;
        EXPECT_EQ(town->GetSprite() != nullptr && town->GetSprite()->isVisible(), !employ) << town->GetRow();
    }
    s.settle();
    ExpectTown(s, ETOWN_VIEW_EMPLOY);
}

TEST(TownCarousel, SwipesMoveByOneTownAndWrapBothWays) {
    struct Case {
        const char* name;
        float dx;
        std::vector<int> towns;
    };
    // Eight swipes are more than the five towns, so each direction goes past an end and on. To the
    // right the very first swipe reaches town 4 on row 0; the next can reach town 3 because the
    // carousel has by then moved to row 5, town 4's own row.
    const Case cases[] = {
        {"to the left", -300, {1, 2, 3, 4, 0, 1, 2, 3}},
        {"to the right", 300, {4, 3, 2, 1, 0, 4, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreetWorld s;
        s.settle();
        ExpectTown(s, ETOWN_VIEW_HOME);
        for (int town : c.towns) {
            s.swipe(c.dx);
            s.settle();

            ExpectTown(s, town);
        }
    }
}

TEST(TownCarousel, SwipingLeftFromTheManufactureTownShowsHome) {
    StreetWorld s(false);
    // The page opens on the row kept here. Row 5 is the manufacture town's own row, and the swipe
    // leads to row 6, the repeat of home.
    ListView::g_StreetCur = 5;
    s.open();
    s.settle();
    ExpectTown(s, ETOWN_VIEW_MANUFACTURE);
    s.swipe(-300);
    s.settle();
    ExpectTown(s, ETOWN_VIEW_HOME);
    EXPECT_EQ(s.page()->GetRow(), 1) << "the repeat of the home town gives way to the home town's own row";
    // Rows are 640 points wide, so row 1 stands at -640: the table itself has moved, not just the
    // row number.
    EXPECT_EQ(s.carousel()->GetTableView()->getContentOffset().x, -640);
}

TEST(TownCarousel, ButtonsHideWhileMovingAndRiseOneAfterTheOther) {
    StreetWorld s;
    s.settle();
    layerTownSelect* page = s.page();
    // The finger stays down at x = 470 - 300 = 170. The row is -1 as long as no town is settled
    // on, and the rise state is 1.
    s.swipe(-300, false);
    EXPECT_EQ(page->GetRow(), -1);
    EXPECT_EQ(page->GetRiseState(), 1);
    for (int b = 0; b < 3; ++b)
        EXPECT_FALSE(page->GetButton(b)->isVisible()) << b;

    // Lifted at the point of the last move, so the lift itself adds no distance.
    zrtest::touchUp(gx::Point(170, 600));
    // Frame by frame: the first frame each button shows, and the left one's way up.
    int first[3] = {-1, -1, -1};
    std::vector<float> leftY;
    for (int frame = 0; frame < 40; ++frame) {
        s.w.step();
        for (int b = 0; b < 3; ++b) {
            if (first[b] < 0 && page->GetButton(b)->isVisible())
                first[b] = frame;
        }
        if (page->GetButton(0)->isVisible() && leftY.size() < 10)
            leftY.push_back(page->GetButton(0)->getPosition().y);
    }
    ASSERT_GE(first[0], 0);
    EXPECT_EQ(first[1], first[0] + 5);
    EXPECT_EQ(first[2], first[0] + 10);
    // The steps shrink by 5 points a frame, 45, 40, 35 down to 5, which add up to 225 and lead
    // from -466 to -241. The heights are whole numbers, so the floats can be compared exactly.
    const std::vector<float> rise = {-466, -421, -381, -346, -316, -291, -271, -256, -246, -241};
    EXPECT_EQ(leftY, rise);
    EXPECT_EQ(page->GetButton(1)->getPosition().y, -219);
    EXPECT_EQ(page->GetButton(2)->getPosition().y, -241);
    EXPECT_EQ(page->GetRiseState(), 0);
}

TEST(TownCarousel, TheButtonsOpenTheChosenTownsPages) {
    // Pages by town (rows) and button: left, centre, right.
    const int pages[5][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 12, 15}, {16, 17, 18}};
    StreetWorld s;
    s.w.data()->emp_end_time = 0; // the free recruit is due
    for (int town = 0; town < 5; ++town) {
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE("town " + std::to_string(town) + " button " + std::to_string(b));
            s.open(ELAYER_NAME_STREET_TOWN_SELECT);
            s.page()->setListViewPage(Town(town));
            s.settle();
            ASSERT_EQ(s.page()->GetTownShown(), town);
            const size_t sounds = zrtest::effectPlays(0);
            zrtest::tapNode(s.page()->GetButton(b));
            EXPECT_EQ(layerCountryStreet::s_eLayerName, pages[town][b]);
            EXPECT_EQ(zrtest::effectPlays(0), sounds + 1);
            // The free recruit asks the server at once; this world has no
            // reply for it, so its error box is closed before the next tap.
            s.w.settleRequests();
            if (layerMsgBox* box = layerMsgBox::s_playerMsgBox) {
                zrtest::tapNode(box->GetButton1());
                s.w.advance(0.5f);
            }
        }
    }
}

TEST(TownCarousel, TheFreeRecruitOpensOnlyOnceItIsDue) {
    StreetWorld s;
    ZRGameData* d = s.w.data();
    d->emp_end_time = d->m_GlobalTimer.NowTime() + 3600;
    s.open(ELAYER_NAME_STREET_TOWN_SELECT);
    layerTownSelect* page = s.page();
    page->setListViewPage(ETOWN_VIEW_EMPLOY);
    s.settle();
    ASSERT_NE(page->GetFreeGachaTimerLabel(), nullptr);
    EXPECT_TRUE(page->GetFreeGachaTimerLabel()->isVisible());
    EXPECT_TRUE(page->GetFreeGachaTimerBox()->isVisible());
    EXPECT_EQ(page->GetFreeGachaTimerLabel()->getString(), Defaults::GetTimeString2(d->GetEmployableTime()));
    // The badge may not have been made yet; missing and hidden are both right while the recruit is
    // not due.
    EXPECT_TRUE(page->GetFreeGachaBadge() == nullptr || !page->GetFreeGachaBadge()->isVisible());
    EXPECT_FALSE(g_pObjTimeBarTown->GetAlertMark(ETOWN_TOP_EMPLOY, true)->isVisible());

    const size_t sounds = zrtest::effectPlays(0);
    zrtest::tapNode(page->GetButton(0));
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT) << "not due yet";
    EXPECT_EQ(zrtest::effectPlays(0), sounds);

    // A time long past makes the recruit due, and one frame is enough for the page and the header
    // to change over, without opening the page again.
    d->emp_end_time = 0;
    s.w.step();
    EXPECT_TRUE(page->IsFreeGachaAvailable());
    EXPECT_FALSE(page->GetFreeGachaTimerLabel()->isVisible());
    EXPECT_FALSE(page->GetFreeGachaTimerBox()->isVisible());
    ASSERT_NE(page->GetFreeGachaBadge(), nullptr);
    EXPECT_TRUE(page->GetFreeGachaBadge()->isVisible());
    EXPECT_TRUE(g_pObjTimeBarTown->GetAlertMark(ETOWN_TOP_EMPLOY, true)->isVisible());

    page->setListViewPage(ETOWN_VIEW_HOME);
    s.settle();
    EXPECT_FALSE(page->GetFreeGachaBadge()->isVisible()) << "only on the employ town";
    page->setListViewPage(ETOWN_VIEW_EMPLOY);
    s.settle();
    EXPECT_TRUE(page->GetFreeGachaBadge()->isVisible());
    zrtest::tapNode(page->GetButton(0));
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_FREE_GACHA);
}

TEST(TownCarousel, TheTutorialLetsOnlyItsButtonAct) {
    // Which of left, centre, right act for each restriction value.
    struct Case {
        int restrict;
        bool acts[3];
    };
    const Case cases[] = {{0, {true, true, true}},   {1, {false, false, false}}, {2, {true, false, false}},
                          {3, {false, true, false}}, {4, {false, false, true}},  {5, {true, true, true}}};
    for (const Case& c : cases) {
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE("restriction " + std::to_string(c.restrict) + " button " + std::to_string(b));
            StreetWorld s;
            // Step 57 waits for the left building button.
            Tutorial tutorial(57, c.restrict);
            s.open(ELAYER_NAME_STREET_TOWN_SELECT);
            s.page()->setListViewPage(ETOWN_VIEW_HOME);
            s.settle();
            const size_t sounds = zrtest::effectPlays(0);
            zrtest::tapNode(s.page()->GetButton(b));
            // The home town's pages are 1, 2 and 3 from left to right, hence b + 1. A button that
            // is locked leaves the town page open, which is 0, and makes no sound.
            EXPECT_EQ(layerCountryStreet::s_eLayerName, c.acts[b] ? b + 1 : 0);
            EXPECT_EQ(zrtest::effectPlays(0) > sounds, c.acts[b]);
            // Only the left button moves the tutorial on.
            EXPECT_EQ(g_pTutorialMgr->m_eTutorialSQ, c.acts[b] && b == 0 ? 58 : 57);
        }
    }
}

TEST(TownCarousel, TheCarouselTakesNoTouchDuringTheTutorial) {
    StreetWorld s;
    Tutorial tutorial(30);
    s.open(ELAYER_NAME_STREET_TOWN_SELECT);
    s.settle();
    ExpectTown(s, ETOWN_VIEW_HOME);
    s.swipe(-300);
    s.settle();
    ExpectTown(s, ETOWN_VIEW_HOME);
    EXPECT_FALSE(g_pObjTimeBarTown->GetSideButton(0)->isVisible()) << "no side buttons in the tutorial";
}

TEST(TownCarousel, HeaderTabsTurnTheCarouselToTheirTown) {
    StreetWorld s;
    s.settle();
    // Tabs left to right: commander, manufacture, home, embassy, employ.
    const int tabTown[] = {3, 4, 0, 1, 2};
    // Starting from home, tab 2, this order taps a different tab each time and passes over at
    // least one in between.
    for (int tab : {0, 3, 1, 4, 2}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        // A tab has one button for its selected look and one for its plain look, so the tap goes
        // to the one now shown.
        const bool selected = g_pObjTimeBarTown->GetShownTab() == tab;
        zrtest::tapNode(g_pObjTimeBarTown->GetTab(tab, selected));
        s.settle();
        ExpectTown(s, tabTown[tab]);
    }
}

TEST(TownCarousel, DuringTheTutorialHeaderTabsActOnlyAtTheirSteps) {
    struct Case {
        int step;
        bool acts;
    };
    // Steps 49 and 56 wait for a header tab and then move on by one. 48 and 57 are their
    // neighbours, where a tap must change neither town nor step.
    const Case cases[] = {{10, false}, {48, false}, {49, true}, {56, true}, {57, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        StreetWorld s;
        Tutorial tutorial(c.step);
        s.open(ELAYER_NAME_STREET_TOWN_SELECT);
        s.page()->setListViewPage(ETOWN_VIEW_HOME);
        s.settle();
        const size_t sounds = zrtest::effectPlays(0);
        zrtest::tapNode(g_pObjTimeBarTown->GetTab(ETOWN_TOP_EMPLOY, false));
        s.settle();
        EXPECT_EQ(zrtest::effectPlays(0), sounds + 1) << "the sound plays either way";
        ExpectTown(s, c.acts ? ETOWN_VIEW_EMPLOY : ETOWN_VIEW_HOME);
        EXPECT_EQ(g_pTutorialMgr->m_eTutorialSQ, c.acts ? c.step + 1 : c.step);
    }
}

TEST(TownCarousel, ARowToShowIsUsedOnceAndTheRowShownIsKept) {
    StreetWorld s;
    // A row, not a town: row 4 shows town 3, the commander.
    layerTownSelect::s_nPageIndex = 4;
    s.open(ELAYER_NAME_STREET_TOWN_SELECT);
    s.settle();
    ExpectTown(s, ETOWN_VIEW_COMMANDER);
    EXPECT_EQ(layerTownSelect::s_nPageIndex, -1);
    s.open(ELAYER_NAME_STREET_PARTY);
    // The wish is spent by now, so this time the row comes from g_StreetCur, which still holds 4.
    s.open(ELAYER_NAME_STREET_TOWN_SELECT);
    s.settle();
    ExpectTown(s, ETOWN_VIEW_COMMANDER);
}

TEST(TownCarousel, ARowTheCarouselDoesNotHaveOpensTheHomeTown) {
    struct Case {
        int pageIndex;
        int streetCur;
    };
    // The carousel has rows 0 to 6, so 7 is the first one past the end. The last two cases leave
    // the page index at -1, no wish, and spoil the kept row instead.
    const Case cases[] = {{9, 1}, {-5, 1}, {7, 1}, {-1, 12}, {-1, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pageIndex) + " / " + std::to_string(c.streetCur));
        StreetWorld s;
        // Set after the world has opened, or the first page would use them up and the one opened
        // below would not see them.
        layerTownSelect::s_nPageIndex = c.pageIndex;
        ListView::g_StreetCur = c.streetCur;
        s.open(ELAYER_NAME_STREET_TOWN_SELECT);
        s.settle();
        EXPECT_EQ(s.page()->GetRow(), 1);
        ExpectTown(s, ETOWN_VIEW_HOME);
    }
}

TEST(TownCarousel, TurningToATownJumpsToItsRow) {
    StreetWorld s;
    // Town 4 is reached by way of row 0. 9 and -1 are no towns and end at home; 9 comes after town
    // 1, so a call that did nothing would be seen.
    for (int town : {3, 0, 4, 2, 1, 9, -1}) {
        SCOPED_TRACE("town " + std::to_string(town));
        s.street->setListViewPage(Town(town));
        s.settle();
        ExpectTown(s, town >= 0 && town < 5 ? town : 0);
    }
}

// --- the home-event request ---------------------------------------------------

const char* const kHomeEvent = "/home/HomeEventButton.php";

TEST(TownCarousel, HomeEventButtonsComeFromTheServer) {
    StreetWorld s(false);
    // In place before the hub opens, because the town page asks for its buttons as it opens.
    s.w.server().addJson(kHomeEvent, zrtest::GameDataWorld::scenarioReply("veteran", kHomeEvent));
    s.open();
    s.settle();
    EXPECT_EQ(s.w.server().requestsTo(kHomeEvent).size(), 1u);
    // The veteran's three buttons: shop, recruit, and a story event for "E".
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        gx::ControlButton* button = g_pObjTimeBarTown->GetHomeEVButton(slot);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTag(), slot - 1);
        EXPECT_TRUE(button->isVisible()) << "on the home town";
    }
    EXPECT_TRUE(g_pObjTimeBarTown->GetSideButton(0)->isVisible());
    s.page()->setListViewPage(ETOWN_VIEW_EMBASSY);
    s.settle();
    EXPECT_FALSE(g_pObjTimeBarTown->GetHomeEVButton(1)->isVisible());
    EXPECT_FALSE(g_pObjTimeBarTown->GetSideButton(0)->isVisible()) << "only on the home town";
}

TEST(TownCarousel, HomeEventElementsAreReadOneByOne) {
    StreetWorld s(false);
    // Four elements, each judged by itself. The first goes to slot 2, and its unknown path X
    // becomes a story event. Slot 7 does not exist and x is no number, so both are dropped without
    // stopping the list. The last has its slot as a number instead of a string and still gets slot
    // 3.
    s.w.server().addJson(kHomeEvent,
                         R"({"result":"1","buttonInfo":[{"btn_img":"a","btn_num":"2","move_path":"X"},)"
                         R"({"btn_img":"b","btn_num":"7","move_path":"S"},{"btn_img":"c","btn_num":"x"},)"
                         R"({"btn_img":"d","btn_num":3,"move_path":"G"}]})");
    s.open();
    s.settle();
    EXPECT_EQ(g_pObjTimeBarTown->GetHomeEVButton(1), nullptr) << "no element for slot 1";
    ASSERT_NE(g_pObjTimeBarTown->GetHomeEVButton(2), nullptr);
    EXPECT_EQ(g_pObjTimeBarTown->GetHomeEVButton(2)->getTag(), EHOME_EV_MOVE_STORY_EVENT);
    ASSERT_NE(g_pObjTimeBarTown->GetHomeEVButton(3), nullptr);
    EXPECT_EQ(g_pObjTimeBarTown->GetHomeEVButton(3)->getTag(), EHOME_EV_MOVE_GACHA);
}

TEST(TownCarousel, AFailedHomeEventRequestAddsNothingAndLeavesTheStreetUsable) {
    struct Case {
        const char* name;
        const char* reply; // null: the fault instead
        zrserver::Fault fault;
    };
    // The first four fail on the way, so no reply can be read; the last three arrive as JSON with
    // content that offers no buttons: result 0, no list, and an object where the list should be.
    const Case cases[] = {
        {"server error", nullptr, zrserver::Fault::httpStatus(500)},
        {"not JSON", nullptr, zrserver::Fault::notJson()},
        {"dropped", nullptr, zrserver::Fault::drop()},
        {"cut", nullptr, zrserver::Fault::cutBody(10)},
        {"refused", R"({"result":0,"buttonInfo":[{"btn_num":"1"}]})", {}},
        {"no buttons", R"({"result":1})", {}},
        {"buttons not a list", R"({"result":1,"buttonInfo":{"btn_num":"1"}})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreetWorld s(false);
        if (c.reply)
            s.w.server().addJson(kHomeEvent, c.reply);
        else
            s.w.server().injectFault(kHomeEvent, c.fault);
        s.open();
        s.settle();
        EXPECT_EQ(s.w.server().requestsTo(kHomeEvent).size(), 1u) << "no retry";
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(g_pObjTimeBarTown->GetHomeEVButton(slot), nullptr);
        EXPECT_FALSE(layerMsgBox::IsActive()) << "home-event failures are silent";
        EXPECT_FALSE(s.w.data()->m_bWaiting);
        zrtest::tapNode(s.page()->GetButton(1));
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_GENERAL_LIST);
    }
}

TEST(TownCarousel, TheHomeEventRequestWaitsForABusyRequestSlot) {
    StreetWorld s;
    struct Other : gx::Ref {
        int answered = 0;
        void finish(gx::Ref*) { ++answered; }
    };
    auto* other = new Other();
    s.w.server().addJson("/etc/Etc_Update.php", R"({"result":1})");
    s.w.server().injectFault("/etc/Etc_Update.php", zrserver::Fault::delay(30));
    ASSERT_EQ(g_pAPICall->Call(other, GX_CALLO(Other::finish), g_strDomain + "/etc/Etc_Update.php", ""), 0);
    // The world's opening has already asked once, so the checks below compare with this count, not
    // with zero.
    const size_t before = s.w.server().requestsTo(kHomeEvent).size();
    s.street->NewLayer(ELAYER_NAME_STREET_PARTY);
    s.street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    s.w.advance(2.5f);
    EXPECT_EQ(s.w.server().requestsTo(kHomeEvent).size(), before) << "tried again and again meanwhile";
    s.w.server().releaseDelays();
    ASSERT_TRUE(s.w.stepUntil([&] { return other->answered == 1; }));
    // The page tries again at intervals; this is time for one more try after the slot is free.
    // Exactly one request may come of all the tries.
    s.w.advance(1.1f);
    s.w.settleRequests();
    EXPECT_EQ(s.w.server().requestsTo(kHomeEvent).size(), before + 1);
    EXPECT_FALSE(s.w.data()->m_bWaiting);
    other->release();
}

TEST(TownCarousel, APageLeftWhileItsRequestIsOutTakesItsWaitingLayerAlong) {
    StreetWorld s(false);
    s.w.server().injectFault(kHomeEvent, zrserver::Fault::delay(30));
    gsSelectOffice::s_bOpenTopNotice = true;
    s.hub = s.w.openHub();
    s.street = s.hub->GetCountryStreet();
    ASSERT_TRUE(s.w.data()->m_bWaiting);
    s.street->NewLayer(ELAYER_NAME_STREET_PARTY);
    // No frame runs between leaving the page and this check, so leaving it must itself clear the
    // flag.
    EXPECT_FALSE(s.w.data()->m_bWaiting);
    s.w.server().releaseDelays();
    // The late reply is now let through to a page that has been left: the workers finish first,
    // then the frames hand it on. It must neither raise the flag again nor change the page.
    zrtest::ServerWorld::waitForWorkers();
    s.w.advance(0.3f);
    EXPECT_FALSE(s.w.data()->m_bWaiting);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_PARTY);
}

} // namespace
