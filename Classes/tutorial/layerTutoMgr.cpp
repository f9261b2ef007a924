// The tutorial driver: the dispatchers and the operations of the step
// table's rows. Its children and the HUD are in layerTutoMgrChildren.cpp,
// the checks and requests of steps 5 and 10 in layerTutoMgrRegister.cpp, the
// end of the tutorial in layerTutoMgrEnd.cpp.

#include "tutorial/layerTutoMgr.h"

#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "town/gsSelectOffice.h"
#include "town/layerTownSelect.h"
#include "town/objMainButton5.h"
#include "town/objTimeBarTown.h"
#include "tutorial/TutoBossBattleHooks.h"
#include "tutorial/TutoOverlays.h"
#include "tutorial/TutoStepTable.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoArrow.h"
#include "tutorial/layerTutoIntroNPC.h"
#include "tutorial/layerTutoPopupNPCTalk.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

// Runs the tutorial as a small interpreter: the current step number finds a table row, and the
// row's operations are carried out in order. A dispatcher passes a row whose event matches to
// RunRow, which calls RunOp for one operation at a time and stops at the first that returns false.
// A row stopped before its ETUTO_OP_NEXT leaves the step number as it was, so the same event can
// run that row again. NextStep and RunRow share m_bRunning and m_nDeferred, so that a report made
// inside a row waits for that row to finish.
layerTutoMgr* g_pLayerTutoMgr = nullptr;

layerTutoMgr* layerTutoMgr::create() {
    return gx::initialised(new layerTutoMgr(), &layerTutoMgr::init);
}

// The step counter is made only after the base layer is up, and the destructor ends it again.
bool layerTutoMgr::init() {
    if (!ZRLayer::init())
        return false;
    ZRTutorialMgr::Create();
    return true;
}

// m_pHubScene is still held here only if a hub was built but never run. The global is cleared only
// when it points at this driver, so another driver's entry survives.
layerTutoMgr::~layerTutoMgr() {
    GX_SAFE_RELEASE(m_pHubScene);
    if (g_pLayerTutoMgr == this)
        g_pLayerTutoMgr = nullptr;
    ZRTutorialMgr::Destroy();
}

void layerTutoMgr::Start() {
    // A start kind that is already set is kept, which is how StartPassNick's START_PASS_NICK
    // survives its call to Start.
    if (m_eStart == START_NONE)
        m_eStart = START_FIRST;
    gx::log("tutorial step %d", g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : 0);
    NewLayer(ELAYER_TUTO_INTRO_NPC);
    if (layerTutoIntroNPC* guide = GetGuide()) {
        guide->setVisible(true);
        guide->UpdateText();
    }
}

void layerTutoMgr::StartPassNick() {
    m_eStart = START_PASS_NICK;
    // The jump has to come before Start, because the guide made there takes its line from the
    // current step.
    ZRTutorialMgr::JumpTutorial(kPassNickStep);
    Start();
}

// A step without a row, or one that ends with another event, ignores the tap.
void layerTutoMgr::TouchClickIntroNPC() {
    const TutoStep* row = g_pTutorialMgr ? TutoStepTable::Find(g_pTutorialMgr->m_eTutorialSQ) : nullptr;
    if (row && row->event == ETUTO_EVENT_TAP)
        RunRow(*row);
}

void layerTutoMgr::BtnETCInfoTouchInsideUp(gx::Ref*, unsigned) {
    const TutoStep* row = g_pTutorialMgr ? TutoStepTable::Find(g_pTutorialMgr->m_eTutorialSQ) : nullptr;
    if (!row)
        return;
    switch (row->event) {
    // At such a step the button counts only while the boss battle stands paused; then it falls
    // through and is handled like an ordinary popup step.
    case ETUTO_EVENT_POPUP_PAUSED:
        if (!IsBattlePaused())
            return;
        [[fallthrough]];
    case ETUTO_EVENT_POPUP:
    case ETUTO_EVENT_NICKNAME_OK:
    case ETUTO_EVENT_COUNTRY_OK:
        RunRow(*row);
        break;
    default:
        break;
    }
}

