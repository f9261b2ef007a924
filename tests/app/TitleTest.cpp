// The title scene: what it starts with (fonts, language, music, start
// voice, version), where each result of the patch check leads, the retry
// box of an unreachable patch server, and the back key.

#include "TitleWorld.h"

#include "layerGeneralConditions.h"
#include "layerNPC.h"
#include "layerSystemBigData.h"
#include "layerSystemDownload.h"
#include "layerSystemInspection.h"
#include "layerSystemVersion.h"
#include "network/ZRPatch.h"

#include <functional>

namespace {

using zrtest::TitleWorld;
using Kind = gx::AudioRecord::Kind;

TEST(Title, StartsWithEnglishTextsTheFontTableTheMusicAndAStartVoice) {
    TitleWorld w("guest");
    w.servePatch(TitleWorld::PatchIni());
    // Cleared before the title opens, so the music and the voice below are its own.
    TitleWorld::audio()->clear();
    gsMainMenu* title = w.openTitle();
    ASSERT_NE(title, nullptr);

    // The language is kept in three places, and texts come out mixed if one of them is left
    // behind.
    EXPECT_EQ(g_pDataDB->lang, 2);
    EXPECT_EQ(g_pUserDB->lang, 2);
    EXPECT_EQ(ZRGameData::GetInst()->m_eLanguage, 2);
    EXPECT_EQ(ZR_Default::s_FontName, "gothic.ttf");
    EXPECT_EQ(ZR_Default::s_FontNameTalk, "talk.ttf");
    EXPECT_EQ(ZR_Default::s_Font60, 60);
    EXPECT_EQ(ZR_Default::s_Font18, 18);
    // English texts go with the first set of voices.
    EXPECT_EQ(ZRGameData::GetInst()->GetVoiceLocal(), 0);
    EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_voicelang, 0);
    // The settings row is read: the stored key is the player's.
    EXPECT_EQ(ZRGameData::GetInst()->m_UserLocal.user_udid, w.GuestKey());

    auto music = TitleWorld::audio()->recordsOf(Kind::PlayMusic);
    // A single play record, so opening the title does not start its music twice.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].name, "sound/q4taviBGM01_fix.mp3");
    EXPECT_TRUE(music[0].loop);
    EXPECT_TRUE(ZRSLayer::gBeforeBgmOn);
    auto voices = TitleWorld::audio()->recordsOf(Kind::PlayEffect);
    ASSERT_EQ(voices.size(), 1u);
    const std::string& voice = voices[0].name;
    ASSERT_EQ(voice.rfind("voice_jap/Kuru_speak_", 0), 0u) << voice;
    // The prefix is 21 characters long, so the three digits of the line number start at index 21.
    // A name such as Kuru_speak_007 gives 7.
    int line = std::stoi(voice.substr(21, 3));
    EXPECT_GE(line, 1);
    // The voice is one of sixteen lines and can differ from run to run, so the test checks the
    // range and not a fixed file.
    EXPECT_LE(line, 16);

    ASSERT_NE(title->GetVersionLabel(), nullptr);
    EXPECT_EQ(title->GetVersionLabel()->getString(), "Version: 4.1");
    EXPECT_EQ(title->GetVersionLabel()->getColor(), gx::Color3B(103, 204, 0));
    EXPECT_EQ(g_nConnectServer, 0);
    EXPECT_FALSE(g_bTestClient);
}

// One state of the patch server and the stored key, with the screen it must lead to.
struct RouteCase {
    const char* what;
    const char* storedKey;
    std::string ini; // "" : patch.ini is not served
    EMAIN_MENU_LAYER kind;
    // Gets the title's current layer, which is null when no screen is open, so the cases without a
    // screen test for null.
    std::function<bool(ZRLayer*)> isScreen;
    // Whether the guide figure is visible beside the screen.
    bool guideShown;
    bool startButton;
};

