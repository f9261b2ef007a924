// Without any of their pictures the boxes and layers still build, show
// their texts, take their button presses and go away: nothing is called on
// a picture that could not be loaded.

#include "BoxWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "ui/ShadowLabel.h"
#include "ui/WaitingLayer.h"
#include "ui/layerBuyMaterialMsgBox.h"
#include "ui/layerImgMsgBox.h"
#include "ui/layerLoadingIcon.h"
#include "ui/layerMaterialMsgBox.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopupBox.h"
#include "ui/layerSellGeneralMsgBox.h"
#include "ui/layerSystemBlock.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/ui/ControlButton.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using zrtest::BoxWorld;

// Each entry opens its box with null for pictures and optional records where Init takes them. The
// button it returns has to close the box without help from the caller, since no handler is bound.
TEST(MissingPictures, EveryBoxStillOpensAndClosesOnItsButton) {
    struct Case {
        const char* name;
        // Opens the box and returns the button that closes it.
        std::function<gx::ControlButton*()> open;
        // Asks the static pointer instead of the box, because after closing the box may no longer
        // exist and must not be touched.
        std::function<bool()> alive;
    } cases[] = {
        {"plain",
         [] {
             layerMsgBox* b = layerMsgBox::sharedlayerMsgBox();
             b->Init(1, "Notice", "Saved.", "A note", "OK", "Back");
             return b->GetButton1();
         },
         [] { return layerMsgBox::s_playerMsgBox != nullptr; }},
        {"picture",
         [] {
             layerImgMsgBox* b = layerImgMsgBox::sharedlayerImgMsgBox();
             b->Init(1, nullptr, "New", "a", "b", "c", "OK", "Back");
             return b->GetButton2();
         },
         [] { return layerImgMsgBox::s_playerMsgBox != nullptr; }},
        {"materials",
         [] {
             layerMaterialMsgBox* b = layerMaterialMsgBox::sharedMaterialImgMsgBox();
             b->Init("Materials", "", nullptr, 1, 2, nullptr, 0, 0, nullptr, 0, 0);
             return b->GetButton();
         },
         [] { return layerMaterialMsgBox::s_playerMsgBox != nullptr; }},
        {"purchase",
         [] {
             layerBuyMaterialMsgBox* b = layerBuyMaterialMsgBox::sharedBuyMaterialImgMsgBox();
             b->Init("Buy", "", nullptr, "Iron", 1, nullptr, nullptr, 0, nullptr, nullptr, 0, 99);
             return b->GetCancelButton();
         },
         [] { return layerBuyMaterialMsgBox::s_playerMsgBox != nullptr; }},
        {"dismissal", [] { return layerSellGeneralMsgBox::sharedSellGeneralMsgBox()->GetCancelButton(); },
         [] { return layerSellGeneralMsgBox::s_playerMsgBox != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        // This has to come before the box is opened, since a box asks for its pictures while it is
        // being built.
        gx::PictureSettings::getInstance()->setPlaceholderMode(false);
        gx::ControlButton* button = c.open();
        // These two checks stop the test before the tap, which would otherwise work on a null
        // button or a box that was not there.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(c.alive());
        w.advance(0.3f);
        zrtest::tapNode(button);
        // A box may stay alive while its closing animation runs. The plain box needs 0.3 s, so 0.4
        // s leaves a margin.
        w.advance(0.4f);
        EXPECT_FALSE(c.alive());
    }
}

TEST(MissingPictures, ThePopupBoxTheNoticeAndTheOverlaysStillWork) {
    BoxWorld w;
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    layerPopupBox* prompt = layerPopupBox::sharedlayerPopupBox();
    ASSERT_NE(prompt, nullptr);
    prompt->Init("Network Error", "Try again?");
    EXPECT_EQ(prompt->GetTextLabel()->getString(), "Try again?");
    // Close is static and finds the box on its own. The test does not use prompt after this and
    // looks only at the static pointer.
    layerPopupBox::Close();
    w.advance(0.4f);
    EXPECT_EQ(layerPopupBox::s_playerPopupBox, nullptr);

    layerSystemBlock* notice = layerSystemBlock::create();
    ASSERT_NE(notice, nullptr);
    w.scene()->addChild(notice);
    layerLoadingIcon* loading = layerLoadingIcon::create();
    ASSERT_NE(loading, nullptr);
    // A missing picture leaves a null icon but must not make create fail. This line also proves
    // that the picture really is absent in this test.
    EXPECT_EQ(loading->GetIcon(), nullptr);
    w.scene()->addChild(loading);
    w.advance(0.5f);
    // The overlay has to be off the scene as soon as Close returns: the search on the next line
    // runs without moving the clock.
    loading->Close();
    EXPECT_TRUE(zrtest::findNodes<layerLoadingIcon>(w.scene()).empty());
    // The label is not put on the scene; the test asks only that it can be made and that the next
    // step runs with it around.
    ShadowLabel* label = ShadowLabel::Create("x", 20, gx::Point(), gx::Color3B::white());
    ASSERT_NE(label, nullptr);
    w.step();
}

} // namespace
