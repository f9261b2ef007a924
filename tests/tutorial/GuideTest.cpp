// The guide and the talk popup: the letter-by-letter lines, the taps, the
// opening scene, the popup's layouts and the two drags of the first boss
// battle.

#include "TutoWorld.h"

#include "tutorial/AniDamage.h"
#include "tutorial/TutoTypewriter.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "ui/DisplayText.h"

#include "gx/text/Label.h"

#include <gtest/gtest.h>

namespace {

using zrtest::TutoWorld;

// Exercises the text and touch pieces of the tutorial one at a time, the typewriter alone and the
// rest inside a TutoWorld. The two fixtures share one pattern: JumpTutorial sets the step in
// g_pTutorialMgr, UpdateText makes the widget read it, and only then do taps or drags go in
// through the zrtest helpers. What comes out is a count of reports for the guide and a moved step
// for the popup, whose drags reach the driver through g_pLayerTutoMgr. Jumping without UpdateText
// would leave the previous step's line on show.
TEST(TutoTypewriter, ShowsWholeCharactersOnlyAndStopsAtTheEnd) {
    struct Case {
        const char* line;
        // Counts expected reveals, not bytes: the second case has three bytes but is done in two
        // updates, ShownBytes going 0, 1, 3. Stray continuation bytes join the character before
        // them, so the fifth case goes from 0 to 3 in one update.
        size_t characters;
    } cases[] = {
        {"ab", 2},
        {"a\xC3\xA9", 2},                // a multi-byte last character
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2}, // only multi-byte characters
        {"x\xF0\x9F\x98\x80", 2},        // four bytes
        {"a\x80\x80", 1},                // stray continuation bytes at the end
        {"\xC3", 1},                     // a lead byte cut off
        {"", 0},
    };
    // The limit of 100 frames turns a typewriter that never completes into a failed IsComplete
    // check instead of a hang.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TutoTypewriter t;
        t.Start(c.line);
        const std::string line = c.line;
        size_t updates = 0;
        for (int frame = 0; frame < 100 && !t.IsComplete(); ++frame) {
            const size_t before = t.ShownBytes();
            t.Update(TutoTypewriter::kLetterTime);
            ASSERT_LE(t.ShownBytes(), line.size()) << "never past the text";
            // What is shown never ends inside a character.
            const bool inside = t.ShownBytes() < line.size() &&
                                (static_cast<unsigned char>(line[t.ShownBytes()]) & 0xC0) == 0x80;
            // In UTF-8 a byte whose top two bits are 10 continues a character. If the first hidden
            // byte is one, the cut is inside a character: showing 2 bytes of the second case would
            // leave 0xA9 next, and 0xA9 & 0xC0 is 0x80.
            EXPECT_FALSE(inside);
            updates += t.ShownBytes() != before;
        }
        EXPECT_TRUE(t.IsComplete());
        EXPECT_EQ(t.Shown(), line);
        EXPECT_EQ(updates, c.characters) << "one character an update";
        EXPECT_EQ(TutoTypewriter::CharacterCount(line), c.characters);
        EXPECT_FALSE(t.Update(1.0f)) << "a complete line stays complete";
        EXPECT_EQ(t.ShownBytes(), line.size());
    }
    TutoTypewriter slow;
    slow.Start("ab");
    // Neither update of 0.03 s reaches 0.05 s by itself, so the second one shows a letter only if
    // elapsed time is carried over between calls: 0.03 + 0.03 = 0.06.
    slow.Update(0.03f);
    EXPECT_EQ(slow.ShownBytes(), 0u) << "0.05 s a letter";
    slow.Update(0.03f);
    EXPECT_EQ(slow.ShownBytes(), 1u);
}

// Puts a guide in the running scene and sends its reports to a counter instead of a driver, so
// that a test can tell one report from two. Tests choose the step themselves, since SetUp only
// creates the manager.
class Guide : public ::testing::Test {
protected:
    void SetUp() override {
        gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
        guide = layerTutoIntroNPC::create();
        ASSERT_NE(guide, nullptr);
        guide->SetCallFunc(log, GX_CALL(Reports::Report));
        scene->addChild(guide);
        ZRTutorialMgr::Create();
    }
    // Gives back the reference that came with the new in the member's initialiser.
    void TearDown() override { log->release(); }
    struct Reports : gx::Ref {
        int count = 0;
        void Report() { ++count; }
    };
    void Tap() { zrtest::tapNode(guide->GetTapButton()); }
    std::string Shown() const { return guide->GetLabel()->getString(); }

    TutoWorld w;
    Reports* log = new Reports();
    layerTutoIntroNPC* guide = nullptr;
};

