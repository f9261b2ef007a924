// The credits: the sections of the credits file, 5 s each on the virtual
// clock, with the guide in its credits mode, then back to the ETC menu; an
// empty or unreadable file hands back at once; the back button and the back
// key during the roll.

#include "EtcSettingsWorld.h"

#include "SoundEffect.h"
#include "town/layerCredit.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zrtest::EtcSettingsWorld;

// One, two and three names, so no two sections show the same text. At 5 s a section the roll lasts
// 15 s.
constexpr const char* kThreeSections = R"({"data":[
    {"class":"Direction","names":[{"name":"Arden Kesh"}]},
    {"class":"Programming","names":[{"name":"Ilka Brandt"},{"name":"Oren Stadt"}]},
    {"class":"Art","names":[{"name":"Sera Quill"},{"name":"Bastian Hollow"},{"name":"Pia Lund"}]}]})";

// Taps through the menu to the credits and returns the screen, or null if it did not open. The
// file must be written before this call, because the screen reads it when it opens.
layerCredit* OpenCredits(EtcSettingsWorld& w) {
    return w.openScreen(ELAYER_NAME_ETC_CREDIT,
                        [](layerCountryETCTable* m) { return m ? m->GetCredit() : nullptr; });
}

struct Shown {
    float at; // seconds since the screen opened
    const char* title;
    const char* names;
};

TEST(Credits, ThreeSectionsRollForFifteenSecondsThenTheMenuComesBack) {
    EtcSettingsWorld w;
    w.writeCredits(kThreeSections);
    layerCredit* credits = OpenCredits(w);
    ASSERT_NE(credits, nullptr);
    layerCountryETCTable* menu = w.menu();
    credits->retain(); // looked at after the menu let it go
    ASSERT_EQ(credits->GetCreditData().size(), 3u);
    EXPECT_LT(credits->GetSectionLabel()->getOpacity(), 64) << "fading in";
    // Plays of the back sound so far. Compared again after the roll, to show that the menu came
    // back by itself and silently.
    const size_t backs = zrtest::effectPlays(1);

    // The first three times are the middles of the sections (0 to 5, 5 to 10 and 10 to 15 s); the
    // last lies in the closing fade. Each name carries its own line break, the last one too.
    const Shown script[] = {
        {2.5f, "Direction", "Arden Kesh\n"},
        {7.5f, "Programming", "Ilka Brandt\nOren Stadt\n"},
        {12.5f, "Art", "Sera Quill\nBastian Hollow\nPia Lund\n"},
        {14.8f, "Art", "Sera Quill\nBastian Hollow\nPia Lund\n"},
    };
    float now = 0;
    for (const Shown& s : script) {
        SCOPED_TRACE(s.at);
        // The times count from the opening, so the clock moves on by the difference to the step
        // before.
        w.advance(s.at - now);
        now = s.at;
        ASSERT_EQ(menu->GetCredit(), credits);
        EXPECT_FALSE(menu->GetNodeFrame()->isVisible()) << "the menu waits aside";
        EXPECT_EQ(credits->GetSectionLabel()->getString(), s.title);
        EXPECT_EQ(credits->GetNamesLabel()->getString(), s.names);
    }
    // Mid-section both labels are fully shown; near the end they fade out.
    EXPECT_LT(credits->GetSectionLabel()->getOpacity(), 128);
    // At 14.8 s, 0.2 s of a fade of about 0.5 s are left, so the opacity is near 255 * 0.4 = 102.
    EXPECT_LT(credits->GetNamesLabel()->getOpacity(), 128);

    // Brings the clock to 15.3 s, just past the end of the third section.
    w.advance(0.5f);
    EXPECT_TRUE(menu->GetNodeFrame()->isVisible()) << "handed back after the last section";
    // The index has moved one past the last section, 0 to 2. The screen can still be asked because
    // of the retain above.
    EXPECT_EQ(credits->GetIndex(), 3);
    EXPECT_EQ(zrtest::effectPlays(1), backs) << "no back sound";
    // The menu keeps the credits until its slide back is over and lets them go then, so this is
    // checked later than the grid's return.
    w.advance(0.3f);
    EXPECT_EQ(menu->GetCredit(), nullptr);
    EXPECT_EQ(credits->getParent(), nullptr);
    EXPECT_TRUE(menu->IsFirstLayer());
    // Pairs with the retain at the start.
    credits->release();
}

