// The tutorial's story steps (17 to 22) on the real screens: the section
// list and the ally list open on the driver with their canned replies, each
// report comes once however often the player taps, the start takes the
// driver into the battle scene once, nothing is asked of the server, and the
// field battle's report leaves none of the three screens behind.

#include "TutoWorld.h"

#include "battle/StoryBattleData.h"
#include "battle/StoryBattleScene.h"
#include "story/ConfirmPartyLayer.h"
#include "story/SelectAllyCell.h"
#include "story/StorySectionLayer.h"
#include "story/StorySelectAllyLayer.h"
#include "tutorial/layerTutoArrow.h"

#include "gx/input/Touch.h"
#include "gx/ui/TableView.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using zrtest::TutoWorld;

constexpr const char* kStoryPaths[] = {StorySectionLayer::kStoryPath, StorySelectAllyLayer::kPath,
                                       "/story/Story_Start.php", StorySectionLayer::kReviewPath};

size_t StoryRequests(TutoWorld& w) {
    size_t n = 0;
    for (const char* path : kStoryPaths)
        n += w.server().requestsTo(path).size();
    return n;
}

// The section list's rows from the canned reply, tapped as a player taps.
bool TapSection(TutoWorld& w, StorySectionLayer* screen, size_t row) {
    gx::TableView* table = screen ? screen->GetTableView() : nullptr;
    gx::Node* cell = table ? table->cellAtIndex(row) : nullptr;
    if (!cell)
        return false;
    zrtest::tap(
        cell->convertToWorldSpace(gx::Point(StorySectionCell::kWidth / 4, StorySectionCell::kHeight / 2)));
    w.step();
    return true;
}

TEST(TutoStory, TheSectionAllyAndStartReportOnceAndTheBattleTakesTheDriverAlong) {
    TutoWorld w;
    ASSERT_NE(w.openFirstRun(EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK), nullptr);
    w.PlayTo(17);
    ASSERT_EQ(TutoWorld::Step(), 17);
    w.data()->mem_review = 0; // the review prompt's own condition holds
    layerTutoMgr* driver = g_pLayerTutoMgr;
    gx::RefGuard keepDriver(driver);
    const size_t asked = StoryRequests(w);

    // Step 17: the section list on the driver, from the canned chapter.
    ASSERT_TRUE(w.TapGuide());
    w.advance(0.5f);
    ASSERT_EQ(TutoWorld::Step(), 18);
    auto* sections = TutoWorld::Child<StorySectionLayer>(ELAYER_TUTO_STORY_SECTION);
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->getParent(), driver);
    ASSERT_EQ(sections->RowCount(), 2u);
    EXPECT_EQ(sections->RowAt(0)->Value().sect_no, 1);
    EXPECT_EQ(sections->GetPopupNode(), nullptr) << "no review prompt over the pointer";
    EXPECT_FALSE(sections->GetBackButton()->isEnabled());

    // Step 18: a section chosen frees the list; the same screen tapped again
    // (it is no longer the driver's) reports nothing more.
    gx::RefGuard keepSections(sections);
    gx::TableView* table = sections->GetTableView();
    ASSERT_TRUE(TapSection(w, sections, 0));
    EXPECT_EQ(TutoWorld::Step(), 19);
    EXPECT_EQ(g_StoryBattleData.m_SectionData.sect_no, 1);
    EXPECT_EQ(driver->GetLayer(ELAYER_TUTO_STORY_SECTION), nullptr);
    EXPECT_EQ(sections->getParent(), nullptr);
    sections->cellTouched(table, table->cellAtIndex(1));
    EXPECT_EQ(TutoWorld::Step(), 19);

    // Step 19: the ally list on the driver, from the canned friends.
    ASSERT_TRUE(w.TapGuide());
    w.step();
    ASSERT_EQ(TutoWorld::Step(), 20);
    auto* allies = TutoWorld::Child<StorySelectAllyLayer>(ELAYER_TUTO_STORY_ALLY);
    ASSERT_NE(allies, nullptr);
    EXPECT_EQ(allies->getParent(), driver);
    ASSERT_EQ(allies->RowCount(), 1u);
    EXPECT_FALSE(allies->GetBackButton()->isEnabled());
    EXPECT_FALSE(allies->GetSortButton()->isEnabled());

    // Step 20: the first row's ally, the party confirmation over the list;
    // the pressed button goes off, so a second press reports nothing.
    auto* row = dynamic_cast<SelectAllyCell*>(allies->GetTableView()->cellAtIndex(0));
    ASSERT_NE(row, nullptr);
    zrtest::tapNode(row->GetChooseButton());
    w.step();
    ASSERT_EQ(TutoWorld::Step(), 21);
    EXPECT_EQ(g_StoryBattleData.m_FriendData.frd_sq, 67);
    auto* party = dynamic_cast<ConfirmPartyLayer*>(allies->GetCover());
    ASSERT_NE(party, nullptr);
    zrtest::tapNode(row->GetChooseButton());
    w.step();
    EXPECT_EQ(TutoWorld::Step(), 21);
    EXPECT_EQ(allies->GetCover(), party);

    // Step 21: the start reports at once and hides the list; pressed again
    // while the doors close, it neither reports (which would end step 22 and
    // free the list under the pressed screen) nor starts a second battle.
    gx::Scene* hub = gx::Director::getInstance()->getRunningScene();
    zrtest::tapNode(party->GetOKButton());
    EXPECT_EQ(TutoWorld::Step(), 22);
    EXPECT_FALSE(allies->isVisible());
    party->OKButton(nullptr, 0);
    EXPECT_EQ(TutoWorld::Step(), 22);
    EXPECT_EQ(driver->GetLayer(ELAYER_TUTO_STORY_ALLY), allies);

    // Behind the doors the battle scene of the canned start; the driver and
    // its overlays go along, placed for the scene's origin.
    ASSERT_TRUE(w.advanceUntil([hub] { return gx::Director::getInstance()->getRunningScene() != hub; }, 3));
    gx::Scene* battle = gx::Director::getInstance()->getRunningScene();
    ASSERT_NE(dynamic_cast<StoryBattleScene*>(battle), nullptr);
    EXPECT_EQ(driver->getParent(), battle);
    EXPECT_EQ(driver->getZOrder(), 5);
    EXPECT_EQ(driver->getPosition(), gx::Point(0, 0));
    ASSERT_NE(driver->GetArrow(), nullptr);
    EXPECT_EQ(driver->GetArrow()->getParent(), battle);
    EXPECT_EQ(driver->GetArrow()->getPosition(), gx::Point(0, 0));
    EXPECT_EQ(allies->getParent(), driver) << "the hidden list goes along until its step";
    EXPECT_EQ(party->getParent(), allies);

    // The hidden list takes no touch from the field battle.
    EXPECT_FALSE(allies->onTouchBegan(gx::Touch::create(1, gx::Point(320, 400), gx::Point(320, 400))));

    // Step 22: the field battle's report frees the list and the party with it.
    w.advance(1.0f);
    EXPECT_EQ(gx::Director::getInstance()->getRunningScene(), battle) << "one battle start";
    w.PlayTo(23);
    ASSERT_EQ(TutoWorld::Step(), 23);
    EXPECT_EQ(driver->GetLayer(ELAYER_TUTO_STORY_ALLY), nullptr);
    EXPECT_EQ(driver->GetLayer(ELAYER_TUTO_STORY_SECTION), nullptr);
    for (gx::Node* root : {static_cast<gx::Node*>(battle), static_cast<gx::Node*>(driver)}) {
        EXPECT_EQ(zrtest::findNode<StorySectionLayer>(root), nullptr);
        EXPECT_EQ(zrtest::findNode<SelectAllyLayer>(root), nullptr);
        EXPECT_EQ(zrtest::findNode<ConfirmPartyLayer>(root), nullptr);
    }
    EXPECT_EQ(StoryRequests(w), asked) << "the story screens of the tutorial ask the server nothing";
}

