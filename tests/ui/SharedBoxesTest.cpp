// The class-wide boxes and a screen that leaves while one is up: for every
// box class, Yes after the screen left reaches nothing (ZRLayer::onExit
// unbinds it), nor after a listener that is no screen let go of its screen;
// while the screen stays, Yes reaches it. (The potion boxes, which show only
// once the server sent the stocks, are tested so in tests/shop.)

#include "BoxWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "ui/ZRLayer.h"
#include "ui/layerBuyMaterialMsgBox.h"
#include "ui/layerImgMsgBox.h"
#include "ui/layerMaterialMsgBox.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopupBox.h"
#include "ui/layerPopupSort.h"
#include "ui/layerSellGeneralMsgBox.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <gtest/gtest.h>

namespace {

using zrtest::BoxWorld;

// Whoever binds the box's button: a screen, or a listener that is none.
struct Answers {
    int yes = 0;
};

struct BindingScreen : ZRLayer {
    Answers answers;
    static BindingScreen* create() { return gx::initialised(new BindingScreen()); }
    void BtnYes(gx::Ref*, unsigned) { ++answers.yes; }
};

struct BindingListener : gx::Ref {
    Answers answers;
    void BtnYes(gx::Ref*, unsigned) { ++answers.yes; }
    // What a list does when its screen goes.
    void Detach() { layerPopup::ForgetTarget(this); }
};

// Opens the box of a class, binds the target's handler to its accepting
// button and returns that button.
using OpenFn = gx::ControlButton* (*)(gx::Ref* target, gx::ControlFn yes);

const unsigned kDown = gx::ControlEvent::TouchDown;

struct BoxCase {
    const char* name;
    OpenFn open;
};

const BoxCase kBoxes[] = {
    {"layerMsgBox",
     [](gx::Ref* t, gx::ControlFn yes) {
         layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
         box->Init(ELAYER_MSG_BOX_TYPE_YESNO, "Delete?", "All of them.", "Yes", "No");
         box->SetEvent(t, kDown, yes);
         return box->GetButton1();
     }},
    {"layerImgMsgBox",
     [](gx::Ref* t, gx::ControlFn yes) {
         layerImgMsgBox* box = layerImgMsgBox::sharedlayerImgMsgBox();
         box->Init(1, nullptr, "Buy?", "", "", "", "Yes", "No");
         box->SetEvent(t, kDown, yes);
         return box->GetButton1();
     }},
    {"layerMaterialMsgBox",
     [](gx::Ref* t, gx::ControlFn yes) {
         layerMaterialMsgBox* box = layerMaterialMsgBox::sharedMaterialImgMsgBox();
         box->Init("Materials", "", nullptr, 0, 0, nullptr, 0, 0, nullptr, 0, 0);
         box->SetEvent(t, kDown, yes, nullptr);
         return box->GetButton();
     }},
    {"layerBuyMaterialMsgBox",
     [](gx::Ref* t, gx::ControlFn yes) {
         layerBuyMaterialMsgBox* box = layerBuyMaterialMsgBox::sharedBuyMaterialImgMsgBox();
         box->Init("Buy", "", nullptr, "Iron", 2, nullptr, nullptr, 0, nullptr, nullptr, 0, 50);
         box->SetEvent(t, kDown, yes, nullptr);
         return box->GetBuyButton();
     }},
    {"layerSellGeneralMsgBox",
     [](gx::Ref* t, gx::ControlFn yes) {
         layerSellGeneralMsgBox* box = layerSellGeneralMsgBox::sharedSellGeneralMsgBox();
         box->SetEvent(t, kDown, yes);
         return box->GetConfirmButton();
     }},
    {"layerPopupBox",
     [](gx::Ref* t, gx::ControlFn yes) {
         layerPopupBox* box = layerPopupBox::sharedlayerPopupBox();
         box->Init("Connect", "Try again?");
         box->SetEvent(t, kDown, yes);
         return box->GetButton();
     }},
    {"layerPopupSort",
     [](gx::Ref* t, gx::ControlFn yes) {
         layerPopupSort* box = layerPopupSort::create(EPOPUP_SORT_TYPE_GENERAL);
         box->SetEvent(t, kDown, yes);
         return box->GetButtons().front();
     }},
};

enum Who { kScreenStays, kScreenLeaves, kListenerStays, kListenerLetsGo };

TEST(SharedBoxes, YesAfterTheScreenLeftReachesNothing) {
    struct Case {
        const char* name;
        Who who;
        int yes;
    };
    const Case cases[] = {
        {"the screen stays", kScreenStays, 1},
        {"the screen left", kScreenLeaves, 0},
        {"the listener stays", kListenerStays, 1},
        {"the listener let go", kListenerLetsGo, 0},
    };
    for (const BoxCase& b : kBoxes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(b.name) + ": " + c.name);
            BoxWorld w;
            BindingScreen* screen = BindingScreen::create();
            w.scene()->addChild(screen);
            // Kept alive past its leaving, as a late handler would find it.
            screen->retain();
            auto* listener = new BindingListener();
            const bool byScreen = c.who == kScreenStays || c.who == kScreenLeaves;
            gx::ControlButton* yes = byScreen ? b.open(screen, GX_CONTROL(BindingScreen::BtnYes))
                                              : b.open(listener, GX_CONTROL(BindingListener::BtnYes));
            ASSERT_NE(yes, nullptr);
            gx::RefGuard keepButton(yes);
            w.step();
            if (c.who == kScreenLeaves)
                screen->removeFromParent();
            if (c.who == kListenerLetsGo)
                listener->Detach();
            w.step();
            ASSERT_TRUE(yes->isRunning()) << "the box is still up";
            zrtest::tapNode(yes);
            w.advance(0.5f);
            EXPECT_EQ((byScreen ? screen->answers : listener->answers).yes, c.yes);
            screen->release();
            listener->release();
        }
    }
}

} // namespace
