// The town header bar: the caption with each town's building level, the
// hint line's rolling tips and town-event texts on the virtual clock, the
// windows of the timed town events, the blinking alerts (also after the
// town-event request), the side and home-event buttons, the locks, and bad
// records.

#include "StreetWorld.h"

#include "ZR_Random.h"
#include "data/ZRGlobalTimer.h"
#include "shop/layerShopMenu.h"
#include "story/StoryChapterLayer.h"
#include "town/layerETC_Gift.h"
#include "town/layerWebviewPopup.h"
#include "town/objTimeBarTown.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerLoopNetworkTownEvent.h"

#include "gx/actions/ActionManager.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using zrtest::StreetWorld;

// Elapsed seconds as the global timer sees them. No test here moves it from 0, so the server time
// a Bar saves stands still while advance() runs the animations, and an event window of one second
// either side of now stays open for a whole test.
double s_clock = 0;
double HandClock() {
    return s_clock;
}

// A time of the local calendar, as the bar reads the server clock.
long Local(int year, int month, int day, int hour, int minute) {
    // The value-initialised tm leaves the seconds at 0. tm counts years from 1900 and months from
    // 0, so 1 January 2026 goes in as year 126, month 0, day 1.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving holds on that date; a fixed 0
    // could shift the hour in some time zones.
    t.tm_isdst = -1;
    return static_cast<long>(std::mktime(&t));
}

// Thursday 1 January 2026, noon; the 4th is a Sunday.
const long kNoon = Local(2026, 1, 1, 12, 0);
constexpr long kDay = 24 * 3600;

// Builds a record whose dates run from open to close and whose hours cover the day up to 23:59, so
// a daily or weekly event counts all day unless a test narrows the hours. Kind 0 goes by the dates
// alone, 1 adds daily hours, and 2 goes by weekday and hours.
SEVENT_DATA Event(int kind, long open, long close, float value = 0) {
    SEVENT_DATA e;
    e.date_type = kind;
    e.open_dttm = open;
    e.close_dttm = close;
    e.evt_value = value;
    e.open_time.nHour = 0;
    e.close_time.nHour = 23;
    e.close_time.nMinute = 59;
    return e;
}

// The mask has one bit per weekday, counted from bit 1 for Sunday: Sunday is 2, Thursday 32 and
// Saturday 128. The dates are left at 0 because this kind does not look at them.
SEVENT_DATA Weekly(int mask, int openHour, int openMinute, int closeHour, int closeMinute) {
    SEVENT_DATA e = Event(2, 0, 0);
    e.week_val = mask;
    e.open_time.nHour = openHour;
    e.open_time.nMinute = openMinute;
    e.close_time.nHour = closeHour;
    e.close_time.nMinute = closeMinute;
    return e;
}

// A street on a hand-set server clock, with the town events given before
// the page is built.
struct Bar {
    // Built with false so that the constructor below decides when the street opens. The
    // destructor's body runs before this member is destroyed, so the timer source and the events
    // are taken back while the world still stands.
    StreetWorld s{false};
    // Pass openNow as false when something must be in place before the page is built, such as a
    // server reply, the language or a badge count; the test then calls s.open() and s.settle()
    // itself.
    explicit Bar(std::vector<std::pair<int, SEVENT_DATA>> events = {}, long now = kNoon,
                 bool openNow = true) {
        s_clock = 0;
        // The source goes in before SaveTime(), so that the time is both saved and read against
        // the hand clock.
        ZRGlobalTimer::SetElapsedSource(HandClock);
        s.w.data()->m_GlobalTimer.SaveTime(now);
        // No free recruit due: its notice shares the employ alerts.
        s.w.data()->emp_end_time = now + kDay;
        // The game data is reached through a singleton, so events an earlier test may have left
        // are dropped before this test's own go in. The types come as plain numbers, which lets a
        // test pass one outside the enum, such as -3.
        auto& table = s.w.data()->m_mapTownEvent;
        table.clear();
        for (const auto& [type, e] : events)
            table.emplace(static_cast<ETOWN_EVENT_TYPE>(type), e);
        // Opening comes last: the bar draws its alerts and hint line from the clock and the events
        // set above.
        if (openNow) {
            s.open();
            s.settle();
        }
    }
    // Detaches the hand clock and empties the event table, so that neither reaches the next test.
    ~Bar() {
        ZRGlobalTimer::SetElapsedSource(nullptr);
        ZRGameData::GetInst()->m_mapTownEvent.clear();
    }
    // Reads the global at every call instead of keeping a pointer, so a Bar made with openNow
    // false can be used as soon as the test has opened the street.
    objTimeBarTown* bar() const { return g_pObjTimeBarTown; }
    void show(int town) {
        s.page()->setListViewPage(static_cast<ETOWN_VIEWTYPE>(town));
        s.settle();
    }
    // The hint line is drawn as two labels with the same string, so reading one of them is enough.
    std::string hint() const { return bar()->GetRandomText(false)->getString(); }
};

std::string Text(int id) {
    return ZRUI::DisplayText(id);
}

// Tips are picked at random, so tests ask whether the text shown belongs to this set. Ids with
// equal texts collapse into one entry.
std::set<std::string> Texts(const int* ids, size_t n) {
    std::set<std::string> out;
    for (size_t i = 0; i < n; ++i)
        out.insert(Text(ids[i]));
    return out;
}

