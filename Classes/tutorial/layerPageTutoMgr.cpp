// The page tutorials' driver: its children, the dispatchers and the rows of
// the page step table.

#include "tutorial/layerPageTutoMgr.h"

#include "data/ZRGameData.h"
#include "town/gsSelectOffice.h"
#include "town/objInfoUser.h"
#include "tutorial/TutoHUD.h"
#include "tutorial/TutoOverlays.h"
#include "tutorial/TutoPageStepTable.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/layerTutoArrow.h"
#include "tutorial/layerTutoIntroNPC.h"
#include "tutorial/layerTutoPopupNPCTalk.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

layerPageTutoMgr* g_pLayerPageTutoMgr = nullptr;

namespace {

// The tours credited in this login: the game data and the done flags they
// were credited under.
struct Credits {
    // These two pointers only identify the login: Credit compares them and never reads through
    // them.
    const ZRGameData* data = nullptr;
    const bool* flags = nullptr;
    bool credited[EPAGE_TUTO_TYPE_COUNT] = {};
};

// The record outlives each driver, so running the same tour again in one login brings no second
// reward.
Credits& TheCredits() {
    static Credits credits;
    return credits;
}

// Without a counter this gives 0, the same as a counter whose tour has not set its first step.
int PageStep() {
    return g_pPageTutorialMgr ? g_pPageTutorialMgr->m_ePageTutorialSQ : 0;
}

} // namespace

layerPageTutoMgr* layerPageTutoMgr::create() {
    return gx::initialised(new layerPageTutoMgr(), &layerPageTutoMgr::init);
}

// Makes the counter first, then the three children. The guide hangs on the driver, while popup and
// arrow hang on the running scene and so have to be removed and moved separately. A child that
// cannot be made leaves its slot null without failing init, so users of the getters must check for
// null.
bool layerPageTutoMgr::init() {
    if (!ZRLayer::init())
        return false;
    ZRPageTutorialMgr::Create();
    if (layerTutoIntroNPC* guide = layerTutoIntroNPC::create()) {
        guide->SetCallFunc(this, GX_CALL(layerPageTutoMgr::TouchClickIntroNPC));
        guide->setVisible(false);
        addChild(guide);
        m_pLayer[ELAYER_PAGE_TUTO_INTRO_NPC] = guide;
    }
    if (layerTutoPopupNPCTalk* popup = layerTutoPopupNPCTalk::create()) {
        // Button and tap area share one handler, which fires on TouchDown despite its name.
        for (gx::ControlButton* b : {popup->GetButton(), popup->GetTapArea()})
            if (b)
                b->addHandler(this, GX_CONTROL(layerPageTutoMgr::BtnETCInfoTouchInsideUp),
                              gx::ControlEvent::TouchDown);
        popup->setVisible(false);
        AttachToScene(popup, kPopupZOrder);
        m_pLayer[ELAYER_PAGE_TUTO_NPC_TALK] = popup;
    }
    if (layerTutoArrow* arrow = layerTutoArrow::create()) {
        arrow->setVisible(false);
        AttachToScene(arrow, kArrowZOrder);
        m_pLayer[ELAYER_PAGE_TUTO_ARROW] = arrow;
    }
    return true;
}

layerPageTutoMgr::~layerPageTutoMgr() {
    // Clears the global only if it still points here, so a driver that dies late does not wipe out
    // its successor's entry.
    if (g_pLayerPageTutoMgr == this)
        g_pLayerPageTutoMgr = nullptr;
    ZRPageTutorialMgr::Destroy();
}

void layerPageTutoMgr::AttachToScene(gx::Node* node, int z) {
    if (gx::Scene* scene = gx::Director::getInstance()->getRunningScene())
        scene->addChild(node, z);
    else
        gx::log("layerPageTutoMgr: no scene for a child");
}

gx::Node* layerPageTutoMgr::GetLayer(int kind) const {
    return kind >= 0 && kind < ELAYER_PAGE_TUTO_KIND_COUNT ? m_pLayer[kind] : nullptr;
}

