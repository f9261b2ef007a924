#pragma once
// One boss or sub-boss of a start reply: its card and three magic patterns
// {type, value, magic number} (what the types mean is the boss unit's).
// A card number of 0 means no unit. Held by value in StoryBattleData;
// main thread.

#include "data/ZRCard.h"

struct cJSON;

class BossData_v4 : public ZRCard {
public:
    static constexpr int kPatternCount = 3;

    // Each key that is present; the others keep their value.
    void SetData(const cJSON* json);

    // -1 for an index outside 0..2.
    int getPatternType(int index) const;
    int getPatternValue(int index) const;
    int getPatternMagic(int index) const;
    // Any of the three pattern types is `type`.
    bool isPatternExist(int type) const;

    int m_nPatternType[kPatternCount] = {0, 0, 0};
    int m_nPatternValue[kPatternCount] = {0, 0, 0};
    int m_nPatternMagic[kPatternCount] = {0, 0, 0};
};