// A node counts as blinking when it exists, is visible and has at least one running action. False
// therefore has three possible causes, and a visible node that stands still is one of them. The
// cast is there because the action manager takes a non-const pointer.
bool Blinking(const gx::Node* node) {
    return node && node->isVisible() &&
           gx::Director::getInstance()->getActionManager()->numberOfRunningActionsInTarget(
               const_cast<gx::Node*>(node)) > 0;
}

// The tab's four alert nodes all blink, or all are hidden.
void ExpectAlert(objTimeBarTown* bar, int tab, bool on) {
    // Names the tab in a failure message, as the same checks run for several tabs in a row.
    SCOPED_TRACE("tab " + std::to_string(tab));
    for (bool selected : {false, true}) {
        EXPECT_EQ(Blinking(bar->GetAlertMark(tab, selected)), on);
        EXPECT_EQ(Blinking(bar->GetAlertLabel(tab, selected)), on);
        // Not blinking could also mean visible but still, so the off case checks the visibility by
        // itself. These lines dereference the nodes, so the bar must have made them for the tab
        // asked about.
        if (!on) {
            EXPECT_FALSE(bar->GetAlertMark(tab, selected)->isVisible());
            EXPECT_FALSE(bar->GetAlertLabel(tab, selected)->isVisible());
        }
    }
}

// --- caption ------------------------------------------------------------------

TEST(HeaderBar, TheCaptionShowsTheBuildingLevelOfTheTownShown) {
    Bar b;
    ZRGameData* data = b.s.w.data();
    // Four different levels, so that a caption taking its number from the wrong building shows up.
    data->comm_lvl = 7;
    data->mnfc_lvl = 3;
    data->emb_lvl = 12;
    data->emp_lvl = 5;
    struct Case {
        int town;
        const char* caption; // null: hidden
    };
    // The embassy comes again after the home town, which shows that a caption hidden once comes
    // back with its text.
    const Case cases[] = {{ETOWN_VIEW_COMMANDER, "Building Lv.7"},
                          {ETOWN_VIEW_MANUFACTURE, "Building Lv.3"},
                          {ETOWN_VIEW_EMBASSY, "Building Lv.12"},
                          {ETOWN_VIEW_EMPLOY, "Building Lv.5"},
                          {ETOWN_VIEW_HOME, nullptr},
                          {ETOWN_VIEW_EMBASSY, "Building Lv.12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("town " + std::to_string(c.town));
        b.show(c.town);
        for (bool shadow : {false, true}) {
            gx::Label* caption = b.bar()->GetTopText(shadow);
            ASSERT_NE(caption, nullptr);
            // The home town hides the label and does not remove it, which is why it must be
            // non-null in every case.
            EXPECT_EQ(caption->isVisible(), c.caption != nullptr);
            if (c.caption) {
                EXPECT_EQ(caption->getString(), c.caption);
            }
        }
    }
    EXPECT_EQ(b.bar()->GetTopText(false)->getColor(), gx::Color3B::white());
    EXPECT_EQ(b.bar()->GetTopText(true)->getColor(), gx::Color3B::black());
}

// --- hint line ----------------------------------------------------------------

TEST(HeaderBar, TipsRollInAndOutOnTheClock) {
    // The generator is marked as set up and seeded by hand before the bar is built, so that the
    // tips drawn repeat from run to run.
    ZR_Random::s_bInit = true;
    srand48(7);
    Bar b;
    b.show(ETOWN_VIEW_EMBASSY);
    objTimeBarTown* bar = b.bar();
    gx::Label* hint = bar->GetRandomText(false);
    ASSERT_TRUE(bar->GetBarFrame()->isVisible());
    EXPECT_EQ(bar->GetTextState(), objTimeBarTown::kTextTips);
    EXPECT_FALSE(bar->GetEventMark()->isVisible());
    const std::set<std::string> tips = Texts(g_nTextNumMsgEmb, std::size(g_nTextNumMsgEmb));
    EXPECT_EQ(tips.count(Text(25553)), 1u) << "the five-digit id has its own text";

    // Start the roll now, so the clock below is the roll's own.
    bar->ChangeTopText(ETOWN_TOP_HOME);
    // show() has already let the roll run on by the time its settling took. Passing through the
    // home tab, which stops the roll, and coming back starts a new one at time zero.
    bar->ChangeTopText(ETOWN_TOP_EMBASSY);
    std::set<std::string> seen;
    // The five speakers that go with tips. Number 4 is left out because it belongs to event texts.
    const std::set<gx::Texture2D*> speakers = {bar->GetSpeakerTexture(1), bar->GetSpeakerTexture(2),
                                               bar->GetSpeakerTexture(3), bar->GetSpeakerTexture(5),
                                               bar->GetSpeakerTexture(6)};
    // Each tip: still 5 s, 2 s out to the left, 2 s in from the right.
    for (int cycle = 0; cycle < 6; ++cycle) {
        // The steps of one pass add up to 4 + 2 + 2 + 1 = 9 s, the length of one tip (5 still, 2
        // out, 2 in). The samples fall at 4, 6 and 8 s, each 1 s away from a change of phase, so
        // small frame errors do not matter and the passes stay in step.
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        b.s.w.advance(4.0f);
        EXPECT_EQ(hint->getPosition(), gx::Point(-70, -107)) << "still for 5 s";
        EXPECT_EQ(tips.count(b.hint()), 1u) << b.hint();
        EXPECT_EQ(bar->GetRandomText(true)->getString(), b.hint());
        EXPECT_EQ(bar->GetRandomText(true)->getColor(), gx::Color3B(180, 180, 180));
        EXPECT_EQ(speakers.count(bar->GetSpeaker()->getTexture()), 1u) << "never the event speaker";
        seen.insert(b.hint());
        // Now at 6 s, halfway through the way out.
        b.s.w.advance(2.0f);
        EXPECT_LT(hint->getPosition().x, -70) << "leaving to the left";
        // Now at 8 s, halfway through the way in, so the line is still right of its resting place
        // at x -70.
        b.s.w.advance(2.0f);
        EXPECT_GT(hint->getPosition().x, -70) << "coming in from the right";
        EXPECT_FLOAT_EQ(hint->getPosition().y, -107);
        b.s.w.advance(1.0f);
    }
    // A random pick may repeat, so six passes are asked for two different tips at least, not for
    // six.
    EXPECT_GT(seen.size(), 1u) << "the tips change";
}

TEST(HeaderBar, TheHintLineFitsTheTextLanguage) {
    struct Case {
        int language;
        bool numberFont;
        bool large; // size 30, else 24
        int lines;
        float strip;
    };
    // Language 3 differs in both layout values: it has six lines instead of four and a strip 115
    // high instead of 95. Its text box is thus 6 times the small font size, while language 0 gets
    // 4 times the large one.
    const Case cases[] = {
        {0, false, true, 4, 95}, {1, false, true, 4, 95}, {2, true, false, 4, 95}, {3, false, false, 6, 115}};
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        // Left unopened, since the language has to be set before the bar makes its labels.
        Bar b({}, kNoon, false);
        b.s.w.data()->m_eLanguage = c.language;
        b.s.open();
        b.s.settle();
        // The font table is the world's: read it once the world stands.
        const int size = c.large ? ZR_Default::s_Font30 : ZR_Default::s_Font24;
        gx::Label* hint = b.bar()->GetRandomText(false);
        EXPECT_EQ(hint->getFontName(), c.numberFont ? ZR_Default::s_FontNameNumber : ZR_Default::s_FontName);
        EXPECT_FLOAT_EQ(hint->getFontSize(), static_cast<float>(size));
        EXPECT_EQ(hint->getDimensions(), gx::Size(450, static_cast<float>(c.lines * size)));
        EXPECT_EQ(b.bar()->GetTextStrip()->getPreferredSize(), gx::Size(640, c.strip));
        EXPECT_EQ(b.bar()->GetRandomText(true)->getFontName(), hint->getFontName());
        // Puts the language back to 1 in the game data, so that the last one tried does not stay
        // behind for later tests. No ASSERT stands in this loop, so the line is reached even after
        // a failed check.
        b.s.w.data()->m_eLanguage = 1;
    }
}