layerTutoIntroNPC* layerPageTutoMgr::GetGuide() const {
    return static_cast<layerTutoIntroNPC*>(m_pLayer[ELAYER_PAGE_TUTO_INTRO_NPC]);
}

layerTutoPopupNPCTalk* layerPageTutoMgr::GetPopup() const {
    return static_cast<layerTutoPopupNPCTalk*>(m_pLayer[ELAYER_PAGE_TUTO_NPC_TALK]);
}

layerTutoArrow* layerPageTutoMgr::GetArrow() const {
    return static_cast<layerTutoArrow*>(m_pLayer[ELAYER_PAGE_TUTO_ARROW]);
}

void layerPageTutoMgr::ForgetCredits() {
    TheCredits() = Credits();
}

void layerPageTutoMgr::Credit(int type) {
    ZRGameData* data = ZRGameData::GetInst();
    Credits& credits = TheCredits();
    // A change of either pointer counts as a new login and drops the whole record, so every tour
    // can be credited again.
    if (credits.data != data || credits.flags != data->m_pTutorialFlags.get()) {
        ForgetCredits();
        credits.data = data;
        credits.flags = data->m_pTutorialFlags.get();
    }
    if (credits.credited[type])
        return;
    // Marked at the start of the tour, when Start calls this, so a tour broken off and started
    // again in the same login is not paid twice.
    credits.credited[type] = true;
    if (type == EPAGE_TUTO_TYPE_TREASURE) {
        data->SettleSilver(false, 0, kTreasureSilver);
        if (g_pObjInfoUser)
            g_pObjInfoUser->UpdateSilver();
    } else if (type == EPAGE_TUTO_TYPE_PVP_BOSS) {
        data->mem_seal_cnt += kBossSeals;
    }
}

void layerPageTutoMgr::Start(int type) {
    // A first step of 0 means the type has no tour, and the call then changes nothing. This check
    // also comes before Credit uses the type as an array index.
    const int first = TutoPageStepTable::FirstStep(type);
    if (first == 0 || !g_pPageTutorialMgr)
        return;
    m_nType = type;
    g_pPageTutorialMgr->JumpTutorial(first);
    gx::log("page tutorial %d, page step %d", type, first);
    if (layerTutoIntroNPC* guide = GetGuide()) {
        guide->setVisible(true);
        guide->UpdatePageText();
    }
    if (type != EPAGE_TUTO_TYPE_SILVER)
        Credit(type);
    EnableObjGUI(false);
}

// A tap counts only if the current step's row waits for one. At a step that waits for the popup or
// for a screen's report, it does nothing.
void layerPageTutoMgr::TouchClickIntroNPC() {
    const TutoPageStep* row = TutoPageStepTable::Find(PageStep());
    if (row && row->event == ETUTO_EVENT_TAP)
        RunRow(*row);
}

void layerPageTutoMgr::BtnETCInfoTouchInsideUp(gx::Ref*, unsigned) {
    const TutoPageStep* row = TutoPageStepTable::Find(PageStep());
    if (row && row->event == ETUTO_EVENT_POPUP)
        RunRow(*row);
}

void layerPageTutoMgr::NextStep() {
    if (!g_pPageTutorialMgr)
        return;
    gx::log("PageNextStep: %d", PageStep());
    const TutoPageStep* row = TutoPageStepTable::Find(PageStep());
    if (row && row->event == ETUTO_EVENT_REPORT)
        RunRow(*row);
}

void layerPageTutoMgr::RunRow(const TutoPageStep& row) {
    // The last operation of a tour can take the driver off its parent or replace its scene. The
    // guard keeps the object alive until the loop has returned.
    gx::RefGuard keep(this);
    // A row ends at its first ETUTO_OP_END or after kMaxOps entries, so a completely filled row
    // needs no end mark.
    for (int i = 0; i < static_cast<int>(TutoPageStep::kMaxOps) && row.ops[i].op != ETUTO_OP_END; ++i)
        if (!RunOp(row, i))
            return;
}

