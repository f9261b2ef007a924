/*
 * Fills a recipe's material table by slot index; filling a slot again overwrites it, and an
 * untouched slot keeps its zero defaults.
 */
#include "data/ST_Treasure.h"

#include "gx/core/Log.h"

ST_Treasure::ST_Treasure(int trea_sq, int trea_cnt, bool is_new)
    : trea_sq(trea_sq), trea_cnt(trea_cnt), is_new(is_new) {
    autorelease();
}

void ST_Treasure::AddMaterial(int slot, int itm_sq, int itm_cnt, bool flag) {
    if (slot < 0 || slot >= kMaterialSlots) {
        gx::log("ST_Treasure::AddMaterial: no material slot %d", slot);
        return;
    }
    mat[slot] = {itm_sq, itm_cnt, flag};
}
