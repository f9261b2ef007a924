// The guide's lines, by step.

#include "tutorial/TutoGuideLines.h"

#include <cstddef>

namespace {

// Builds one row of the guide's script by chained calls. What a chain does not name keeps the
// default value of TutoGuideLine.
struct Line {
    TutoGuideLine row;

    constexpr Line(int step, int text) {
        row.step = static_cast<short>(step);
        row.text = text;
    }
    constexpr Line& Bg(int bg) {
        row.background = static_cast<signed char>(bg);
        return *this;
    }
    // Standing, Side, Horse and Figure all write the same figure field, so a row holds one figure
    // and the last call decides. This one leaves the emotion at its default.
    constexpr Line& Standing(int pose) {
        row.figure = TutoGuideLine::kStanding;
        row.pose = static_cast<signed char>(pose);
        return *this;
    }
    constexpr Line& Side(int pose, int emotion) {
        row.figure = TutoGuideLine::kSide;
        row.pose = static_cast<signed char>(pose);
        row.emotion = static_cast<signed char>(emotion);
        return *this;
    }
    // Sets no pose, as only the emotion is given for this figure.
    constexpr Line& Horse(int emotion) {
        row.figure = TutoGuideLine::kHorse;
        row.emotion = static_cast<signed char>(emotion);
        return *this;
    }
    constexpr Line& Figure(signed char figure) {
        row.figure = figure;
        return *this;
    }
    // The placed flag tells a given position from none, so that even (0, 0) can be a real place.
    constexpr Line& At(float x, float y) {
        row.placed = true;
        row.x = x;
        row.y = y;
        return *this;
    }
    constexpr Line& Showcase(int mode) {
        row.showcase = static_cast<signed char>(mode);
        return *this;
    }
};

// Copies the finished row out of the temporary builder, which lets the tables be compile-time
// constants.
constexpr TutoGuideLine L(Line line) {
    return line.row;
}

// Short names for the two special values of Bg, which otherwise takes a background number. Both
// pass through its cast to signed char and have to fit it.
constexpr int Hidden = TutoGuideLine::kBgHide;
constexpr int Shown = TutoGuideLine::kBgShow;

// clang-format off
constexpr TutoGuideLine kSteps[] = {
    L(Line(1, 3061).Figure(TutoGuideLine::kOpeningScene)),
    L(Line(2, 3062).Bg(Hidden).Figure(TutoGuideLine::kOpeningHits)),
    L(Line(3, 3164).Bg(Shown).Standing(3)),
    L(Line(4, 3063).Standing(1)),
    L(Line(6, 3064).Bg(Shown).Standing(5)),
    L(Line(7, 3065).Standing(2)),
    L(Line(8, 3165).Standing(7)),
    L(Line(9, 3066)),
    L(Line(11, TutoGuideLine::kTextByAffiliation).Bg(1).Standing(3)),
    L(Line(12, 3071).Bg(3).Side(3, 0)),
    L(Line(13, 3167).Side(1, 0)),
    L(Line(16, 3072).Side(0, 2)),
    L(Line(17, 3073).Bg(4).Horse(4)),
    L(Line(19, 3074)),
    L(Line(47, 3092).Bg(2).Standing(3)),
    L(Line(48, 3093).Bg(5).Standing(4).At(133.5f, 71.5f)),
    L(Line(50, 3094).Bg(2).Standing(4)),
    L(Line(55, 3096).Bg(6)),
    L(Line(79, 3111).Bg(7).Horse(4)),
    L(Line(107, 3126).Bg(7).Standing(2).At(22, 166.5f)),
    L(Line(108, 3168).Standing(7)),
    L(Line(109, 3127).Bg(8).Side(1, 2).At(-202, 16).Showcase(0)),
    L(Line(110, 3128)),
    L(Line(119, 3130).Side(1, 2).Showcase(1)),
    L(Line(121, 3131).Standing(1)),
    L(Line(133, 3137)),
    L(Line(142, 3142).Standing(7)),
    L(Line(143, 3166).Standing(1)),
    L(Line(144, 3143).Bg(9).Standing(3).Showcase(2)),
    L(Line(145, 3144)),
    L(Line(146, 3169).Standing(4)),
};

// Page steps have their own numbering: step 1 is text 3037 here but 3061 in kSteps.
constexpr TutoGuideLine kPageSteps[] = {
    L(Line(1, 3037).Bg(10).Standing(3)),
    L(Line(12, 3152).Showcase(4)),
    L(Line(13, 3039).Bg(11).Standing(2)),
    L(Line(20, 3042)),
    L(Line(21, 3154).Bg(11).Standing(2)),
    L(Line(26, 3156).Standing(3)),
};
// clang-format on

template <size_t N> const TutoGuideLine* Lookup(const TutoGuideLine (&rows)[N], int step) {
    // The first row with the step wins, so a repeated step further down would have no effect.
    for (const TutoGuideLine& row : rows)
        if (row.step == step)
            return &row;
    return nullptr;
}

} // namespace

const TutoGuideLine* TutoGuideLines::Find(int step) {
    return Lookup(kSteps, step);
}

const TutoGuideLine* TutoGuideLines::FindPage(int pageStep) {
    return Lookup(kPageSteps, pageStep);
}

// Resolves the text id to show. Most rows carry it directly; a row marked kTextByAffiliation, such
// as step 11, needs the player's affiliation.
int TutoGuideLines::TextOf(const TutoGuideLine& line, int affiliation) {
    if (line.text != TutoGuideLine::kTextByAffiliation)
        return line.text;
    // Outside 1 to 3 there is no text for the affiliation, and 0 is returned in place of an id.
    if (affiliation < 1 || affiliation > 3)
        return 0;
    // Affiliations 1, 2 and 3 give the consecutive ids 3067, 3068 and 3069.
    return 3066 + affiliation;
}
