// The tutorial's step table walked from its first step to its last as the
// driver would run it: at every step the thing that ends it must be there
// (the guide shown, the popup shown and tappable, the screen open in the
// scene the road is in), and every guide line, popup text and pointer part
// that a row shows must exist in the guide's, the popup's and the pointer's
// own tables.

#include "tutorial/TutoStepTable.h"
#include "tutorial/TutoArrowPlaces.h"
#include "tutorial/TutoGuideLines.h"
#include "tutorial/TutoTalkTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The overlays and children of the driver as the rows leave them.
struct Road {
    // The road begins in the main select scene. The hub and battle operations move it, and so does
    // the scene a row leaves for.
    ETUTO_SCENE scene = ETUTO_SCENE_MAIN_SELECT;
    // Indexed by child kind, like hidden below. A child can be open and hidden at once, and the
    // screen checks then count it as not open.
    bool open[ELAYER_TUTO_KIND_COUNT] = {};
    bool hidden[ELAYER_TUTO_KIND_COUNT] = {};
    // Kept apart from the guide's open flag: hiding the guide leaves it in place, so a later line
    // can show it again, while freeing it means a new one must be made first.
    bool guideShown = true;
    bool popupShown = false;
    bool popupTap = true;
    bool popupDrag = false;
    bool popupBound = false;
    bool pointerShown = false;
    // On and placed are kept apart because a row may switch a part on without moving it. Placed
    // flags are not cleared, so a part placed at one step still counts as placed at later ones.
    bool partOn[4] = {};
    bool partPlaced[4] = {};
    bool callbackKept = false;
};

// Marks the parts that the place row of this step names. A step without a row is allowed and
// leaves the flags as they were.
void Place(Road& road, int step) {
    const TutoArrowPlace* place = TutoArrowPlaces::Find(step);
    if (!place)
        return;
    // The order must follow the part numbers, since SetParts indexes partOn by them and the two
    // arrays are later compared index by index.
    const unsigned char bits[4] = {TutoArrowPlace::kArrow, TutoArrowPlace::kHand, TutoArrowPlace::kFrame1,
                                   TutoArrowPlace::kFrame2};
    for (int part = 0; part < 4; ++part)
        if (place->parts & bits[part])
            road.partPlaced[part] = true;
}

// Switches one part, or all four when given ETUTO_ARROW_ALL. The other parts keep their state, so
// rows can build up what is shown over several steps.
void SetParts(Road& road, int part, bool on) {
    for (int p = 0; p < 4; ++p)
        if (part == ETUTO_ARROW_ALL || part == p)
            road.partOn[p] = on;
}

