// The talk before a field battle, read from the game tables: lines in table
// order, each speaker's picture on its side and at its size, narration in
// the middle box, taps that advance only once a line has settled, the skip
// button, empty scripts, speakers without a picture, missing texts and
// texts that look like printf formats.

#include "DatabaseWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "battle/TalkEventLayer.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Plays talk scripts from a test database in a running scene and checks what is visible after each
// tap. Start builds a TalkEventLayer for a script group with Caller as its callback target, Settle
// lets the slide of the current line finish, and a tap then moves to the next line. At the end or
// on skip the layer calls back and leaves the scene, so tests hold it with a RefGuard to look at
// it afterwards. Times and positions matter: a tap before the line has settled is ignored.
const gx::Point kCentre(320, 480);
// Away from the skip button.
const gx::Point kTapPoint(320, 700);

// Counts its callbacks instead of setting a flag, so a talk that reports its end twice is noticed.
class Caller : public gx::Layer {
public:
    static Caller* create() {
        // The reference from `new` is handed to the autorelease pool; the scene's reference keeps
        // the node alive after SetUp.
        auto* c = new Caller();
        c->init();
        c->autorelease();
        return c;
    }
    void Done() { ++done; }
    int done = 0;
};

// The tables store a line break as a backslash followed by the letter n, while the labels hold a
// real newline. Both characters are replaced by one, hence the extra step in the loop; a single
// backslash at the very end is copied as it is.
std::string Text(int id) {
    const std::string t = g_pDataDB->GetTextFromID(id);
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 2, "\\n") == 0) {
            out += '\n';
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

// A missing sprite or texture gives an empty name, so a comparison fails cleanly instead of
// crashing.
std::string PictureOf(const gx::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
}

// The width as drawn, content size times scale, because big and small speakers differ only by
// scale: 224 and 160 hold for a picture of any source size. The sprite must not be null.
float Width(const gx::Sprite* sprite) {
    return sprite->getContentSize().width * sprite->getScaleX();
}

class TalkEvent : public ::testing::Test {
protected:
    void SetUp() override {
        scene = w.runScene();
        caller = Caller::create();
        scene->addChild(caller);
        w.step();
    }
    void TearDown() override {
        gx::Director::getInstance()->reset();
        ZRGameData::Release();
    }
    // A group without lines gives no layer, so null is passed on and nothing joins the scene. The
    // layer sits at the centre, and the picture positions checked below, 140 and -140, are
    // relative to it.
    TalkEventLayer* Start(const std::string& group) {
        TalkEventLayer* talk = TalkEventLayer::create(group, caller, GX_CALL(Caller::Done));
        if (talk) {
            talk->setPosition(kCentre);
            scene->addChild(talk, 10);
        }
        return talk;
    }
    // Lets the current step end.
    void Settle() { w.advance(0.3f); }
    // Climbs the parents until it meets the scene. A layer that was removed but is still held by a
    // guard gives false, and so does null.
    bool InScene(gx::Node* node) {
        for (gx::Node* n = node; n; n = n->getParent())
            if (n == scene)
                return true;
        return false;
    }
    // Has to run before Start, as the layer reads its lines when it is created. The values follow
    // the column order below. The ASSERT only ends this helper, not the test that called it.
    void AddLines(const std::string& rows) {
        ASSERT_TRUE(zrtest::DatabaseWorld::runSQL(w.installedPath("zr_data.db2"),
                                                  "INSERT INTO tbq8_talk (talk_sq, zr_group, talk_step, "
                                                  "talk_speaker, talk_img, talk_side, talk_text) VALUES " +
                                                      rows));
    }

    zrtest::DatabaseWorld w;
    gx::Scene* scene = nullptr;
    Caller* caller = nullptr;
};

TEST_F(TalkEvent, TheLinesPlayInOrderWithEachSpeakerOnItsSide) {
    struct Step {
        bool narration;
        int text;
        int speaker;
        const char* right; // picture, "" none shown
        // An empty name covers two situations the player can't tell apart: no sprite at all, or
        // one that is hidden.
        const char* left;
        // Checked even when the picture is hidden. The last step expects the unseen left sprite to
        // be still 160 wide, the size it got when the right side took over.
        float rightWidth, leftWidth; // 0: not checked
    } steps[] = {
        {false, 2800005, 2001001, "card_1001", "", 224, 0},
        {false, 2800006, 2001002, "card_1002", "", 224, 0},
        {false, 2800007, 2001031, "card_1002", "card_1031", 160, 224},
        {true, 2800008, 0, "", "", 0, 0},
        // The narration counts as the right side's line: the right speaker
        // slides in afresh; the left one stays small and hidden.
        {false, 2800009, 2001001, "card_1001", "", 224, 160},
    };
    TalkEventLayer* talk = Start("1002");
    ASSERT_NE(talk, nullptr);
    // The last tap takes the talk out of the scene, and it is still examined after that.
    gx::RefGuard keep(talk);
    ASSERT_EQ(talk->GetLines().size(), 5u);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        Settle();
        EXPECT_TRUE(talk->CanTap());
        EXPECT_EQ(talk->GetNarrationFrame()->isVisible(), s.narration);
        EXPECT_EQ(talk->GetNarrationText()->isVisible(), s.narration);
        EXPECT_EQ(talk->GetDialogueFrame()->isVisible(), !s.narration);
        EXPECT_EQ(talk->GetDialogueText()->isVisible(), !s.narration);
        EXPECT_EQ(talk->GetSpeakerName()->isVisible(), !s.narration);
        if (s.narration) {
            EXPECT_EQ(talk->GetNarrationText()->getString(), Text(s.text));
            // Full height shows that the box has finished opening once the line has settled.
            EXPECT_FLOAT_EQ(talk->GetNarrationFrame()->getScaleY(), 1);
        } else {
            EXPECT_EQ(talk->GetDialogueText()->getString(), Text(s.text));
            EXPECT_EQ(talk->GetSpeakerName()->getString(), Text(s.speaker));
        }
        for (bool right : {true, false}) {
            const std::string expected = right ? s.right : s.left;
            gx::Sprite* picture = talk->GetPicture(right);
            const bool shown = picture && picture->isVisible();
            EXPECT_EQ(shown, !expected.empty()) << (right ? "right" : "left");
            if (!expected.empty()) {
                EXPECT_NE(PictureOf(picture).find("p_card2/" + expected + ".dat"), std::string::npos)
                    << PictureOf(picture);
                EXPECT_EQ(picture->getPosition(), gx::Point(right ? 140 : -140, 32));
            }
            const float width = right ? s.rightWidth : s.leftWidth;
            if (width > 0) {
                EXPECT_NEAR(Width(picture), width, 0.01) << (right ? "right" : "left");
                // The big flag and the drawn width must agree: 224 belongs to the speaker, 160 to
                // the listener.
                EXPECT_EQ(talk->IsBig(right), width == 224);
            }
        }
        // Checked before each tap, the fifth included, so the callback can only come from the tap
        // on the last line.
        EXPECT_EQ(caller->done, 0);
        zrtest::tap(kTapPoint);
    }
    EXPECT_EQ(caller->done, 1);
    EXPECT_FALSE(InScene(talk));
    // More time passes to catch a delayed second callback.
    w.advance(1);
    EXPECT_EQ(caller->done, 1);
}