TEST(HeaderBar, TheHomeTabHidesTheHintLineAndNothingRolls) {
    Bar b;
    // The employ tab has tips, so a roll is running when the home tab is chosen. Without this
    // step, finding no running action would prove nothing.
    b.show(ETOWN_VIEW_EMPLOY);
    b.show(ETOWN_VIEW_HOME);
    EXPECT_FALSE(b.bar()->GetBarFrame()->isVisible());
    EXPECT_EQ(gx::Director::getInstance()->getActionManager()->numberOfRunningActionsInTarget(
                  b.bar()->GetRandomText(false)),
              0u);
    EXPECT_TRUE(b.bar()->GetSideButton(0)->isVisible());
}

TEST(HeaderBar, AnActiveEventStandsInPlaceOfTheTips) {
    struct Case {
        const char* name;
        int town;
        std::vector<std::pair<int, SEVENT_DATA>> events;
        const char* text;
    };
    // Types 6 and 7 belong to the workshop and the recruit, 8 and 9 to the commander. The first
    // two turn the value into its distance from 1 in percent: 1.2 gives 20% more and 0.8 gives 20%
    // cheaper. The commander's texts print the factor itself. With both commander events open 8
    // wins; 9 is shown when 8 starts a day later. A value of 0 leaves the text unformatted, with
    // its %d still in it.
    const Case cases[] = {
        {"manufacture 1.2",
         ETOWN_VIEW_MANUFACTURE,
         {{6, Event(0, kNoon - kDay, kNoon + kDay, 1.2f)}},
         "Workshop event: 20% more treasures made now!"},
        {"employ 0.8",
         ETOWN_VIEW_EMPLOY,
         {{7, Event(0, kNoon - kDay, kNoon + kDay, 0.8f)}},
         "Recruit event: scouting 20% cheaper now!"},
        {"commander 8 before 9",
         ETOWN_VIEW_COMMANDER,
         {{8, Event(0, kNoon - kDay, kNoon + kDay, 1.5f)}, {9, Event(0, kNoon - kDay, kNoon + kDay, 2)}},
         "Commander event: experience x1.5 now!"},
        {"commander 9 alone",
         ETOWN_VIEW_COMMANDER,
         {{8, Event(0, kNoon + kDay, kNoon + 2 * kDay, 1.5f)},
          {9, Event(0, kNoon - kDay, kNoon + kDay, 0.5f)}},
         "Commander event: training costs x0.5 now!"},
        {"no value",
         ETOWN_VIEW_EMPLOY,
         {{7, Event(0, kNoon - kDay, kNoon + kDay, 0)}},
         "Recruit event: scouting %d%% cheaper now!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b(c.events);
        b.show(c.town);
        objTimeBarTown* bar = b.bar();
        EXPECT_EQ(bar->GetTextState(), objTimeBarTown::kTextEvent);
        EXPECT_EQ(b.hint(), c.text);
        EXPECT_EQ(bar->GetRandomText(true)->getColor(), gx::Color3B(255, 255, 0));
        EXPECT_EQ(bar->GetSpeaker()->getTexture(), bar->GetSpeakerTexture(4));
        EXPECT_TRUE(Blinking(bar->GetEventMark())) << "the mark jumps";
        // Longer than the 9 s a tip takes to stand, leave and return, so a text that rolled would
        // have been replaced by now.
        b.s.w.advance(12);
        EXPECT_EQ(b.hint(), c.text) << "an event text stands still";
        EXPECT_EQ(bar->GetRandomText(false)->getPosition(), gx::Point(-70, -107));
        // Leaving for a town without events brings the tips back.
        b.show(ETOWN_VIEW_EMBASSY);
        // None of the events in these cases belongs to the embassy, so its tab falls back to tips
        // and hides the mark.
        EXPECT_EQ(bar->GetTextState(), objTimeBarTown::kTextTips);
        EXPECT_FALSE(bar->GetEventMark()->isVisible());
        EXPECT_EQ(Texts(g_nTextNumMsgEmb, std::size(g_nTextNumMsgEmb)).count(b.hint()), 1u);
    }
}

// --- event windows --------------------------------------------------------------

TEST(HeaderBar, EventWindowsOpenByTheirRepeatKind) {
    // Midnight at the start of the Sunday, so that the cases can add hours and minutes to it and
    // reach Saturday or Monday by a whole day.
    const long sunday = Local(2026, 1, 4, 0, 0);
    // Runs from Wednesday noon to Friday noon, with daily hours 10:00 to 13:30.
    SEVENT_DATA daily = Event(1, kNoon - kDay, kNoon + kDay);
    daily.open_time.nHour = 10;
    daily.close_time.nHour = 13;
    daily.close_time.nMinute = 30;
    struct Case {
        const char* name;
        SEVENT_DATA event;
        long now;
        bool active;
    };
    // Both ends of the dates are inclusive. Hours and minutes are compared separately, not as one
    // time of day: with hours 10:00 to 13:30, 12:15 is open, but 12:45 is closed because minute 45
    // lies past minute 30, although hour 12 is inside. The weekly cases at 11:15 and 11:45 show
    // the same. A daily event also has to be within its dates, a weekly one does not, and kinds
    // other than 0, 1 and 2 are inactive.
    const Case cases[] = {
        {"always, open", Event(0, kNoon - 10, kNoon + 10), kNoon, true},
        {"always, at the open second", Event(0, kNoon, kNoon + 10), kNoon, true},
        {"always, at the close second", Event(0, kNoon - 10, kNoon), kNoon, true},
        {"always, expired", Event(0, kNoon - kDay, kNoon - 1), kNoon, false},
        {"always, not yet started", Event(0, kNoon + 1, kNoon + kDay), kNoon, false},
        {"always, close before open", Event(0, kNoon + kDay, kNoon - kDay), kNoon, false},
        {"daily, in its hours", daily, kNoon + 15 * 60, true},
        {"daily, minute past the close minute", daily, kNoon + 45 * 60, false},
        {"daily, before its hours", daily, kNoon - 3 * 3600, false},
        {"daily, in its hours but expired", daily, kNoon + 2 * kDay, false},
        {"weekly Sunday 11:15", Weekly(2, 10, 0, 12, 30), sunday + 11 * 3600 + 15 * 60, true},
        {"weekly Sunday 11:45", Weekly(2, 10, 0, 12, 30), sunday + 11 * 3600 + 45 * 60, false},
        {"weekly Sunday 09:15", Weekly(2, 10, 0, 12, 30), sunday + 9 * 3600 + 15 * 60, false},
        {"weekly Monday 11:15", Weekly(2, 10, 0, 12, 30), sunday + kDay + 11 * 3600 + 15 * 60, false},
        {"weekly Saturday bit", Weekly(128, 0, 0, 23, 59), sunday - kDay + 3600, true},
        {"weekly ignores the dates", Weekly(2 | 16 | 32, 0, 0, 23, 59), kNoon, true},
        {"unknown kind", Event(3, kNoon - kDay, kNoon + kDay), kNoon, false},
        {"negative kind", Event(-1, kNoon - kDay, kNoon + kDay), kNoon, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check is static and takes the time as an argument, so no street or clock is needed
        // here.
        EXPECT_EQ(objTimeBarTown::ChecktownEventDay(c.event, c.now), c.active);
    }
}

// --- alerts -------------------------------------------------------------------

TEST(HeaderBar, AlertsBlinkOnExactlyTheTabsWithAnActiveEvent) {
    const long open = kNoon - kDay;
    const long close = kNoon + kDay;
    struct Case {
        const char* name;
        std::vector<std::pair<int, SEVENT_DATA>> events;
        bool commander, manufacture, employ;
    };
    // Noon is on a Thursday, so mask 32 is active and mask 2 (Sunday) is not. One commander event
    // is enough for that tab, whichever of the two types it is. The near misses close one second
    // before now or open one second after it.
    const Case cases[] = {
        {"none", {}, false, false, false},
        {"manufacture", {{6, Event(0, open, close)}}, false, true, false},
        {"employ, daily", {{7, Event(1, open, close)}}, false, false, true},
        {"commander by 9", {{9, Weekly(32, 0, 0, 23, 59)}}, true, false, false},
        {"commander by 8, 9 expired",
         {{8, Event(0, open, close)}, {9, Event(0, open, kNoon - 1)}},
         true,
         false,
         false},
        {"expired and not yet started",
         {{6, Event(0, open, kNoon - 1)}, {7, Event(0, kNoon + 1, close)}, {8, Weekly(2, 0, 0, 23, 59)}},
         false,
         false,
         false},
        {"home and embassy types mean nothing",
         {{1, Event(0, open, close)}, {2, Event(0, open, close)}},
         false,
         false,
         false},
        {"all three",
         {{6, Event(0, open, close)}, {7, Event(0, open, close)}, {8, Event(0, open, close)}},
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b(c.events);
        ExpectAlert(b.bar(), ETOWN_TOP_COMMANDER, c.commander);
        ExpectAlert(b.bar(), ETOWN_TOP_MANUFACTURE, c.manufacture);
        ExpectAlert(b.bar(), ETOWN_TOP_EMPLOY, c.employ);
        // No case expects an alert on the home or embassy tab, not even the one with types 1 and 2
        // open.
        ExpectAlert(b.bar(), ETOWN_TOP_HOME, false);
        ExpectAlert(b.bar(), ETOWN_TOP_EMBASSY, false);
    }
}

TEST(HeaderBar, AlertsFadeInStayAndFadeOut) {
    Bar b({{6, Event(0, kNoon - kDay, kNoon + kDay)}});
    gx::Sprite* mark = b.bar()->GetAlertMark(ETOWN_TOP_MANUFACTURE, false);
    std::set<int> opacities;
    // Samples two seconds in steps of 0.1 s. A plain on and off switch would give two opacities at
    // most, so more than three means a fade.
    for (int i = 0; i < 20; ++i) {
        b.s.w.advance(0.1f);
        opacities.insert(mark->getOpacity());
    }
    EXPECT_GT(opacities.size(), 3u) << "the opacity moves";
    EXPECT_EQ(opacities.count(255), 1u) << "fully shown while it stays";
}

const char* const kTownList = "/event/Event_TownList.php";

// The town-event request as the hub sends it; true once it has left the scene.
bool RequestTownEvents(zrtest::HubWorld& w) {
    // Needs a running scene, so the street must be open. The request is added to the scene, sent,
    // and stepped until it has taken itself out again.
    auto* request = layerLoopNetworkTownEvent::create();
    // Held here too, so that it can be looked at once it has left.
    request->retain();
    gx::Director::getInstance()->getRunningScene()->addChild(request);
    request->SendTownEvent();
    // True means just that the request has left the scene, not that it succeeded, so callers check
    // the events or the alerts afterwards.
    const bool left = w.stepUntil([&] { return request->getParent() == nullptr; });
    request->release();
    return left;
}

TEST(HeaderBar, AlertsAreRedrawnWhenTheTownEventRequestSucceeds) {
    // Uses the server time of the scenario instead of kNoon, because the scenario's event dates
    // are tested against it. The street stays closed until the reply is in place.
    Bar b({}, zrtest::HubWorld::kServerTime, false);
    // The veteran's events: the workshop's and the recruit's open for the week,
    // the commander's on weekends.
    b.s.w.server().addJson(kTownList, zrtest::GameDataWorld::scenarioReply("veteran", kTownList));
    b.s.open();
    b.s.settle();
    // The workshop tab is already showing tips when the events arrive, so the hint line has to
    // change in place, without a change of tab.
    b.show(ETOWN_VIEW_MANUFACTURE);
    ExpectAlert(b.bar(), ETOWN_TOP_MANUFACTURE, false);
    EXPECT_EQ(b.bar()->GetTextState(), objTimeBarTown::kTextTips);

    ASSERT_TRUE(RequestTownEvents(b.s.w));
    // Makes sure the workshop event has reached the game data before what the bar makes of it is
    // judged.
    ASSERT_NE(b.s.w.data()->GetTownEvent(static_cast<ETOWN_EVENT_TYPE>(6)), nullptr);
    ExpectAlert(b.bar(), ETOWN_TOP_MANUFACTURE, true);
    ExpectAlert(b.bar(), ETOWN_TOP_EMPLOY, true);
    // A weekend event, and this is a Thursday.
    ExpectAlert(b.bar(), ETOWN_TOP_COMMANDER, false);
    EXPECT_EQ(b.bar()->GetTextState(), objTimeBarTown::kTextEvent) << "the tab shown follows the new events";
    EXPECT_EQ(b.hint(), "Workshop event: 20% more treasures made now!");

    // The next list has none: the alert stops, the tips come back.
    b.s.w.server().addJson(kTownList, zrtest::kTownEventReply);
    ASSERT_TRUE(RequestTownEvents(b.s.w));
    ExpectAlert(b.bar(), ETOWN_TOP_MANUFACTURE, false);
    EXPECT_EQ(b.bar()->GetTextState(), objTimeBarTown::kTextTips);
}

TEST(HeaderBar, TheFreeRecruitNoticeSharesTheEmployAlerts) {
    Bar b;
    // Two sources share these alerts, and they show while either holds. Both are off at first:
    // there are no events, and Bar puts the end of the free recruit wait a day ahead.
    ExpectAlert(b.bar(), ETOWN_TOP_EMPLOY, false);
    b.bar()->EnableFreeGacha(true);
    ExpectAlert(b.bar(), ETOWN_TOP_EMPLOY, true);
    b.bar()->DrawEventAlert();
    // No event, but the free recruit is due.
    ExpectAlert(b.bar(), ETOWN_TOP_EMPLOY, true);
    b.bar()->EnableFreeGacha(false);
    ExpectAlert(b.bar(), ETOWN_TOP_EMPLOY, false);

    // One second either side of noon is wide enough because the server clock stands still.
    b.s.w.data()->m_mapTownEvent.emplace(static_cast<ETOWN_EVENT_TYPE>(7), Event(0, kNoon - 1, kNoon + 1));
    b.bar()->DrawEventAlert();
    b.bar()->EnableFreeGacha(false);
    // The event keeps them.
    ExpectAlert(b.bar(), ETOWN_TOP_EMPLOY, true);
}

// --- buttons ------------------------------------------------------------------

const char* const kHomeEvent = "/home/HomeEventButton.php";

TEST(HeaderBar, EachHomeEventButtonLeadsWhereItsTargetSays) {
    struct Case {
        const char* path;
        int hubLayer;
        int streetPage; // -1: no street
        int highlight;
    };
    // S leads to the shop, G to the recruit page of the street and E to the story event. The
    // highlight is the main button expected to be selected after the move.
    const Case cases[] = {
        {"S", ESELECT_OFFICE_LAYER_SHOP, -1, EOBJ_BUTTON5_SHOP},
        {"G", ESELECT_OFFICE_LAYER_STREET, ELAYER_NAME_STREET_GACHA, EOBJ_BUTTON5_TOWN},
        {"E", ESELECT_OFFICE_LAYER_STORY_EVENT, -1, EOBJ_BUTTON5_STORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Bar b({}, kNoon, false);
        // The reply carries one button. Its btn_num of 2, sent as a string, picks the slot, and
        // move_path is the letter under test.
        b.s.w.server().addJson(kHomeEvent,
                               std::string(R"({"result":1,"buttonInfo":[{"btn_img":"ev","btn_num":"2",)") +
                                   R"("move_path":")" + c.path + R"("}]})");
        b.s.open();
        b.s.settle();
        gx::ControlButton* button = b.bar()->GetHomeEVButton(2);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), gx::Point(252, 90.5f));
        // Plays are counted from here, so sounds made while opening the street do not matter.
        const size_t sounds = zrtest::effectPlays(0);
        zrtest::tapNode(button);
        b.s.w.settleRequests();
        EXPECT_EQ(zrtest::effectPlays(0), sounds + 1);
        // Fetched after the tap, because the move may have changed what is running.
        gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->GetLayerName(), c.hubLayer);
        // The page name is static and says something about the present screen just when a street
        // is shown, so it is read for that case alone.
        if (c.streetPage >= 0) {
            ASSERT_NE(hub->GetCountryStreet(), nullptr);
            EXPECT_EQ(layerCountryStreet::s_eLayerName, c.streetPage);
        }
        if (c.hubLayer == ESELECT_OFFICE_LAYER_SHOP) {
            EXPECT_NE(hub->GetShopMenu(), nullptr);
        }
        if (c.hubLayer == ESELECT_OFFICE_LAYER_STORY_EVENT) {
            EXPECT_NE(hub->GetStoryChapterLayer(), nullptr);
        }
        EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), c.highlight);
    }
}

