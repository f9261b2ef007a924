#pragma once
// An owned card: a ZRCard with its deck slot, cost and the stat limits of its
// awakening grades, filled from the server's JSON records. Reference counted
// and a value (copying copies every field). Main thread.

#include "data/ZRCard.h"

#include <string>

struct cJSON;
class ZRReply;

class ZRCardData : public ZRCard {
public:
    ZRCardData() = default;
    ZRCardData(const ZRCardData&) = default;
    ZRCardData& operator=(const ZRCardData&) = default;
    ~ZRCardData() override = default;

    // deck * 10 + slot while in a deck; 99 in none.
    int using_slot = 99;
    int mc_sq = 0;
    int card_cost = 0;
    std::string card_sex;
    int max_hp = 0;
    int max_hp2 = 0;
    int max_hp3 = 0;
    int max_str = 0;
    int max_str2 = 0;
    int max_str3 = 0;
    int max_int = 0;
    int max_int2 = 0;
    int max_int3 = 0;
    float max_spd = 0;
    float max_spd2 = 0;
    float max_spd3 = 0;
    int skl_num = 0;
    int dismiss_price = 0;
    int magic_no = 0;
    // A card just received and not yet seen in the general list (its row
    // shows the "new" mark); never read from the server's card records.
    bool is_new = false;

    // Sets each field whose key is present; others keep their value.
    void SetDataByJSON(const ZRReply& json);
    void SetDataByJSON(const cJSON* json);
    // True when the record holds no card (no affiliation).
    bool IsData() const { return card_affil.empty(); }
    // Limits of the current awakening grade; 0 outside 1..3.
    int GetMaxHP() const;
    int GetMaxSTR() const;
    int GetMaxINT() const;
    float GetMaxSPD() const;
};
