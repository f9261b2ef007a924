// The town header bar's side buttons (web popup, Facebook friends, gift box)
// and home-event buttons. A hub switch frees the street, the page and the
// bar's nodes: after one only locals are used (the button event keeps the
// bar object itself alive).

#include "town/objTimeBarTown.h"

#include "SoundEffect.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/layerETC_Gift.h"
#include "town/layerTownSelect.h"
#include "town/layerWebviewPopup.h"
#include "town/objMainButton5.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"

namespace {

void PlayEffect(int effect) {
    SoundEffect::Player().PlaySE(effect, false);
}

// Does nothing while no main button bar exists. It touches no member of the time bar, so it may be
// called after a hub switch.
void Highlight(EOBJ_BUTTON5_NAME button) {
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(button);
}

} // namespace

void objTimeBarTown::BtnClickSide(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    if (!button)
        return;
    PlayEffect(0);
    // Remembered because BtnPopupBack acts only when the last side button was the gift box, tag 2.
    m_nSideTag = button->getTag();
    switch (m_nSideTag) {
    case 0:
        layerWebviewPopup::sharedlayerWebviewPopup()->Init(EPOPUP_LOAD_TIMING_HUB, nullptr);
        break;
    case 1: {
        gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
        if (!hub)
            return;
        // The target inside the street travels in this static, not in NewLayer's arguments, so it
        // has to be set before the switch.
        layerCountryStreet::s_eStartLayerName = ELAYER_NAME_STREET_FACEBOOK_FRIEND;
        hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        Highlight(EOBJ_BUTTON5_TOWN);
        break;
    }
    case 2: {
        // A second tap while the popup is open is ignored, so m_pGiftPopup keeps naming the one on
        // the page. Without a page there is no parent to hold a popup.
        if (m_pGiftPopup || !m_pPage)
            return;
        m_pGiftPopup = layerETC_Gift::create();
        if (!m_pGiftPopup)
            return;
        // The popup's back button reports to this bar, since closing the popup also means clearing
        // m_pGiftPopup and showing the button frame again.
        if (gx::ControlButton* back = m_pGiftPopup->GetBackButton())
            back->addHandler(this, GX_CONTROL(objTimeBarTown::BtnPopupBack), gx::ControlEvent::TouchUpInside);
        m_pGiftPopup->setTouchPriority(0);
        m_pPage->addChild(m_pGiftPopup);
        if (m_pButtonFrame)
            m_pButtonFrame->setVisible(false);
        break;
    }
    default:
        break;
    }
}

void objTimeBarTown::BtnPopupBack(gx::Ref*, unsigned) {
    PlayEffect(1);
    if (m_nSideTag != 2 || !m_pGiftPopup)
        return;
    m_pGiftPopup->removeFromParent();
    // Cleared so that the next tap on the gift button passes the check in BtnClickSide and makes a
    // new popup.
    m_pGiftPopup = nullptr;
    if (m_pButtonFrame)
        m_pButtonFrame->setVisible(true);
    // A page of another kind, or none, makes the cast give null, and the return to the home view
    // is skipped.
    if (auto* page = dynamic_cast<layerTownSelect*>(m_pPage))
        page->setListViewPage(ETOWN_VIEW_HOME);
}

void objTimeBarTown::BtnClickHomeEV(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    if (!button)
        return;
    PlayEffect(0);
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    if (!hub)
        return;
    switch (button->getTag()) {
    case EHOME_EV_MOVE_SHOP:
        hub->NewLayer(ESELECT_OFFICE_LAYER_SHOP, -1);
        Highlight(EOBJ_BUTTON5_SHOP);
        break;
    case EHOME_EV_MOVE_GACHA:
        layerCountryStreet::s_eStartLayerName = ELAYER_NAME_STREET_GACHA;
        hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        Highlight(EOBJ_BUTTON5_TOWN);
        break;
    case EHOME_EV_MOVE_STORY_EVENT:
        hub->NewLayer(ESELECT_OFFICE_LAYER_STORY_EVENT, -1);
        Highlight(EOBJ_BUTTON5_STORY);
        break;
    default:
        // No hub switch happens on this path, so the button can still be read here.
        gx::log("objTimeBarTown: home-event target %d leads nowhere", button->getTag());
        break;
    }
}