// Neither one-off popup of the section list opens on the tutorial's list:
// the review prompt of a first chapter's two sections, nor the first-clear
// reward of a one-section chapter.
TEST(TutoStory, TheSectionListOpensNoPopupDuringTheTutorial) {
    const struct {
        const char* name;
        const char* canned; // null: the package's own
    } cases[] = {
        {"the package's chapter, the review not given", nullptr},
        {"one section with its reward",
         R"({"result": 1, "reward_type": 6, "reward_value": 12, "sec_data": [{"chap_no": "1", "sect_no": "1",
             "sect_nm_sq": "2901001", "sect_diff": "1", "need_ap": "5", "msect_state": "I"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutoWorld w;
        if (c.canned)
            std::ofstream(w.writableDir() + "p_tuto/story_1_1.txt") << c.canned;
        w.data()->mem_review = 0;
        ASSERT_NE(w.openFirstRun(EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK), nullptr);
        g_pTutorialMgr->JumpTutorial(18);
        g_pLayerTutoMgr->NewLayer(ELAYER_TUTO_STORY_SECTION);
        auto* sections = TutoWorld::Child<StorySectionLayer>(ELAYER_TUTO_STORY_SECTION);
        ASSERT_NE(sections, nullptr);
        EXPECT_GT(sections->RowCount(), 0u);
        EXPECT_EQ(sections->GetPopupNode(), nullptr);
        for (gx::Node* node : gx::Director::getInstance()->getRunningScene()->getChildren())
            EXPECT_TRUE(node->getName() != StorySectionLayer::kRewardPopupName &&
                        node->getName() != StorySectionLayer::kReviewPopupName)
                << node->getName();
    }
}

} // namespace