// Where the step's event comes from is there; "" when it is.
std::string EventSourceMissing(const Road& road, const TutoStep& row) {
    // Each event but the report returns from inside the switch. A report comes from a screen, so
    // it leaves the switch and goes on to the scene and child checks below.
    switch (row.event) {
    case ETUTO_EVENT_TAP:
        return road.open[ELAYER_TUTO_INTRO_NPC] && road.guideShown ? "" : "the guide is not shown";
    case ETUTO_EVENT_POPUP_PAUSED:
        if (!road.open[ELAYER_TUTO_BOSS_BATTLE1] && !road.open[ELAYER_TUTO_BOSS_BATTLE2])
            return "no scripted boss battle to be paused";
        // A paused popup needs all that a plain popup needs, on top of the battle.
        [[fallthrough]];
    case ETUTO_EVENT_POPUP:
        if (!road.open[ELAYER_TUTO_NPC_TALK] || !road.popupShown)
            return "the popup is not shown";
        // While the popup is in drag mode a tap does not count as possible, even with taps on. A
        // row that ends on a tap must therefore come after drag mode is switched off.
        return road.popupTap && !road.popupDrag ? "" : "the popup takes no taps";
    case ETUTO_EVENT_NICKNAME_OK:
        return road.open[ELAYER_TUTO_NICKNAME] ? "" : "no nickname entry";
    case ETUTO_EVENT_COUNTRY_OK:
        return road.open[ELAYER_TUTO_COUNTRY] ? "" : "no country choice";
    case ETUTO_EVENT_REPORT:
        break;
    }
    // A screen whose scene is ETUTO_SCENE_ANY is not tied to one, so the scene is not compared for
    // it.
    const ETUTO_SCENE home = TutoStepTable::ScreenScene(row.screen);
    if (home != ETUTO_SCENE_ANY && home != road.scene)
        return std::string(TutoStepTable::ScreenName(row.screen)) + " is not in the scene the road is in";
    // The screens that are children of the driver and so must also be open and not hidden. A
    // screen not listed here passes on its scene alone, so a new child screen needs an entry or
    // its absence goes unnoticed.
    const struct {
        ETUTO_SCREEN screen;
        ELAYER_TUTO_KIND child;
    } owned[] = {
        {ETUTO_SCREEN_RECRUIT, ELAYER_TUTO_GACHA},
        {ETUTO_SCREEN_STORY_SECTION, ELAYER_TUTO_STORY_SECTION},
        {ETUTO_SCREEN_STORY_ALLY, ELAYER_TUTO_STORY_ALLY},
        {ETUTO_SCREEN_BOSS_BATTLE1, ELAYER_TUTO_BOSS_BATTLE1},
        {ETUTO_SCREEN_BOSS_BATTLE2, ELAYER_TUTO_BOSS_BATTLE2},
    };
    for (const auto& o : owned)
        if (row.screen == o.screen && (!road.open[o.child] || road.hidden[o.child]))
            return std::string(TutoStepTable::ScreenName(row.screen)) + " is not open";
    return "";
}

