// The tutorial's own screens: the opening story, the nickname entry with its
// filter and its checks, the country choice and the first recruit.

#include "TutoWorld.h"

#include "shop/AniGacha.h"
#include "tutorial/layerTutoIntro.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/TextField.h"

#include <gtest/gtest.h>

namespace {

using zrtest::TutoWorld;

// Counts the message boxes attached under the running scene, so two stacked boxes show up as 2,
// which the single pointer read by BoxText could not reveal.
size_t Boxes() {
    return zrtest::findNodes<layerMsgBox>(gx::Director::getInstance()->getRunningScene()).size();
}

// The text of the live message box ("" without one).
std::string BoxText() {
    // Reads the box through its static pointer rather than searching the scene, and joins the text
    // of the labels beneath it. The "|" after each one keeps a search from matching across the end
    // of one label and the start of the next.
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    if (!box)
        return "";
    std::vector<gx::Label*> labels = zrtest::findNodes<gx::Label>(box);
    std::string all;
    for (gx::Label* label : labels)
        all += label->getString() + "|";
    return all;
}

// Walks the story by taps alone. A tap while a line is typing completes it, and a tap on a
// completed line turns the page, so a page costs two taps. After the last page a timed pause has
// to run out before the tutorial manager exists.
TEST(OpeningStory, TapsCompleteTheLineTurnThePageAndWaitOutThePause) {
    TutoWorld w;
    gsMainSelect* scene = w.openFirstRun(EMAIN_SELECT_LAYER_INTRO);
    ASSERT_NE(scene, nullptr);
    layerTutoIntro* intro = scene->GetIntro();
    ASSERT_NE(intro, nullptr);
    // The counter is one ahead of the picture: it reads 1 while page 0 is up, and 2 once the first
    // page has been turned.
    EXPECT_EQ(intro->GetPage(), 1) << "page 0 is up";
    w.advance(0.2f);
    ASSERT_EQ(intro->GetTextState(), layerTutoIntro::ETEXT_TYPING);
    zrtest::tap(RVP::GetGameCenter());
    EXPECT_EQ(intro->GetTextState(), layerTutoIntro::ETEXT_COMPLETE);
    EXPECT_EQ(intro->GetLabel()->getString(), ZRUI::DisplayTextLF(3158));
    EXPECT_TRUE(intro->GetMarker()->isVisible());
    // The picture still drifts: the next tap turns the page anyway.
    EXPECT_GT(intro->GetPicture()->numberOfRunningActions(), 0u);
    zrtest::tap(RVP::GetGameCenter());
    EXPECT_EQ(intro->GetPage(), 2);
    EXPECT_EQ(intro->GetTextState(), layerTutoIntro::ETEXT_TYPING);
    // The counter already stands at 2 with that page's line still typing, so each pass spends one
    // tap to complete and one to turn. The pass at kPages turns the last page and lands in the
    // pause.
    for (int page = 2; page <= layerTutoIntro::kPages; ++page) {
        zrtest::tap(RVP::GetGameCenter());
        zrtest::tap(RVP::GetGameCenter());
    }
    // The pause after the last page: taps do nothing, then the tutorial starts.
    EXPECT_EQ(intro->GetTextState(), layerTutoIntro::ETEXT_CHANGING);
    EXPECT_FALSE(intro->GetFrame()->isVisible());
    zrtest::tap(RVP::GetGameCenter());
    EXPECT_EQ(g_pLayerTutoMgr, nullptr);
    w.advance(layerTutoIntro::kPauseAfterStory + 0.1f);
    ASSERT_NE(g_pLayerTutoMgr, nullptr);
    EXPECT_EQ(g_pLayerTutoMgr->GetStartKind(), layerTutoMgr::START_FIRST);
    EXPECT_EQ(scene->GetIntro(), nullptr);
    EXPECT_EQ(TutoWorld::Step(), 1);
}

// Starts each test at the nickname entry: the tap on the guide at step 4 opens it and leaves the
// tutorial at step 5. The edit box is tapped at the end because the typing helpers name no target,
// so the field needs the focus first.
class NickName : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(w.openFirstRun(EMAIN_SELECT_LAYER_TUTORIAL), nullptr);
        g_pTutorialMgr->JumpTutorial(4);
        ASSERT_TRUE(w.TapGuide());
        screen = TutoWorld::Child<layerTutoInputNickName>(ELAYER_TUTO_NICKNAME);
        ASSERT_NE(screen, nullptr);
        zrtest::tapNode(screen->GetEditBox());
    }
    void Type(const std::string& text) {
        // Thirty deletions are more than the eleven characters the field takes, so Type replaces
        // the earlier text instead of adding to it.
        zrtest::pressBackspace(30);
        zrtest::typeText(text);
    }

    TutoWorld w;
    layerTutoInputNickName* screen = nullptr;
};

