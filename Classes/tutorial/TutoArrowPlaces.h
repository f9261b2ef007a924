#pragma once
// Where the tutorial pointer's parts go at each step that moves them (the
// first-run steps and the page steps), in the coordinates of a 640 x 960
// screen with the origin at the top left and y growing downward. A step
// without a row leaves every part where it is. Constant data; any thread.

struct TutoArrowPlace {
    // Which parts the row places.
    enum : unsigned char { kFrame1 = 1, kFrame2 = 2, kArrow = 4, kHand = 8 };

    short step = 0;
    unsigned char parts = 0;
    // Highlight frames: top-left corner and size.
    float frame1[4] = {};
    float frame2[4] = {};
    // The arrow: angle (0, 90, 180 or 270), x, y.
    float arrow[3] = {};
    // The hand: from (x1, y1) to (x2, y2).
    float hand[4] = {};
};

class TutoArrowPlaces {
public:
    // The row of a first-run step, or of a page step; null when none.
    static const TutoArrowPlace* Find(int step);
    static const TutoArrowPlace* FindPage(int pageStep);
};
