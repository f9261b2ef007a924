// The story chapter screen against the veteran: the list of each kind and
// difficulty, the tabs and the switch, the event countdown, the rows, a
// chapter tap below and at the card limit, the way back from a battle, the
// guides, and failed lists.

#include "StoryWorld.h"

#include "ZRUTIL.h"
#include "arena/PvPBoss_SelectBoss.h"
#include "story/GuideChapterLayer.h"
#include "ui/DisplayText.h"
#include "zrserver/Fault.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::StoryWorld;

// Looks up the expected text by id, so the checks hold whatever the wording is.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// A missing label and an invisible one both read "<hidden>". A check on the text therefore also
// proves that the label can be seen, and a failure prints something readable where a null pointer
// would crash.
std::string Shown(const gx::Label* label) {
    return label && label->isVisible() ? label->getString() : "<hidden>";
}

// Reads the numbers from the screen's rows, not from its cells, so it also covers chapters that
// have no cell on screen.
std::vector<int> ChapterNumbers(const StoryChapterLayer* screen) {
    std::vector<int> out;
    for (const StoryChapterRow* row : screen->Rows())
        out.push_back(row->Value().chap_no);
    return out;
}

TEST(StoryChapters, EachKindAndDifficultyListsItsOwnChapters) {
    struct Case {
        int layer;
        int level;
        const char* path;
        std::vector<int> chapters;
    };
    // The first three cases differ in the difficulty alone and each must reach its own path. The
    // last asks for hard events and must still use the event path, which shows that the kind is
    // looked at before the difficulty.
    const Case cases[] = {
        {ESELECT_OFFICE_LAYER_STORY, EBTN_BATTLE_LEVEL_NONE, StoryChapterLayer::kStoryPath, {1, 2, 3, 4}},
        {ESELECT_OFFICE_LAYER_STORY, EBTN_BATTLE_LEVEL_NORMAL, StoryChapterLayer::kNormalPath, {1, 2}},
        {ESELECT_OFFICE_LAYER_STORY, EBTN_BATTLE_LEVEL_HARD, StoryChapterLayer::kHardPath, {1}},
        // Event chapters whatever the difficulty.
        {ESELECT_OFFICE_LAYER_STORY_EVENT, EBTN_BATTLE_LEVEL_HARD, StoryChapterLayer::kEventPath, {901, 902}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        // Must be set before the screen opens, since the screen reads the difficulty when it
        // chooses the path for its first request.
        g_StoryBattleData.m_eBattleLevel = c.level;
        w.server().clearRecord();
        StoryChapterLayer* screen = w.openChapters(c.layer);
        ASSERT_NE(screen, nullptr);
        const auto sent = w.server().requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, "");
        EXPECT_EQ(ChapterNumbers(screen), c.chapters);
        // Matters for the first case, which starts from EBTN_BATTLE_LEVEL_NONE. The screen has to
        // write a real difficulty back, as the tabs and later screens read the same field.
        EXPECT_GE(g_StoryBattleData.m_eBattleLevel, EBTN_BATTLE_LEVEL_PLAIN)
            << "-1 turns into the plain story";
        // The tabs belong to the plain story only.
        EXPECT_EQ(screen->GetLevelTab(0) != nullptr, c.layer == ESELECT_OFFICE_LAYER_STORY);
    }
}

TEST(StoryChapters, ATabOfAnotherDifficultyAsksAgainTheSelectedOneSendsNothing) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    StoryChapterLayer* screen = w.openChapters();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetLevelTab(0)->isSelected());
    w.server().clearRecord();
    // Tapping the tab that is already selected must send nothing at all. Settling afterwards gives
    // a request sent by mistake the time to reach the server's record.
    zrtest::tapNode(screen->GetLevelTab(0));
    w.settleReplies();
    EXPECT_EQ(w.server().requestCount(), 0u);

    // The tab changes the shared difficulty and loads the list again within the same screen, so
    // the old pointer stays good and its rows are replaced.
    zrtest::tapNode(screen->GetLevelTab(2));
    w.settleReplies();
    EXPECT_EQ(g_StoryBattleData.m_eBattleLevel, EBTN_BATTLE_LEVEL_HARD);
    EXPECT_EQ(w.server().requestsTo(StoryChapterLayer::kHardPath).size(), 1u);
    EXPECT_EQ(ChapterNumbers(screen), std::vector<int>{1});
    // Checks all three tabs, so that the old one being left selected beside the new one is noticed
    // too.
    for (int level = 0; level < 3; ++level)
        EXPECT_EQ(screen->GetLevelTab(level)->isSelected(), level == 2) << level;
}

