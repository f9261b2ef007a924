#pragma once
// One team bonus the server found active for the party: up to three
// (type, value) pairs, a type naming ATK, INT or HP. Autoreleased records in
// StoryBattleData's team-bonus array; main thread.

#include "gx/core/Ref.h"

#include <string>

class ZRReply;

class TeamBonusData : public gx::Ref {
public:
    // Autoreleased, every field zero or empty.
    static TeamBonusData* create();

    // Each key that is present; the others keep their value.
    void SetData(const ZRReply& json);

    int bonus_sq = 0;
    // Text id of the bonus's name.
    int bonus_nm_sq = 0;
    std::string bonus_checktype;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    std::string bonus_type;
    int bonus_value = 0;
    std::string bonus_type2;
    int bonus_value2 = 0;
    std::string bonus_type3;
    int bonus_value3 = 0;
    int bonus_desc_sq = 0;

protected:
    TeamBonusData() = default;
};
