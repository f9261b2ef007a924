#pragma once
// The rewards of a boss fight: two normal and two rare drops, which units
// drop a chest when they fall, and the silver and experience. A plain value;
// main thread.

#include "battle/DropItem.h"

struct cJSON;

struct BossDropData {
    DropItem normal1;
    DropItem normal2;
    DropItem rare1;
    DropItem rare2;
    // The boss, sub-boss 1 and sub-boss 2 drop a chest when they fall.
    bool boss_drop = false;
    bool sbs1_drop = false;
    bool sbs2_drop = false;
    int silv = 0;
    int exp = 0;
    int magic_silv = 0;

    // The drop keys of a start reply's drop object, each when present.
    // withRare: the rare flags are set (false for the normal drops, true for
    // the rare ones); withMagicSilver: "magic_silv" is read, else it becomes 0.
    void SetData(const cJSON* json, bool withRare, bool withMagicSilver);
};