TEST(Credits, ASectionIsFullyShownBetweenItsFades) {
    EtcSettingsWorld w;
    w.writeCredits(kThreeSections);
    layerCredit* credits = OpenCredits(w);
    ASSERT_NE(credits, nullptr);
    const float opened = 0.0f;
    struct Fade {
        float at;
        int low, high; // opacity bounds of both labels
    };
    // The bounds of 64 and 191 lie around half opacity, leaving room for the size of the clock's
    // steps. 0.25 and 4.75 s are halfway through the fades at either end of a section; 1.0 and 4.4
    // s lie between them and must be fully opaque. 5.3 s is 0.3 s into the next section's fade in.
    const Fade fades[] = {
        {0.25f, 64, 191}, {1.0f, 255, 255}, {4.4f, 255, 255}, {4.75f, 64, 191}, {5.3f, 64, 191}};
    float now = opened;
    for (const Fade& f : fades) {
        SCOPED_TRACE(f.at);
        w.advance(f.at - now);
        now = f.at;
        for (gx::Label* label : {credits->GetSectionLabel(), credits->GetNamesLabel()}) {
            EXPECT_GE(label->getOpacity(), f.low);
            EXPECT_LE(label->getOpacity(), f.high);
        }
    }
    EXPECT_EQ(credits->GetSectionLabel()->getString(), "Programming") << "the second section fades in";
}

struct FileCase {
    const char* what;
    const char* text; // null: no file
    size_t sections;
};

TEST(Credits, AFileWithoutSectionsHandsBackAtOnce) {
    // The last case has a proper list, but none of its entries makes a section: a number, a
    // string, an object whose class is not a string and one without a class.
    const FileCase cases[] = {
        {"no file", nullptr, 0},
        {"empty file", "", 0},
        {"not JSON", "credits: nobody", 0},
        {"no data", R"({"names":[]})", 0},
        {"data not a list", R"({"data":{"class":"Art"}})", 0},
        {"empty list", R"({"data":[]})", 0},
        {"nothing readable", R"({"data":[1,"Art",{"class":5},{"names":[]}]})", 0},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        EtcSettingsWorld w;
        // A null text writes no file at all, which is a different case from the empty file written
        // for "".
        if (c.text)
            w.writeCredits(c.text);
        // Opened by hand instead of through OpenCredits: the screen hands back right away, so
        // there is no roll to wait for or look at.
        layerCountryETCTable* menu = w.openMenu();
        ASSERT_NE(menu, nullptr);
        EtcSettingsWorld::tapGrid(menu, ELAYER_NAME_ETC_CREDIT);
        w.advance(0.25f);
        EXPECT_TRUE(menu->GetNodeFrame()->isVisible()) << "the menu comes back at once";
        // The grid is visible first; the credits are dropped only when the slide is over, hence
        // the second wait.
        w.advance(0.25f);
        EXPECT_EQ(menu->GetCredit(), nullptr);
        EXPECT_TRUE(menu->IsFirstLayer());
        EXPECT_FALSE(layerMsgBox::IsActive());
    }
}

// Entries that are not sections, titles or names are skipped; a section
// without names shows its title over an empty names label.
TEST(Credits, OnlyWellFormedSectionsAndNamesAreShown) {
    EtcSettingsWorld w;
    // Three of the five entries remain. "stray" is no object, and the entry with class 7 is
    // dropped together with its readable name. In "Testing" the number, the bare string and the
    // "nick" are passed over, while the names around them stay in order.
    w.writeCredits(R"({"data":[
        "stray", {"class":7,"names":[{"name":"lost"}]},
        {"class":"Special Thanks","names":[]},
        {"class":"Testing","names":[{"name":"Nel Ashby"},{"name":3},"x",{"nick":"y"},{"name":"Rue Tam"}]},
        {"class":"Voices"}]})");
    layerCredit* credits = OpenCredits(w);
    ASSERT_NE(credits, nullptr);
    const auto& data = credits->GetCreditData();
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0].strClass, "Special Thanks");
    EXPECT_EQ(data[0].strNames, "");
    EXPECT_EQ(data[1].strClass, "Testing");
    EXPECT_EQ(data[1].strNames, "Nel Ashby\nRue Tam\n");
    // A section without a "names" key is treated like one with an empty list.
    EXPECT_EQ(data[2].strClass, "Voices");
    EXPECT_EQ(data[2].strNames, "");
    // Two seconds in, the first section kept is already showing, so the two dropped entries took
    // up no time in the roll.
    w.advance(2.0f);
    EXPECT_EQ(credits->GetSectionLabel()->getString(), "Special Thanks");
    EXPECT_EQ(credits->GetNamesLabel()->getString(), "");
}