TEST(StoryChapters, TheSwitchGoesFromStoryToEventsToTheBossListAndBack) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    StoryChapterLayer* screen = w.openChapters();
    ASSERT_NE(screen, nullptr);
    // The veteran has new event chapters: the badge blinks on the switch.
    EXPECT_NE(screen->GetSwitchBadge(), nullptr);
    // Cleared after the first list has loaded, so the sequence of paths at the end holds just what
    // the switch and the Back caused.
    w.server().clearRecord();

    zrtest::tapNode(screen->GetSwitchButton());
    w.settleReplies();
    EXPECT_EQ(screen->GetBattleKind(), ESTORY_BATTLE_KIND_STORY_EVENT);
    EXPECT_EQ(ChapterNumbers(screen), (std::vector<int>{901, 902}));
    EXPECT_EQ(screen->GetSwitchBadge(), nullptr);
    // Events have no guide button, so code that enables or disables the guides has to cope with a
    // null one.
    EXPECT_EQ(screen->GetMaterialGuideButton(), nullptr);

    // The second tap leaves the chapter list itself empty and lays the boss list over it as a
    // cover. The two row counts below check that the bosses are in the cover and not in the
    // chapter screen.
    zrtest::tapNode(screen->GetSwitchButton());
    w.settleReplies();
    EXPECT_EQ(screen->GetBattleKind(), ESTORY_BATTLE_KIND_PVP_BOSS);
    auto* bossList = dynamic_cast<PvPBoss_SelectBoss*>(screen->GetCover());
    ASSERT_NE(bossList, nullptr);
    EXPECT_EQ(bossList->getName(), StoryChapterLayer::kBossListName);
    EXPECT_EQ(screen->RowCount(), 0u);
    EXPECT_GT(bossList->RowCount(), 0u);

    // There is no third tap on the switch: the boss list's own Back completes the round, turns the
    // kind into the story again and asks for the chapters anew.
    zrtest::tapNode(bossList->GetBackButton());
    w.settleReplies();
    EXPECT_EQ(screen->GetBattleKind(), ESTORY_BATTLE_KIND_STORY);
    EXPECT_EQ(screen->GetCover(), nullptr);
    EXPECT_EQ(ChapterNumbers(screen), (std::vector<int>{1, 2, 3, 4}));
    std::vector<std::string> paths;
    for (const auto& r : w.server().requests())
        paths.push_back(r.path);
    // Compares the whole sequence, so a wrong order, a repeated request or one to another path
    // fails. Each of the three steps costs exactly one request.
    EXPECT_EQ(paths, (std::vector<std::string>{StoryChapterLayer::kEventPath, PvPBoss_SelectBoss::kListPath,
                                               StoryChapterLayer::kStoryPath}));
}

TEST(StoryChapters, AKindLeftAtTheBossListBecomesTheStoryOrTheListTheConfirmationAskedFor) {
    // Both rounds start with the boss kind left in the battle record and differ in the flag alone.
    // Without the flag the kind falls back to the story; with it the boss list opens at once.
    for (bool backToList : {false, true}) {
        SCOPED_TRACE(backToList ? "back to the boss list" : "a left-over kind");
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_PVP_BOSS;
        g_StoryBattleData.m_bBackToPvPList = backToList;
        StoryChapterLayer* screen = w.openChapters();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetBattleKind(),
                  backToList ? ESTORY_BATTLE_KIND_PVP_BOSS : ESTORY_BATTLE_KIND_STORY);
        EXPECT_EQ(dynamic_cast<PvPBoss_SelectBoss*>(screen->GetCover()) != nullptr, backToList);
        // The flag must be cleared on use, or the next visit to the chapters would land in the
        // boss list again.
        EXPECT_FALSE(g_StoryBattleData.m_bBackToPvPList) << "used once";
    }
}