TEST(HeaderBar, AHomeEventButtonWithAnUnknownTargetDoesNothing) {
    Bar b;
    zrtest::CapturedLog log;
    // An unknown target still gets a button in slot 1, and it is tapped further down. Slot 4 in
    // the next call gets none; that call is logged instead.
    b.bar()->CreateGUIHomeEV("ev", 1, static_cast<EHOME_EV_MOVE_PATH>(9));
    b.bar()->CreateGUIHomeEV("ev", 4, EHOME_EV_MOVE_SHOP);
    EXPECT_EQ(b.bar()->GetHomeEVButton(3), nullptr) << "slot 4 is not slot 3";
    b.bar()->CreateGUIHomeEV("first", 2, EHOME_EV_MOVE_SHOP);
    gx::ControlButton* first = b.bar()->GetHomeEVButton(2);
    // Replacing the button takes it off its parent, which could free it. The extra reference keeps
    // it valid until its parent has been checked.
    first->retain();
    b.bar()->CreateGUIHomeEV("second", 2, EHOME_EV_MOVE_GACHA);
    EXPECT_EQ(first->getParent(), nullptr) << "the second replaces the first";
    first->release();
    // The tag holds the move target, which shows that slot 2 now carries the second button.
    EXPECT_EQ(b.bar()->GetHomeEVButton(2)->getTag(), EHOME_EV_MOVE_GACHA);
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    // Remembered before the tap, so that a street rebuilt by it would be noticed as well as one
    // that was left.
    layerCountryStreet* street = hub->GetCountryStreet();
    zrtest::tapNode(b.bar()->GetHomeEVButton(1));
    b.s.settle();
    EXPECT_EQ(hub->GetCountryStreet(), street) << "the street stays";
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_STREET);
    EXPECT_TRUE(log.contains("home-event target 9"));
    EXPECT_TRUE(log.contains("home-event button 4"));
}