TEST_F(NickName, SpacesAndPunctuationGoAsTheyAreTypedWithOneBox) {
    // The space is dropped while typing and raises the box: "a b" leaves "ab". That box is removed
    // before the next entry so that it does not linger over the field.
    Type("a b");
    EXPECT_EQ(screen->GetName(), "ab");
    EXPECT_EQ(Boxes(), 1u);
    EXPECT_NE(BoxText().find(ZRUI::DisplayText(3560)), std::string::npos);
    layerMsgBox::s_playerMsgBox->removeFromParent();
    w.step();
    Type("R!y@n#.");
    EXPECT_EQ(screen->GetName(), "Ryn");
    EXPECT_EQ(layerTutoInputNickName::Clean("Hé l'été ~ 日本"), "Hélété日本") << "letters of any script stay";
}

TEST_F(NickName, LengthIsCountedInCharactersUpToEleven) {
    Type("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"); // three letters, nine bytes
    EXPECT_EQ(screen->getTextLength(), 3);
    // Sixteen letters are typed and the field stops at the eleventh.
    Type("abcdefghijklmnop");
    EXPECT_EQ(screen->getTextLength(), 11) << "the field takes eleven";
    std::string twelve, eleven;
    for (int i = 0; i < 12; ++i)
        twelve += "\xC3\xA9";
    // Each letter here takes two bytes, so twelve make 24 bytes and the first eleven end at byte
    // 22. A cut at eleven bytes would leave five letters and half of the sixth.
    eleven = twelve.substr(0, 22);
    EXPECT_EQ(layerTutoInputNickName::Clean(twelve), eleven) << "eleven two-byte letters, not eleven bytes";
}

TEST_F(NickName, TheChecksRunInTheirOrderAndOnlyANameOfThreeIsSent) {
    // The cases pin the order of the checks: an empty name gets its own text, not the one for a
    // short name, and the two-letter name of six bytes is still too short, so characters count.
    // "abc" sits exactly on the minimum and must come last, because its success leaves step 5,
    // which the others expect.
    struct Case {
        const char* name;
        int text; // 0: sent
    } cases[] = {{"", 3575}, {"idiot", 3560}, {"ab", 3690}, {"\xE6\x97\xA5\xE6\x9C\xAC", 3690}, {"abc", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(c.name);
        // The record is emptied for each case, so the request count after the press belongs to
        // this name alone.
        w.server().clearRecord();
        zrtest::tapNode(screen->GetOKButton());
        w.settle();
        if (c.text) {
            EXPECT_NE(BoxText().find(ZRUI::DisplayText(c.text)), std::string::npos);
            EXPECT_EQ(TutoWorld::Step(), 5);
            EXPECT_TRUE(w.server().requestsTo(layerTutoInputNickName::kNickCheckPath).empty());
            if (layerMsgBox::s_playerMsgBox)
                layerMsgBox::s_playerMsgBox->removeFromParent();
            w.step();
            continue;
        }
        auto sent = w.server().requestsTo(layerTutoInputNickName::kNickCheckPath);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].field("fm_nick"), "abc");
        EXPECT_EQ(TutoWorld::Step(), 6);
        EXPECT_EQ(w.data()->m_UserLocal.user_nick, "abc");
        EXPECT_EQ(w.data()->m_UserLocal.user_tutor, 1);
    }
}