TEST(StoryChapters, RowsShowTheirNumberNameStateAndEvent) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    StoryChapterLayer* screen = w.openChapters();
    ASSERT_NE(screen, nullptr);
    // progress and cleared are separate marks, and both may be off, as for chapter 4, which is
    // neither begun nor done.
    struct Row {
        const char* number;
        const char* name;
        bool progress, cleared;
    };
    const Row rows[] = {{"Chapter 1", "The River Fords", false, true},
                        {"Chapter 2", "The Northern Pass", false, true},
                        {"Chapter 3", "Siege of Harrowgate", true, false},
                        {"Chapter 4", "The Ashen Wood", false, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].number);
        auto* cell = StoryWorld::cellAt<StoryChapterCell>(screen->GetTableView(), i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Shown(cell->GetNumberLabel()), rows[i].number);
        EXPECT_EQ(Shown(cell->GetNameLabel()), rows[i].name);
        EXPECT_EQ(cell->GetProgressMark()->isVisible(), rows[i].progress);
        EXPECT_EQ(cell->GetClearMark()->isVisible(), rows[i].cleared);
        EXPECT_FALSE(cell->GetEventLabel()->isVisible()) << "no event, no closing moment";
    }
    EXPECT_FALSE(screen->IsCountingDown());
}

TEST(StoryChapters, NewRowsSlideInOneAfterAnotherReusedOnesStandStill) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    ChapterData chapter;
    chapter.chap_no = 5;
    gx::RefVector<StoryChapterCell> cells;
    // Rows 0 and 4 are the first and last that slide, and row 5 is the first that doesn't. The
    // cells are made by hand so that the index can be chosen freely.
    for (int index : {0, 4, 5})
        cells.pushBack(StoryChapterCell::Create(chapter, index, true));
    // A sliding row's content starts 600 to the right and moves to 0, while the cell itself stays
    // where the table puts it.
    EXPECT_FLOAT_EQ(cells.at(0)->GetContent()->getPositionX(), 600);
    EXPECT_FLOAT_EQ(cells.at(1)->GetContent()->getPositionX(), 600);
    EXPECT_FLOAT_EQ(cells.at(2)->GetContent()->getPositionX(), 0) << "only the first five slide";
    for (StoryChapterCell* cell : cells)
        w.scene()->addChild(cell);
    // Row 0 arrives after 0.1 s, row 4 waits 0.08 s first.
    w.advance(0.12f);
    EXPECT_FLOAT_EQ(cells.at(0)->GetContent()->getPositionX(), 0);
    EXPECT_GT(cells.at(1)->GetContent()->getPositionX(), 0);
    w.advance(0.1f);
    EXPECT_FLOAT_EQ(cells.at(1)->GetContent()->getPositionX(), 0);
    // Index 2 lies among the rows that slide, so it is the false that keeps the reused cell still.
    // Otherwise rows would slide in again whenever scrolling reuses their cells.
    cells.at(1)->UpdateCell(chapter, 2, false);
    EXPECT_FLOAT_EQ(cells.at(1)->GetContent()->getPositionX(), 0);
}

TEST(StoryChapters, TheEventCountdownTicksOnlyTheRowsThatClose) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    StoryChapterLayer* screen = w.openChapters(ESELECT_OFFICE_LAYER_STORY_EVENT);
    ASSERT_NE(screen, nullptr);
    // The veteran's first event has a closing moment and the second has none, so one screen shows
    // both the green countdown and the red event name.
    auto* timed = StoryWorld::cellAt<StoryChapterCell>(screen->GetTableView(), 0);
    auto* untimed = StoryWorld::cellAt<StoryChapterCell>(screen->GetTableView(), 1);
    ASSERT_TRUE(timed && untimed);
    EXPECT_TRUE(screen->IsCountingDown());
    EXPECT_EQ(Shown(timed->GetEventLabel()), "2 days left");
    EXPECT_EQ(timed->GetEventLabel()->getColor(), gx::Color3B(0, 255, 0));
    EXPECT_EQ(Shown(untimed->GetEventLabel()), T(1098)) << "event type 3, no closing moment";
    EXPECT_EQ(untimed->GetEventLabel()->getColor(), gx::Color3B(255, 0, 0));

    // Three hours before the close, the next tick says so; the other row keeps its name.
    const long closes = screen->RowAt(0)->Value().remain_time;
    // Sets the clock 10830 s before the close. The tick about a second later leaves some 10829 s,
    // still more than the 10800 s of three full hours. Without the 30 s to spare, the rest would
    // drop below three hours before the label is read.
    w.data()->m_GlobalTimer.SaveTime(closes - 3 * 3600 - 30);
    w.advance(1.1f);
    EXPECT_EQ(Shown(timed->GetEventLabel()), "3 hours left");
    EXPECT_EQ(Shown(untimed->GetEventLabel()), T(1098));
}