// Follows the guide through typing, complete and reported. The count goes 0, 1, 1 over three taps,
// then 2 once the report is armed again.
TEST_F(Guide, ATapWhileTypingShowsTheLineTheNextReportsOnceAndAThirdDoesNothing) {
    for (int step : {1, 2, 6}) {
        SCOPED_TRACE(step);
        g_pTutorialMgr->JumpTutorial(step);
        log->count = 0;
        // Has to restart the typing and arm the report again, because the round before ended with
        // its report used up.
        guide->UpdateText();
        // At 0.05 s a letter this is time for about two letters, so the line is still being typed
        // when the first tap comes.
        w.advance(0.12f);
        ASSERT_EQ(guide->GetTextState(), layerTutoIntroNPC::ETEXT_TYPING);
        EXPECT_FALSE(guide->GetMarker()->isVisible());
        Tap();
        EXPECT_EQ(guide->GetTextState(), layerTutoIntroNPC::ETEXT_COMPLETE);
        EXPECT_EQ(Shown(), guide->GetTypewriter().Line());
        EXPECT_TRUE(guide->GetMarker()->isVisible());
        EXPECT_EQ(log->count, 0) << "the first tap only completes the line";
        Tap();
        EXPECT_EQ(log->count, 1);
        Tap();
        EXPECT_EQ(log->count, 1) << "reported once";
        // Arms the report without retyping the line: a single tap is enough afterwards, where a
        // restarted line would need two.
        guide->RetryButton();
        Tap();
        EXPECT_EQ(log->count, 2) << "re-armed after a failed end";
    }
}

TEST_F(Guide, TheOpeningSceneEndsAtOnceOnATapAndItsHitsLandOnTheMovingPicture) {
    g_pTutorialMgr->JumpTutorial(1);
    guide->UpdateText();
    EXPECT_EQ(guide->GetOpeningStage(), 1);
    w.advance(0.7f); // the shake runs
    // One tap has to finish everything the opening has in motion: the frame returns to the centre,
    // and the standing figure gets its final opacity and height without waiting for its entrance.
    Tap();
    EXPECT_EQ(guide->GetOpeningStage(), 0) << "skipped";
    EXPECT_EQ(guide->GetFrame()->getPosition(), RVP::GetGameCenter()) << "the shake stops where it began";
    ASSERT_NE(guide->GetStanding(), nullptr);
    EXPECT_EQ(guide->GetStanding()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(guide->GetStanding()->getPositionY(), 90);

    // Step 2: three hits of the three classes, 2, 3 and 4 s in, with their sounds.
    g_pTutorialMgr->JumpTutorial(2);
    guide->UpdateText();
    ASSERT_NE(guide->GetMoving(), nullptr);
    EXPECT_FALSE(guide->GetBackground()->isVisible());
    EXPECT_FALSE(guide->GetStanding()->isVisible());
    // The play counts are running totals, so they are read before the hits and compared by
    // difference.
    const size_t cavalry = zrtest::effectPlays(37), archer = zrtest::effectPlays(35),
                 lancer = zrtest::effectPlays(36);
    // Stops just after the first hit at 2 s. The search starts at the moving picture, so the hit
    // must hang below that node and not elsewhere in the scene. The next advance reaches 4.05 s,
    // past the hits at 3 s and 4 s.
    w.advance(2.05f);
    EXPECT_EQ(zrtest::findNodes<AniDamage>(guide->GetMoving()).size(), 1u);
    EXPECT_EQ(zrtest::effectPlays(37), cavalry + 1);
    w.advance(2.0f);
    EXPECT_EQ(zrtest::effectPlays(35), archer + 1);
    EXPECT_EQ(zrtest::effectPlays(36), lancer + 1);
    // Step 3 releases the opening: the moving picture goes.
    g_pTutorialMgr->JumpTutorial(3);
    guide->UpdateText();
    EXPECT_EQ(guide->GetMoving(), nullptr);
    EXPECT_TRUE(guide->GetBackground()->isVisible());
    EXPECT_TRUE(guide->GetStanding()->isVisible());
}

TEST_F(Guide, ItsLinesFollowTheStepTheAffiliationAndThePageStep) {
    struct Case {
        int step;
        int affiliation;
        int text; // 0: no line, the label clears
    } cases[] = {{11, 1, 3067}, {11, 3, 3069}, {12, 2, 3071}, {146, 1, 3169}, {5, 1, 0}, {60, 1, 0}};
    // The order of the cases matters: step 5 follows a step that has a line, so its empty label
    // proves that the old text was cleared. At step 11 the id depends on the affiliation, 1 giving
    // 3067 and 3 giving 3069.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        g_pTutorialMgr->JumpTutorial(c.step);
        w.data()->m_UserLocal.user_affil = c.affiliation;
        guide->UpdateText();
        // Stands for the first tap, which completes the line, so the whole text can be compared
        // without waiting for the letters.
        guide->BtnClick(nullptr, 0);
        EXPECT_EQ(Shown(), c.text ? ZRUI::DisplayTextLF(c.text) : "");
    }
    // A figure shown hides the others.
    g_pTutorialMgr->JumpTutorial(17);
    guide->UpdateText();
    ASSERT_NE(guide->GetHorse(), nullptr);
    EXPECT_TRUE(guide->GetHorse()->isVisible());
    g_pTutorialMgr->JumpTutorial(12);
    guide->UpdateText();
    EXPECT_FALSE(guide->GetHorse()->isVisible());
    EXPECT_TRUE(guide->GetSideBody()->isVisible());
    // The page tours' lines.
    ZRPageTutorialMgr::Create();
    g_pPageTutorialMgr->JumpTutorial(13);
    guide->UpdatePageText();
    guide->BtnClick(nullptr, 0);
    EXPECT_EQ(Shown(), ZRUI::DisplayTextLF(3039));
    ZRPageTutorialMgr::Destroy();
}