// One typed name is sent three times. A refusal and a dropped connection both keep step 5 with a
// single box up, so the same screen can try again; the passing result comes last because it moves
// on to step 6.
TEST_F(NickName, AServerRefusalOrSilenceKeepsTheStepAndAResultOfTwoPasses) {
    Type("Ryn");
    struct Case {
        const char* reply; // null: the connection drops
        int step;
    } cases[] = {{R"({"result":-3560})", 5}, {nullptr, 5}, {R"({"result":2})", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "no reply");
        if (c.reply)
            w.server().addJson(layerTutoInputNickName::kNickCheckPath, c.reply);
        else
            w.server().injectFault(layerTutoInputNickName::kNickCheckPath, zrserver::Fault::drop());
        zrtest::tapNode(screen->GetOKButton());
        // A second press while the check is out sends nothing more.
        zrtest::tapNode(screen->GetOKButton());
        w.settle();
        EXPECT_EQ(TutoWorld::Step(), c.step);
        EXPECT_FALSE(w.data()->m_bWaiting) << "the waiting layer went";
        // The box has to go before the next case, or it would lie over the OK button.
        if (c.step == 5) {
            EXPECT_EQ(Boxes(), 1u);
            layerMsgBox::s_playerMsgBox->removeFromParent();
            w.step();
        }
    }
    // The record is not cleared between the cases, so three requests mean one for each case; had
    // the second presses gone out, there would be more.
    EXPECT_EQ(w.server().requestsTo(layerTutoInputNickName::kNickCheckPath).size(), 3u);
}

TEST(CountryChoice, TheLastChoiceHoldsAndNoGoesBackToTheBanners) {
    TutoWorld w;
    ASSERT_NE(w.openFirstRun(EMAIN_SELECT_LAYER_TUTORIAL), nullptr);
    g_pTutorialMgr->JumpTutorial(9);
    ASSERT_TRUE(w.TapGuide());
    auto* screen = TutoWorld::Child<layerTutoSelectCountry>(ELAYER_TUTO_COUNTRY);
    ASSERT_NE(screen, nullptr);
    // The position is read before any time passes, while the banner is still off to the left; the
    // 0.6 seconds that follow let it reach x = 0.
    EXPECT_LT(screen->GetBanner(2)->getPositionX(), -1000) << "the banners come in from the left";
    w.advance(0.6f);
    EXPECT_NEAR(screen->GetBanner(2)->getPositionX(), 0, 0.01);
    EXPECT_FALSE(screen->GetOKButton()->isEnabled());
    // Buttons count from 0 and the stored affiliation from 1: button 0 gives 1, and button 1 later
    // gives 2.
    zrtest::tapNode(screen->GetCountryButton(0));
    EXPECT_EQ(w.data()->getAffil(), 1);
    EXPECT_TRUE(screen->GetConfirmFrame()->isVisible());
    EXPECT_FALSE(screen->GetChoiceFrame()->isVisible());
    zrtest::tapNode(screen->GetNoButton());
    EXPECT_TRUE(screen->GetChoiceFrame()->isVisible());
    // Going back needs the same wait as the first arrival, so that the banners are in place before
    // the next tap.
    w.advance(0.6f);
    zrtest::tapNode(screen->GetCountryButton(1));
    EXPECT_EQ(w.data()->getAffil(), 2) << "the last choice holds";

    // A refused registration keeps the confirmation for another try.
    w.server().addJson("/login/Regist.php", R"({"result":-3011})");
    // The results are checked right after the tap without settling, so the reply must have been
    // handled by the time the tap helper returns.
    zrtest::tapNode(screen->GetOKButton());
    EXPECT_EQ(TutoWorld::Step(), 10);
    EXPECT_EQ(TutoWorld::Child<layerTutoSelectCountry>(ELAYER_TUTO_COUNTRY), screen);
    EXPECT_FALSE(w.data()->m_bWaiting);
    layerMsgBox::s_playerMsgBox->removeFromParent();
    w.step();
    w.server().addJson("/login/Regist.php", R"({"result":1})");
    zrtest::tapNode(screen->GetOKButton());
    EXPECT_EQ(TutoWorld::Step(), 11);
    EXPECT_EQ(TutoWorld::Child<layerTutoSelectCountry>(ELAYER_TUTO_COUNTRY), nullptr);
    // The refused try and the accepted one are both on record, so index 1 is the retry, and it
    // must carry the second choice.
    auto sent = w.server().requestsTo("/login/Regist.php");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].field("fm_affil"), "2");
    auto* guide = TutoWorld::Child<layerTutoIntroNPC>(ELAYER_TUTO_INTRO_NPC);
    guide->BtnClick(nullptr, 0);
    EXPECT_EQ(guide->GetLabel()->getString(), ZRUI::DisplayTextLF(3068)) << "the line of the country chosen";
}

