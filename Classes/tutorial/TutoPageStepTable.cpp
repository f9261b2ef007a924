// The page tutorials' steps, one row a page step.

#include "tutorial/TutoPageStepTable.h"

#include <initializer_list>

namespace {

constexpr TutoOp Op(ETUTO_OP op, int arg = 0) {
    return TutoOp{op, static_cast<short>(arg)};
}

// Next opens each row that has it, so the texts and places set after it belong to the step the row
// leads to.
constexpr TutoOp Next = Op(ETUTO_OP_NEXT);
constexpr TutoOp Place = Op(ETUTO_OP_MOVE);
// The text operations carry no number here: for a page step Run calls UpdatePageText, which takes
// none.
constexpr TutoOp Guide = Op(ETUTO_OP_GUIDE);
constexpr TutoOp GuideHide = Op(ETUTO_OP_GUIDE_HIDE);
constexpr TutoOp Popup = Op(ETUTO_OP_POPUP);
constexpr TutoOp PopupText = Op(ETUTO_OP_POPUP_TEXT);
constexpr TutoOp PopupHide = Op(ETUTO_OP_POPUP_HIDE);
constexpr TutoOp PointerShow = Op(ETUTO_OP_POINTER_SHOW);
constexpr TutoOp PointerHide = Op(ETUTO_OP_POINTER_HIDE);
// Unlike AllOff, Frame1 and Arrow switch on one part and leave the others alone. Row 1 lights the
// frame, row 2 adds the arrow and row 3 puts both out.
constexpr TutoOp Frame1 = Op(ETUTO_OP_PART_ON, ETUTO_ARROW_FRAME1);
constexpr TutoOp Arrow = Op(ETUTO_OP_PART_ON, ETUTO_ARROW_ARROW);
constexpr TutoOp AllOff = Op(ETUTO_OP_PART_OFF, ETUTO_ARROW_ALL);
constexpr TutoOp End = Op(ETUTO_OP_END_TUTORIAL);

// Slots after the listed operations keep their default. The table is constexpr, so a row with more
// than kMaxOps operations fails to compile instead of writing past the array.
constexpr TutoPageStep Row(int step, ETUTO_EVENT event, const char* action,
                           std::initializer_list<TutoOp> ops) {
    TutoPageStep row;
    row.step = static_cast<short>(step);
    row.event = event;
    row.action = action;
    size_t i = 0;
    for (const TutoOp& op : ops)
        row.ops[i++] = op;
    return row;
}
constexpr TutoPageStep Tap(int step, std::initializer_list<TutoOp> ops) {
    return Row(step, ETUTO_EVENT_TAP, nullptr, ops);
}
constexpr TutoPageStep Button(int step, std::initializer_list<TutoOp> ops) {
    return Row(step, ETUTO_EVENT_POPUP, nullptr, ops);
}
constexpr TutoPageStep Report(int step, const char* action, std::initializer_list<TutoOp> ops) {
    return Row(step, ETUTO_EVENT_REPORT, action, ops);
}

// clang-format off
constexpr TutoPageStep kSteps[] = {
    // Treasure manufacture.
    Tap(1, {Next, GuideHide, PointerShow, Frame1, Place, Popup}),
    Button(2, {Next, Arrow, Place, PopupHide}),
    Report(3, "the first recipe's button", {Next, PointerHide, AllOff, Popup}),
    Button(4, {Next, PointerShow, Frame1, Arrow, Place, PopupText}),
    Button(5, {Next, PopupText}),
    Button(6, {Next, PopupText}),
    Button(7, {Next, Place, PopupText}),
    Button(8, {Next, Place, PopupText}),
    Button(9, {Next, Place, PopupHide}),
    Report(10, "the manufacture succeeded", {Next, PointerHide, AllOff}),
    Report(11, "the manufacture animation ended", {Next, Guide}),
    Tap(12, {End}),
    // The PvP boss battle.
    Tap(13, {Next, GuideHide, Popup}),
    Button(14, {Next, PopupHide, PointerShow, Arrow, Frame1, Place}),
    Report(15, "the first boss row's button", {Next, Place}),
    Report(16, "the first ally row's button", {Next, Place}),
    Report(17, "the party confirmation's start", {Next, PointerHide, AllOff}),
    Report(18, "the result request succeeded", {Next, PointerShow, Arrow, Frame1, Place}),
    Report(19, "the result tally ends the battle", {Next, PointerHide, AllOff, Guide}),
    Tap(20, {End}),
    // The silver robbery.
    Tap(21, {Next, GuideHide, PointerShow, Frame1, Place, Popup}),
    Button(22, {Next, PopupHide, Arrow, Place}),
    Report(23, "the first opponent row's button", {Next, PointerHide, AllOff, PopupHide}),
    Report(24, "the result screen opens", {Next, PointerShow, Arrow, Frame1, Place}),
    Report(25, "OK on the result", {Next, PointerHide, AllOff, Guide}),
    Tap(26, {End}),
};
// clang-format on

constexpr size_t kStepCount = sizeof kSteps / sizeof kSteps[0];

// Ties each row's number to its index, and the row count to kLastStep. A row put in the middle
// means renumbering those after it, raising kLastStep and shifting the later entries of kFirst.
constexpr bool EveryRowInPlace() {
    for (size_t i = 0; i < kStepCount; ++i)
        if (kSteps[i].step != static_cast<short>(i + 1))
            return false;
    return kStepCount == TutoPageStepTable::kLastStep;
}
static_assert(EveryRowInPlace(), "one row a page step, 1 to 26, in order");

// Each tour runs from its own entry up to, but not including, the next one. The extra last entry,
// 27, closes the third tour, so TypeOf needs no special case for it.
constexpr int kFirst[EPAGE_TUTO_TYPE_COUNT + 1] = {1, 13, 21, TutoPageStepTable::kLastStep + 1};

} // namespace

const TutoPageStep* TutoPageStepTable::Find(int pageStep) {
    if (pageStep < 1 || pageStep > static_cast<int>(kStepCount))
        return nullptr;
    // Steps count from 1 and indexes from 0, so step 14 is kSteps[13].
    return &kSteps[pageStep - 1];
}

int TutoPageStepTable::FirstStep(int type) {
    // A type equal to EPAGE_TUTO_TYPE_COUNT is refused although kFirst has an entry there, because
    // that entry is a bound and not a step.
    return type >= 0 && type < EPAGE_TUTO_TYPE_COUNT ? kFirst[type] : 0;
}

// Step 20 gives 1, because 13 <= 20 < 21. Steps 0 and 27 fall in no range.
int TutoPageStepTable::TypeOf(int pageStep) {
    for (int type = 0; type < EPAGE_TUTO_TYPE_COUNT; ++type)
        if (pageStep >= kFirst[type] && pageStep < kFirst[type + 1])
            return type;
    return -1;
}