bool layerPageTutoMgr::RunOp(const TutoPageStep& row, int index) {
    const TutoOp& op = row.ops[index];
    layerTutoIntroNPC* guide = GetGuide();
    layerTutoPopupNPCTalk* popup = GetPopup();
    layerTutoArrow* arrow = GetArrow();
    // Operations on guide, popup and arrow are tried here first, and only those that Run declines
    // reach the switch. The three pointers are fetched anew for each operation.
    if (TutoOverlays::Run(op, guide, popup, arrow, true))
        return true;
    switch (op.op) {
    case ETUTO_OP_NEXT:
        if (g_pPageTutorialMgr)
            g_pPageTutorialMgr->NextTutorial();
        break;
    case ETUTO_OP_END_TUTORIAL:
        EndTour();
        // The only result that stops a row: children and counter are gone by now. An unknown
        // operation is just logged and the row goes on.
        return false;
    default:
        gx::log("layerPageTutoMgr: operation %d has no meaning in a page tutorial (page step %d)", op.op,
                row.step);
        break;
    }
    return true;
}

void layerPageTutoMgr::EndTour() {
    gx::RefGuard keep(this);
    // Read before the counter is destroyed, because PageStep gives 0 afterwards and the type would
    // be lost for the flag and the choice of the way out.
    const int type = TutoPageStepTable::TypeOf(PageStep());
    if (type == EPAGE_TUTO_TYPE_TREASURE)
        EnableObjGUI(true);
    FreeSceneLayer();
    ZRPageTutorialMgr::Destroy();
    if (g_pLayerPageTutoMgr == this)
        g_pLayerPageTutoMgr = nullptr;
    ZRGameData* data = ZRGameData::GetInst();
    // Guards the array index against a negative type and the flags against being absent.
    if (type >= 0 && data->m_pTutorialFlags)
        data->m_pTutorialFlags[type] = true;
    gx::log("page tutorial %d done", type);
    if (type == EPAGE_TUTO_TYPE_TREASURE) {
        // The player stays on the treasure screen.
        removeFromParent();
        return;
    }
    // The PvP tours end in the hub: the story or the arena lobby. The new
    // hub replaces the running scene, and the driver goes with it.
    gsSelectOffice::s_eStartLayerName =
        type == EPAGE_TUTO_TYPE_PVP_BOSS ? ESELECT_OFFICE_LAYER_STORY : ESELECT_OFFICE_LAYER_ARENA_LOBBY;
    // The start layer is set before the hub is made. Only the boss tour picks the story; any other
    // type that gets here goes to the arena lobby.
    if (gx::Scene* hub = gsSelectOffice::scene())
        gx::Director::getInstance()->replaceScene(hub);
    else
        gx::log("layerPageTutoMgr: the hub cannot be made");
}

void layerPageTutoMgr::EnableObjGUI(bool enable) {
    TutoHUD::Enable(enable);
}

void layerPageTutoMgr::FreeSceneLayer() {
    // The guide is left out because it is the driver's own child and goes with it. Emptied slots
    // make GetArrow and GetPopup return null from then on.
    for (int kind : {ELAYER_PAGE_TUTO_ARROW, ELAYER_PAGE_TUTO_NPC_TALK}) {
        if (gx::Node* node = m_pLayer[kind])
            node->removeFromParent();
        m_pLayer[kind] = nullptr;
    }
}

void layerPageTutoMgr::ChangeScene(gx::Scene* scene, bool centred) {
    // Arrow and popup go along with the same z orders that init gave them, which keeps their
    // stacking in the new scene.
    TutoOverlays::Follow(scene, centred, GetArrow(), kArrowZOrder, GetPopup(), kPopupZOrder, GetGuide());
}

void layerPageTutoMgr::SetCenter(bool centred) {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // Without centring, the driver is shifted by minus half the window: a 960 by 640 window gives
    // (-480, -320).
    setPosition(centred ? gx::Point(0, 0) : gx::Point(-win.width / 2, -win.height / 2));
}
