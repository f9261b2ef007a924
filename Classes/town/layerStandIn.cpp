/*
 * Builds placeholder screens and popups that show a name and have working buttons but no content
 * of their own. Every screen factory ends in InitStandIn, which stores the back target and
 * selector before it builds the title bar; BtnBack later takes the first route that applies: the
 * stored target, the parent street, then the running hub. The popup helpers are static and keep no
 * state here: BuildPopup returns the frame that AddPopupButton puts its buttons in, and ClosePopup
 * ends the popup.
 */
#include "town/layerStandIn.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/objMainButton5.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/RemoveSelf.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

layerStandIn* layerStandIn::create(const std::string& name, gx::Ref* backTarget, gx::CallFn backSelector) {
    return gx::initialised(new layerStandIn(), &layerStandIn::InitStandIn, name, backTarget, backSelector,
                           true);
}

bool layerStandIn::InitStandIn(const std::string& name, gx::Ref* backTarget, gx::CallFn backSelector,
                               bool ownBack) {
    if (!ZRLayer::init())
        return false;
    m_strName = name;
    m_pBackTarget = backTarget;
    m_pfnBack = backSelector;
    gx::Node* frame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    m_pNameLabel = Defaults::MakeLabelTTF(frame, name.c_str(), {.size = 30, .effect = EFONT_EFF_SHADOW},
                                          gx::Point(0, 0));
    m_pBackButton = ZR_Default::MakeTitleAndBackButton(frame, nullptr, true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.standin.back");
    // Without ownBack the button exists but does nothing until the opener adds its own handler.
    if (m_pBackButton && ownBack)
        m_pBackButton->addHandler(this, GX_CONTROL(layerStandIn::BtnBack), gx::ControlEvent::TouchDown);
    gx::log("stand-in screen: %s", name.c_str());
    return true;
}

void layerStandIn::SetName(const std::string& name) {
    m_strName = name;
    if (m_pNameLabel)
        m_pNameLabel->setString(name);
}

void layerStandIn::BtnBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    // Both halves are needed: a target without a selector, or the reverse, falls through to the
    // routes below. The target is not retained, so it must still be alive at the press.
    if (m_pBackTarget && m_pfnBack) {
        (m_pBackTarget->*m_pfnBack)();
        return;
    }
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent())) {
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
        return;
    }
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    if (!hub)
        return;
    hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_TOWN);
}

gx::Node* layerStandIn::BuildPopup(layerPopup* popup, const std::string& name, gx::Label** nameLabel) {
    const gx::Point centre = RVP::GetGameCenter();
    popup->Init(centre);
    ZRUI::MakeBackdrop(popup);
    gx::Node* frame = Defaults::MakeNodeFrame(popup, centre, 101);
    gx::Label* label = Defaults::MakeLabelTTF(frame, name.c_str(), {.size = 30, .effect = EFONT_EFF_SHADOW},
                                              gx::Point(0, 60));
    if (nameLabel)
        *nameLabel = label;
    gx::log("stand-in popup: %s", name.c_str());
    return frame;
}

gx::ControlButton* layerStandIn::AddPopupButton(gx::Node* frame, int textId, const char* caption,
                                                const gx::Point& position, gx::Ref* target,
                                                gx::ControlFn handler, unsigned events) {
    gx::ControlButton* button =
        ZRUI::MakeBoxButton(frame, "popup_004", gx::Size(200, 60), textId, position, 28);
    if (!button)
        return nullptr;
    // An id other than 0 wins over the caption, which is then ignored.
    if (!textId && caption)
        button->setTitleForState(caption, gx::ControlState::Normal);
    button->addHandler(target, handler, events);
    return button;
}

void layerStandIn::ClosePopup(layerPopup* popup) {
    if (!popup)
        return;
    // Removal comes later, through the action, so the popup must stop showing and blocking here;
    // the object still exists when this returns.
    popup->setVisible(false);
    popup->EnableBlock(false);
    popup->runAction(gx::RemoveSelf::create());
}