TEST(StoryChapters, AnEventListWithoutClosingMomentsCountsNothingDown) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    // The event has a type but a remain_time of 0 and empty dates. A 0 must read as no closing
    // moment, not as one long past, and with no such row there is nothing to tick for.
    w.server().addJson(
        StoryChapterLayer::kEventPath,
        R"({"result":1,"chap_data":[{"chap_no":"905","chap_nm_sq":"2950901","evt_type":"2",)"
        R"("evt_value":"0","mchap_state":"","open_dttm":"","close_dttm":"","remain_time":0}]})");
    StoryChapterLayer* screen = w.openChapters(ESELECT_OFFICE_LAYER_STORY_EVENT);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RowCount(), 1u);
    EXPECT_FALSE(screen->IsCountingDown());
}

TEST(StoryChapters, AChapterTapOpensItsSectionsBelowTheCardLimitAndTheWarningAtIt) {
    struct Case {
        size_t cards;
        bool opens;
    };
    // The limit itself already blocks: 49 of 50 still opens the sections, 50 of 50 brings the
    // warning.
    for (const Case& c : {Case{49, true}, Case{50, false}}) {
        SCOPED_TRACE(std::to_string(c.cards) + " of 50 cards");
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        w.cardsAgainstLimit(c.cards, 50);
        StoryChapterLayer* screen = w.openChapters();
        ASSERT_NE(screen, nullptr);
        w.server().clearRecord();
        // Rows count from 0, so this taps chapter 3, whose number is checked further down.
        ASSERT_TRUE(w.tapRow(screen->GetTableView(), 2));
        w.settleReplies();
        auto* sections = dynamic_cast<StorySectionLayer*>(screen->GetCover());
        EXPECT_EQ(sections != nullptr, c.opens);
        EXPECT_EQ(w.warning() != nullptr, !c.opens);
        // A tap that ends in the warning must not ask for the sections either, so the limit is
        // checked before the request goes out.
        EXPECT_EQ(w.server().requestsTo(StorySectionLayer::kStoryPath).size(), c.opens ? 1u : 0u);
        if (!c.opens) {
            // The warning belongs to the scene and not to the chapter screen, so it is not found
            // as the screen's cover.
            EXPECT_EQ(w.warning()->getParent(), w.scene());
            EXPECT_EQ(w.warning()->getZOrder(), WarningMaxCardsLayer::kSceneZ);
            continue;
        }
        // The section screen learns its chapter from this record, so the tapped row has to be
        // stored there.
        EXPECT_EQ(g_StoryBattleData.m_ChapterData.chap_no, 3);
        EXPECT_EQ(g_StoryBattleData.m_ChapterData.chap_nm_sq, 2950003);
        // The list and its guides rest under the sections until their back.
        EXPECT_FALSE(screen->GetMaterialGuideButton()->isEnabled());
        EXPECT_FALSE(screen->GetContent()->isVisible());
        zrtest::tapNode(sections->GetBackButton());
        w.step();
        EXPECT_EQ(screen->GetCover(), nullptr);
        EXPECT_TRUE(screen->GetMaterialGuideButton()->isEnabled());
        EXPECT_TRUE(screen->GetContent()->isVisible());
    }
}

