// The talk popup's texts, by step.

#include "tutorial/TutoTalkTexts.h"

#include <cstddef>

namespace {

// Builds one row at compile time and narrows step and layout to the row's small types, so a step
// must fit a short and a layout a signed char. T(31, 3081) gives text 3081 with layout -1 and
// button 0, so neither layout nor caption changes.
constexpr TutoTalkText T(int step, int text, int layout = TutoTalkText::kLayoutKeep, int button = 0) {
    TutoTalkText row;
    row.step = static_cast<short>(step);
    row.text = text;
    row.layout = static_cast<signed char>(layout);
    row.button = button;
    return row;
}

// Lets a row set a caption without touching the layout, as step 82 does with caption 3114.
constexpr int Keep = TutoTalkText::kLayoutKeep;

// clang-format off
constexpr TutoTalkText kSteps[] = {
    T(23, 3075, 0, 3076),
    T(25, 3077, 0, 3078),
    T(28, 3079, 4),
    T(29, 3080, 9),
    T(31, 3081),
    T(33, 3082),
    T(34, 3083),
    T(35, 3084),
    T(36, 3085),
    T(37, 3086),
    T(38, 3087),
    T(39, 3088),
    T(40, 3089, 7),
    T(42, 3090),
    T(43, 3091, 4),
    T(51, 3095, 5),
    T(58, 3097, 4),
    T(62, 3098, 4),
    T(63, 3099),
    T(64, 3100),
    T(65, 3101),
    T(66, 3102),
    T(67, 3103),
    T(68, 3104),
    T(69, 3105, 3),
    T(74, 3106, 4),
    T(75, 3107),
    T(76, 3108, 2),
    T(77, 3109),
    T(78, 3110, 1, 19),
    T(81, 3112, 0, 3163),
    T(82, 3113, Keep, 3114),
    T(83, 3115, Keep, 3116),
    T(87, 3117, Keep, 3157),
    T(91, 3118, 5),
    T(92, 3119),
    T(94, 3120),
    T(95, 3121),
    T(97, 3122, 6),
    T(98, 3123),
    T(101, 3124, 1),
    T(104, 3125, 8),
    T(115, 3129, 8),
    T(122, 3132, 4),
    T(125, 3133, 8),
    T(127, 3134, 4),
    T(129, 3135),
    T(132, 3136, 8),
    T(134, 3138),
    T(138, 3140, 9),
    T(141, 3141, 8),
};

// Page steps are counted apart from first-run steps, hence a table of their own.
constexpr TutoTalkText kPageSteps[] = {
    T(2, 3145, 4),
    T(4, 3146),
    T(5, 3147),
    T(6, 3148),
    T(7, 3149),
    T(8, 3150),
    T(9, 3151),
    T(14, 3041, 4),
    T(22, 3155, 4),
};
// clang-format on

template <size_t N> const TutoTalkText* Lookup(const TutoTalkText (&rows)[N], int step) {
    // The first match wins, so a second row for the same step would never be found. Rows need not
    // be sorted.
    for (const TutoTalkText& row : rows)
        if (row.step == step)
            return &row;
    // A step without a row is normal: 24 lies between two rows and gives null.
    return nullptr;
}

} // namespace

const TutoTalkText* TutoTalkTexts::Find(int step) {
    return Lookup(kSteps, step);
}

const TutoTalkText* TutoTalkTexts::FindPage(int pageStep) {
    return Lookup(kPageSteps, pageStep);
}