TEST(HeaderBar, SideButtonsOpenTheWebPopupTheFriendsPageAndTheGiftBox) {
    {
        SCOPED_TRACE("web popup");
        Bar b;
        zrtest::tapNode(b.bar()->GetSideButton(0));
        b.s.settle();
        ASSERT_NE(layerWebviewPopup::s_WebviewPopup, nullptr);
        EXPECT_EQ(layerWebviewPopup::s_WebviewPopup->GetTiming(), EPOPUP_LOAD_TIMING_HUB);
        // Taken down before Bar goes, so that the popup held in the static pointer does not
        // outlast this block.
        layerWebviewPopup::s_WebviewPopup->removeWebview();
        b.s.settle();
    }
    {
        SCOPED_TRACE("friends");
        Bar b;
        zrtest::tapNode(b.bar()->GetSideButton(1));
        b.s.w.settleRequests();
        gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
        ASSERT_NE(hub->GetCountryStreet(), nullptr);
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_FACEBOOK_FRIEND);
        EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), EOBJ_BUTTON5_TOWN);
    }
    {
        SCOPED_TRACE("gift box");
        Bar b;
        b.show(ETOWN_VIEW_HOME);
        layerTownSelect* page = b.s.page();
        objTimeBarTown* bar = b.bar();
        // Effect 1 is the back sound. It is counted before the box opens and must have played just
        // once more after closing.
        const size_t backSounds = zrtest::effectPlays(1);
        zrtest::tapNode(bar->GetSideButton(2));
        b.s.settle();
        layerETC_Gift* gift = bar->GetGiftPopup();
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->getParent(), page);
        EXPECT_FALSE(bar->GetButtonFrame()->isVisible());
        // Moves the page to the employ town beneath the open gift box, so that the return to the
        // home town at the end is a real change.
        page->setListViewPage(ETOWN_VIEW_EMPLOY);
        b.s.w.settleRequests(); // the gift box's list request holds a waiting layer meanwhile
        zrtest::tapNode(gift->GetBackButton());
        b.s.settle();
        EXPECT_EQ(bar->GetGiftPopup(), nullptr);
        EXPECT_TRUE(zrtest::findNodes<layerETC_Gift>(page).empty());
        EXPECT_TRUE(bar->GetButtonFrame()->isVisible());
        EXPECT_EQ(page->GetTownShown(), ETOWN_VIEW_HOME) << "back on the home town";
        EXPECT_EQ(zrtest::effectPlays(1), backSounds + 1);
    }
}