TEST_F(TalkEvent, ANewSpeakerReplacesTheOldPictureAndTheSameOneStaysInPlace) {
    TalkEventLayer* talk = Start("1002");
    gx::RefGuard keep(talk);
    Settle();
    gx::Sprite* first = talk->GetPicture(true);
    // The next tap removes this sprite from the layer, and the guard keeps it valid for the parent
    // check.
    gx::RefGuard keepFirst(first);
    // Slid in from the far side.
    EXPECT_EQ(first->getPosition(), gx::Point(140, 32));
    zrtest::tap(kTapPoint);
    EXPECT_EQ(first->getParent(), nullptr) << "the old right picture is removed";
    gx::Sprite* second = talk->GetPicture(true);
    EXPECT_NE(second, first);
    EXPECT_LT(second->getPositionX(), 140) << "a new speaker slides in";

    TalkEventLayer* same = Start("1003");
    gx::RefGuard keepSame(same);
    Settle();
    gx::Sprite* speaker = same->GetPicture(true);
    zrtest::tap(kTapPoint);
    EXPECT_EQ(same->GetPicture(true), speaker);
    EXPECT_EQ(speaker->getPosition(), gx::Point(140, 32));
    // No Settle between the tap and this check: with the speaker already big and in place there is
    // no slide to wait for.
    EXPECT_TRUE(same->CanTap()) << "the same big speaker's line shows at once";
    EXPECT_EQ(same->GetDialogueText()->getString(), Text(2800011));
}