TEST_F(Guide, AHiddenGuideTakesNoTaps) {
    g_pTutorialMgr->JumpTutorial(6);
    guide->UpdateText();
    // Completes the line first. The next tap would then report if it got through, which gives the
    // count of 0 below its meaning.
    guide->BtnClick(nullptr, 0);
    guide->setVisible(false);
    EXPECT_FALSE(guide->GetTapButton()->isEnabled());
    zrtest::tap(RVP::GetGameCenter());
    EXPECT_EQ(log->count, 0);
}

// Sets up the popup with a plain node as the unit to drag and a driver that is reachable only
// through the global pointer.
class TalkPopup : public ::testing::Test {
protected:
    void SetUp() override {
        popup = layerTutoPopupNPCTalk::create();
        ASSERT_NE(popup, nullptr);
        gx::Director::getInstance()->getRunningScene()->addChild(popup, 2);
        ZRTutorialMgr::Create();
        // The driver hears the drags.
        driver = layerTutoMgr::create();
        // The driver is not added to any node, so this reference keeps it alive until TearDown.
        // There the global is cleared before the release, so that it does not point at a driver
        // already given up.
        driver->retain();
        g_pLayerTutoMgr = driver;
        unit = gx::Node::create();
        // Centred on (200, 300), the unit covers x from 150 to 250 and y from 200 to 400. The
        // starting points of the drag cases are chosen against this area.
        unit->setContentSize(gx::Size(100, 200));
        unit->setAnchorPoint(gx::Point(0.5f, 0.5f));
        unit->setPosition(gx::Point(200, 300));
        gx::Director::getInstance()->getRunningScene()->addChild(unit);
        popup->setUnitNode(unit);
    }
    void TearDown() override {
        g_pLayerTutoMgr = nullptr;
        driver->release();
    }
    // Moves in two halves, as a finger would: for dy = 40 from y = 300 the touch passes 320 and
    // 340 and lifts at 340.
    void Drag(gx::Point from, float dy) {
        zrtest::touchDown(from);
        zrtest::touchMove(gx::Point(from.x, from.y + dy / 2));
        zrtest::touchMove(gx::Point(from.x, from.y + dy));
        zrtest::touchUp(gx::Point(from.x, from.y + dy));
    }

    TutoWorld w;
    layerTutoPopupNPCTalk* popup = nullptr;
    layerTutoMgr* driver = nullptr;
    gx::Node* unit = nullptr;
};

TEST_F(TalkPopup, TheBigBoxHasAButtonTheOthersAMarkerAndATapAreaAndLayoutTenChangesNothing) {
    for (int layout = 0; layout < layerTutoPopupNPCTalk::kLayoutCount; ++layout) {
        SCOPED_TRACE(layout);
        popup->ChangeGUIMode(layout);
        // Layouts 0 and 1 use box 0, layouts 2 to 4 box 1 and the rest box 2. Only the first group
        // has a button; the others are tapped on their area.
        const bool big = layout <= 1;
        EXPECT_EQ(popup->GetButton()->isVisible(), big);
        EXPECT_EQ(popup->GetTapArea()->isVisible(), !big);
        EXPECT_EQ(popup->GetMarker()->isVisible(), !big);
        for (int box = 0; box < 3; ++box)
            EXPECT_EQ(popup->GetBox(box)->isVisible(), box == (layout <= 1 ? 0 : layout <= 4 ? 1 : 2));
    }
    // Gives the refused call a known state to leave alone: afterwards both the layout and the
    // label's position must be those of layout 3.
    popup->ChangeGUIMode(3);
    const gx::Point label = popup->GetLabel()->getPosition();
    zrtest::CapturedLog log;
    popup->ChangeGUIMode(10);
    EXPECT_TRUE(log.contains("Out of Range... EPOPUP_NPCTALK_KIND_CENTER"));
    EXPECT_EQ(popup->GetLayout(), 3);
    EXPECT_EQ(popup->GetLabel()->getPosition(), label);
}

