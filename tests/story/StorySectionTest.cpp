// The story section screen against the veteran: the request of each kind and
// difficulty, the rows, the AP and card-limit checks of a tap, what a tap
// stores, the first-clear reward of every kind, the review prompt and its
// claim, the tutorial's canned list, and failed lists.

#include "StoryWorld.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "platform/ZRPlatform.h"
#include "story/StoryReviewReply.h"
#include "town/objInfoUser.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/DisplayText.h"
#include "zrserver/Fault.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::StoryWorld;

// Expected wording is looked up by text id, as the tests hold ids rather than strings, so a
// reworded text does not break a comparison.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// One row of a canned list: cost goes out as need_ap and state as msect_state. "Y" is a cleared
// section, "I" one in progress and "" neither.
struct Section {
    int cost;
    const char* state;
};

// A section list of the chapter with these sections, and a reward.
std::string Sections(int chapter, std::initializer_list<Section> sections, int rewardType = 0,
                     int rewardValue = 0) {
    // The sections' numbers go out as quoted strings while the reward fields are bare numbers, so
    // the reader of the list has to take both forms.
    std::string out = R"({"result":1,"sec_data":[)";
    int n = 0;
    for (const Section& s : sections) {
        // The section number is the position in the list, counted from 1, because ++n runs while
        // the values are being listed. With two sections the rows carry sect_no 1 and 2.
        out += ZRUTIL::FillText(R"({"chap_no":"%d","sect_no":"%d","sect_nm_sq":"2951031","sect_diff":"0",)"
                                R"("need_ap":"%d","msect_state":"%s"})",
                                {chapter, ++n, s.cost, s.state});
        // n has already been raised for this section, so it equals the size on the last one and no
        // comma follows it.
        if (n < static_cast<int>(sections.size()))
            out += ",";
    }
    out += "]";
    // With a reward type of 0 both reward keys are left out entirely, which is how the server's
    // list looks for a chapter without a reward.
    if (rewardType)
        out += ZRUTIL::FillText(R"(,"reward_type":%d,"reward_value":%d)", {rewardType, rewardValue});
    return out + "}";
}

// The section screen of chapter 3 (or the list given for any chapter).
StorySectionLayer* OpenBreachSections(StoryWorld& w, const std::string& list = "") {
    // The canned list has to be in place before the chapter row is tapped, since the tap sends the
    // request. The row tapped stays the third one, so a list for chapter 1 or 4 reaches the screen
    // through its chap_no values and not through the chapter chosen.
    if (!list.empty())
        w.server().addJson(StorySectionLayer::kStoryPath, list, true);
    return w.openSections(w.openChapters(), 2);
}

TEST(StorySections, EachKindAndDifficultyAsksItsOwnListOfTheChosenChapter) {
    struct Case {
        int kind, level;
        const char* path;
        int chapter;
    };
    // The last case pairs the event kind with the hard level and still expects the event path, so
    // the kind is decided before the difficulty. The chapters differ from case to case, so a fixed
    // or left-over chapter number would show in the body.
    const Case cases[] = {
        {ESTORY_BATTLE_KIND_STORY, EBTN_BATTLE_LEVEL_PLAIN, StorySectionLayer::kStoryPath, 3},
        {ESTORY_BATTLE_KIND_STORY, EBTN_BATTLE_LEVEL_NORMAL, StorySectionLayer::kNormalPath, 2},
        {ESTORY_BATTLE_KIND_STORY, EBTN_BATTLE_LEVEL_HARD, StorySectionLayer::kHardPath, 1},
        {ESTORY_BATTLE_KIND_STORY_EVENT, EBTN_BATTLE_LEVEL_HARD, StorySectionLayer::kEventPath, 901},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh world for each case, as its constructor puts the global battle record back to
        // its start. The choices below must therefore be set after it.
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        g_StoryBattleData.m_eBattleKind = static_cast<ESTORY_BATTLE_KIND>(c.kind);
        g_StoryBattleData.m_eBattleLevel = c.level;
        // The screen is created directly here, without a tap on a chapter row, so the test stores
        // by hand the choices the screen reads for its request.
        g_StoryBattleData.m_ChapterData.chap_no = c.chapter;
        w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
        // Drops what the login and the hub have sent, leaving the requests of the section screen
        // to be counted.
        w.server().clearRecord();
        StorySectionLayer* screen = StorySectionLayer::create();
        ASSERT_NE(screen, nullptr);
        w.scene()->addChild(screen);
        w.settleReplies();
        const auto sent = w.server().requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, "fm_chapno=" + std::to_string(c.chapter));
        EXPECT_GT(screen->RowCount(), 0u);
        // The rows must carry the chapter that was asked for, which ties the reply to the request
        // and not just to the path.
        EXPECT_EQ(screen->RowAt(0)->Value().chap_no, c.chapter);
    }
}

