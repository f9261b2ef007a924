#pragma once
// What every owned item has: id, count, name, picture, type and rarity. Only
// its subclasses are made (ZRMaterialData). Reference counted; the list that
// holds it owns it. Main thread.

#include "gx/core/Ref.h"

#include <string>

class ZRItem : public gx::Ref {
public:
    ~ZRItem() override = default;

    int item_sq = 0;
    int item_cnt = 0;
    int itm_nm_sq = 0;
    // Picture name.
    std::string bg_img;
    // "HAMAT" material, "HAPIC" treasure piece, "HASEA" seal.
    std::string itm_type;
    int itm_rarity = 0;

protected:
    ZRItem() = default;
};