// One Road is carried through all steps. Each step is first checked for the source of its event,
// then its operations are applied, and the result is what the next step finds. A wrong row can
// therefore fail at a later step than its own, and the trace gives the step where it showed.
TEST(TutoStepTable, EveryStepCanBeReachedFromTheOneBefore) {
    Road road;
    road.open[ELAYER_TUTO_INTRO_NPC] = true; // Start adds the guide
    for (int step = 1; step <= 146; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const TutoStep* row = TutoStepTable::Find(step);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->step, step);
        // This check comes before the operations because they belong to the time after the event.
        // At step 5, for example, the popup must already have been shown by the rows of steps 1 to
        // 4.
        EXPECT_EQ(EventSourceMissing(road, *row), "");

        int next = step;
        int nexts = 0;
        bool ended = false;
        for (const TutoOp& op : row->ops) {
            // The terminator is tested outside the switch, since a break inside the switch would
            // leave the switch and not the loop.
            if (op.op == ETUTO_OP_END)
                break;
            // For step 5 the lookups below use 6, as the row of step 5 sets up what the player
            // sees at step 6.
            const int shown = step + 1; // the texts and places are those of the new step
            switch (op.op) {
            case ETUTO_OP_NEXT:
                ++nexts;
                next = step + 1;
                break;
            case ETUTO_OP_GUIDE_NEW:
                EXPECT_FALSE(road.open[ELAYER_TUTO_INTRO_NPC]) << "a second guide";
                road.open[ELAYER_TUTO_INTRO_NPC] = true;
                // A new guide speaks at once, so it needs a line just as an old one does.
                [[fallthrough]];
            case ETUTO_OP_GUIDE: {
                EXPECT_TRUE(road.open[ELAYER_TUTO_INTRO_NPC]) << "no guide to speak";
                road.guideShown = true;
                const TutoGuideLine* line = TutoGuideLines::Find(shown);
                ASSERT_NE(line, nullptr) << "the guide has no line at " << shown;
                // The row carries the text id for affiliation 1, so the guide's table is asked for
                // that one. Changing the id in one table means changing it in the other.
                EXPECT_EQ(TutoGuideLines::TextOf(*line, 1), op.arg);
                break;
            }
            case ETUTO_OP_GUIDE_HIDE:
                road.guideShown = false;
                break;
            case ETUTO_OP_GUIDE_FREE:
                road.open[ELAYER_TUTO_INTRO_NPC] = false;
                break;
            // This shows the popup and sets its text. ETUTO_OP_POPUP_TEXT shares the text check
            // but leaves the popup shown or hidden as it was.
            case ETUTO_OP_POPUP:
                road.popupShown = true;
                [[fallthrough]];
            case ETUTO_OP_POPUP_TEXT: {
                EXPECT_TRUE(road.open[ELAYER_TUTO_NPC_TALK]) << "no popup to speak";
                const TutoTalkText* text = TutoTalkTexts::Find(shown);
                ASSERT_NE(text, nullptr) << "the popup has no text at " << shown;
                EXPECT_EQ(text->text, op.arg);
                break;
            }
            case ETUTO_OP_POPUP_SHOW:
                road.popupShown = true;
                break;
            case ETUTO_OP_POPUP_HIDE:
                road.popupShown = false;
                break;
            case ETUTO_OP_POPUP_CREATE:
                EXPECT_FALSE(road.open[ELAYER_TUTO_NPC_TALK]);
                road.open[ELAYER_TUTO_NPC_TALK] = true;
                // A created popup counts as shown without a separate show operation.
                road.popupShown = true;
                break;
            case ETUTO_OP_POPUP_TAP_OFF:
                road.popupTap = false;
                break;
            case ETUTO_OP_POPUP_TAP_ON:
                road.popupTap = true;
                break;
            case ETUTO_OP_POPUP_DRAG_ON:
                // Binding must come earlier on the road than dragging, and binding itself needs
                // the first boss battle open.
                EXPECT_TRUE(road.popupBound) << "drags on no unit area";
                road.popupDrag = true;
                break;
            case ETUTO_OP_POPUP_DRAG_OFF:
                road.popupDrag = false;
                break;
            case ETUTO_OP_POPUP_BIND:
                EXPECT_TRUE(road.open[ELAYER_TUTO_BOSS_BATTLE1]);
                road.popupBound = true;
                break;
            case ETUTO_OP_POINTER_CREATE:
                EXPECT_FALSE(road.open[ELAYER_TUTO_ARROW]) << "the pointer is made once";
                road.open[ELAYER_TUTO_ARROW] = true;
                road.pointerShown = true;
                break;
            case ETUTO_OP_POINTER_SHOW:
            case ETUTO_OP_POINTER_HIDE:
                EXPECT_TRUE(road.open[ELAYER_TUTO_ARROW]) << "no pointer";
                // Both operations need the pointer to exist. Its parts keep their own on and off
                // state while the whole pointer is hidden.
                road.pointerShown = op.op == ETUTO_OP_POINTER_SHOW;
                break;
            case ETUTO_OP_PART_ON:
            case ETUTO_OP_PART_OFF:
                // ETUTO_ARROW_ALL is accepted as the upper bound, next to the numbers of the
                // single parts.
                EXPECT_TRUE(op.arg >= 0 && op.arg <= ETUTO_ARROW_ALL);
                SetParts(road, op.arg, op.op == ETUTO_OP_PART_ON);
                break;
            case ETUTO_OP_MOVE:
                Place(road, shown);
                break;
            case ETUTO_OP_OPEN:
                // A fatal check, because the argument is used as an array index right after it.
                ASSERT_TRUE(op.arg >= 0 && op.arg < ELAYER_TUTO_KIND_COUNT);
                EXPECT_FALSE(road.open[op.arg]) << "child " << op.arg << " opened twice";
                road.open[op.arg] = true;
                // Freeing a child leaves its hidden flag set, so opening the kind again has to
                // clear it. Otherwise a child that was hidden, freed and opened again would still
                // count as hidden.
                road.hidden[op.arg] = false;
                break;
            case ETUTO_OP_FREE:
            case ETUTO_OP_FORGET:
                // For the road, freeing and forgetting a child come to the same: it must be there
                // before and is gone after, and a second removal fails.
                ASSERT_TRUE(op.arg >= 0 && op.arg < ELAYER_TUTO_KIND_COUNT);
                EXPECT_TRUE(road.open[op.arg]) << "child " << op.arg << " is not there";
                road.open[op.arg] = false;
                break;
            case ETUTO_OP_HIDE:
                EXPECT_TRUE(road.open[op.arg]);
                road.hidden[op.arg] = true;
                break;
            case ETUTO_OP_CALLBACK:
                road.callbackKept = true;
                break;
            case ETUTO_OP_CALLBACK_CLEAR:
                road.callbackKept = false;
                break;
            case ETUTO_OP_BATTLE_STEP:
            case ETUTO_OP_BATTLE_RESUME:
            case ETUTO_OP_SCHEME_ON:
                // Either battle will do here, unlike binding the popup, which asks for the first.
                EXPECT_TRUE(road.open[ELAYER_TUTO_BOSS_BATTLE1] || road.open[ELAYER_TUTO_BOSS_BATTLE2])
                    << "no scripted boss battle";
                break;
            case ETUTO_OP_BUILD_HUB:
            case ETUTO_OP_RUN_HUB:
                road.scene = ETUTO_SCENE_HUB;
                break;
            case ETUTO_OP_HUB_STREET:
                // The operation that builds or runs the hub has to come before this one, in the
                // same row or an earlier one.
                EXPECT_EQ(road.scene, ETUTO_SCENE_HUB);
                break;
            case ETUTO_OP_BATTLE_SCENE:
                road.scene = ETUTO_SCENE_STORY_BATTLE;
                break;
            case ETUTO_OP_END_TUTORIAL:
                ended = true;
                break;
            // Operations that change nothing the road tracks are passed over, so an unknown one
            // does not fail here.
            default:
                break;
            }
        }
        // Applied after all operations, so it overrides a scene that one of them set.
        if (row->leaves != ETUTO_SCENE_NONE)
            road.scene = row->leaves;
        // Checked once the whole row has run, so a row may switch a part on before it moves it.
        // What fails is a part still without a place when the step is over.
        for (int part = 0; part < 4; ++part) {
            const bool seen = road.pointerShown && road.partOn[part];
            EXPECT_TRUE(!seen || road.partPlaced[part])
                << "pointer part " << part << " shown before it was placed";
        }
        // Step 146 has no successor, so it is asked for the end of the tutorial and not for a
        // next. For the others exactly one next is needed: none would leave the player stuck, and
        // two would skip a step.
        if (step < 146) {
            EXPECT_EQ(nexts, 1) << "a step leads to the next, once";
            EXPECT_EQ(next, step + 1);
        } else {
            EXPECT_TRUE(ended) << "the last tap ends the tutorial";
            EXPECT_EQ(road.scene, ETUTO_SCENE_HUB) << "the tutorial hands over to the hub";
        }
    }
}