TEST(Title, EveryResultOfThePatchCheckLeadsToItsScreen) {
    const std::string none;
    // The limit for the large notice lies between two neighbouring cases: 52,428,800 bytes,
    // exactly 50 MiB, still goes straight to the download, and one byte more brings the notice
    // first.
    const RouteCase cases[] = {
        {"up to date, stored guest key: straight to the login button", "guest", TitleWorld::PatchIni(),
         EMAIN_MENU_LAYER_NONE, [](ZRLayer* s) { return s == nullptr; }, false, true},
        {"up to date, stored Facebook key", "fbook.77", TitleWorld::PatchIni(), EMAIN_MENU_LAYER_NONE,
         [](ZRLayer* s) { return s == nullptr; }, false, true},
        {"up to date, no stored key: the terms", "", TitleWorld::PatchIni(), EMAIN_MENU_LAYER_CONDITIONS,
         [](ZRLayer* s) { return dynamic_cast<layerGeneralConditions*>(s) != nullptr; }, false, false},
        {"up to date, a key of another kind: the terms", "kakao.123", TitleWorld::PatchIni(),
         EMAIN_MENU_LAYER_CONDITIONS,
         [](ZRLayer* s) { return dynamic_cast<layerGeneralConditions*>(s) != nullptr; }, false, false},
        {"more than 50 MiB to fetch", "guest",
         TitleWorld::PatchIni("AppVer=4.1\nServiceCode=1\n", "FileCount=1\nFile001=big.zip,1,52428801\n"),
         EMAIN_MENU_LAYER_BIGDATA, [](ZRLayer* s) { return dynamic_cast<layerSystemBigData*>(s) != nullptr; },
         true, false},
        {"a small download", "guest",
         TitleWorld::PatchIni("AppVer=4.1\nServiceCode=1\n", "FileCount=1\nFile001=small.zip,1,52428800\n"),
         EMAIN_MENU_LAYER_DOWNLOAD,
         [](ZRLayer* s) { return dynamic_cast<layerSystemDownload*>(s) != nullptr; }, true, false},
        {"a newer client wanted", "guest", TitleWorld::PatchIni("AppVer=4.2\nServiceCode=1\n"),
         EMAIN_MENU_LAYER_VERSION, [](ZRLayer* s) { return dynamic_cast<layerSystemVersion*>(s) != nullptr; },
         true, false},
        {"maintenance", "guest",
         TitleWorld::PatchIni(
             "AppVer=4.1\nServiceCode=0\nServiceMsg=Closed today\nServiceMsg2=Back at noon\n"),
         EMAIN_MENU_LAYER_INSPECTION,
         [](ZRLayer* s) {
             // ServiceMsg becomes the title and ServiceMsg2 the message, so the texts are checked
             // along with the type of the screen.
             auto* i = dynamic_cast<layerSystemInspection*>(s);
             return i && TitleWorld::label(i->GetTitleLabel()) == "Closed today" &&
                    TitleWorld::label(i->GetMessageLabel()) == "Back at noon";
         },
         true, false},
        {"patch server unreachable: the retry box", "guest", none, EMAIN_MENU_LAYER_NONE,
         [](ZRLayer* s) { return s == nullptr; }, false, false},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a world of its own, so neither the stored key nor a patcher is left over
        // from the case before.
        TitleWorld w(c.storedKey);
        if (!c.ini.empty())
            w.servePatch(c.ini);
        // The small download's archive is never fetched before the test ends.
        w.server().injectFault(TitleWorld::patchPath("small.zip"), zrserver::Fault::delay(60).always());
        gsMainMenu* title = w.openTitle();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetLayerKind(), c.kind);
        EXPECT_TRUE(c.isScreen(title->GetCurrentLayer()));
        // A missing guide and a hidden one count the same.
        EXPECT_EQ(title->GetNPC() != nullptr && title->GetNPC()->isVisible(), c.guideShown);
        EXPECT_EQ(title->GetStartButton() != nullptr, c.startButton);
        // The layer kind is NONE both when the check is passed and when the server can't be
        // reached, so the retry box and the start button tell these two apart.
        EXPECT_EQ(title->GetRetryBox() != nullptr, c.ini.empty());
        if (c.startButton) {
            // The caption over the start button names a guest key.
            std::vector<std::string> captions;
            for (gx::Label* l : zrtest::findNodes<gx::Label>(title->GetLabelFrame()))
                captions.push_back(l->getString());
            std::string expected = std::string(c.storedKey) == "guest" ? "GUEST" : "";
            // The frame holds two labels with the same text. For the Facebook key both are there
            // but empty.
            EXPECT_EQ(captions, (std::vector<std::string>{expected, expected}));
        }
        // Done in each round, so a held answer does not outlast its world.
        w.server().releaseDelays();
    }
}