TEST_F(TalkPopup, TheTextOfTheStepComesWithItsLayoutAndCaption) {
    g_pTutorialMgr->JumpTutorial(78);
    popup->UpdateText();
    EXPECT_EQ(popup->GetLayout(), 1);
    EXPECT_EQ(popup->GetLabel()->getString(), ZRUI::DisplayTextLF(3110));
    // Runs right after step 78 on purpose: the layout must still be 1 while the text changes from
    // 3110 to 3099.
    g_pTutorialMgr->JumpTutorial(63); // no layout of its own
    popup->UpdateText();
    EXPECT_EQ(popup->GetLayout(), 1);
    EXPECT_EQ(popup->GetLabel()->getString(), ZRUI::DisplayTextLF(3099));
    g_pTutorialMgr->JumpTutorial(64);
    popup->UpdateText();
    EXPECT_EQ(popup->GetLabel()->getString(), ZRUI::DisplayTextLF(3100));
}

TEST_F(TalkPopup, TheDragsOfTheFirstBossBattleGoTheirWayFromInsideTheUnitArea) {
    struct Case {
        int step;
        gx::Point from;
        float dy;
        bool reports;
    } cases[] = {
        {34, {200, 300}, 40, true},   {34, {200, 300}, -40, false}, {34, {400, 300}, 40, false},
        {34, {200, 300}, 15, false},  {39, {200, 300}, -40, true},  {39, {200, 300}, 40, false},
        {39, {200, 450}, -40, false}, {35, {200, 300}, 40, false},
    };
    // Step 34 takes the positive direction and step 39 the negative one. The point (400, 300) lies
    // beside the unit and (200, 450) above it, a drag of 15 is too short, and step 35 takes no
    // drag.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " from " + std::to_string(c.from.y) + " by " +
                     std::to_string(c.dy));
        g_pTutorialMgr->JumpTutorial(c.step);
        // Set anew for each case, because a drag that counts at step 39 makes the popup drop its
        // unit.
        popup->setUnitNode(unit);
        // Dragging and tapping exclude each other: the tap area is disabled while drags are taken
        // and comes back when they are switched off.
        popup->EnableInputTouch(true);
        EXPECT_FALSE(popup->GetTapArea()->isEnabled());
        Drag(c.from, c.dy);
        EXPECT_EQ(TutoWorld::Step(), c.reports ? c.step + 1 : c.step);
        // After step 34 the unit is kept, as step 39 still needs it.
        EXPECT_EQ(popup->GetUnitNode() == nullptr, c.reports && c.step == 39)
            << "forgotten after the last drag";
        popup->EnableInputTouch(false);
        EXPECT_TRUE(popup->GetTapArea()->isEnabled());
    }
}

TEST(AniDamageHit, EachClassPlaysItsOwnFramesAndSound) {
    TutoWorld w;
    struct Case {
        int cardClass;
        const char* frames;
        int sound;
    } cases[] = {{0, "cavalry", 37}, {1, "archer", 35}, {2, "lancer", 36}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardClass);
        const char* pattern = nullptr;
        int sound = 0;
        ASSERT_TRUE(AniDamage::HitOf(c.cardClass, pattern, sound));
        EXPECT_NE(std::string(pattern).find(std::string(c.frames) + "_damage_%02d"), std::string::npos);
        EXPECT_EQ(sound, c.sound);
        AniDamage* hit = AniDamage::create();
        gx::Director::getInstance()->getRunningScene()->addChild(hit);
        // Read just before Start, with no time passing until the check, so the sound has to come
        // from Start itself.
        const size_t before = zrtest::effectPlays(c.sound);
        hit->Start(c.cardClass);
        EXPECT_EQ(zrtest::effectPlays(c.sound), before + 1);
        ASSERT_NE(hit->GetSprite(), nullptr);
        EXPECT_FLOAT_EQ(hit->GetSprite()->getScale(), 1.5f);
        // The full length of the animation plus a margin of 0.1 s, after which the hit must have
        // removed itself from the scene.
        w.advance(AniDamage::kFrames * AniDamage::kFrameTime + 0.1f);
        EXPECT_EQ(zrtest::findNode<AniDamage>(gx::Director::getInstance()->getRunningScene()), nullptr)
            << "gone at its end";
    }
    const char* pattern = nullptr;
    int sound = 0;
    // The classes run from 0 to 2, and 3 is the first value without a hit.
    EXPECT_FALSE(AniDamage::HitOf(3, pattern, sound));
}

} // namespace
