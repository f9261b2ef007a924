/*
 * Carries out the step-table operations that concern the guide, the talk popup and the pointer,
 * and moves the last two along when the scene changes. A driver passes each operation to Run and
 * handles it itself when Run answers false. Nothing is stored here: the overlays come in with each
 * call.
 */
#include "tutorial/TutoOverlays.h"

#include "tutorial/layerTutoArrow.h"
#include "tutorial/layerTutoIntroNPC.h"
#include "tutorial/layerTutoPopupNPCTalk.h"

#include "gx/scene/Scene.h"

namespace TutoOverlays {

// The result says whose operation it is, not whether anything changed: with a null guide,
// ETUTO_OP_GUIDE still returns true. op.arg is read only for the pointer's parts; the text calls
// pass no number on.
bool Run(const TutoOp& op, layerTutoIntroNPC* guide, layerTutoPopupNPCTalk* popup, layerTutoArrow* arrow,
         bool page) {
    switch (op.op) {
    case ETUTO_OP_GUIDE:
        if (guide) {
            guide->setVisible(true);
            if (page)
                guide->UpdatePageText();
            else
                guide->UpdateText();
        }
        return true;
    case ETUTO_OP_GUIDE_HIDE:
        if (guide)
            guide->setVisible(false);
        return true;
    case ETUTO_OP_POPUP:
        if (popup)
            popup->setVisible(true);
        // Showing the popup is followed by the same text update as ETUTO_OP_POPUP_TEXT.
        [[fallthrough]];
    case ETUTO_OP_POPUP_TEXT:
        if (popup) {
            if (page)
                popup->UpdatePageText();
            else
                popup->UpdateText();
        }
        return true;
    case ETUTO_OP_POPUP_SHOW:
    case ETUTO_OP_POPUP_HIDE:
        if (popup)
            popup->setVisible(op.op == ETUTO_OP_POPUP_SHOW);
        return true;
    case ETUTO_OP_POINTER_SHOW:
    case ETUTO_OP_POINTER_HIDE:
        if (arrow)
            arrow->setVisible(op.op == ETUTO_OP_POINTER_SHOW);
        return true;
    case ETUTO_OP_PART_ON:
    case ETUTO_OP_PART_OFF:
        if (arrow)
            arrow->Enable(op.arg, op.op == ETUTO_OP_PART_ON);
        return true;
    case ETUTO_OP_MOVE:
        if (arrow) {
            if (page)
                arrow->NextPagePosition();
            else
                arrow->NextPosition();
        }
        return true;
    default:
        return false;
    }
}

void Follow(gx::Scene* scene, bool centred, layerTutoArrow* arrow, int arrowZ, layerTutoPopupNPCTalk* popup,
            int popupZ, layerTutoIntroNPC* guide) {
    if (!scene)
        return;
    const struct {
        gx::Node* node;
        int z;
    } moved[] = {{arrow, arrowZ}, {popup, popupZ}};
    for (const auto& m : moved) {
        if (!m.node)
            continue;
        // Holds the node between its two parents, since leaving the old one can release the last
        // reference.
        gx::RefGuard keep(m.node);
        m.node->removeFromParentAndCleanup(false);
        scene->addChild(m.node, m.z);
    }
    if (arrow) {
        arrow->SetCenter(centred);
        // Restarted after the placing, so that the loop runs from the new position.
        arrow->StartAction();
    }
    if (popup) {
        popup->SetCenter(centred);
        popup->StartAction();
    }
    if (guide)
        guide->StartAction();
}

} // namespace TutoOverlays