TEST(HeaderBar, TheGiftMarkShowsUnreadGiftsOnTheHomeTownOnly) {
    for (int gifts : {0, 3}) {
        SCOPED_TRACE(gifts);
        Bar b({}, kNoon, false);
        // Set before the page is built, so the mark has to be right from the first drawing and
        // again after leaving the home town and coming back.
        b.s.w.data()->m_nBadge[1] = gifts;
        b.s.open();
        b.s.settle();
        EXPECT_EQ(b.bar()->GetGiftMark()->isVisible(), gifts != 0);
        b.show(ETOWN_VIEW_COMMANDER);
        EXPECT_FALSE(b.bar()->GetGiftMark()->isVisible());
        b.show(ETOWN_VIEW_HOME);
        EXPECT_EQ(b.bar()->GetGiftMark()->isVisible(), gifts != 0);
    }
}

// --- locks --------------------------------------------------------------------

TEST(HeaderBar, EnableValuesLockAndUnlockTheButtons) {
    Bar b;
    objTimeBarTown* bar = b.bar();
    bar->CreateGUIHomeEV("ev", 1, EHOME_EV_MOVE_SHOP);
    struct Case {
        int value;
        int tabOn; // -1 none, 5 all
        bool othersOn;
    };
    // Each value from the state the one before left.
    const Case cases[] = {{ETOWN_TOP_NONE, -1, false},     {ETOWN_TOP_ALL, 5, true},
                          {ETOWN_TOP_EMBASSY, 3, true},    {ETOWN_TOP_NONE, -1, false},
                          {ETOWN_TOP_COMMANDER, 0, false}, {5, 0, false},
                          {ETOWN_TOP_ALL, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        bar->SetEnableBtn(static_cast<ETOWN_TOP_TYPE>(c.value));
        for (int t = 0; t < objTimeBarTown::kTabCount; ++t)
            for (bool selected : {false, true})
                EXPECT_EQ(bar->GetTab(t, selected)->isEnabled(), c.tabOn == 5 || c.tabOn == t) << "tab " << t;
        for (int s = 0; s < objTimeBarTown::kSideCount; ++s)
            EXPECT_EQ(bar->GetSideButton(s)->isEnabled(), c.othersOn) << "side " << s;
        EXPECT_EQ(bar->GetHomeEVButton(1)->isEnabled(), c.othersOn);
    }
}

TEST(HeaderBar, TheHubsAttendanceLocksTheHomeEventButtonsToo) {
    StreetWorld s(false);
    // The scenario's reply must fill every slot up to kHomeEVCount, because the loop below
    // dereferences each button.
    s.w.server().addJson(kHomeEvent, zrtest::GameDataWorld::scenarioReply("veteran", kHomeEvent));
    s.open();
    s.settle();
    ASSERT_NE(g_pObjTimeBarTown->GetHomeEVButton(1), nullptr);
    SREWARD reward;
    // A single default row is enough to make the hub treat an attendance reward as waiting.
    s.w.data()->m_vecRewardTable.push_back(reward);
    gsSelectOffice::GetRunningHub()->CheckAttendanceAndNotice();
    for (int slot = 1; slot <= objTimeBarTown::kHomeEVCount; ++slot)
        EXPECT_FALSE(g_pObjTimeBarTown->GetHomeEVButton(slot)->isEnabled()) << "slot " << slot;
    // Empties the table again, so that the row does not reach a later test.
    s.w.data()->m_vecRewardTable.clear();
}

TEST(HeaderBar, TheTutorialHidesTheSideAndHomeEventButtons) {
    Bar b;
    b.bar()->CreateGUIHomeEV("ev", 1, EHOME_EV_MOVE_SHOP);
    ZRTutorialMgr::Create();
    // Visibility is worked out when the town is set, so changeTown() is called again after the
    // tutorial begins and once more after it ends.
    b.bar()->changeTown(ETOWN_VIEW_HOME);
    b.bar()->CreateGUIHomeEV("ev", 2, EHOME_EV_MOVE_GACHA);
    EXPECT_FALSE(b.bar()->GetSideButton(0)->isVisible());
    EXPECT_FALSE(b.bar()->GetHomeEVButton(1)->isVisible());
    EXPECT_FALSE(b.bar()->GetHomeEVButton(2)->isVisible()) << "nor one that arrives during it";
    ZRTutorialMgr::Destroy();
    b.bar()->changeTown(ETOWN_VIEW_HOME);
    EXPECT_TRUE(b.bar()->GetSideButton(0)->isVisible());
    EXPECT_TRUE(b.bar()->GetHomeEVButton(2)->isVisible());
}

// --- bad records --------------------------------------------------------------

TEST(HeaderBar, BadTownsAndDatesAreLoggedAndCountAsNothing) {
    // Captures from before the Bar is built, so that messages logged while the page opens are
    // caught too.
    zrtest::CapturedLog log;
    SEVENT_DATA hours = Event(1, kNoon - kDay, kNoon + kDay);
    hours.open_time.nHour = 99;
    hours.close_time.nHour = -4;
    SEVENT_DATA farAway = Event(1, 0, 0x7fffffffffffffffL);
    // The last entry has dates that do include now, but its type -3 belongs to no tab, so it must
    // not light an alert. The others fail by hours that cannot be met, by a weekly record with no
    // day set, and by an unknown kind.
    Bar b({{6, hours}, {7, Event(2, 0, 0)}, {8, Event(-7, -5, -1)}, {-3, Event(0, 0, kNoon * 2)}});
    // The time equals the closing date, so the dates alone would let it through. What fails is the
    // conversion: 2^63 - 1 seconds is a year far too large for the int in tm, so there are no
    // hours to compare.
    EXPECT_FALSE(objTimeBarTown::ChecktownEventDay(farAway, 0x7fffffffffffffffL));
    EXPECT_TRUE(log.contains("has no calendar date"));
    for (int tab : {0, 1, 2, 3, 4})
        ExpectAlert(b.bar(), tab, false);
    b.bar()->changeTown(static_cast<ETOWN_VIEWTYPE>(9));
    EXPECT_TRUE(log.contains("town 9 is unknown"));
    EXPECT_EQ(b.bar()->GetShownTab(), ETOWN_TOP_HOME);
    EXPECT_TRUE(b.bar()->GetSideButton(0)->isVisible()) << "shown as the home town";
    // The three towns that can show event texts fall back to tips when their records are bad.
    for (int town : {ETOWN_VIEW_COMMANDER, ETOWN_VIEW_MANUFACTURE, ETOWN_VIEW_EMPLOY}) {
        b.show(town);
        EXPECT_EQ(b.bar()->GetTextState(), objTimeBarTown::kTextTips) << "town " << town;
    }
}

} // namespace