// Follows the recruit from the guide's tap at step 13 through the change to the hub scene, the
// film and the card reveals at step 14, to the detail view at step 15.
TEST(FirstRecruit, RevealsTheThreeStartersThenTheirDetailAndReportsBoth) {
    TutoWorld w;
    ASSERT_NE(w.openFirstRun(EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK), nullptr);
    g_pTutorialMgr->JumpTutorial(13);
    ASSERT_TRUE(w.TapGuide());
    w.step(); // the hub scene takes over
    ASSERT_NE(g_pSelectOffice, nullptr);
    EXPECT_EQ(g_pLayerTutoMgr->getParent(), g_pSelectOffice) << "the driver moved into the hub";
    EXPECT_EQ(g_pSelectOffice->GetLayerName(), ESELECT_OFFICE_LAYER_NONE);
    auto* recruit = TutoWorld::Child<layerTutoGacha>(ELAYER_TUTO_GACHA);
    ASSERT_NE(recruit, nullptr);
    ZRGameData* data = w.data();
    ASSERT_EQ(data->m_nSelectCardCount, 3);
    ASSERT_NE(recruit->GetFilm(), nullptr);
    EXPECT_TRUE(recruit->GetFilm()->GetFilmSprite()->isVisible()) << "the scout film first";
    EXPECT_FALSE(recruit->GetCard()->isVisible());
    // Each card in turn takes the picture of its slot.
    std::vector<gx::Texture2D*> shown;
    // Notes the card's texture whenever it differs from the last one noted. The first is taken
    // before any frame runs, with the card still hidden, so it must already hold slot 0's picture
    // for the count to come to three. The limit of 600 frames turns a stalled reveal into a
    // failure instead of an endless loop.
    for (int frame = 0; frame < 600 && TutoWorld::Step() == 14; ++frame) {
        gx::Texture2D* texture = recruit->GetCard()->getTexture();
        if (shown.empty() || shown.back() != texture)
            shown.push_back(texture);
        w.step();
    }
    ASSERT_EQ(TutoWorld::Step(), 15);
    ASSERT_EQ(shown.size(), 3u);
    // Matches by slot as well as by count: the texture's name must contain the image name of the
    // card in the same position, so a wrong reveal order fails too.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(shown[static_cast<size_t>(slot)]->getName().find(
                      data->m_pSelectCardDatas[slot]->card_img) != std::string::npos,
                  true)
            << slot;
    EXPECT_NE(recruit->GetDetailView(), nullptr);
    EXPECT_NE(g_pLayerTutoMgr->GetArrow(), nullptr) << "the pointer comes at step 14";
    ASSERT_TRUE(w.PlayStep());
    EXPECT_EQ(TutoWorld::Step(), 16);
    EXPECT_EQ(TutoWorld::Child<layerTutoGacha>(ELAYER_TUTO_GACHA), nullptr) << "freed at step 15";
}

} // namespace