TEST_F(TalkEvent, ATapDuringTheSlideDoesNothing) {
    TalkEventLayer* talk = Start("1002");
    gx::RefGuard keep(talk);
    EXPECT_FALSE(talk->CanTap());
    // The counter points at the line after the one being played, so it is 1 during the first line.
    // The ignored tap leaves it there, and the tap after settling moves it to 2.
    EXPECT_EQ(talk->GetNextLine(), 1);
    zrtest::tap(kTapPoint);
    EXPECT_EQ(talk->GetNextLine(), 1);
    EXPECT_FALSE(talk->GetDialogueFrame()->isVisible());
    Settle();
    EXPECT_TRUE(talk->CanTap());
    zrtest::tap(kTapPoint);
    EXPECT_EQ(talk->GetNextLine(), 2);
    EXPECT_FALSE(talk->CanTap());
}

TEST_F(TalkEvent, SkipEndsAtOnceFromAnyMoment) {
    struct {
        const char* what;
        // The number of taps picks the line: three lead to the narration, the fourth line of the
        // script, and two lead to the third line, whose new left speaker is still sliding in.
        int taps;    // settled taps before the skip
        bool settle; // let the current line settle first
    } moments[] = {
        {"during the first slide", 0, false},
        {"on a settled line", 1, true},
        {"during the narration", 3, true},
        {"during a later slide", 2, false},
    };
    for (auto& m : moments) {
        SCOPED_TRACE(m.what);
        caller->done = 0;
        TalkEventLayer* talk = Start("1002");
        gx::RefGuard keep(talk);
        for (int i = 0; i < m.taps; ++i) {
            Settle();
            zrtest::tap(kTapPoint);
        }
        if (m.settle)
            Settle();
        // Skip acts on the press, so the end is checked before the finger is lifted. The release
        // then lands where the button was and must not call back again.
        zrtest::touchDown(zrtest::nodeCentre(talk->GetSkipButton()));
        EXPECT_EQ(caller->done, 1);
        EXPECT_FALSE(InScene(talk));
        zrtest::touchUp(zrtest::nodeCentre(talk->GetSkipButton()));
        w.advance(1);
        EXPECT_EQ(caller->done, 1);
    }
    EXPECT_EQ(TalkEventLayer::create("1002", caller, GX_CALL(Caller::Done))
                  ->GetSkipButton()
                  ->getTitleLabel()
                  ->getString(),
              Text(TalkEventLayer::kSkipTextID));
}

TEST_F(TalkEvent, ANarrationOnlyScriptShowsTheMiddleBoxAndTheNextTapEnds) {
    TalkEventLayer* talk = Start("1004");
    gx::RefGuard keep(talk);
    // One frame is enough for the narration box to show, but the tap still waits for Settle.
    w.step();
    EXPECT_TRUE(talk->GetNarrationFrame()->isVisible());
    EXPECT_FALSE(talk->GetDialogueFrame()->isVisible());
    EXPECT_EQ(talk->GetNarrationText()->getString(), Text(2800013));
    Settle();
    zrtest::tap(kTapPoint);
    EXPECT_EQ(caller->done, 1);
    EXPECT_FALSE(InScene(talk));
}