TEST(StorySections, RowsShowTheSectionItsCostAndItsState) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    StorySectionLayer* screen = OpenBreachSections(w);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->RowCount(), 4u);
    struct Row {
        const char* number;
        const char* name;
        const char* ap;
        bool progress, cleared;
    };
    // The expected values come from the veteran scenario's list for chapter 3. The first three
    // rows cover the three states: cleared, in progress, and neither mark shown.
    const Row rows[] = {{"Section 1", "Before the Walls", "AP 10", false, true},
                        {"Section 2", "The Breach", "AP 12", true, false},
                        {"Section 3", "The Inner Court", "AP 15", false, false},
                        {"Section 4", "The Keep", "AP 50", false, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].number);
        // cellAt gives null for a row that is not on show, so this also requires the four rows to
        // fit the table without scrolling.
        auto* cell = StoryWorld::cellAt<StorySectionCell>(screen->GetTableView(), i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetNumberLabel()->getString(), rows[i].number);
        EXPECT_EQ(cell->GetNameLabel()->getString(), rows[i].name);
        EXPECT_EQ(cell->GetAPLabel()->getString(), rows[i].ap);
        EXPECT_EQ(cell->GetProgressMark()->isVisible(), rows[i].progress);
        EXPECT_EQ(cell->GetClearMark()->isVisible(), rows[i].cleared);
    }
    EXPECT_EQ(screen->GetPopupNode(), nullptr) << "the veteran has rated the game";
}

// The checks of a section tap, in their order: the AP the player can hold,
// the AP now (the potion box), then the card limit.
TEST(StorySections, ATapChecksTheAPAndTheCardLimitBeforeTheAllies) {
    // The four possible outcomes of a tap. Each is checked for presence and for absence below, so
    // a case fails if two of them open together.
    enum Opens { kMessage, kPotions, kAllies, kWarning };
    struct Case {
        const char* name;
        int maxAP, ap, cost;
        size_t cards;
        Opens opens;
    };
    // The numbers fit 100 stored points for one AP of cost: a cost of 13 needs 1300, so 1300
    // passes and 1299 is one short. A cost of 19 needs 1900, which a maximum of 1800 can't reach;
    // that case is short of AP now as well, and getting the message shows that the maximum is
    // compared first. The limit counts as reached at equality: 49 of 50 passes, 50 of 50 warns.
    const Case cases[] = {
        {"a cost above the most AP", 1800, 1800, 19, 12, kMessage},
        {"a cost above the AP now", 1300, 1299, 13, 12, kPotions},
        {"enough AP", 1300, 1300, 13, 12, kAllies},
        {"enough AP, 49 of 50 cards", 4600, 4600, 13, 49, kAllies},
        {"enough AP, 50 of 50 cards", 4600, 4600, 13, 50, kWarning},
        {"short of AP and a full card list: the potions first", 4600, 1000, 13, 50, kPotions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        StorySectionLayer* screen = OpenBreachSections(w, Sections(3, {{c.cost, "I"}, {5, "Y"}}));
        ASSERT_NE(screen, nullptr);
        // The veteran holds twelve cards, so 12 leaves the list as it is, while 49 and 50 pad it
        // with made-up cards. The limit is set to 50 in each case.
        w.cardsAgainstLimit(c.cards, 50);
        ZRGameData* data = w.data();
        data->max_ap = c.maxAP;
        data->mem_ap = c.ap;
        // The AP is stamped with the game clock's present time, so the amount set above counts
        // from this moment. The case of 1299 against 1300 leaves no room for a single point of
        // drift.
        data->ap_time = data->m_GlobalTimer.NowTime();
        // From here on the record holds just what the tap causes, which the stock request count
        // below relies on.
        w.server().clearRecord();
        ASSERT_TRUE(w.tapRow(screen->GetTableView(), 0));
        w.settleReplies();
        const bool message = layerMsgBox::s_playerMsgBox != nullptr;
        EXPECT_EQ(message, c.opens == kMessage);
        if (message) {
            EXPECT_EQ(w.boxTitle(), T(18));
            EXPECT_EQ(w.boxText(), T(3632));
        }
        EXPECT_EQ(layerPotionAPMsgBox::s_playerMsgBox != nullptr, c.opens == kPotions);
        // The potion box asks for the potion stock once when it opens; the other outcomes must not
        // ask for it.
        EXPECT_EQ(w.server().requestsTo(layerPotionAPMsgBox::kStockPath).size(),
                  c.opens == kPotions ? 1u : 0u);
        // The ally list lies over the section screen as its cover, whereas the card warning is
        // searched for in the whole running scene.
        EXPECT_EQ(dynamic_cast<StorySelectAllyLayer*>(screen->GetCover()) != nullptr, c.opens == kAllies);
        EXPECT_EQ(w.warning() != nullptr, c.opens == kWarning);
        EXPECT_EQ(data->mem_ap, c.ap) << "no AP is taken here";
    }
}

TEST(StorySections, ThePotionBoxsShopButtonOpensTheShop) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    StorySectionLayer* screen = OpenBreachSections(w);
    ASSERT_NE(screen, nullptr);
    // No AP at all against row 1, which costs 12. The maximum is left as the veteran has it and
    // must cover that cost, or the tap would give the plain message in place of the potion box.
    w.data()->mem_ap = 0;
    w.data()->ap_time = w.data()->m_GlobalTimer.NowTime();
    ASSERT_TRUE(w.tapRow(screen->GetTableView(), 1));
    // The box sends its stock request on opening; the reply is let in before a button is pressed.
    w.settleReplies();
    layerPotionAPMsgBox* box = layerPotionAPMsgBox::s_playerMsgBox;
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    zrtest::tapNode(box->GetMiddleButton());
    w.settleReplies();
    // Three things have to change together: the hub's current layer, the button marked in the
    // lower bar, and the story layer, which must be gone with the section screen it covered itself
    // with.
    EXPECT_EQ(g_pSelectOffice->GetLayerName(), ESELECT_OFFICE_LAYER_SHOP);
    EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), EOBJ_BUTTON5_SHOP);
    EXPECT_EQ(g_pSelectOffice->GetStoryChapterLayer(), nullptr);
}

