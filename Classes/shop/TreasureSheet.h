#pragma once
// The description sheet of one treasure, shared by the count picker
// (layerTreasureCntDetailView) and the inventory's detail popup
// (layerTreasureDetailView): the frame with "bg_001", the title bar with its
// back button, the panel, the name, the picture, the grade icon, the
// description (its colour looping between white and red), the grade text,
// the owned count and the OK button. Built into the given layer's frame;
// the layer owns every node. Main thread only.

#include "data/TREASURE_DATA.h"

namespace gx {
class ControlButton;
class Node;
} // namespace gx

class TreasureSheet {
public:
    struct Parts {
        gx::Node* frame = nullptr;
        gx::ControlButton* back = nullptr;
        gx::ControlButton* ok = nullptr;
    };
    // `panelHeight` the panel's height; `owned` the copies owned; `name` the
    // screen's name in the buttons' node names ("btn.<name>.back|ok").
    static Parts Build(gx::Node* layer, const TREASURE_DATA& row, int owned, float panelHeight,
                       const char* name);
    // The grade text of a treasure row: 190041 + grade - 1 for an awakening
    // kind, else 190034 + grade - 1.
    static int GradeText(const TREASURE_DATA& row);
};
