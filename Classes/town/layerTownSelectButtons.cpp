// The town select page's buttons, header tabs and home-event request.

#include "town/layerTownSelect.h"

#include "SoundEffect.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/ListView.h"
#include "town/layerCountryStreet.h"
#include "town/objTimeBarTown.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"

#include <string>

namespace {

// Street pages by town shown (rows) and button (left, centre, right).
const ELAYER_NAME_STREET kTownPage[layerTownSelect::kTownCount][layerTownSelect::kButtonCount] = {
    {ELAYER_NAME_STREET_PARTY, ELAYER_NAME_STREET_GENERAL_LIST, ELAYER_NAME_STREET_CARD_BOOK},
    {ELAYER_NAME_STREET_FACEBOOK_FRIEND, ELAYER_NAME_STREET_GAME_FRIEND, ELAYER_NAME_STREET_UPGRADE_EMBASSY},
    {ELAYER_NAME_STREET_FREE_GACHA, ELAYER_NAME_STREET_GACHA, ELAYER_NAME_STREET_UPGRADE_EMPLOY},
    {ELAYER_NAME_STREET_GENERAL_LIST_MODE5, ELAYER_NAME_STREET_COMPOSE, ELAYER_NAME_STREET_UPGRADE_COMMANDER},
    {ELAYER_NAME_STREET_MAKE_TREASURE, ELAYER_NAME_STREET_INVENTORY, ELAYER_NAME_STREET_UPGRADE_MANUFACTURE},
};
// The row of each header tab (ETOWN_TOP_TYPE 0..4).
const int kTabRow[objTimeBarTown::kTabCount] = {4, 0, 1, 2, 3};
// With kTutorialTabStep2, the only tutorial steps at which a header tab acts; at others BtnTopMenu
// returns after its sound.
constexpr int kTutorialTabStep1 = 49;
constexpr int kTutorialTabStep2 = 56;

EHOME_EV_MOVE_PATH MovePath(const std::string& path) {
    if (path == "S")
        return EHOME_EV_MOVE_SHOP;
    if (path == "G")
        return EHOME_EV_MOVE_GACHA;
    // Also the answer for an empty or unknown path.
    return EHOME_EV_MOVE_STORY_EVENT;
}

} // namespace

// Modes 2 to 4 leave just button mode - 2 working, so mode 3 allows only the centre one. Mode 1
// blocks all three; without a tutorial, or with an unlisted mode, all are allowed.
bool layerTownSelect::ButtonAllowed(int b) {
    if (!g_pTutorialMgr)
        return true;
    switch (g_pTutorialMgr->m_nTownBtnRestrict) {
    case 0:
        return true;
    case 1:
        return false;
    case 2:
        return b == 0;
    case 3:
        return b == 1;
    case 4:
        return b == 2;
    default:
        return true;
    }
}

// All refusals come before the sound and the tutorial step, so a refused press is silent and does
// not advance the tutorial.
void layerTownSelect::OpenTownPage(int b) {
    if (!ButtonAllowed(b))
        return;
    // Before the first settle the buttons lead nowhere.
    if (m_nTownShown < 0 || m_nTownShown >= kTownCount)
        return;
    // On the employ town the left button leads to the free recruit and stays shut until
    // UpdateFreeGacha has found it due.
    if (b == 0 && m_nTownShown == ETOWN_VIEW_EMPLOY && !m_bFreeGacha)
        return;
    SoundEffect::Player().PlaySE(0, false);
    // Only the left button moves the tutorial on from here.
    if (b == 0 && g_pTutorialMgr && g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
    // The street frees this page while switching.
    auto* street = dynamic_cast<layerCountryStreet*>(getParent());
    // The checks above keep both indexes in the table. Use no member after this call.
    if (street)
        street->NewLayer(kTownPage[m_nTownShown][b]);
}

void layerTownSelect::BtnLeftClickRequestTouchInsideUp(gx::Ref*, unsigned) {
    OpenTownPage(0);
}

void layerTownSelect::BtnCenterClickRequestTouchInsideUp(gx::Ref*, unsigned) {
    OpenTownPage(1);
}

void layerTownSelect::BtnRightClickRequestTouchInsideUp(gx::Ref*, unsigned) {
    OpenTownPage(2);
}

void layerTownSelect::BtnTopMenu(gx::Ref* sender, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (g_pTutorialMgr) {
        const int step = g_pTutorialMgr->m_eTutorialSQ;
        if (step != kTutorialTabStep1 && step != kTutorialTabStep2)
            return;
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
    }
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button || !m_pListView)
        return;
    // The tag is the tab's index in kTabRow: tab 0 turns to row 4, tab 1 to row 0.
    const int tab = button->getTag();
    if (tab < 0 || tab >= objTimeBarTown::kTabCount)
        return;
    // m_nTownShown is left alone, so the town buttons keep their old targets until setPage runs.
    m_pListView->m_nCurRow = kTabRow[tab];
    m_pListView->SetListPos(kTabRow[tab]);
}

void layerTownSelect::CheckEvent() {
    // A busy slot is tried again in a while, without a box.
    if (!SendRequest("/home/HomeEventButton.php", {}, GX_CALLO(layerTownSelect::finish_CheckEvent),
                     EREQUEST_BUSY_QUIET)) {
        scheduleOnce(GX_TIMER(layerTownSelect::timer_CheckEvent), kEventRetry);
        return;
    }
    // Set when the request is accepted, not when it is answered, so a failed reply is not asked
    // for again by this page.
    m_bEventSent = true;
}

void layerTownSelect::timer_CheckEvent(float) {
    CheckEvent();
}

void layerTownSelect::onEnter() {
    ZRLayer::onEnter();
    // Once accepted the request is not sent again when the page comes back.
    if (!m_bEventSent)
        CheckEvent();
}

void layerTownSelect::onExit() {
    // Stops a waiting retry while the page is off stage. m_bEventSent is still false in that case,
    // so onEnter starts over.
    unschedule(GX_TIMER(layerTownSelect::timer_CheckEvent));
    ZRLayer::onExit();
}

void layerTownSelect::finish_CheckEvent(gx::Ref* sender) {
    // No box: the page works without its event buttons.
    const ZRReply reply = TakeReplyAsIs(sender);
    // A result of 0 or less ends here and leaves the header bar as it was.
    if (reply.Int("result") <= 0) {
        gx::log("home event buttons: no reply or refused");
        return;
    }
    if (!reply.HasList("buttonInfo")) {
        gx::log("home event buttons: no buttonInfo");
        return;
    }
    // Entries are added in the server's order, and dropped when no header bar is published.
    for (const ZRReply item : reply.List("buttonInfo"))
        if (g_pObjTimeBarTown)
            g_pObjTimeBarTown->CreateGUIHomeEV(item.Text("btn_img"), item.Int("btn_num"),
                                               MovePath(item.Text("move_path")));
}