TEST(StorySections, ATapStoresTheWholeSectionAndWhetherItWasCleared) {
    // Row 0 is cleared ("Y") and row 1 in progress ("I"), the two sides of the flag checked at the
    // end.
    for (size_t row : {0u, 1u}) {
        SCOPED_TRACE("row " + std::to_string(row));
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        StorySectionLayer* screen = OpenBreachSections(w);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(w.tapRow(screen->GetTableView(), row));
        w.settleReplies();
        // Refers to the global record itself, which the later battle screens read; the world's
        // constructor emptied it, so values found here come from this tap.
        const SectionData& s = g_StoryBattleData.m_SectionData;
        EXPECT_EQ(s.chap_no, 3);
        EXPECT_EQ(s.sect_no, static_cast<int>(row) + 1);
        EXPECT_EQ(s.sect_nm_sq, row == 0 ? 2951031 : 2951032);
        EXPECT_EQ(s.sect_level, 0);
        EXPECT_EQ(s.sect_ap, row == 0 ? 10 : 12);
        EXPECT_EQ(s.msect_state, row == 0 ? "Y" : "I");
        // The flag is derived from the state: "Y" gives true, "I" gives false.
        EXPECT_EQ(g_StoryBattleData.m_bSectionClear, row == 0);
        EXPECT_NE(dynamic_cast<StorySelectAllyLayer*>(screen->GetCover()), nullptr);
    }
}