// The screen reads the record of the last battle once while opening. A section cleared before
// reopens the stored chapter; otherwise a fought section reopens the sections of the list's first
// row, provided that row is the chapter fought and the card list isn't full.
TEST(StoryChapters, BackFromABattleTheSectionsOpenWhereTheRecordSaysSo) {
    struct Case {
        const char* name;
        const char* list; // null: the veteran's
        bool cleared;
        int chapter, section;
        bool full;
        // Whose sections open (0: none), and the warning.
        int opens;
        bool warns;
    };
    // The first case opens chapter 7 although the list holds 1 to 4, so the chapter comes from the
    // record and not from a row. In the next ones section 0 means no battle, chapter 1 matches the
    // first row and opens, and chapter 3 is in the list but not first, so nothing opens. 12 of 12
    // cards turns the opening into the warning, and an empty list has no first row to compare
    // with.
    const Case cases[] = {
        {"a section cleared before: its chapter again", nullptr, true, 7, 2, false, 7, false},
        {"no section fought", nullptr, false, 1, 0, false, 0, false},
        {"the first chapter's battle", nullptr, false, 1, 2, false, 1, false},
        {"another chapter's battle", nullptr, false, 3, 2, false, 0, false},
        {"a full card list", nullptr, false, 1, 2, true, 0, true},
        {"an empty list", R"({"result":1,"chap_data":[]})", false, 0, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        if (c.list)
            w.server().addJson(StoryChapterLayer::kStoryPath, c.list, true);
        if (c.full)
            w.cardsAgainstLimit(12, 12);
        // The record is global and outlives each world, so every field that counts is set again
        // per case. This has to happen before the screen opens.
        StoryBattleData& b = g_StoryBattleData;
        b.m_bResultShown = true;
        b.m_bSectionClear = c.cleared;
        b.m_nChapNo = c.chapter;
        b.m_nSectNo = c.section;
        // Emptied first so that nothing is left of the chapter the case before may have stored.
        // The 7 set next is in no row, so finding it later proves that the record was not touched.
        b.m_ChapterData = ChapterData();
        b.m_ChapterData.chap_no = 7;
        b.m_ChapterData.chap_nm_sq = 2950004;
        StoryChapterLayer* screen = w.openChapters();
        ASSERT_NE(screen, nullptr);
        w.settleReplies();
        // Both flags are cleared even when no sections open, or a later visit would react to the
        // same battle again.
        EXPECT_FALSE(b.m_bResultShown) << "used once";
        EXPECT_FALSE(b.m_bSectionClear);
        auto* sections = dynamic_cast<StorySectionLayer*>(screen->GetCover());
        EXPECT_EQ(sections != nullptr, c.opens != 0);
        EXPECT_EQ(w.warning() != nullptr, c.warns);
        // The chosen chapter changes only to the row the sections open for.
        EXPECT_EQ(b.m_ChapterData.chap_no, c.opens ? c.opens : 7);
        if (sections) {
            const auto sent = w.server().requestsTo(StorySectionLayer::kStoryPath);
            ASSERT_EQ(sent.size(), 1u);
            // The record alone could be right while the request asks for another chapter, so the
            // number sent is checked too.
            EXPECT_EQ(sent[0].field("fm_chapno"), std::to_string(c.opens));
        }
    }
}

TEST(StoryChapters, TheGuideButtonsOpenTheirGuidesAndActAgainAfterTheirBack) {
    struct Case {
        bool treasure;
        GuideType kind;
        const char* path;
    };
    // The same steps run for both guides; the button, the kind expected and the path are what
    // differ.
    for (const Case& c : {Case{false, EGUIDE_TYPE_MATERIAL, GuideChapterLayer::kItemGuidePath},
                          Case{true, EGUIDE_TYPE_TREASURE, GuideChapterLayer::kTreasureGuidePath}}) {
        SCOPED_TRACE(c.path);
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        StoryChapterLayer* screen = w.openChapters();
        ASSERT_NE(screen, nullptr);
        gx::ControlButton* button =
            c.treasure ? screen->GetTreasureGuideButton() : screen->GetMaterialGuideButton();
        ASSERT_NE(button, nullptr);
        zrtest::tapNode(button);
        w.settleReplies();
        auto* guide = dynamic_cast<GuideChapterLayer*>(screen->GetCover());
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->GetKind(), c.kind);
        // Opened from the chapters, a guide has no entry to point out, which is what 0 stands for
        // here.
        EXPECT_EQ(guide->GetHighlightSq(), 0);
        EXPECT_EQ(guide->getZOrder(), StoryChapterLayer::kGuideZ);
        EXPECT_EQ(w.server().requestsTo(c.path).size(), 1u);
        // Either guide disables both buttons, so a second guide can't be opened over the first.
        // Its Back must enable both again, not just the one that was tapped.
        EXPECT_FALSE(screen->GetMaterialGuideButton()->isEnabled());
        EXPECT_FALSE(screen->GetTreasureGuideButton()->isEnabled());
        zrtest::tapNode(guide->GetBackButton());
        w.step();
        EXPECT_EQ(screen->GetCover(), nullptr);
        EXPECT_TRUE(screen->GetMaterialGuideButton()->isEnabled());
        EXPECT_TRUE(screen->GetTreasureGuideButton()->isEnabled());
    }
}

