#pragma once
// One field encounter of a story battle: a monster card, a chest or silver,
// with what it gives. Autoreleased records in StoryBattleData's encounter
// array; main thread.

#include "data/ZRCard.h"

#include <string>

struct cJSON;

class ZakoData : public ZRCard {
public:
    enum EZAKO_TYPE { ZAKO_NONE = 0, ZAKO_MONSTER = 1, ZAKO_ITEM = 2, ZAKO_SILVER = 3 };

    // Autoreleased, every field zero.
    static ZakoData* create();

    // Each key that is present; the others keep their value. The class
    // number follows the class code.
    void SetData(const cJSON* json);

    // From "drop_type": "zako", "item", "silver"; anything else ZAKO_NONE.
    int m_eZakoType = ZAKO_NONE;
    int zako_sq = 0;
    // Text id of the encounter's name.
    int zk_nm_sq = 0;
    int silv = 0;
    int exp = 0;
    // The card can be captured.
    bool card_drop = false;
    std::string item_ctgr;
    int item_val = 0;
    int item_cnt = 0;
    bool rare_item_yn = false;

protected:
    ZakoData() = default;
};