TEST(Title, AnUnreachablePatchServerOffersARetryUntilTheCheckGoesThrough) {
    TitleWorld w("guest");
    // Nothing is served here, so the first check fails and the box is there as soon as the title
    // is open.
    gsMainMenu* title = w.openTitle();
    ASSERT_NE(title, nullptr);
    layerPopupBox* box = title->GetRetryBox();
    ASSERT_NE(box, nullptr);
    // On the title, above its screens.
    EXPECT_EQ(box->getParent(), title);
    // A high order within the title, so that screens opened as its children don't cover the box.
    EXPECT_EQ(box->getZOrder(), 99);
    EXPECT_EQ(TitleWorld::label(box->GetTitleLabel()), TitleWorld::T(3557));
    EXPECT_EQ(TitleWorld::label(box->GetTextLabel()), TitleWorld::TLF(3666));

    // Still unreachable: the same box comes back.
    TitleWorld::press(box->GetButton());
    w.advance(0.5f);
    // The pointer is compared, so the box has to be used again and not replaced by a new one on
    // top.
    EXPECT_EQ(title->GetRetryBox(), box);
    EXPECT_TRUE(box->isVisible());
    // The first request came from opening the title and the second from the button, so a press
    // really asks again.
    EXPECT_EQ(w.server().requestsTo(TitleWorld::patchPath("patch.ini")).size(), 2u);

    // Reachable now: the box closes and the check goes on as for its result.
    w.servePatch(TitleWorld::PatchIni());
    TitleWorld::press(box->GetButton());
    // The title lets go of the box at once, but the box itself needs time to close. That is why
    // the shared pointer and the node tree are looked at after half a second.
    EXPECT_EQ(title->GetRetryBox(), nullptr);
    ASSERT_TRUE(w.passEventPopups());
    EXPECT_NE(title->GetStartButton(), nullptr);
    w.advance(0.5f);
    EXPECT_EQ(layerPopupBox::s_playerPopupBox, nullptr);
    EXPECT_TRUE(zrtest::findNodes<layerPopupBox>(title).empty());
}

TEST(Title, TheBackKeyAsksBeforeQuittingAndDoesNothingUnderAnOpenBox) {
    TitleWorld w("guest");
    w.servePatch(TitleWorld::PatchIni());
    ASSERT_NE(w.openTitle(), nullptr);

    // A box is open: the key leaves it as it is.
    layerMsgBox* open = layerMsgBox::sharedlayerMsgBox();
    open->Init(ELAYER_MSG_BOX_TYPE_OK, "Open", "A box", "OK", nullptr);
    zrtest::pressBack();
    // The same box with its old title. A quit question made through the shared box would have
    // written over these texts.
    ASSERT_EQ(TitleWorld::box(), open);
    EXPECT_EQ(TitleWorld::label(open->GetTitleLabel()), "Open");
    // Starts the closing, which takes some frames, so the key is pressed again after the wait.
    open->VisibleAction(false);
    w.advance(0.5f);
    ASSERT_EQ(TitleWorld::box(), nullptr);

    // No box: the quit question; No leaves the game running.
    zrtest::pressBack();
    ASSERT_NE(TitleWorld::box(), nullptr);
    // The quit question has two buttons: the first is Yes and the second is No.
    EXPECT_EQ(TitleWorld::box()->GetType(), ELAYER_MSG_BOX_TYPE_YESNO_NOW);
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTitleLabel()), TitleWorld::T(226));
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTextLabel()), TitleWorld::TLF(991));
    TitleWorld::press(TitleWorld::box()->GetButton2());
    w.advance(0.5f);
    EXPECT_EQ(TitleWorld::box(), nullptr);
    EXPECT_FALSE(gx::Director::getInstance()->isEndRequested());

    // Yes ends the game a tenth of a second later.
    zrtest::pressBack();
    ASSERT_NE(TitleWorld::box(), nullptr);
    TitleWorld::press(TitleWorld::box()->GetButton1());
    // The end is not asked for within the press itself, so code run by the button still finds the
    // game going.
    EXPECT_FALSE(gx::Director::getInstance()->isEndRequested());
    // Twice the delay, which leaves room for the frame that carries out the end.
    w.advance(0.2f);
    EXPECT_TRUE(gx::Director::getInstance()->hasEnded());
}

} // namespace