// The shipped credits file rolls too.
TEST(Credits, TheShippedFileHasSectionsWithTitles) {
    EtcSettingsWorld w;
    // Turns reading to the source tree's own resources. It has to be set before the screen opens,
    // as the file is read then.
    ZRUTIL::g_sReadDir = std::string(ZR_SOURCE_DIR) + "/data/resources/";
    layerCredit* credits = OpenCredits(w);
    ASSERT_NE(credits, nullptr);
    // Asserted first because the loop below would pass without checking anything if the list were
    // empty.
    ASSERT_FALSE(credits->GetCreditData().empty());
    for (const auto& section : credits->GetCreditData())
        EXPECT_FALSE(section.strClass.empty());
}

// ---- the guide -------------------------------------------------------------

TEST(Credits, TheGuideStandsBesideInCreditsModeAndTalksWithoutATextBox) {
    EtcSettingsWorld w;
    w.writeCredits(kThreeSections);
    layerCredit* credits = OpenCredits(w);
    ASSERT_NE(credits, nullptr);
    layerNPC* guide = credits->GetNPC();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getParent(), credits);
    // The mode is a static of layerNPC, shared by every guide; in mode 2 the guide has no text
    // box.
    EXPECT_EQ(layerNPC::s_NPCMode, 2);
    EXPECT_FLOAT_EQ(guide->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(guide->getScaleY(), 0.6f);
    EXPECT_EQ(guide->getPosition(), gx::Point(-40, 56));
    EXPECT_EQ(guide->GetTextBox(), nullptr);
    EXPECT_EQ(guide->GetLineIndex(), 2);

    // Counted before the tap, so that just the pause it causes is measured.
    const size_t pauses = EtcSettingsWorld::audio()->recordsOf(gx::AudioRecord::Kind::PauseMusic).size();
    zrtest::tapNode(guide->GetTapButton());
    EXPECT_EQ(EtcSettingsWorld::audio()->recordsOf(gx::AudioRecord::Kind::PauseMusic).size(), pauses + 1)
        << "the music waits for the voice";
    // The line spoken is known by its voice; the guide shows its pose and face.
    const std::string voice = g_pSoundEffect->GetLastVoice();
    ASSERT_FALSE(voice.empty());
    EXPECT_EQ(EtcSettingsWorld::plays(voice), 1u);
    // Which line the guide speaks is not known beforehand, so it is found through its voice file,
    // first among the script lines and then among the random ones. Both loops stop at the first
    // match, which leaves that line's pose and emotion in line.
    bool found = false;
    layerNPC::Line line{};
    for (int n = 0; n < layerNPC::kScriptLines && !found; ++n)
        found = layerNPC::ScriptLine(n, line) &&
                SoundEffect::VoicePath(line.voiceLine, w.data()->GetVoiceLocal()) == voice;
    for (int n = 0; n < layerNPC::kRandomLines && !found; ++n)
        found = layerNPC::RandomLine(n, line) &&
                SoundEffect::VoicePath(line.voiceLine, w.data()->GetVoiceLocal()) == voice;
    ASSERT_TRUE(found) << voice;
    // Indexed by pose, and not in the files' order: pose 0 is body_003, 1 is body_002 and 2 is
    // body_004. Faces count from 1, so emotion 0 is face_001.
    const char* const bodies[] = {"body_003", "body_002", "body_004"};
    const std::string face = "face_00" + std::to_string(line.emotion + 1);
    EXPECT_EQ(guide->GetBody()->getTexture()->getName(), ZRUTIL::GetResDir(20, bodies[line.pose]));
    EXPECT_EQ(guide->GetFace()->getTexture()->getName(), ZRUTIL::GetResDir(20, face.c_str()));
    EXPECT_EQ(guide->GetTextBox(), nullptr) << "no text box in the credits";
    EXPECT_EQ(credits->GetSectionLabel()->getString(), "Direction") << "the roll goes on";
}

// The guide's mode is class-wide: the title's mode is back once the credits left.
TEST(Credits, TheTitlesGuideModeIsBackWhenTheCreditsLeave) {
    EtcSettingsWorld w;
    w.writeCredits(kThreeSections);
    layerCredit* credits = OpenCredits(w);
    ASSERT_NE(credits, nullptr);
    // Makes sure the mode really was changed; otherwise the 0 checked below would prove nothing.
    ASSERT_EQ(layerNPC::s_NPCMode, 2);
    zrtest::tapNode(credits->GetBackButton());
    w.advance(0.3f);
    ASSERT_EQ(w.menu()->GetCredit(), nullptr);
    EXPECT_EQ(layerNPC::s_NPCMode, 0);
    // A guide made now has its text box again, so the restored mode also takes effect for new
    // guides.
    layerNPC* titleGuide = layerNPC::create();
    ASSERT_NE(titleGuide, nullptr);
    EXPECT_NE(titleGuide->GetTextBox(), nullptr);
}

