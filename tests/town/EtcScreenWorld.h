#pragma once
// A hub world for the ETC screens: the veteran logged in against the
// scenario (the player record and the owned cards), the hub quiet, the ETC
// menu open and one of its screens opened by its button, slid fully in.
// Main thread only.

#include "HubWorld.h"
#include "MsgBoxText.h"

#include "town/ZRETCTableViewCell.h"
#include "town/layerCountryETCTable.h"
#include "town/listETC.h"
#include "ui/GdTableView.h"
#include "ui/layerMsgBox.h"

#include "gx/scene/Director.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <string>

namespace zrtest {

class EtcScreenWorld : public HubWorld {
public:
    // The menu's buttons of the two screens.
    static constexpr int kCountryInfoButton = 3;
    static constexpr int kSerialCodeButton = 4;

    // The veteran's record and cards, and nothing at login holding the bar.
    bool loginVeteran() {
        if (!loadScenario("veteran"))
            return false;
        data()->m_UserLocal.user_udid = "guest.veteran-0001";
        if (!data()->Receive_Login() || !data()->Receive_MyCards())
            return false;
        data()->m_vecRewardTable.clear();
        data()->m_pPopupInfo.reset();
        return true;
    }

    // The menu, then the screen behind the button, slid in; null when the
    // menu did not come.
    layerCountryETCTable* openScreen(int button) {
        openQuietHub();
        tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
        layerCountryETCTable* menu = g_pSelectOffice->GetCountryETCTable();
        if (!menu || !advanceUntilReplies([&] { return !data()->m_bWaiting; }) || !menu->GetList()->GetCell())
            return nullptr;
        GdTableView* table = menu->GetList()->GetTableView();
        table->setContentOffset(table->minContainerOffset());
        tapNode(menu->GetList()->GetCell()->GetButton(button));
        advance(0.5f);
        return menu;
    }

    // The live message box's title and text, "" without one.
    static std::string boxTitle() { return zrtest::boxTitle(); }
    static std::string boxText() { return zrtest::boxText(); }
    // Closes the live box with its button and lets it shrink away.
    void closeBox() {
        if (layerMsgBox* box = layerMsgBox::s_playerMsgBox)
            tapNode(box->GetButton1());
        advance(0.5f);
    }
};

} // namespace zrtest
