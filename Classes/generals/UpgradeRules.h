#pragma once
// The arithmetic of the general upgrades, apart from the screens that show
// it: the power-up preview and its success rate, the treasure count check
// of the count picker, the HP-up body, and the slot of a tap in a row of
// five treasures. Pure functions of their arguments; any thread.

#include <string>
#include <vector>

class ZRCardData;
class ZRFormBody;

class UpgradeRules {
public:
    // A STR or INT preview: what the new-value label shows.
    struct StatPreview {
        int newValue = 0;
        int increase = 0;
    };
    // cur the stat, max its limit, gain the treasure's gain per copy, ceiling
    // the value beyond which it no longer helps, count the copies. The gain
    // stops at the ceiling and at the limit, and the new value is the stat
    // plus the increase shown.
    static StatPreview PreviewStat(int cur, int max, float gain, float ceiling, int count);
    // SPD falls: the new speed never below the limit.
    struct SpeedPreview {
        float newValue = 0;
        float decrease = 0;
    };
    static SpeedPreview PreviewSpeed(float cur, float max, float gain, int count);

    // The rate text of a card rarity against a treasure grade ("100%" ..
    // "10%"), and its colour band: 0 sure, 1 likely, 2 doubtful.
    static const char* SuccessRate(int rarity, int grade);
    static int SuccessBand(int rarity, int grade);

    // The count picker: may `count` copies be chosen, and the increase its
    // after label shows.
    struct CountCheck {
        bool accepted = false;
        int increase = 0;
    };
    static CountCheck CheckStatCount(int cur, int max, float gain, float ceiling, int count);
    struct SpeedCheck {
        bool accepted = false;
        float decrease = 0;
    };
    static SpeedCheck CheckSpeedCount(float cur, float max, float gain, int count);

    // The count picker's kind of a treasure kind code: 1 STR, 2 INT, 3 SPD,
    // 4 awakening ("IAAK1".."IAAK6"), 0 any other.
    static int CountKind(const std::string& kindCode);
    static bool IsAwakening(const std::string& kindCode);

    // "fm_mc_sq=<general>&fm_submc1_sq=<first>&..." for the HP-up.
    static ZRFormBody HPUpBody(int generalMcSq, const std::vector<ZRCardData*>& materials);
    // The silver the materials cost (layerHPUp::returnHpSilver of each).
    static long long MaterialCost(const std::vector<ZRCardData*>& materials);

    // The list index of a tap at x (content coordinates) in row `row` of
    // five slots across `cellWidth`, or -1 past the end of a list of
    // `listSize` (a tap at or beyond the right edge counts as the fifth slot).
    static int SlotAt(int row, float x, float cellWidth, int listSize);
};
