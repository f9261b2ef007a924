// The attendance popup: the seven-day calendar with its pictures and counts,
// the stamps of the days attended (today's slamming in), the day mark,
// today's sentence and the second reward area.

#include "HubWorld.h"

#include "ZRUTIL.h"
#include "town/layerCheckAttendance.h"
#include "ui/DisplayText.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zrtest::HubWorld;

// Builds a calendar row. In these tests img is given for kinds 6 and 9, whose picture depends on
// it, and nameText for kind 6, whose name is looked up.
SREWARD Row(int type, int value, const char* img = "", int nameText = 0) {
    SREWARD r;
    r.login_type = 1;
    r.reward_type = type;
    r.reward_value = value;
    r.card_img = img;
    r.card_nm_sq = nameText;
    return r;
}

// One day of each kind the calendar shows, the last of a kind it does not know.
std::vector<SREWARD> Calendar() {
    // The position in the list is the day: day 1 gives 5000 silver, day 4 is the gift of kind 8,
    // and day 7 has the unknown kind 12.
    return {Row(2, 5000),          Row(1, 10), Row(3, 2), Row(8, 25), Row(6, 0, "card_2001001", 2001001),
            Row(9, 3, "sword_01"), Row(12, 4)};
}

// A row of the player's own attendance. Login type 1 carries the daily count that sets the stamps;
// type 2 switches the second area to the reward sum.
SREWARD Pending(int loginType, int days) {
    SREWARD r;
    r.login_type = loginType;
    r.login_num = days;
    return r;
}

// The popup over the running scene, from the rows given.
layerCheckAttendance* Open(HubWorld& w, std::vector<SREWARD> table, std::vector<SREWARD> pending,
                           int sum = 0) {
    // The game data is filled before create(), so the popup finds its rows while it is being
    // built.
    ZRGameData* data = w.data();
    data->m_vecRewardTable = std::move(table);
    data->m_vecReward = std::move(pending);
    data->m_nRewardSum = sum;
    layerCheckAttendance* popup = layerCheckAttendance::create();
    if (popup)
        gx::Director::getInstance()->getRunningScene()->addChild(popup);
    return popup;
}

// A missing sprite or texture gives "", so a search for a file name in the result fails as a
// normal check and nothing is dereferenced.
std::string TextureOf(const gx::Sprite* s) {
    return s && s->getTexture() ? s->getTexture()->getName() : "";
}

// Where each day's picture and stamp belong, indexed by day - 1: four days in the upper row, three
// in the lower.
const gx::Point kDayPlaces[] = {{-248, 205}, {-89, 205}, {76, 205}, {238, 205},
                                {-159, 26},  {8, 26},    {167, 26}};

struct DaysCase {
    const char* what;
    std::vector<SREWARD> pending;
    int stamped;
};

TEST(Attendance, EveryDayAttendedCarriesAStampAndTodaysSlamsIn) {
    const DaysCase cases[] = {
        {"no day yet", {Pending(1, 0)}, 0},
        {"day 1", {Pending(1, 1)}, 1},
        {"day 3", {Pending(1, 3)}, 3},
        {"day 7", {Pending(1, 7)}, 7},
        {"more days than the calendar", {Pending(1, 9)}, 7},
        {"a negative count", {Pending(1, -2)}, 0},
        {"no daily row", {Pending(2, 4)}, 0},
        {"the last daily row counts", {Pending(1, 2), Pending(2, 6), Pending(1, 5)}, 5},
    };
    for (const DaysCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that no popup or reward row of the previous case is left
        // over.
        HubWorld w;
        layerCheckAttendance* popup = Open(w, Calendar(), c.pending);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetAttendedDays(), c.stamped);
        for (int day = 1; day <= layerCheckAttendance::kDays; ++day) {
            SCOPED_TRACE(day);
            gx::Sprite* stamp = popup->GetStamp(day);
            // Checks both directions: with 3 days attended, stamps 1 to 3 must exist and 4 to 7
            // must be absent. The count is held to the calendar, so 9 gives 7 stamps and -2 gives
            // none.
            ASSERT_EQ(stamp != nullptr, day <= c.stamped);
            if (!stamp)
                continue;
            EXPECT_NE(TextureOf(stamp).find("attendevent_005"), std::string::npos);
            EXPECT_EQ(stamp->getPosition(), kDayPlaces[day - 1]);
            // Only the newest stamp starts enlarged; the earlier ones are at their final size from
            // the beginning.
            EXPECT_FLOAT_EQ(stamp->getScale(), day == c.stamped ? layerCheckAttendance::kStampScale : 1.0f);
        }
        gx::Sprite* mark = popup->GetDayMark();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->isVisible(), c.stamped > 0);
        if (c.stamped > 0) {
            EXPECT_EQ(mark->getPosition(), layerCheckAttendance::DayMarkPosition(c.stamped));
            // Today's stamp lands in half a second.
            gx::Sprite* today = popup->GetStamp(c.stamped);
            // Half of the stamp time must leave the scale strictly between its two ends. The
            // second advance is a full stamp time, which goes past the end, so the exact value 1
            // can be expected.
            w.advance(layerCheckAttendance::kStampTime / 2);
            EXPECT_GT(today->getScale(), 1.0f);
            EXPECT_LT(today->getScale(), layerCheckAttendance::kStampScale);
            w.advance(layerCheckAttendance::kStampTime);
            EXPECT_FLOAT_EQ(today->getScale(), 1.0f);
        } else {
            EXPECT_EQ(popup->GetSentenceLabel()->getString(), "");
        }
    }
}

