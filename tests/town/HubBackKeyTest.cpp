// The hub's back key: the two-button exit box whose Yes ends the
// application 0.1 s later, nothing while another box is up, and the web
// popup closed first.

#include "HubWorld.h"

#include "town/layerWebviewPopup.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrtest::HubWorld;

// Expected texts come from the same table by id, so these tests pin which entry is used and not
// its wording.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

TEST(HubBackKey, TheExitBoxAsksWithItsTexts) {
    HubWorld w;
    w.openQuietHub();
    zrtest::pressBack();
    ASSERT_TRUE(layerMsgBox::IsActive());
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    EXPECT_EQ(box->GetType(), ELAYER_MSG_BOX_TYPE_YESNO_NOW);
    EXPECT_EQ(box->GetTitleLabel()->getString(), T(226));
    EXPECT_EQ(box->GetTextLabel()->getString(), ZRUI::DisplayTextLF(991));
    // The comparison above uses the same function on its expected side, so it would also pass if
    // line breaks were left unexpanded in both. This check rules that out.
    EXPECT_NE(box->GetTextLabel()->getString().find('\n'), std::string::npos) << "line breaks expanded";
    EXPECT_EQ(box->GetButton1()->getTitleForState(gx::ControlState::Normal), T(3504));
    EXPECT_EQ(box->GetButton2()->getTitleForState(gx::ControlState::Normal), T(3505));
}

TEST(HubBackKey, YesEndsTheApplicationATenthOfASecondLater) {
    HubWorld w;
    w.openQuietHub();
    zrtest::pressBack();
    ASSERT_TRUE(layerMsgBox::IsActive());
    // A whole tap, as a finger makes it: the box is gone before the finger lifts.
    zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
    gx::Director* director = gx::Director::getInstance();
    EXPECT_FALSE(director->isEndRequested());
    // Stops three frames before the delay is over; the next advance covers exactly those three, so
    // the end must be requested no later than the full delay after the tap.
    w.advance(gsSelectOffice::kExitDelay - 3 * zrtest::World::kFrame);
    EXPECT_FALSE(director->isEndRequested());
    w.advance(3 * zrtest::World::kFrame);
    EXPECT_TRUE(director->isEndRequested());
}

TEST(HubBackKey, NoClosesTheBoxAndTheHubGoesOn) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub();
    zrtest::pressBack();
    ASSERT_TRUE(layerMsgBox::IsActive());
    zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton2());
    // Five times the 0.1 s exit delay, so an end wrongly scheduled by No would have shown itself.
    w.advance(0.5f);
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_FALSE(gx::Director::getInstance()->isEndRequested());
    EXPECT_EQ(g_pSelectOffice, hub);

    // And it asks again on the next press.
    zrtest::pressBack();
    EXPECT_TRUE(layerMsgBox::IsActive());
}

TEST(HubBackKey, NothingHappensWhileAnotherBoxIsUp) {
    HubWorld w;
    w.openQuietHub();
    layerMsgBox* other = layerMsgBox::sharedlayerMsgBox();
    other->Init(ELAYER_MSG_BOX_TYPE_OK, "Notice", "Something else", "OK", nullptr);
    zrtest::pressBack();
    // The box is a shared object that Init can fill anew in place, so the same pointer alone does
    // not prove it was left untouched; the text and type are compared as well.
    ASSERT_EQ(layerMsgBox::s_playerMsgBox, other);
    EXPECT_EQ(other->GetTextLabel()->getString(), "Something else");
    EXPECT_EQ(other->GetType(), ELAYER_MSG_BOX_TYPE_OK);
}

TEST(HubBackKey, AnOpenWebPopupClosesAndTheExitBoxStillComes) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub();
    layerWebviewPopup::sharedlayerWebviewPopup()->Init(EPOPUP_LOAD_TIMING_HUB, hub);
    ASSERT_NE(layerWebviewPopup::s_WebviewPopup, nullptr);
    zrtest::pressBack();
    w.step();
    EXPECT_EQ(layerWebviewPopup::s_WebviewPopup, nullptr);
    // Looks through the hub's nodes too, since a cleared static pointer would not show that the
    // popup had left the tree.
    EXPECT_TRUE(zrtest::findNodes<layerWebviewPopup>(hub).empty());
    // One press does both: no second back key is sent between closing the popup and this box.
    EXPECT_TRUE(layerMsgBox::IsActive());
}

} // namespace
