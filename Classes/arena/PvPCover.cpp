/*
 * Looks through a screen's direct children for a visible covering layer and sets the given parts'
 * visibility from the answer; a null screen counts as uncovered.
 */
#include "arena/PvPCover.h"

#include "ui/layerPopup.h"

bool PvPCover::IsCovered(const gx::Node* screen) {
    if (!screen)
        return false;
    for (const gx::Node* child : screen->getChildren())
        if (child->isVisible() && dynamic_cast<const ZRLayer*>(child) &&
            !dynamic_cast<const layerPopup*>(child))
            return true;
    return false;
}

void PvPCover::Update(const gx::Node* screen, std::initializer_list<gx::Node*> parts) {
    const bool shown = !IsCovered(screen);
    // An uncovered screen shows each given part, even one hidden for another reason.
    for (gx::Node* part : parts)
        if (part && part->isVisible() != shown)
            part->setVisible(shown);
}
