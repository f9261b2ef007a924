#pragma once
// The recruit gauge's table and its evaluation, apart from the scout screen:
// a cycle of 999 points in 11 recruit levels, level n from kBound[n - 1] up
// to kBound[n] (kSize[n - 1] points); the count 999 is level 1 again, at 0.
// Counts from outside are held to 0..998 before they are evaluated, so that
// no count reads outside the table or leaves the count-up nothing to reach.
// Static members only; any thread.

class GachaGauge {
public:
    static constexpr int kLevels = 11;
    // The end of the cycle: the count that is level 1 again.
    static constexpr int kCycle = 999;
    static const int kBound[kLevels + 1];
    static const int kSize[kLevels];
    // The bar's full width.
    static constexpr float kBarWidth = 408;

    struct State {
        int level = 0; // 1..11; 0 before the first evaluation
        int progress = 0;
        int size = 0;
    };

    // A count held to 0..998.
    static int Held(long long count);
    // Evaluates the count from the state's level upward: the new level,
    // progress and size; whether a new level was reached. A count that has
    // reached the end of the cycle becomes 0 (level 1). A count below its
    // level's start is placed from level 0 without a level reached.
    static bool Evaluate(int& count, State& state);
    // The progress in whole percent of the level's size.
    static int Percent(const State& state);
    // Whether the shown count still has to count toward the server's: below
    // it, or above it at level 11 (the server's count went round the cycle).
    static bool Counting(int shown, int server, int level);
};