void layerTutoMgr::NextStep() {
    if (!g_pTutorialMgr)
        return;
    gx::log("NextStep: %d", g_pTutorialMgr->m_eTutorialSQ);
    if (m_bRunning) {
        // A screen reported from inside the row that made it: its report
        // belongs to the step the row leads to.
        ++m_nDeferred;
        return;
    }
    const TutoStep* row = TutoStepTable::Find(g_pTutorialMgr->m_eTutorialSQ);
    if (row && row->event == ETUTO_EVENT_REPORT)
        RunRow(*row);
}

// Returns true when the operations ran to the end and false when one stopped the row. The guard
// keeps the driver alive throughout, since an operation may take it out of its parent or end the
// tutorial.
bool layerTutoMgr::RunRow(const TutoStep& row, int from) {
    gx::RefGuard keep(this);
    m_bRunning = true;
    bool whole = true;
    // A row that uses all kMaxOps places has no ETUTO_OP_END, so the index bound ends the loop for
    // it. With from = 3, operations 0 to 2 are not repeated.
    for (int i = from; i < static_cast<int>(TutoStep::kMaxOps) && row.ops[i].op != ETUTO_OP_END; ++i) {
        if (!RunOp(row, i)) {
            whole = false;
            break;
        }
    }
    m_bRunning = false;
    // Reports still waiting are dropped here, as there is no step left for them to end.
    if (!g_pTutorialMgr || g_pLayerTutoMgr != this)
        return whole; // the tutorial ended with this row
    while (m_nDeferred > 0 && g_pTutorialMgr) {
        // Counted down before the call, because NextStep can run a row whose own RunRow drains the
        // rest: with 2 waiting, the first call leaves 1, and the nested loop may take it to 0. A
        // report whose step does not end with ETUTO_EVENT_REPORT is used up without effect.
        --m_nDeferred;
        NextStep();
    }
    return whole;
}