// ---- leaving during the roll -----------------------------------------------

// The back button ends the roll: the menu slides back with the back sound,
// and nothing of the old roll touches the menu later (the next screen stays).
TEST(Credits, TheBackButtonEndsTheRollForGood) {
    EtcSettingsWorld w;
    w.writeCredits(kThreeSections);
    layerCredit* credits = OpenCredits(w);
    ASSERT_NE(credits, nullptr);
    layerCountryETCTable* menu = w.menu();
    w.advance(3.0f);
    const size_t backs = zrtest::effectPlays(1);
    zrtest::tapNode(credits->GetBackButton());
    EXPECT_EQ(zrtest::effectPlays(1), backs + 1);
    w.advance(0.3f);
    EXPECT_EQ(menu->GetCredit(), nullptr);
    EXPECT_TRUE(menu->IsFirstLayer());

    EtcSettingsWorld::tapGrid(menu, ELAYER_NAME_ETC_OPTION);
    w.advance(0.3f);
    ASSERT_NE(menu->GetOption(), nullptr);
    // 12 s of the roll were left when the back button was tapped, so 20 s go well past its end. A
    // roll still running would call the menu back and close the options here.
    w.advance(20.0f);
    EXPECT_NE(menu->GetOption(), nullptr) << "the options stay open";
    EXPECT_FALSE(menu->GetNodeFrame()->isVisible());
}

// The back button pressed just before the roll ends: one slide, the grid home.
TEST(Credits, TheBackButtonAsTheRollEndsSlidesOnce) {
    EtcSettingsWorld w;
    w.writeCredits(R"({"data":[{"class":"Art","names":[{"name":"Sera Quill"}]}]})");
    layerCountryETCTable* menu = w.openMenu();
    ASSERT_NE(menu, nullptr);
    gx::Node* grid = menu->GetList()->GetCell()->GetNodeFrame();
    // Taken before the first slide, as the place the grid has to return to exactly.
    const gx::Point home = grid->getPosition();
    EtcSettingsWorld::tapGrid(menu, ELAYER_NAME_ETC_CREDIT);
    ASSERT_TRUE(w.advanceUntil([&] { return menu->GetCredit() != nullptr; }, 1.0f));
    // The single section ends at 5 s, so the slide started by the tap is still running when the
    // roll's own end comes due.
    w.advance(4.9f);
    zrtest::tapNode(menu->GetCredit()->GetBackButton());
    w.advance(0.5f);
    EXPECT_TRUE(menu->IsFirstLayer());
    EXPECT_EQ(menu->GetCredit(), nullptr);
    // A second slide on top of the first would leave the grid away from its starting place.
    EXPECT_EQ(grid->getPosition(), home);
}

// The back key during the roll asks to leave the game; "No" keeps the roll
// going to its end.
TEST(Credits, TheBackKeyAsksToLeaveAndTheRollGoesOn) {
    EtcSettingsWorld w;
    w.writeCredits(kThreeSections);
    layerCredit* credits = OpenCredits(w);
    ASSERT_NE(credits, nullptr);
    layerCountryETCTable* menu = w.menu();
    w.advance(1.0f);
    zrtest::pressBack();
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTitleLabel()->getString(), ZRUI::DisplayText(226));
    // 6 s in all, which is in the second section: the clock of the roll did not stop for the box.
    w.advance(5.0f);
    EXPECT_EQ(credits->GetSectionLabel()->getString(), "Programming") << "the roll goes on under the box";
    zrtest::tapNode(box->GetButton2());
    // 16 s in all, past the end of the 15 s roll, with time for the slide back.
    w.advance(10.0f);
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(menu->GetCredit(), nullptr);
    EXPECT_TRUE(menu->IsFirstLayer());
    EXPECT_FALSE(gx::Director::getInstance()->isEndRequested());
}

// The hub switching away mid-roll frees the screen; nothing runs after it.
TEST(Credits, TheHubLeavingMidRollStopsTheRoll) {
    EtcSettingsWorld w;
    w.writeCredits(kThreeSections);
    ASSERT_NE(OpenCredits(w), nullptr);
    w.advance(2.0f);
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    // 13 s of the roll were left. Anything still scheduled on the freed screen would run within
    // these 20 s.
    w.advance(20.0f);
    EXPECT_EQ(g_pSelectOffice->GetCountryETCTable(), nullptr);
    EXPECT_NE(g_pSelectOffice->GetCountryStreet(), nullptr);
    // The guide's mode is put back on this way out too, not just when the menu closes the credits.
    EXPECT_EQ(layerNPC::s_NPCMode, 0);
}

} // namespace
