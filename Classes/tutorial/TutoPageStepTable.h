#pragma once
// The page tutorials' 26 page steps as data: for each, what ends it (a tap
// on the guide, the talk popup's button, or a report of the mode's screens
// through layerPageTutoMgr::NextStep) and what the driver then does, in
// order, with the operations of the first-run table (ETUTO_OP_END_TUTORIAL
// ends the tour). The guide's lines, the popup's texts and the pointer's
// places of the page step a row leads to are those layers' own tables.
//
// Constant data; any thread.

#include "tutorial/TutoStepTable.h"

struct TutoPageStep {
    static constexpr size_t kMaxOps = 8;

    short step = 0;
    ETUTO_EVENT event = ETUTO_EVENT_TAP;
    // For a step a screen reports: what the player does there.
    const char* action = nullptr;
    TutoOp ops[kMaxOps] = {};
};

class TutoPageStepTable {
public:
    static constexpr int kLastStep = 26;

    // The row of a page step; null outside 1..26.
    static const TutoPageStep* Find(int pageStep);
    // The first page step of a tour type; 0 for another type.
    static int FirstStep(int type);
    // The tour type a page step belongs to; -1 outside 1..26.
    static int TypeOf(int pageStep);
};
