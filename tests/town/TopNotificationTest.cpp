// The top notification panel: what it shows, the touches it keeps from the
// screen below, its OK button on the hub and elsewhere, and a text too long
// for the panel.

#include "HubWorld.h"

#include "town/layerTopNotification.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zrtest::HubWorld;

// Expected words are looked up by number, so a change of wording does not fail the tests.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// Counts presses of a button under the panel.
class Presses : public gx::Ref {
public:
    int count = 0;
    // Sender and event are ignored; registered for TouchDown alone, it counts one per tap.
    void Hit(gx::Ref*, unsigned) { ++count; }
};

TEST(TopNotification, ThePanelShowsItsTitleTextAndOKButton) {
    HubWorld w;
    // create builds the labels from s_NotiText, so the text has to be set first.
    layerTopNotification::s_NotiText = "The river fords are held until the spring thaw.";
    layerTopNotification* panel = layerTopNotification::create();
    ASSERT_NE(panel, nullptr);
    gx::Director::getInstance()->getRunningScene()->addChild(panel);
    w.step();
    EXPECT_EQ(panel->GetNodeFrame()->getPosition(), RVP::GetGameCenter());
    ASSERT_NE(panel->GetTitleLabel(), nullptr);
    EXPECT_EQ(panel->GetTitleLabel()->getString(), T(206));
    EXPECT_EQ(panel->GetTitleLabel()->getPosition(), gx::Point(-0.5f, 175.5f));
    ASSERT_NE(panel->GetTextLabel(), nullptr);
    EXPECT_EQ(panel->GetTextLabel()->getString(), layerTopNotification::s_NotiText);
    EXPECT_EQ(panel->GetTextLabel()->getDimensions(), gx::Size(538, 226));
    EXPECT_EQ(panel->GetTextLabel()->getPosition(), gx::Point(-1, 32));
    gx::ControlButton* ok = panel->GetOKButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleForState(gx::ControlState::Normal), T(75));
    EXPECT_EQ(ok->getPosition(), gx::Point(0, -146.5f));
    EXPECT_EQ(ok->getTouchPriority(), layerTopNotification::kButtonPriority);
}

TEST(TopNotification, WhileUpNoTouchReachesTheScreenBelow) {
    HubWorld w;
    layerTopNotification::s_NotiText = "Hold.";
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    auto* presses = new Presses();
    gx::ControlButton* below = ZR_Default::MakeScale9CButton(
        scene, ZRUTIL::GetResDir(11, "button 002").c_str(), gx::Size(200, 100), 0, gx::Point(320, 200),
        gx::Color3B::white(), ZR_Default::s_FontName, 20, EFONT_EFF_NONE);
    ASSERT_NE(below, nullptr);
    below->addHandler(presses, GX_CONTROL(Presses::Hit), gx::ControlEvent::TouchDown);
    w.step();
    // A tap without the panel comes first: if the button never took touches, the unchanged count
    // further down would prove nothing.
    zrtest::tapNode(below);
    ASSERT_EQ(presses->count, 1) << "the button takes touches without the panel";

    layerTopNotification* panel = layerTopNotification::create();
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel, 100);
    w.step();
    zrtest::tapNode(below);
    EXPECT_EQ(presses->count, 1) << "the panel swallows it";

    // Its OK button still works; off the hub it leaves the panel where it is.
    const size_t clicks = zrtest::effectPlays(0);
    zrtest::tapNode(panel->GetOKButton());
    EXPECT_EQ(zrtest::effectPlays(0), clicks + 1);
    EXPECT_EQ(panel->getParent(), scene);

    panel->removeFromParent();
    w.step();
    zrtest::tapNode(below);
    EXPECT_EQ(presses->count, 2);
    // The button stays in the scene after the last line, so its handler goes before presses is
    // released; otherwise a later press would call into a deleted object.
    below->removeHandler(presses, nullptr, gx::ControlEvent::All);
    presses->release();
}

TEST(TopNotification, OKOnTheHubClosesItAndTheArrivalGoesOn) {
    HubWorld w;
    layerTopNotification::s_NotiText = "Double silver this weekend.";
    gsSelectOffice* hub = w.openHub();
    // The notice comes up kNoticeDelay after the hub opens; the extra 0.05 seconds put the check
    // just past that moment.
    w.advance(gsSelectOffice::kNoticeDelay + 0.05f);
    layerTopNotification* panel = hub->GetTopNotification();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), hub);
    EXPECT_EQ(panel->GetTextLabel()->getString(), "Double silver this weekend.");
    const size_t clicks = zrtest::effectPlays(0);
    zrtest::tapNode(panel->GetOKButton());
    EXPECT_EQ(zrtest::effectPlays(0), clicks + 1);
    EXPECT_EQ(hub->GetTopNotification(), nullptr);
    // Closing the panel lets the rest of the arrival run: the town list is asked for, then the
    // main buttons are all enabled. Each wait ends when its condition holds, not after a fixed
    // time.
    ASSERT_TRUE(
        w.advanceUntilReplies([&] { return !w.server().requestsTo("/event/Event_TownList.php").empty(); }));
    ASSERT_TRUE(w.advanceUntilReplies([&] { return g_pObjMainButton5->GetEnableBtn() == EOBJ_BUTTON5_ALL; }));
}

struct LengthCase {
    const char* name;
    std::string text;
    size_t shownBytes;
};

TEST(TopNotification, ATextPast999BytesIsCutThereWithoutSplittingACharacter) {
    const std::string wide = "\xE5\x9F\x8E"; // one character of three bytes
    // The limit counts bytes, but the cut falls between characters. 998 + 3 = 1001 bytes would
    // leave one byte of the wide character below 999, so it goes as a whole and 998 stay. 996 + 3
    // = 999 fits exactly, and just the b is lost.
    const LengthCase cases[] = {
        {"999 bytes", std::string(999, 'a'), 999},
        {"1000 bytes", std::string(1000, 'a'), 999},
        {"a character across the limit", std::string(998, 'a') + wide, 998},
        {"a character ending at the limit", std::string(996, 'a') + wide + "b", 999},
        {"wide characters only",
         [&] {
             // 400 characters of three bytes are 1200 bytes; 999 is 333 of them, so the cut lands
             // on a boundary by itself.
             std::string s;
             for (int i = 0; i < 400; ++i)
                 s += wide;
             return s;
         }(),
         999},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = layerTopNotification::ShownText(c.text);
        EXPECT_EQ(shown.size(), c.shownBytes);
        // The result is compared as a plain prefix, so a mark such as dots at the cut would fail.
        EXPECT_EQ(shown, c.text.substr(0, c.shownBytes));
    }
    HubWorld w;
    // The loop called ShownText directly; here the same cut has to show in the panel's own label.
    layerTopNotification::s_NotiText = std::string(1200, 'x');
    layerTopNotification* panel = layerTopNotification::create();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetTextLabel()->getString(), std::string(999, 'x'));
    EXPECT_EQ(layerTopNotification::s_NotiText.size(), 1200u) << "the text itself is kept";
}

} // namespace
