#include "town/layerCheckAttendance.h"

#include "data/ZRGameData.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/layerStandIn.h"
#include "ui/BoxParts.h"

#include "gx/ui/ControlEvent.h"

#include <string>

layerCheckAttendance* layerCheckAttendance::create() {
    auto* popup = new layerCheckAttendance();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool layerCheckAttendance::init() {
    if (!layerPopup::init())
        return false;
    int days = 0;
    for (const SREWARD& reward : ZRGameData::GetInst()->m_vecReward) {
        if (reward.login_type == 1)
            days = reward.login_num;
    }
    gx::Node* frame =
        layerStandIn::BuildPopup(this, "layerCheckAttendance (day " + std::to_string(days) + ")");
    m_pCloseButton = layerStandIn::AddPopupButton(frame, 205, nullptr, gx::Point(0, -187), this,
                                                  GX_CONTROL(layerCheckAttendance::BtnClick),
                                                  gx::ControlEvent::TouchUpInside);
    return true;
}

void layerCheckAttendance::BtnClick(gx::Ref*, unsigned) {
    ZRUI::PlayButtonSound();
    auto* hub = dynamic_cast<gsSelectOffice*>(getParent());
    if (!hub)
        hub = g_pSelectOffice;
    if (!hub)
        return;
    hub->FreeLayerCheckAttendance();
    gsSelectOffice::s_eStartLayerName = ESELECT_OFFICE_LAYER_NONE;
    layerCountryStreet::s_eStartLayerName = ELAYER_NAME_STREET_START;
    hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
}
