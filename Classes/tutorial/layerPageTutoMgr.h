#pragma once
// The page tutorials' driver: the short tours of treasure manufacture, the
// PvP boss battle and the silver robbery, run over the page step of
// g_pPageTutorialMgr by the rows of TutoPageStepTable. Three dispatchers
// hear the player: TouchClickIntroNPC (a tap on the guide once its line is
// shown), BtnETCInfoTouchInsideUp (the talk popup's button or tap area) and
// NextStep (the mode's screens report what the pointer showed); each runs
// the row of the current page step when the step ends with its event and
// ignores the event otherwise.
//
// Start credits the tour's gift (250 silver for the treasure tour, a seal
// for the PvP boss tour) once per tour type and login, not at every start:
// a tour given up and started again credits nothing more.
//
// Ownership: the running one is in g_pLayerPageTutoMgr. The mode's screen
// that starts a tour attaches the driver to the running scene; the driver
// owns its guide as its child; the talk popup and the pointer are the
// running scene's (FreeSceneLayer takes them off), the slots point at them
// without retaining. The page step counter lives exactly as long as the
// driver: made by create when none exists, destroyed by the destructor.
// Main thread only.

#include "tutorial/TutoKinds.h"
#include "ui/ZRLayer.h"

namespace gx {
class Scene;
}

struct TutoPageStep;
class layerTutoArrow;
class layerTutoIntroNPC;
class layerTutoPopupNPCTalk;

class layerPageTutoMgr : public ZRLayer {
public:
    static constexpr int kTreasureSilver = 250;
    static constexpr int kBossSeals = 1;
    static constexpr int kPopupZOrder = 2;
    static constexpr int kArrowZOrder = 3;

    // Makes the page step counter when there is none, the guide, the talk
    // popup (on the running scene) and the pointer, all three hidden.
    static layerPageTutoMgr* create();
    bool init() override;

    // Starts a tour at its first page step with the guide's line, the HUD
    // locked and the tour's gift; any other type does nothing.
    void Start(int type);

    void TouchClickIntroNPC();
    void BtnETCInfoTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    // Logs "PageNextStep: <step>" and runs the row when a screen ends the step.
    void NextStep();

    // The HUD unlocked (true) or locked: top-bar buttons, town header tabs,
    // bottom buttons.
    void EnableObjGUI(bool enable);
    // The pointer and the talk popup off the scene and forgotten.
    void FreeSceneLayer();
    // After a screen moved the driver into a new scene: the pointer (z 3)
    // and the popup (z 2) follow, re-centred and restarted with the guide's
    // marker.
    void ChangeScene(gx::Scene* scene, bool centred);
    // (0, 0), or minus half the window.
    void SetCenter(bool centred);

    gx::Node* GetLayer(int kind) const;
    layerTutoIntroNPC* GetGuide() const;
    layerTutoPopupNPCTalk* GetPopup() const;
    layerTutoArrow* GetArrow() const;
    // The tour this driver started; -1 before Start.
    int GetType() const { return m_nType; }

    // The tours' gifts were credited in this login: forgotten at a new login.
    static void ForgetCredits();

protected:
    layerPageTutoMgr() = default;
    ~layerPageTutoMgr() override;

private:
    void RunRow(const TutoPageStep& row);
    // False when the row ended the tour (the driver may be gone).
    bool RunOp(const TutoPageStep& row, int index);
    void EndTour();
    void Credit(int type);
    void AttachToScene(gx::Node* node, int z);

    gx::Node* m_pLayer[ELAYER_PAGE_TUTO_KIND_COUNT] = {};
    int m_nType = -1;
};

extern layerPageTutoMgr* g_pLayerPageTutoMgr;
