#pragma once
// One treasure recipe as the recipe list shows it: the treasure, how many can
// be made (negative while it cannot be made yet), whether it is new, and up
// to six materials. Autoreleased when constructed; the list that keeps it
// retains it. Main thread.

#include "gx/core/Ref.h"

class ST_Treasure : public gx::Ref {
public:
    static constexpr int kMaterialSlots = 6;

    struct Material {
        int itm_sq = 0;
        int itm_cnt = 0;
        bool flag = false;
    };

    ST_Treasure(int trea_sq, int trea_cnt, bool is_new);

    // Fills slot 0..5; any other slot is logged and ignored.
    void AddMaterial(int slot, int itm_sq, int itm_cnt, bool flag);

    int trea_sq;
    int trea_cnt;
    bool is_new;
    Material mat[kMaterialSlots];
};
