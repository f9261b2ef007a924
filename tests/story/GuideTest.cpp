// The drop guide against the veteran: its two kinds, the section rows and
// their drops, the highlighted item, the start of a section's battle with
// the section screen's checks, and the building upgrade's material slots
// that open it.

#include "StoryWorld.h"

#include "story/GuideChapterLayer.h"
#include "story/GuideSectionLayer.h"
#include "town/layerTownUpgrade.h"
#include "ui/DisplayText.h"
#include "zrserver/Fault.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::StoryWorld;

// Lets the expectations name a display text by its number instead of repeating its wording.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// A guide of the kind on the hub, its list loaded.
GuideChapterLayer* OpenGuide(StoryWorld& w, GuideType kind, int item) {
    // The hub opens with no layer of its own, so the guide is what the test sees. The replies are
    // settled before returning, which means the rows, or the failure box, are already there. An
    // item of 0 highlights nothing.
    w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    GuideChapterLayer* guide = GuideChapterLayer::Create(kind, item);
    if (guide)
        w.scene()->addChild(guide);
    w.settleReplies();
    return guide;
}

// Taps a chapter row and returns the section screen that covers the guide. A null guide, a row
// that cannot be tapped or a cover of another type all give null, so OpenGuide can be passed in
// directly and one assertion covers both.
GuideSectionLayer* OpenChapter(StoryWorld& w, GuideChapterLayer* guide, size_t row) {
    if (!guide || !w.tapRow(guide->GetTableView(), row))
        return nullptr;
    w.step();
    return dynamic_cast<GuideSectionLayer*>(guide->GetCover());
}

// The names under the drop pictures of a section row, in drop order.
std::vector<std::string> DropNames(GuideSectionCell* cell) {
    std::vector<std::string> out;
    for (gx::Node* drop : cell->GetDropNode()->getChildren())
        for (gx::Label* label : zrtest::findNodes<gx::Label>(drop))
            out.push_back(label->getString());
    return out;
}