TEST_F(TalkEvent, AGroupWithoutLinesCallsBackAtOnce) {
    for (const char* group : {"9999", "", "1001'--"}) {
        SCOPED_TRACE(group);
        caller->done = 0;
        // The callback runs inside create(), before it returns null. A caller must be ready for it
        // by then and must not wait for a layer. A group name with a quote in it is simply one
        // more name without lines.
        EXPECT_EQ(TalkEventLayer::create(group, caller, GX_CALL(Caller::Done)), nullptr);
        EXPECT_EQ(caller->done, 1);
    }
}

TEST_F(TalkEvent, ASpeakerWithoutAPictureStillSpeaksAndTextsAreShownAsStored) {
    // The setting is shared by the whole process, so it is switched on again further down, before
    // the part that expects pictures.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    AddLines("(900, '9001', 1, 2001011, 'card_1011', 'L', 2800001), "
             "(901, '9001', 2, 2001021, 'card_9999', 'R', 99999999), "
             "(902, '9001', 3, 2001021, 'card_9999', 'R', 2800002)");
    // Created before the talk so that the message about the missing picture is caught.
    zrtest::CapturedLog log;
    TalkEventLayer* talk = Start("9001");
    gx::RefGuard keep(talk);
    Settle();
    EXPECT_EQ(talk->GetPicture(false), nullptr);
    EXPECT_TRUE(talk->CanTap());
    EXPECT_EQ(talk->GetDialogueText()->getString(), Text(2800001));
    zrtest::tap(kTapPoint);
    // Without a picture nothing slides, so the line can be tapped at once.
    EXPECT_TRUE(talk->CanTap());
    EXPECT_EQ(talk->GetDialogueText()->getString(), "") << "a missing text shows empty";
    EXPECT_EQ(talk->GetSpeakerName()->getString(), Text(2001021));
    EXPECT_TRUE(log.contains("no picture for speaker 2001021"));
    zrtest::tap(kTapPoint);
    EXPECT_EQ(talk->GetDialogueText()->getString(), Text(2800002));

    // A line whose text holds printf conversions shows them as written.
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    TalkEventLayer* rations = Start("1003");
    gx::RefGuard keepRations(rations);
    // Two taps lead to the third line of the script, the one with the percent signs.
    for (int i = 0; i < 2; ++i) {
        Settle();
        zrtest::tap(kTapPoint);
    }
    Settle();
    EXPECT_EQ(rations->GetDialogueText()->getString(),
              "Rations at 100%s, %d days at most, %n more on the road.");
    EXPECT_EQ(rations->GetPicture(false), nullptr) << "the line has no picture";
    ASSERT_NE(rations->GetPicture(true), nullptr);
    // The earlier speaker stays on its side at the small size while someone without a picture
    // talks.
    EXPECT_NEAR(Width(rations->GetPicture(true)), 160, 0.5);
    // The fixture's first line breaks in two.
    TalkEventLayer* ford = Start("1003");
    gx::RefGuard keepFord(ford);
    // Read without Settle: the text is already set while the slide runs, only its frame is still
    // hidden.
    EXPECT_EQ(ford->GetDialogueText()->getString(), "The ford is shallow here.\nWe cross at first light.");
}

TEST_F(TalkEvent, ASpeakerBackAfterANarrationIsSeenAgain) {
    AddLines("(910, '9002', 1, 2001011, 'card_1011', 'L', 2800001), "
             "(911, '9002', 2, 0, '', 'N', 2800003), "
             "(912, '9002', 3, 2001011, 'card_1011', 'L', 2800004)");
    TalkEventLayer* talk = Start("9002");
    gx::RefGuard keep(talk);
    Settle();
    // Kept to show that the narration only hides this sprite: after it, the same object is visible
    // again and not a new one.
    gx::Sprite* left = talk->GetPicture(false);
    zrtest::tap(kTapPoint);
    Settle();
    EXPECT_FALSE(left->isVisible());
    zrtest::tap(kTapPoint);
    Settle();
    EXPECT_EQ(talk->GetPicture(false), left);
    EXPECT_TRUE(left->isVisible());
    EXPECT_FALSE(talk->GetNarrationFrame()->isVisible());
    EXPECT_TRUE(talk->GetDialogueFrame()->isVisible());
}

} // namespace