// Collects each step that keeps or clears the callback and compares the whole set, so a step added
// to the table fails as surely as one dropped from it. The list has to be changed together with
// the table.
TEST(TutoStepTable, TheCallbackStepsAreThePopupStepsThatRunIt) {
    std::set<int> running;
    for (int step = 1; step <= 146; ++step) {
        const TutoStep* row = TutoStepTable::Find(step);
        for (const TutoOp& op : row->ops)
            if (op.op == ETUTO_OP_CALLBACK || op.op == ETUTO_OP_CALLBACK_CLEAR) {
                running.insert(step);
                EXPECT_EQ(row->event, ETUTO_EVENT_POPUP) << step;
            }
    }
    EXPECT_EQ(running, (std::set<int>{23, 25, 74, 82, 87, 132, 141}));
}

TEST(TutoStepTable, StepsOutsideTheMachineHaveNoRow) {
    // 0 and 147 lie directly outside the valid range of 1 to 146, and the other two lie further
    // off.
    for (int step : {-1, 0, 147, 1000})
        EXPECT_EQ(TutoStepTable::Find(step), nullptr) << step;
    // The count is one past the last screen and gives an empty string, not null, so the name can
    // be put into a message without a check.
    EXPECT_STREQ(TutoStepTable::ScreenName(ETUTO_SCREEN_COUNT), "");
}

} // namespace