TEST(DropGuide, EachKindListsItsChaptersAndTheirDrops) {
    // The treasures hold one inner list per section: {{}, {}} means two sections without
    // treasures, and {{1, 2}} one section with two.
    struct Case {
        GuideType kind;
        const char* path;
        std::vector<int> chapters;
        std::vector<std::vector<int>> treasures; // of the first chapter's sections
    };
    const Case cases[] = {
        {EGUIDE_TYPE_MATERIAL, GuideChapterLayer::kItemGuidePath, {1, 2, 3}, {{}, {}}},
        {EGUIDE_TYPE_TREASURE, GuideChapterLayer::kTreasureGuidePath, {1, 3}, {{1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new world per case keeps one kind's requests and screens out of the next. The record
        // is cleared as well, so that the count below covers only what opening the guide sends.
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        w.server().clearRecord();
        GuideChapterLayer* guide = OpenGuide(w, c.kind, 0);
        ASSERT_NE(guide, nullptr);
        const auto sent = w.server().requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        // The body is empty for both kinds; the path alone tells the server which list is wanted.
        EXPECT_EQ(sent[0].body, "");
        std::vector<int> chapters;
        for (const GuideChapterRow* row : guide->Rows())
            chapters.push_back(row->Value().chap_no);
        EXPECT_EQ(chapters, c.chapters);
        std::vector<std::vector<int>> treasures;
        for (const GuideSectionData& s : guide->RowAt(0)->Value().sections)
            treasures.push_back(s.treasures);
        EXPECT_EQ(treasures, c.treasures);
        auto* row = StoryWorld::cellAt<GuideChapterCell>(guide->GetTableView(), 0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetNumberLabel()->getString(), "Chapter 1");
        EXPECT_EQ(row->GetNameLabel()->getString(), "The River Fords");
        // The treasure guide's header says what it shows.
        bool header = false;
        for (gx::Label* label : zrtest::findNodes<gx::Label>(guide))
            header |= label->getString() == T(1117);
        // Compared both ways: the treasure guide must have the header text and the material guide
        // must not.
        EXPECT_EQ(header, c.kind == EGUIDE_TYPE_TREASURE);
    }
}

TEST(DropGuide, ARowIsAsTallAsItsDropsAndTheSixthDropStartsASecondLine) {
    struct Case {
        size_t drops;
        float height;
    };
    // Five drops fit on a line. A row is 280 high for its first line, even with no drops, and 160
    // more for each further line: 6 drops give 280 + 160 = 440, and 11 give 280 + 320 = 600.
    for (const Case& c :
         {Case{0, 280}, Case{1, 280}, Case{5, 280}, Case{6, 440}, Case{10, 440}, Case{11, 600}})
        EXPECT_FLOAT_EQ(GuideSectionLayer::RowHeight(c.drops), c.height) << c.drops;

    StoryWorld w;
    ASSERT_TRUE(w.ready);
    GuideSectionLayer* sections = OpenChapter(w, OpenGuide(w, EGUIDE_TYPE_MATERIAL, 0), 2);
    ASSERT_NE(sections, nullptr);
    // Opening a chapter also writes it to the shared battle data, which a later start reads along
    // with the section.
    EXPECT_EQ(g_StoryBattleData.m_ChapterData.chap_no, 3);
    EXPECT_EQ(g_StoryBattleData.m_ChapterData.chap_nm_sq, 2950003);
    gx::TableView* table = sections->GetTableView();
    EXPECT_FLOAT_EQ(table->getDataSource()->cellSizeAt(table, 0).height, 440) << "seven drops";
    EXPECT_FLOAT_EQ(table->getDataSource()->cellSizeAt(table, 1).height, 280);
    auto* row = StoryWorld::cellAt<GuideSectionCell>(table, 0);
    ASSERT_NE(row, nullptr);
    const auto& drops = row->GetDropNode()->getChildren();
    ASSERT_EQ(drops.size(), 7u);
    // Drops stand 120 apart, so the fifth is at 4 x 120 = 480. The sixth goes back to 0, one line
    // height of 160 further down.
    EXPECT_EQ(drops[4]->getPosition(), gx::Point(480, 0));
    EXPECT_EQ(drops[5]->getPosition(), gx::Point(0, -160));
    // Materials by their name, the piece by its treasure's.
    const std::vector<std::string> names = DropNames(row);
    ASSERT_EQ(names.size(), 7u);
    EXPECT_EQ(names[0], T(2500001));
    EXPECT_EQ(names[6], T(2600001));
}

TEST(DropGuide, TheHighlightedItemBlinksWhereItDropsAsAnItem) {
    struct Case {
        const char* name;
        GuideType kind;
        int item;
        std::vector<bool> blinking;
    };
    // There is one flag per chapter row, so the treasure guide, which lists two chapters, has two.
    const Case cases[] = {
        {"a material of chapter 3", EGUIDE_TYPE_MATERIAL, 1000006, {false, false, true}},
        {"a material of chapters 1 and 3", EGUIDE_TYPE_MATERIAL, 1000001, {true, false, true}},
        {"no item", EGUIDE_TYPE_MATERIAL, 0, {false, false, false}},
        // Treasure 4 drops in chapter 3, but only as a treasure.
        {"a treasure's number", EGUIDE_TYPE_TREASURE, 4, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        GuideChapterLayer* guide = OpenGuide(w, c.kind, c.item);
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(guide->GetHighlightSq(), c.item);
        std::vector<bool> blinking;
        for (size_t i = 0; i < guide->RowCount(); ++i) {
            auto* row = StoryWorld::cellAt<GuideChapterCell>(guide->GetTableView(), i);
            ASSERT_NE(row, nullptr);
            blinking.push_back(row->IsBlinking());
            // The flag and the running action must agree in both directions, so a row cannot claim
            // to blink while its name stands still, or the reverse.
            EXPECT_EQ(row->GetNameLabel()->numberOfRunningActions() > 0, row->IsBlinking());
        }
        EXPECT_EQ(blinking, c.blinking);
    }
    // In the section list, the item's picture blinks.
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    // This material is the third of the seven drops in the section, so only index 2 may carry the
    // highlight node. The extra parentheses around the expected vector keep the macro from
    // splitting it at its commas.
    GuideSectionLayer* sections = OpenChapter(w, OpenGuide(w, EGUIDE_TYPE_MATERIAL, 1000003), 2);
    ASSERT_NE(sections, nullptr);
    auto* row = StoryWorld::cellAt<GuideSectionCell>(sections->GetTableView(), 0);
    ASSERT_NE(row, nullptr);
    std::vector<bool> marked;
    for (gx::Node* drop : row->GetDropNode()->getChildren())
        marked.push_back(StoryWorld::findNamed(drop, "highlight") != nullptr);
    EXPECT_EQ(marked, (std::vector<bool>{false, false, true, false, false, false, false}));
}

TEST(DropGuide, AStartRunsTheSectionScreensChecksAndStatesTheWholeSection) {
    enum Opens { kMessage, kPotions, kAllies, kWarning };
    // AP is held in hundredths here, so a cost of 12 AP compares as 1200. A maximum of 1100 can
    // never pay it, 1199 is one short for now, and 1200 is exactly enough. The card case has 50
    // cards against a limit of 50, with AP to spare.
    struct Case {
        const char* name;
        int maxAP, ap;
        size_t cards;
        Opens opens;
    };
    // The breach costs 12 AP.
    const Case cases[] = {
        {"more than the most AP", 1100, 1100, 12, kMessage},
        {"more than the AP now", 4600, 1199, 12, kPotions},
        {"a full card list", 4600, 4600, 50, kWarning},
        {"enough of both", 4600, 1200, 12, kAllies},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        GuideSectionLayer* sections = OpenChapter(w, OpenGuide(w, EGUIDE_TYPE_MATERIAL, 0), 2);
        ASSERT_NE(sections, nullptr);
        // What the section screen left behind is not kept.
        StoryBattleData& b = g_StoryBattleData;
        // Each of these differs from what the guide's start should write, so a field it failed to
        // set would show in the checks below.
        b.m_eBattleKind = ESTORY_BATTLE_KIND_STORY_EVENT;
        b.m_eBattleLevel = EBTN_BATTLE_LEVEL_HARD;
        b.m_SectionData.msect_state = "Y";
        b.m_SectionData.sect_level = 2;
        b.m_bSectionClear = true;
        ZRGameData* data = w.data();
        w.cardsAgainstLimit(c.cards, 50);
        data->max_ap = c.maxAP;
        data->mem_ap = c.ap;
        // Stamping the AP with the current time leaves no elapsed time to count toward recovery;
        // the 1199 case depends on staying one short.
        data->ap_time = data->m_GlobalTimer.NowTime();
        auto* row = StoryWorld::cellAt<GuideSectionCell>(sections->GetTableView(), 0);
        ASSERT_NE(row, nullptr);
        zrtest::tapNode(row->GetStartButton());
        w.settleReplies();
        // All four screens are checked in each case, so the expected one must open and the other
        // three must not.
        EXPECT_EQ(layerMsgBox::s_playerMsgBox != nullptr, c.opens == kMessage);
        EXPECT_EQ(layerPotionAPMsgBox::s_playerMsgBox != nullptr, c.opens == kPotions);
        EXPECT_EQ(w.warning() != nullptr, c.opens == kWarning);
        EXPECT_EQ(dynamic_cast<StorySelectAllyLayer*>(sections->GetCover()) != nullptr, c.opens == kAllies);
        // The two AP refusals end here. The card warning goes on: by then the section has already
        // been written to the battle data, just as when the ally list opens.
        if (c.opens == kMessage || c.opens == kPotions)
            continue;
        const SectionData& s = b.m_SectionData;
        EXPECT_EQ(s.chap_no, 3);
        EXPECT_EQ(s.sect_no, 2);
        EXPECT_EQ(s.sect_nm_sq, 2951032);
        EXPECT_EQ(s.sect_ap, 12);
        EXPECT_EQ(s.sect_level, 0);
        EXPECT_EQ(s.msect_state, "");
        EXPECT_FALSE(b.m_bSectionClear);
        EXPECT_EQ(b.m_eBattleKind, ESTORY_BATTLE_KIND_STORY);
        EXPECT_EQ(b.m_eBattleLevel, EBTN_BATTLE_LEVEL_PLAIN);
        // Getting as far as the ally list or the warning spends no AP.
        EXPECT_EQ(data->mem_ap, c.ap);
    }
}

TEST(DropGuide, AFailedGuideListIsEmptyAndGoesBack) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    // Injected before the guide is opened, because its list is requested while OpenGuide runs.
    w.server().injectFault(GuideChapterLayer::kItemGuidePath, Fault::httpStatus(500));
    GuideChapterLayer* guide = OpenGuide(w, EGUIDE_TYPE_MATERIAL, 0);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->RowCount(), 0u);
    EXPECT_EQ(w.boxTitle(), T(3557));
    w.closeBox();
    // Going back takes the guide off its parent, which may drop the last reference. The guard
    // keeps it alive so that its parent can still be read.
    gx::RefGuard keep(guide);
    zrtest::tapNode(guide->GetBackButton());
    w.step();
    EXPECT_EQ(guide->getParent(), nullptr);
}

TEST(DropGuide, ABuildingsMaterialSlotOpensTheGuideOfItsItemOverTheHiddenPage) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    ASSERT_TRUE(w.data()->Receive_MyThings());
    gsSelectOffice* hub = w.openQuietHub();
    layerCountryStreet* street = hub->GetCountryStreet();
    // The page is read only after its requests have settled and a little time has passed; the cast
    // then confirms that the street really shows the upgrade page.
    street->NewLayer(ELAYER_NAME_STREET_UPGRADE_EMBASSY);
    w.settleRequests();
    w.advance(0.3f);
    auto* page = dynamic_cast<layerTownUpgrade*>(street->GetPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetMaterialButton(1), nullptr);
    zrtest::tapNode(page->GetMaterialButton(1));
    w.settleReplies();
    auto* guide = dynamic_cast<GuideChapterLayer*>(page->GetGuide());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetKind(), EGUIDE_TYPE_MATERIAL);
    EXPECT_EQ(guide->GetHighlightSq(), page->GetMaterial(1).item_sq);
    EXPECT_EQ(guide->getZOrder(), 10);
    EXPECT_FALSE(page->GetInfoFrame()->isVisible()) << "nothing of the page takes a touch under the guide";
    // A second slot tap while the guide is up opens nothing more.
    page->MaterialClick_1(nullptr, 0);
    EXPECT_EQ(zrtest::findNodes<GuideChapterLayer>(page).size(), 1u);
    zrtest::tapNode(guide->GetBackButton());
    w.step();
    // The page must forget the guide as well as lose it from the tree, and show its frame again,
    // or its slots would stay out of use.
    EXPECT_EQ(page->GetGuide(), nullptr);
    EXPECT_EQ(zrtest::findNode<GuideChapterLayer>(page), nullptr);
    EXPECT_TRUE(page->GetInfoFrame()->isVisible());
}

} // namespace
