#pragma once
// What both tutorial drivers (layerTutoMgr, layerPageTutoMgr) do alike with
// their three overlays, the guide, the talk popup and the pointer: the step
// table operations on them (a first-run step's texts and places, or a page
// step's), and following the driver into a new scene. The overlays are the
// caller's; any of them may be null. Main thread only.

#include "tutorial/TutoStepTable.h"

namespace gx {
class Node;
class Scene;
} // namespace gx

class layerTutoArrow;
class layerTutoIntroNPC;
class layerTutoPopupNPCTalk;

namespace TutoOverlays {

// Runs an operation on the overlays (the guide's and popup's texts and the
// pointer's places of the page step when `page`); false, doing nothing, for
// an operation that is not theirs.
bool Run(const TutoOp& op, layerTutoIntroNPC* guide, layerTutoPopupNPCTalk* popup, layerTutoArrow* arrow,
         bool page);

// The pointer and the popup move into the scene at their z-orders, are
// placed centred or not and restart their loops with the guide's marker.
void Follow(gx::Scene* scene, bool centred, layerTutoArrow* arrow, int arrowZ, layerTutoPopupNPCTalk* popup,
            int popupZ, layerTutoIntroNPC* guide);

} // namespace TutoOverlays