TEST(Attendance, TheMarkSitsOnEachDaysPlace) {
    // Each mark is 3 below the day's place in kDayPlaces and 1 to the right, as -248 becomes -247.
    // Day 6 is the exception, 1 to the left (8 becomes 7), so no single offset fits all seven.
    const gx::Point marks[] = {{-247, 202}, {-88, 202}, {77, 202}, {239, 202},
                               {-158, 23},  {7, 23},    {168, 23}};
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(layerCheckAttendance::DayMarkPosition(day), marks[day - 1]) << day;
}

struct KindCase {
    SREWARD row;
    const char* picture; // part of the picture's path; "" none
    const char* name;
    int count;
};

TEST(Attendance, EachRewardKindHasItsPictureNameAndCount) {
    // Kinds 6 and 8 count as 1 whatever their value, 9, 25 or 20 here; the others show the value
    // itself. For kind 8 the value selects the picture instead: 25 gives icon_gift_00 and 20 gives
    // icon_gift_000. A card image containing a path step yields no picture but keeps its name.
    const KindCase cases[] = {
        {Row(1, 10), "all/gold.png", "Gold", 10},
        {Row(2, 5000), "all/silver.png", "Silver", 5000},
        {Row(3, 2), "all/ticket.png", "Tickets", 2},
        {Row(4, 300), "all/union_pt.png", "Union points", 300},
        {Row(5, 1), "all/icon_077.png", "Seals", 1},
        {Row(6, 9, "card_2001001", 2001001), "p_card2_tn/card_2001001_tn.dat", "Garran Holt", 1},
        {Row(6, 9, "../card", 2001001), "", "Garran Holt", 1},
        {Row(7, 40), "all/nicon_021.png", "Honour", 40},
        {Row(8, 25), "p_gift/icon_gift_00.png", "Tickets", 1},
        {Row(8, 20), "p_gift/icon_gift_000.png", "Tickets", 1},
        {Row(9, 3, "sword_01"), "p_equipment/sword_01.png", "", 3},
        {Row(0, 7), "", "", 7},
        {Row(12, 4), "", "", 4},
    };
    HubWorld w;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.row.reward_type) + " " + std::to_string(c.row.reward_value));
        const std::string image = layerCheckAttendance::RewardImage(c.row);
        // Searching for "" succeeds in any string, so a kind without a picture needs the separate
        // check for an empty path.
        if (*c.picture)
            EXPECT_NE(image.find(c.picture), std::string::npos) << image;
        else
            EXPECT_EQ(image, "");
        EXPECT_EQ(layerCheckAttendance::RewardName(c.row), c.name);
        EXPECT_EQ(layerCheckAttendance::RewardCount(c.row), c.count);
    }
}

