/*
 * Fills the shared message box with the card-limit notice, its buttons chosen by the commander
 * level. Without a shared box nothing is shown.
 */
#include "shop/CardLimitBox.h"

#include "data/ZRGameData.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/ui/ControlEvent.h"

#include <string>

void CardLimitBox::Show(gx::Ref* target, gx::ControlFn ok, gx::ControlFn upgrade) {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    const std::string title = ZRUI::DisplayText(3554);
    const std::string text = ZRUI::DisplayText(3607);
    const std::string okText = ZRUI::DisplayText(3503);
    // From level 20 on there is nothing to upgrade: the box gets one button, and neither handler
    // is passed to it.
    if (ZRGameData::GetInst()->comm_lvl >= kTopCommanderLevel) {
        box->Init(ELAYER_MSG_BOX_TYPE_OK, title.c_str(), text.c_str(), okText.c_str(), nullptr);
        return;
    }
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, title.c_str(), text.c_str(), ZRUI::DisplayText(3608).c_str(),
              okText.c_str(), ZRUI::DisplayText(3609).c_str());
    box->SetColor(ELAYER_MSG_BOX_TEXT_NOTE, gx::Color3B(255, 0, 0));
    box->SetEvent(target, gx::ControlEvent::TouchDown, ok, upgrade);
}