TEST(StoryChapters, AFailedListShowsItsBoxAndLeavesAnEmptyListThatStillWorks) {
    struct Case {
        const char* name;
        Fault fault;
        // Ids of the box's title and text. A server error and an unreadable body look the same to
        // the player; a refusal has its own title, and its text id is the result without the sign,
        // -3011 giving 3011.
        int title, text;
    };
    const Case cases[] = {
        {"server error", Fault::httpStatus(500), 3557, 3665},
        {"not JSON", Fault::notJson(), 3557, 3665},
        {"refused", Fault::httpStatus(200, R"({"result":-3011})"), 3554, 3011},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        // The fault has to be in place before the screen opens, as the first list is asked for
        // while opening.
        w.server().injectFault(StoryChapterLayer::kStoryPath, c.fault);
        StoryChapterLayer* screen = w.openChapters();
        ASSERT_NE(screen, nullptr);
        // The table must exist even without rows, since the list of another tab is shown in it
        // afterwards.
        ASSERT_NE(screen->GetTableView(), nullptr);
        EXPECT_EQ(screen->RowCount(), 0u);
        EXPECT_EQ(w.boxTitle(), T(c.title));
        EXPECT_EQ(w.boxText(), T(c.text));
        w.closeBox();
        // The normal list has its own path, which the fault does not touch. Its two rows show that
        // a failed first load doesn't keep the screen from loading again.
        zrtest::tapNode(screen->GetLevelTab(1));
        w.settleReplies();
        EXPECT_EQ(ChapterNumbers(screen), (std::vector<int>{1, 2}));
    }
}

} // namespace

namespace {

TEST(StoryChapters, AListAskedForWhileAnotherRequestIsOutComesOnceTheSlotIsFree) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    w.server().addJson("/slow.php", R"({"result":1})");
    // The delay of 0.3 s keeps this request out while the chapter screen is opened and asks for
    // its own list.
    w.server().injectFault("/slow.php", Fault::delay(0.3));
    // Must return 0, meaning the call was accepted. If it were not, nothing would hold the slot
    // and the test would prove nothing.
    ASSERT_EQ(g_pAPICall->Call(nullptr, nullptr, g_strDomain + "/slow.php", ""), 0);
    w.server().clearRecord();
    // The layer is opened straight through the hub, so the checks can look at the moment when the
    // list is still waiting.
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STORY, -1);
    StoryChapterLayer* screen = g_pSelectOffice->GetStoryChapterLayer();
    ASSERT_NE(screen, nullptr);
    w.step();
    EXPECT_EQ(w.boxTitle(), "") << "no busy box: the list waits its turn";
    // Waits for the rows themselves instead of a fixed time: the four chapters can come only after
    // the slow reply has freed the slot.
    EXPECT_TRUE(w.stepUntil([&] { return screen->RowCount() == 4; }));
    // Exactly one request: waiting must neither lose the list nor ask for it again at each step.
    EXPECT_EQ(w.server().requestsTo(StoryChapterLayer::kStoryPath).size(), 1u);
}

} // namespace