// Carries out one operation; false stops the row. The three child pointers are read once at the
// top, so a case that makes or replaces a child must fetch it again before using it.
bool layerTutoMgr::RunOp(const TutoStep& row, int index) {
    const TutoOp& op = row.ops[index];
    layerTutoIntroNPC* guide = GetGuide();
    layerTutoPopupNPCTalk* popup = GetPopup();
    layerTutoArrow* arrow = GetArrow();
    if (TutoOverlays::Run(op, guide, popup, arrow, false))
        return true;
    switch (op.op) {
    case ETUTO_OP_END:
        break;
    case ETUTO_OP_NEXT:
        g_pTutorialMgr->NextTutorial();
        gx::log("tutorial step %d", g_pTutorialMgr->m_eTutorialSQ);
        break;
    case ETUTO_OP_GUIDE_NEW:
        NewLayer(ELAYER_TUTO_INTRO_NPC);
        // Uses GetGuide() and not the local guide, which still points at the child NewLayer has
        // just replaced.
        TutoOverlays::Run(TutoOp{ETUTO_OP_GUIDE, 0}, GetGuide(), popup, arrow, false);
        break;
    case ETUTO_OP_GUIDE_FREE:
        FreeLayer(ELAYER_TUTO_INTRO_NPC);
        break;
    case ETUTO_OP_SHOWCASE_HIDE:
        if (guide)
            guide->SetTreasureMode(layerTutoIntroNPC::ETREASURE_MODE_HIDE);
        break;
    case ETUTO_OP_POPUP_CREATE:
        NewLayer(ELAYER_TUTO_NPC_TALK);
        // The assignment is intended: it refreshes the local pointer and skips the placing when no
        // popup could be made.
        if ((popup = GetPopup()))
            popup->SetCenter(OverlaysCentred());
        break;
    case ETUTO_OP_POPUP_TAP_OFF:
    case ETUTO_OP_POPUP_TAP_ON:
        if (popup && popup->GetTapArea())
            popup->GetTapArea()->setEnabled(op.op == ETUTO_OP_POPUP_TAP_ON);
        break;
    case ETUTO_OP_POPUP_DRAG_ON:
    case ETUTO_OP_POPUP_DRAG_OFF:
        if (popup)
            popup->EnableInputTouch(op.op == ETUTO_OP_POPUP_DRAG_ON);
        break;
    case ETUTO_OP_POPUP_BIND:
        if (popup) {
            // Looks only at the first battle's slot, unlike Battle(). A cast of an empty slot
            // gives null, and the popup is then given no unit node.
            auto* battle = dynamic_cast<TutoBossBattleHooks*>(m_pLayer[ELAYER_TUTO_BOSS_BATTLE1]);
            popup->setUnitNode(battle ? battle->GetUnitAreaNode() : nullptr);
        }
        break;
    case ETUTO_OP_POINTER_CREATE:
        NewLayer(ELAYER_TUTO_ARROW);
        if ((arrow = GetArrow()))
            arrow->setVisible(true);
        break;
    case ETUTO_OP_BARS_SHOW:
    case ETUTO_OP_BARS_HIDE:
        EnableActionMainGUI(op.op == ETUTO_OP_BARS_SHOW);
        break;
    case ETUTO_OP_HUD_LOCK:
        EnableObjGUI(false);
        break;
    case ETUTO_OP_TOWN_LOCK:
        g_pTutorialMgr->m_nTownBtnRestrict = op.arg;
        break;
    case ETUTO_OP_HEADER_TABS:
        if (g_pObjTimeBarTown)
            g_pObjTimeBarTown->SetEnableBtn(static_cast<ETOWN_TOP_TYPE>(op.arg));
        break;
    case ETUTO_OP_BOTTOM_BUTTONS:
        if (g_pObjMainButton5)
            g_pObjMainButton5->SetEnableBtn(static_cast<EOBJ_BUTTON5_NAME>(op.arg));
        break;
    case ETUTO_OP_OPEN:
        NewLayer(op.arg);
        break;
    case ETUTO_OP_FREE:
        FreeLayer(op.arg);
        break;
    case ETUTO_OP_HIDE:
        if (gx::Node* child = GetLayer(op.arg))
            child->setVisible(false);
        break;
    case ETUTO_OP_FORGET:
        // Only the slot is emptied; the child is not detached, and a later FreeLayer of this kind
        // finds nothing to do.
        if (op.arg >= 0 && op.arg < ELAYER_TUTO_KIND_COUNT)
            m_pLayer[op.arg] = nullptr;
        break;
    case ETUTO_OP_CALLBACK:
    case ETUTO_OP_CALLBACK_CLEAR: {
        // Target and callback are copied first, so that ETUTO_OP_CALLBACK_CLEAR can empty the
        // fields before the call. A callback that registers a new one is then not wiped out
        // afterwards.
        gx::Ref* target = m_pEventTarget;
        gx::CallFn callback = m_pfnEvent;
        if (op.op == ETUTO_OP_CALLBACK_CLEAR)
            SetEventCallBack(nullptr, nullptr);
        if (target && callback)
            (target->*callback)();
        break;
    }
    case ETUTO_OP_BATTLE_STEP:
        if (TutoBossBattleHooks* battle = Battle())
            battle->NextStep();
        break;
    case ETUTO_OP_BATTLE_RESUME:
        if (TutoBossBattleHooks* battle = Battle())
            battle->Resume();
        break;
    case ETUTO_OP_SCHEME_ON:
        if (TutoBossBattleHooks* battle = Battle())
            battle->EnableSchemeBtn();
        break;
    case ETUTO_OP_DROP_TEXTURES:
        gx::TextureCache::getInstance()->removeUnusedTextures();
        break;
    case ETUTO_OP_NICK_CHECK:
        // The row goes on when the server has accepted the name.
        if (CheckNickName()) {
            // Both outcomes return false; the difference is this note for NickNameChecked. If the
            // check is operation 2, the row resumes at 3, so the name is not sent twice.
            m_pSuspended = &row;
            m_nResumeAt = index + 1;
        }
        return false;
    case ETUTO_OP_SAVE_TUTOR: {
        ZRGameData* data = ZRGameData::GetInst();
        // The value in memory changes even when the database write fails; the failure is logged
        // and the row goes on.
        data->m_UserLocal.user_tutor = op.arg;
        if (!g_pUserDB || !g_pUserDB->UpdateUser(data->m_UserLocal))
            gx::log("layerTutoMgr: the settings row was not written");
        break;
    }
    case ETUTO_OP_REGISTER:
        // A failed registration stops the row without suspending it, so the next matching event
        // starts again from operation 0.
        return Register();
    case ETUTO_OP_BUILD_HUB: {
        gsSelectOffice::s_eStartLayerName = ESELECT_OFFICE_LAYER_NONE;
        GX_SAFE_RELEASE(m_pHubScene);
        m_pHubScene = gsSelectOffice::scene();
        if (!m_pHubScene)
            return false;
        // Nothing else is sure to hold the scene until ETUTO_OP_RUN_HUB hands it to the director,
        // so the driver keeps a reference of its own.
        m_pHubScene->retain();
        gx::Node* hub = m_pHubScene->getChildByTag(gsSelectOffice::kSceneTag);
        if (hub) {
            // Leaving the old parent may drop the last reference, so the guard spans the gap until
            // addChild. From then on OwnScene() finds the hub scene, although another scene is
            // still running.
            gx::RefGuard keep(this);
            removeFromParentAndCleanup(false);
            hub->addChild(this);
        }
        break;
    }
    case ETUTO_OP_INSTALL_STARTERS:
        if (g_pTutorialMgr->LoadJSONGeneralData() < ZRTutorialMgr::kStarterCount)
            gx::log("layerTutoMgr: the starter generals are not all there");
        break;
    case ETUTO_OP_RUN_HUB:
        if (m_pHubScene) {
            gx::Director::getInstance()->replaceScene(m_pHubScene);
            // Let go only after the director has been given the scene; this also empties the
            // field, so a second ETUTO_OP_RUN_HUB does nothing.
            GX_SAFE_RELEASE(m_pHubScene);
        }
        break;
    case ETUTO_OP_HUB_STREET:
        // A negative argument keeps the street page as it is. The page is set before the layer is
        // made.
        if (op.arg >= 0)
            layerTownSelect::s_nPageIndex = op.arg;
        if (g_pSelectOffice)
            g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        break;
    case ETUTO_OP_SECOND_ALLY:
        SecondAlly();
        break;
    case ETUTO_OP_BATTLE_SCENE:
        GoToStoryBattle();
        break;
    case ETUTO_OP_END_TUTORIAL:
        EndTutorial();
        break;
    default:
        // The overlays' own operations ran above (TutoOverlays).
        break;
    }
    return true;
}

// The second battle wins when both slots are filled; an empty slot casts to null, so the result is
// null when there is no battle.
TutoBossBattleHooks* layerTutoMgr::Battle() const {
    if (auto* second = dynamic_cast<TutoBossBattleHooks*>(m_pLayer[ELAYER_TUTO_BOSS_BATTLE2]))
        return second;
    return dynamic_cast<TutoBossBattleHooks*>(m_pLayer[ELAYER_TUTO_BOSS_BATTLE1]);
}

bool layerTutoMgr::IsBattlePaused() const {
    TutoBossBattleHooks* battle = Battle();
    // No battle counts as not paused.
    return battle && battle->isPause();
}
