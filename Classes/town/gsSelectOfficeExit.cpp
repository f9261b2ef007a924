// gsSelectOffice: the back key's exit dialog.

#include "town/gsSelectOffice.h"

#include "data/ZRSQLite.h"
#include "town/layerWebviewPopup.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/actions/Actions.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/ui/ControlEvent.h"

// Answers the back key with a yes/no box and, on yes, ends the application after a short delay. A
// message box already up makes the key do nothing, so presses cannot stack boxes, and an open web
// view is removed before the question is asked.
void gsSelectOffice::keyBackClicked() {
    if (layerMsgBox::IsActive())
        return;
    if (layerWebviewPopup::s_WebviewPopup)
        layerWebviewPopup::s_WebviewPopup->removeWebview();
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    const std::string title = ZRUI::DisplayText(226);
    const std::string text = ZRUI::DisplayTextLF(991);
    const std::string yes = ZRUI::DisplayText(3504);
    const std::string no = ZRUI::DisplayText(3505);
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO_NOW, title.c_str(), text.c_str(), yes.c_str(), no.c_str());
    // A two-button box that closes at once is gone before the finger lifts:
    // its buttons answer on touch-down.
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(gsSelectOffice::MsgBoxBackBtnYes),
                  GX_CONTROL(gsSelectOffice::MsgBoxBackBtnNo));
}

void gsSelectOffice::MsgBoxBackBtnYes(gx::Ref*, unsigned) {
    gx::log("gsSelectOffice: exit");
    // The delay is an action of the hub, so the exit is dropped if the hub is destroyed before it
    // runs out.
    runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(kExitDelay),
        gx::CallFunc::create(this, GX_CALL(gsSelectOffice::EndApplication))));
}

// Empty because the box closes itself and nothing was changed that needs undoing.
void gsSelectOffice::MsgBoxBackBtnNo(gx::Ref*, unsigned) {}

void gsSelectOffice::EndApplication() {
    gx::Director::getInstance()->end();
}
