#pragma once
// The guide's lines (layerTutoIntroNPC::UpdateText and UpdatePageText): at
// each step that has one, the display text, and the background, figure and
// showcase changes that come with it. Constant data; any thread.

struct TutoGuideLine {
    // Background: an EBG value, or one of these.
    enum : signed char { kBgKeep = -1, kBgHide = -2, kBgShow = -3 };
    // Figure.
    enum : signed char {
        kFigureKeep = 0,
        kStanding,     // ERAVUZA_POSE `pose`
        kSide,         // ERAVUZA_SIDE_POSE `pose` with ERAVUZA_SIDE_EMOTION `emotion`
        kHorse,        // ERAVUZA_HORSE_EMOTION `emotion`
        kOpeningScene, // step 1
        kOpeningHits,  // step 2
    };
    // Text of the guide's line at step 11: 3067, 3068 or 3069 by affiliation.
    static constexpr int kTextByAffiliation = -1;
    static constexpr signed char kShowcaseKeep = -1;

    short step = 0;
    int text = 0;
    signed char background = kBgKeep;
    signed char figure = kFigureKeep;
    signed char pose = 0;
    signed char emotion = 0;
    // The figure is placed there (game-centre coordinates) when set.
    bool placed = false;
    float x = 0;
    float y = 0;
    // An ETREASURE_MODE, or kShowcaseKeep.
    signed char showcase = kShowcaseKeep;
};

class TutoGuideLines {
public:
    // The line of a first-run step or of a page step; null when none.
    static const TutoGuideLine* Find(int step);
    static const TutoGuideLine* FindPage(int pageStep);
    // The text of a line for the affiliation (1..3).
    static int TextOf(const TutoGuideLine& line, int affiliation);
};