TEST(Attendance, TheCalendarShowsEachDaysRewardAndTodaysSentence) {
    HubWorld w;
    layerCheckAttendance* popup = Open(w, Calendar(), {Pending(1, 4)});
    ASSERT_NE(popup, nullptr);
    // Days 4 and 5 read "X 1" although their rows hold 25 and 0, because a gift and a card are
    // counted as one.
    const char* counts[] = {"X 5000", "X 10", "X 2", "X 1", "X 1", "X 3", "X 4"};
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        ASSERT_NE(popup->GetDayCount(day), nullptr);
        EXPECT_EQ(popup->GetDayCount(day)->getString(), counts[day - 1]);
        // The day of an unknown kind has no picture.
        ASSERT_EQ(popup->GetDayPicture(day) != nullptr, day != 7);
        if (day != 7) {
            EXPECT_EQ(popup->GetDayPicture(day)->getPosition(), kDayPlaces[day - 1]);
        }
    }
    EXPECT_NE(TextureOf(popup->GetDayPicture(4)).find("icon_gift_00"), std::string::npos);
    // Day 4's row is the gift with value 25, whose name is "Tickets".
    EXPECT_EQ(popup->GetSentenceLabel()->getString(),
              "Day 4 of your service: today you receive Tickets.");
    ASSERT_NE(popup->GetCloseButton(), nullptr);
    EXPECT_EQ(popup->GetCloseButton()->getTitleLabel()->getString(), ZRUI::DisplayText(19));
    EXPECT_EQ(popup->GetCloseButton()->getPosition(), gx::Point(0, -187));
    EXPECT_EQ(zrtest::effectPlays(0), 0u);
    // Its voice line greets the player.
    auto* rec = dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
    ASSERT_NE(rec, nullptr);
    size_t voices = 0;
    // Each comparison adds 0 or 1, so voices is the number of played effects with that part in
    // their file name; exactly one is wanted.
    for (const auto& r : rec->recordsOf(gx::AudioRecord::Kind::PlayEffect))
        voices += r.name.find("_073.") != std::string::npos;
    EXPECT_EQ(voices, 1u);
}

TEST(Attendance, AShortCalendarShowsOnlyTheDaysItHas) {
    HubWorld w;
    std::vector<SREWARD> table = Calendar();
    table.resize(3);
    layerCheckAttendance* popup = Open(w, table, {Pending(1, 5)});
    ASSERT_NE(popup, nullptr);
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        // Counts follow the reward table and stamps follow the days attended, so days 4 and 5 have
        // a stamp without a count.
        EXPECT_EQ(popup->GetDayCount(day) != nullptr, day <= 3);
        EXPECT_EQ(popup->GetStamp(day) != nullptr, day <= 5);
    }
    // Today's reward is not in the table: the sentence names none.
    EXPECT_EQ(popup->GetSentenceLabel()->getString(), "Day 5 of your service: today you receive .");
}

TEST(Attendance, TheSecondAreaShowsTheRewardSumOrTheInvitation) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "a second-kind row" : "none");
        HubWorld w;
        std::vector<SREWARD> pending = {Pending(1, 2)};
        if (second)
            pending.push_back(Pending(2, 1));
        layerCheckAttendance* popup = Open(w, Calendar(), pending, 12);
        ASSERT_NE(popup, nullptr);
        gx::Sprite* area = popup->GetSecondArea();
        ASSERT_NE(area, nullptr);
        EXPECT_NE(TextureOf(area).find(second ? "attendevent_003" : "nc_sd_4"), std::string::npos);
        EXPECT_EQ(area->getPosition(), second ? gx::Point(143, -305) : gx::Point(137.5f, -302.5f));
        EXPECT_EQ(popup->GetSecondLabel()->getString(),
                  second ? "Loyalty reward: 12 received so far." : ZRUI::DisplayTextLF(2687));
        // The pending row of type 2 holds 1, so the "12" can only come from the reward sum passed
        // to Open. Without such a row the text must contain the line break.
        EXPECT_NE(popup->GetSecondLabel()->getString().find(second ? "12" : "\n"), std::string::npos);
    }
}

TEST(Attendance, ItSwallowsTouchesAroundItsButton) {
    HubWorld w;
    // This case needs a real hub under the popup, since otherwise there would be no bar button to
    // tap.
    gsSelectOffice* hub = w.openQuietHub();
    ASSERT_NE(hub, nullptr);
    layerCheckAttendance* popup = Open(w, Calendar(), {Pending(1, 1)});
    ASSERT_NE(popup, nullptr);
    // Read after the popup is up, so the comparison covers the effect of the tap alone.
    const ESELECT_OFFICE_LAYER_NAME before = hub->GetLayerName();
    // A tap on the bottom bar's recruit button under the popup goes nowhere.
    ASSERT_NE(g_pObjMainButton5, nullptr);
    zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_RECRUIT));
    EXPECT_EQ(hub->GetLayerName(), before);
}

} // namespace
