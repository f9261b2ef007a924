#pragma once
// The first-run tutorial's driver: it runs the rows of the step table
// (TutoStepTable) over the step counter g_pTutorialMgr. Three dispatchers
// hear the player: TouchClickIntroNPC (a tap on the guide once its line is
// shown), BtnETCInfoTouchInsideUp (the talk popup's button or tap area, the
// OK of the nickname or country screen) and NextStep (a game screen reports
// that the player did what the pointer showed). Each runs the row of the
// current step when the step ends with its event, and ignores the event at
// every other step.
//
// Ownership: the one driver is in g_pLayerTutoMgr from its making until the
// tutorial ends (or it is destroyed, which also ends the step counter). It
// lives in the first-run scene, from step 13 in the hub layer (and from step
// 79 in the story battle scene); screens that change the scene during the
// tutorial move it themselves and call ChangeScene. Its children by
// ELAYER_TUTO_KIND are its own (the guide, the nickname and country screens,
// the recruit, the story screens), the running scene's (the talk popup, the
// pointer) or its parent's (the boss battles); the slots
// point at them without retaining. The event callback's target is not
// retained: a screen that sets it clears it before it goes.
//
// Requests: the nickname check (the nickname screen's, step 5) and the end
// of the tutorial (step 146) go out through the screens' request life-cycle
// (ZRLayer) under the waiting layer while frames run on; the end is sent once
// and not again while it is out or after it was accepted. The registration
// (step 10) is the game data's blocking request. Main thread only.

#include "tutorial/TutoKinds.h"
#include "ui/ZRLayer.h"

#include "gx/core/Selectors.h"

namespace gx {
class Scene;
}

struct TutoStep;
class TutoBossBattleHooks;
class layerTutoArrow;
class layerTutoIntroNPC;
class layerTutoPopupNPCTalk;

class layerTutoMgr : public ZRLayer {
public:
    enum EStart {
        START_NONE = 0,
        // From the first step.
        START_FIRST = 1,
        // Past the nickname and the country (step 12).
        START_PASS_NICK = 2,
    };
    static constexpr const char* kTutorialEndPath = "/login/TutorialEnd.php";
    static constexpr int kPassNickStep = 12;
    static constexpr int kPopupZOrder = 2;
    static constexpr int kArrowZOrder = 3;

    // Also makes the step counter when there is none.
    static layerTutoMgr* create();
    bool init() override;

    // Adds the guide with the line of the current step (1 after making).
    void Start();
    // Step 12, then as Start: the player registered in an earlier run.
    void StartPassNick();

    // The three dispatchers.
    void TouchClickIntroNPC();
    void BtnETCInfoTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    // Logs "NextStep: <step>" and runs the step's row when a screen ends it.
    void NextStep();

    // Makes and attaches one child, or detaches and forgets it; FreeAllLayer
    // frees kinds 0 to 9 in order.
    void NewLayer(int kind);
    void FreeLayer(int kind);
    void FreeAllLayer();
    gx::Node* GetLayer(int kind) const;

    // Invoked by the popup's button at its steps (23, 25, 74, 82, 87, 132, 141).
    void SetEventCallBack(gx::Ref* target, gx::CallFn callback);
    // A screen that set the callback goes: the callback is emptied.
    void ForgetEventTarget(gx::Ref* target);
    // After a screen moved the driver into a new scene: the pointer (z 3)
    // and the talk popup (z 2) follow, centred or not, and their loops
    // restart with the guide's marker.
    void ChangeScene(gx::Scene* scene, bool centred);
    // The driver leaves its parent for `parent`, alive throughout.
    void MoveInto(gx::Node* parent);
    // Into a story battle scene that replaces the running one (the party
    // confirmation's start, step 79's battle): moved at the z-order, the
    // overlays following, both placed for the scene's origin.
    void EnterBattleScene(gx::Scene* scene, int zOrder);
    // (0, 0), or minus half the window.
    void SetCenter(bool centred);
    // The hub's top and bottom bars slide in (true) or out.
    void EnableActionMainGUI(bool show);
    // The HUD unlocked (true) or locked: top-bar buttons, town header tabs,
    // bottom buttons.
    void EnableObjGUI(bool enable);

    // The end request: sent once; while it is out a tap sends nothing more.
    // True when it went out.
    bool ReceiveTutoEnd();
    void finish_ReceiveTutoEnd(gx::Ref* request);

    // The nickname entry's check came back: accepted, the step goes on.
    void NickNameChecked(bool accepted);

    EStart GetStartKind() const { return m_eStart; }
    bool IsEndAccepted() const { return m_bEndAccepted; }
    bool IsEndSending() const { return IsRequesting(); }
    layerTutoIntroNPC* GetGuide() const;
    layerTutoPopupNPCTalk* GetPopup() const;
    layerTutoArrow* GetArrow() const;

protected:
    layerTutoMgr() = default;
    ~layerTutoMgr() override;

private:
    // Runs the row's operations from the first (or from `from`); false when
    // a check stopped it.
    bool RunRow(const TutoStep& row, int from = 0);
    bool RunOp(const TutoStep& row, int index);
    // The scene the driver is in (the running one when it is in none).
    gx::Scene* OwnScene() const;
    // Whether the tutorial's overlays sit at (0, 0) in that scene: scenes
    // whose origin is the screen centre take them at minus half the window.
    bool OverlaysCentred() const;
    // The story battle scene replaces the running one, the driver moved in.
    void GoToStoryBattle();
    TutoBossBattleHooks* Battle() const;
    bool IsBattlePaused() const;
    void AttachToScene(gx::Node* node, int z);

    // The checks and requests of steps 5 and 10 (layerTutoMgrRegister.cpp).
    bool CheckNickName();
    bool SendServerChangeNick();
    bool Register();
    void SecondAlly();
    // The end of the tutorial, after its request (layerTutoMgrEnd.cpp).
    void EndTutorial();
    void FinishTutorial();

    gx::Node* m_pLayer[ELAYER_TUTO_KIND_COUNT] = {};
    // The hub scene of step 13 between its making and its run.
    gx::Scene* m_pHubScene = nullptr; // retained
    gx::Ref* m_pEventTarget = nullptr;
    gx::CallFn m_pfnEvent = nullptr;
    EStart m_eStart = START_NONE;
    bool m_bEndAccepted = false;
    // Reports that came while a row ran, run after it.
    bool m_bRunning = false;
    int m_nDeferred = 0;
    // The row that waits for the nickname check, and where it goes on.
    const TutoStep* m_pSuspended = nullptr;
    int m_nResumeAt = 0;
};

extern layerTutoMgr* g_pLayerTutoMgr;