TEST(StorySections, EachFirstClearRewardShowsItsPictureAndCaption) {
    // What value means depends on type. For 1 to 5 it is an amount put into the caption, for 6 a
    // card number (12 shows card10012) and for 8 a ticket number.
    struct Case {
        int type, value;
        const char* picture; // tail of the path
        const char* caption; // null: the text of captionText
        int captionText;
    };
    // Type 7 picks both its picture and its text by the value, and two values pin the offsets: 2
    // gives nicon_021 and text 4512, 5 gives nicon_024 and text 4515, so 19 and 4510 are added.
    const Case cases[] = {
        {1, 30, "p_gift/icon_gift_03.png", "30 Gold", 0},
        {2, 5000, "p_gift/icon_gift_02.png", "5000 Silver", 0},
        {3, 2, "p_gift/icon_gift_01.png", "2 Scout Tickets", 0},
        {4, 100, "p_gift/icon_gift_04.png", "100 Union Points", 0},
        {5, 3, "p_gift/icon_gift_05.png", "3 Seal", 0},
        {6, 12, "p_card2_tn/card10012_tn.dat", "Captain Orsell", 0},
        {7, 2, "all/nicon_021.png", nullptr, 4512},
        {7, 5, "all/nicon_024.png", nullptr, 4515},
        {8, 2, "p_gift/icon_gift_000.png", "Premium scout ticket", 0},
        {8, 7, "p_gift/icon_gift_00.png", "", 0}, // no ticket of that number: no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " value " + std::to_string(c.value));
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        // One section is essential, as a list with more shows no reward popup. Its state and cost
        // play no part in what is checked here.
        StorySectionLayer* screen = OpenBreachSections(w, Sections(4, {{14, ""}}, c.type, c.value));
        ASSERT_NE(screen, nullptr);
        gx::Node* popup = screen->GetPopupNode();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getName(), StorySectionLayer::kRewardPopupName);
        // The popup hangs on the scene and not on the section screen. It does not disappear with
        // the screen by itself, so the screen has to take it down.
        EXPECT_EQ(popup->getParent(), w.scene());
        // Compares the end of the path, as the folder in front of it depends on where the pictures
        // are kept.
        EXPECT_TRUE(zrtest::EndsWith(zrtest::PictureOf(screen->GetRewardSprite()), c.picture))
            << zrtest::PictureOf(screen->GetRewardSprite());
        ASSERT_NE(screen->GetRewardCaption(), nullptr);
        // The test is on the pointer, so "" counts as a given caption, the one expected for an
        // unknown ticket; null alone turns to the text id.
        const std::string caption = c.caption ? c.caption : T(c.captionText);
        // Without this check a missing text would make both sides empty and the comparison below
        // would pass on nothing.
        if (!c.caption) {
            EXPECT_FALSE(caption.empty());
        }
        EXPECT_EQ(screen->GetRewardCaption()->getString(), caption);
        // The screen and the bars wait for the popup.
        EXPECT_FALSE(screen->GetTableView()->m_bTouchEnabled);
        EXPECT_FALSE(screen->GetBackButton()->isEnabled());
        // The lower bar is outside the screen, so it has to be shut separately; otherwise the
        // player could leave for another layer from behind the popup.
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE);
        const int silver = w.data()->mem_silv;
        zrtest::tapNode(screen->GetPopupOKButton());
        // One frame for the tap to take effect before the scene is searched for the popup.
        w.step();
        EXPECT_EQ(screen->GetPopupNode(), nullptr);
        EXPECT_EQ(StoryWorld::findNamed(w.scene(), StorySectionLayer::kRewardPopupName), nullptr);
        EXPECT_TRUE(screen->GetTableView()->m_bTouchEnabled);
        EXPECT_TRUE(screen->GetBackButton()->isEnabled());
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
        // The reward is already the server's business when the list arrives. If the popup added
        // the amount too, the 5000 silver case would show it here.
        EXPECT_EQ(w.data()->mem_silv, silver) << "the popup only shows the reward";
    }
}

TEST(StorySections, TheRewardShowsOnlyForAChapterOfOneSection) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    // The reply does carry a reward, 500 of type 2, so the second section is what holds the popup
    // back.
    StorySectionLayer* screen = OpenBreachSections(w, Sections(4, {{14, ""}, {15, ""}}, 2, 500));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetPopupNode(), nullptr);
}

