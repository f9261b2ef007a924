// The pointer's places, by step.

#include "tutorial/TutoArrowPlaces.h"

#include <cstddef>

namespace {

// Builds one table row by chained calls, each filling one part and setting its bit.
// Place(15).Arrow(0, 165, 757) ends with step 15, parts 4 and the arrow at angle 0 on (165, 757).
struct Place {
    // Starts with no part bits and all numbers zero. A part that is not named in the chain keeps
    // its zeros, but they are no position: the bit in parts decides whether the numbers count.
    TutoArrowPlace row;

    // The step is stored as a short, so a step number has to fit one.
    constexpr explicit Place(int step) { row.step = static_cast<short>(step); }
    // The bit is or-ed in, so the order of the calls in a chain does not matter: Frame and Arrow
    // give 1 | 4 = 5 either way round. Calling the same part twice keeps the later numbers.
    constexpr Place& Frame(float x, float y, float w, float h) {
        row.parts |= TutoArrowPlace::kFrame1;
        row.frame1[0] = x, row.frame1[1] = y, row.frame1[2] = w, row.frame1[3] = h;
        return *this;
    }
    // Has its own bit and array, so it can stand beside the first frame. Step 31 uses both and
    // gets parts 1 | 2 = 3.
    constexpr Place& Frame2(float x, float y, float w, float h) {
        row.parts |= TutoArrowPlace::kFrame2;
        row.frame2[0] = x, row.frame2[1] = y, row.frame2[2] = w, row.frame2[3] = h;
        return *this;
    }
    // The angle comes first, before the position, unlike the other parts, which begin with x.
    constexpr Place& Arrow(float angle, float x, float y) {
        row.parts |= TutoArrowPlace::kArrow;
        row.arrow[0] = angle, row.arrow[1] = x, row.arrow[2] = y;
        return *this;
    }
    // Takes two points, not a corner and a size. Step 34 goes from (15, 544) to (15, 669), which
    // is 125 down the screen, and step 39 goes from y 699 up to 544.
    constexpr Place& Hand(float x1, float y1, float x2, float y2) {
        row.parts |= TutoArrowPlace::kHand;
        row.hand[0] = x1, row.hand[1] = y1, row.hand[2] = x2, row.hand[3] = y2;
        return *this;
    }
};

// Takes the builder by value: the chain returns a reference to a temporary, which lives until the
// row is finished, so the copy is made in time. Being constexpr, it lets the tables be built at
// compile time, with no start-up order to mind.
constexpr TutoArrowPlace P(Place p) {
    return p.row;
}

// clang-format off
constexpr TutoArrowPlace kSteps[] = {
    P(Place(15).Arrow(0, 165, 757)),
    P(Place(18).Frame(30, 214, 580, 126)),
    P(Place(20).Arrow(0, 387, 347)),
    P(Place(21).Arrow(0, 165, 757)),
    P(Place(28).Frame(250, 3, 145, 95)),
    P(Place(29).Frame(1, 504, 219, 289)),
    P(Place(31).Frame(0, 504, 114, 289).Frame2(191, 84, 259, 405)),
    P(Place(34).Hand(15, 544, 15, 669)),
    P(Place(35).Frame(-3, 630, 118, 285)),
    P(Place(36).Frame(104, 505, 116, 290).Frame2(190, 84, 259, 405)),
    P(Place(37).Frame(103, 630, 116, 285)),
    P(Place(39).Hand(15, 699, 15, 544)),
    P(Place(40).Frame(-1, 845, 508, 49).Arrow(180, 446, 801)),
    P(Place(41).Frame(188, 84, 259, 405)),
    P(Place(43).Arrow(270, 57, 179)),
    P(Place(45).Frame(200, 832, 237, 94)),
    P(Place(46).Frame(340, 555, 136, 64)),
    P(Place(49).Arrow(0, 472, 179)),
    P(Place(51).Arrow(270, 156, 740)),
    P(Place(52).Frame(24, 399, 187, 244).Arrow(270, 156, 562)),
    P(Place(54).Arrow(90, 176, 660)),
    P(Place(56).Arrow(270, 328, 179)),
    P(Place(57).Arrow(270, 156, 740)),
    P(Place(59).Arrow(270, 460, 338)),
    P(Place(60).Arrow(90, 176, 660)),
    P(Place(61).Arrow(270, 460, 338)),
    P(Place(63).Arrow(0, 237, 228).Frame(284, 204, 143, 49)),
    P(Place(64).Arrow(0, 407, 228).Frame(443, 204, 186, 49)),
    P(Place(65).Frame(263, 251, 371, 150).Arrow(0, 253, 302)),
    P(Place(67).Frame(256, 390, 380, 187).Arrow(0, 253, 457)),
    P(Place(68).Frame(6, 575, 624, 125).Arrow(90, 152, 535)),
    P(Place(69).Frame(203, 696, 228, 91).Arrow(90, 176, 660)),
    P(Place(70).Arrow(0, 460, 338)),
    P(Place(71).Arrow(90, 176, 660)),
    P(Place(72).Arrow(0, 454, 338)),
    P(Place(73).Frame(203, 696, 228, 91).Arrow(90, 176, 660)),
    P(Place(74).Frame(498, 140, 132, 56)),
    P(Place(75).Frame(323, 140, 178, 56)),
    P(Place(76).Frame(18, 430, 610, 280)),
    P(Place(78).Arrow(270, 364, 75)),
    P(Place(82).Frame(12, 753, 550, 69)),
    P(Place(83).Frame(529, 810, 105, 105)),
    P(Place(84).Arrow(90, 480, 774)),
    P(Place(85).Arrow(0, 291, 620).Frame(338, 575, 136, 65)),
    P(Place(94).Arrow(90, 480, 799).Frame(527, 831, 118, 126)),
    P(Place(99).Arrow(90, 416, 677).Frame(446, 731, 169, 87)),
    P(Place(103).Frame(197, 255, 237, 94)),
    P(Place(105).Frame(252, 571, 136, 73)),
    P(Place(106).Frame(200, 832, 237, 94)),
    P(Place(109).Frame(270, 544, 100, 100)),
    P(Place(111).Frame(10, 665, 203, 107).Arrow(270, 150, 728)),
    P(Place(112).Frame(457, 341, 160, 67).Arrow(0, 430, 392)),
    P(Place(113).Frame(45, 719, 244, 74).Arrow(90, 92, 670)),
    P(Place(114).Frame(257, 617, 127, 127).Arrow(270, 387, 670)),
    P(Place(115).Frame(428, 493, 192, 66)),
    P(Place(116).Arrow(0, 365, 546)),
    P(Place(118).Frame(201, 817, 237, 94).Arrow(0, 170, 873)),
    P(Place(120).Arrow(270, 156, 740)),
    P(Place(123).Frame(16, 255, 124, 124).Arrow(270, 104, 338)),
    P(Place(124).Arrow(90, 36, 660)),
    P(Place(126).Frame(406, 426, 163, 62).Arrow(0, 372, 464)),
    P(Place(127).Frame(19, 250, 124, 124).Arrow(270, 104, 338)),
    P(Place(128).Frame(201, 706, 230, 94).Arrow(90, 181, 685)),
    P(Place(129).Frame(6, 594, 624, 105).Arrow(90, 186, 532)),
    P(Place(130).Frame(201, 706, 230, 94).Arrow(90, 181, 685)),
    P(Place(135).Frame(406, 426, 163, 62).Arrow(0, 372, 464)),
    P(Place(136).Frame(19, 250, 124, 124).Arrow(270, 104, 338)),
    P(Place(137).Frame(201, 706, 230, 94).Arrow(90, 181, 685)),
    P(Place(138).Frame(6, 594, 624, 105).Arrow(90, 186, 532)),
    P(Place(139).Frame(201, 706, 230, 94).Arrow(90, 181, 685)),
};

// Page steps are numbered separately and overlap the first-run steps, so the tables must stay
// apart. Step 15 is an arrow at (165, 757) in kSteps, but a frame with an arrow at (426, 481)
// here.
constexpr TutoArrowPlace kPageSteps[] = {
    P(Place(2).Frame(5, 252, 629, 165)),
    P(Place(3).Frame(457, 341, 160, 67).Arrow(0, 435, 383)),
    P(Place(5).Frame(42, 188, 324, 88).Arrow(270, 332, 256)),
    P(Place(8).Frame(381, 201, 240, 70).Arrow(0, 320, 238)),
    P(Place(9).Frame(14, 437, 617, 186).Arrow(180, 448, 405)),
    P(Place(10).Frame(428, 732, 186, 75).Arrow(90, 355, 701)),
    P(Place(15).Frame(434, 439, 185, 67).Arrow(0, 426, 481)),
    P(Place(16).Frame(430, 307, 185, 67).Arrow(0, 394, 348)),
    P(Place(17).Frame(201, 693, 234, 94).Arrow(90, 181, 685)),
    P(Place(19).Frame(201, 839, 234, 94).Arrow(90, 181, 805)),
    P(Place(22).Frame(37, 250, 565, 76)),
    P(Place(23).Frame(431, 372, 185, 67).Arrow(0, 393, 421)),
    P(Place(25).Frame(201, 820, 234, 94).Arrow(90, 181, 768)),
};
// clang-format on

template <size_t N> const TutoArrowPlace* Lookup(const TutoArrowPlace (&rows)[N], int step) {
    // Scans from the top and takes the first match, so rows need no sorting, but a second row with
    // the same step would not be found.
    for (const TutoArrowPlace& row : rows)
        if (row.step == step)
            return &row;
    // A step without a row is a normal case, not an error.
    return nullptr;
}

} // namespace

// The result points into a constant table, so it stays valid for the whole run and must not be
// freed. Check it for null first, then parts, before reading the coordinates: Find(15) gives a row
// and Find(16) gives null.
const TutoArrowPlace* TutoArrowPlaces::Find(int step) {
    return Lookup(kSteps, step);
}

// Expects a page step number. A first-run number passed here may match an unrelated row, as with
// 15.
const TutoArrowPlace* TutoArrowPlaces::FindPage(int pageStep) {
    return Lookup(kPageSteps, pageStep);
}