TEST(StorySections, TheReviewPromptComesInChapterOneWithTwoOrThreeSectionsUntilReviewed) {
    struct Case {
        const char* name;
        int chapter, sections, review;
        bool prompts;
    };
    const Case cases[] = {
        {"chapter 1, two sections", 1, 2, 0, true},   {"chapter 1, three sections", 1, 3, 0, true},
        {"chapter 1, four sections", 1, 4, 0, false}, {"chapter 1, one section", 1, 1, 0, false},
        {"reviewed already", 1, 3, 1, false},         {"chapter 2", 2, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        // Set before the list is opened, because the prompt is decided when the list comes in.
        w.data()->mem_review = c.review;
        // Just the number of elements taken from here matters: the list below writes the same cost
        // and state for each section. It is put together by hand because Sections takes a braced
        // list, whose length can't vary from case to case.
        const std::initializer_list<Section> four = {{5, "Y"}, {6, "Y"}, {7, "Y"}, {8, "Y"}};
        std::vector<Section> sections(four.begin(), four.begin() + c.sections);
        std::string list = R"({"result":1,"sec_data":[)";
        for (size_t i = 0; i < sections.size(); ++i)
            list += ZRUTIL::FillText(R"(%s{"chap_no":"%d","sect_no":"%d","sect_nm_sq":"0","sect_diff":"0",)"
                                     R"("need_ap":"5","msect_state":"Y"})",
                                     {i ? "," : "", c.chapter, static_cast<int>(i) + 1});
        StorySectionLayer* screen = OpenBreachSections(w, list + "]}");
        ASSERT_NE(screen, nullptr);
        gx::Node* popup = screen->GetPopupNode();
        // The cases stand on both sides of each condition: 1 and 4 sections around the accepted 2
        // and 3, a review flag of 1, and chapter 2 with a count that would do in chapter 1.
        EXPECT_EQ(popup != nullptr, c.prompts);
        if (popup) {
            EXPECT_EQ(popup->getName(), StorySectionLayer::kReviewPopupName);
        }
    }
}

// The host's platform with the store page it was asked to open.
struct StorePlatform : zrtest::FolderPlatform {
    // Kept in order of opening, so that a page opened twice shows up as well as one not opened.
    std::vector<std::string> opened;
    // Records the address and reports success without starting a browser.
    bool cppOpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

TEST(StorySections, TheReviewRewardIsTheServersToGrantAndAFailureIsTold) {
    struct Case {
        const char* name;
        bool ok; // OK, else cancel
        const char* reply;
        bool fault;
        bool leaves; // the screen goes before the reply
        int review;
        int title, text;
    };
    // A title or text of 0 means that no box is expected. The refusal shows the text whose id is
    // the result code without its sign, -3011 giving 3011, while the HTTP failure has a title and
    // text of its own. A claim granted after the screen went still sets the flag but opens no box.
    const Case cases[] = {
        {"granted", true, R"({"result":1})", false, false, 1, 3818, 3698},
        {"granted after the screen went", true, R"({"result":1})", false, true, 1, 0, 0},
        {"refused", true, R"({"result":-3011})", false, false, 0, 3554, 3011},
        {"no reply", true, nullptr, true, false, 0, 3557, 3665},
        {"cancelled", false, R"({"result":1})", false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        // Declared after the world and so destroyed before it, which is why the platform has to be
        // switched back at the end of the pass.
        StorePlatform platform;
        ZRPlatform::Set(&platform);
        w.data()->mem_review = 0;
        if (c.reply)
            w.server().addJson(StoryReviewReply::kPath, c.reply, true);
        if (c.fault)
            w.server().injectFault(StoryReviewReply::kPath, Fault::httpStatus(500));
        // The delay keeps the reply out long enough for the hub to drop the screen first; the
        // claim then has to finish without it.
        if (c.leaves)
            w.server().injectFault(StoryReviewReply::kPath, Fault::delay(0.5));
        // Chapter 1 with two sections is the smallest list that brings the prompt up.
        StorySectionLayer* screen = OpenBreachSections(w, Sections(1, {{5, "Y"}, {6, "I"}}));
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetPopupNode(), nullptr);
        zrtest::tapNode(c.ok ? screen->GetPopupOKButton() : screen->GetPopupCancelButton());
        EXPECT_EQ(screen->GetPopupNode(), nullptr);
        // Holds for the cancel case too. The flag may change only through a granted reply, so
        // setting it on the tap would lose the reward on a failure.
        EXPECT_EQ(w.data()->mem_review, 0) << "nothing is claimed before the reply";
        if (c.leaves)
            g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_NONE, -1);
        w.settleReplies();
        w.advance(0.5f);
        // The store page opens on OK whatever becomes of the claim, including the refused and
        // failed ones, and stays shut on cancel.
        EXPECT_EQ(platform.opened, c.ok ? std::vector<std::string>{StorySectionLayer::kStorePage}
                                        : std::vector<std::string>{});
        EXPECT_EQ(w.server().requestsTo(StoryReviewReply::kPath).size(), c.ok ? 1u : 0u);
        EXPECT_EQ(w.data()->mem_review, c.review);
        EXPECT_EQ(w.boxTitle(), c.title ? T(c.title) : "");
        EXPECT_EQ(w.boxText(), c.text ? T(c.text) : "");
        // The stub is about to go out of scope; leaving it set would have the world's shutdown
        // call into a dead object.
        ZRPlatform::Set(&w.platform());
    }
}

TEST(StorySections, TheTutorialTakesItsCannedListAndItsDriverTheTap) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    std::filesystem::create_directories(w.writableDir() + "p_tuto");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the screen reads it. It must exist before the screen is created.
    std::ofstream(w.writableDir() + "p_tuto/story_1_1.txt") << Sections(1, {{5, "I"}, {6, ""}}).c_str();
    w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    ZRTutorialMgr::Create();
    // Step 18 is the one at which the section tap is expected; the tap must move it on to 19.
    g_pTutorialMgr->m_eTutorialSQ = 18;
    layerTutoMgr* driver = layerTutoMgr::create();
    ASSERT_NE(driver, nullptr);
    w.scene()->addChild(driver);
    w.server().clearRecord();
    StorySectionLayer* screen = StorySectionLayer::create();
    ASSERT_NE(screen, nullptr);
    // The screen goes under the driver and not straight into the scene, since in the tutorial the
    // driver is its owner and handles what follows a tap.
    driver->addChild(screen);
    w.step();
    EXPECT_TRUE(w.server().requestsTo(StorySectionLayer::kStoryPath).empty());
    ASSERT_EQ(screen->RowCount(), 2u);
    // The back button is shut so that the player can't step out of the guided path.
    EXPECT_FALSE(screen->GetBackButton()->isEnabled());
    ASSERT_TRUE(w.tapRow(screen->GetTableView(), 0));
    w.step();
    EXPECT_EQ(g_pTutorialMgr->m_eTutorialSQ, 19);
    // The section is stored as in a normal tap, though the ally list is left to the driver.
    EXPECT_EQ(g_StoryBattleData.m_SectionData.sect_no, 1);
    EXPECT_EQ(screen->GetCover(), nullptr) << "the driver opens what comes next";
    // The driver goes first, taking the screen with it, while the manager they work with still
    // exists. Destroying the manager then keeps the tutorial from running on into later tests.
    driver->removeFromParent();
    ZRTutorialMgr::Destroy();
}

TEST(StorySections, AFailedListShowsItsBoxAndTheScreenGoesBack) {
    // Three ways to fail: an error status, a dropped connection, and a well-formed reply that
    // refuses.
    for (const Fault& fault :
         {Fault::httpStatus(500), Fault::drop(), Fault::httpStatus(200, R"({"result":-3011})")}) {
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        w.server().injectFault(StorySectionLayer::kStoryPath, fault);
        StorySectionLayer* screen = OpenBreachSections(w);
        // The screen itself must still open on a failure, with an empty table, so that there is a
        // back button to leave by.
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->RowCount(), 0u);
        EXPECT_NE(screen->GetTableView(), nullptr);
        EXPECT_NE(w.boxTitle(), "");
        w.closeBox();
        // The chapter list stays alive beneath the section screen; it is fetched from the hub
        // because the test opened both in one call.
        StoryChapterLayer* chapters = g_pSelectOffice->GetStoryChapterLayer();
        zrtest::tapNode(screen->GetBackButton());
        w.step();
        EXPECT_EQ(chapters->GetCover(), nullptr);
        // Removing the cover is not enough: the chapter list's own content must be on show again,
        // or the player would be left with an empty layer.
        EXPECT_TRUE(chapters->GetContent()->isVisible());
    }
}

TEST(StorySections, LeavingWithAPopupUpFreesTheBars) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    StorySectionLayer* screen = OpenBreachSections(w, Sections(4, {{14, ""}}, 2, 500));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetPopupNode(), nullptr);
    // Leaves through the hub with the popup still open, so its OK button, which normally frees the
    // bars, is not pressed.
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_SHOP, -1);
    w.step();
    EXPECT_EQ(StoryWorld::findNamed(w.scene(), StorySectionLayer::kRewardPopupName), nullptr);
    // The shop holds the bars while its own list is out.
    w.settleReplies();
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
}

} // namespace
