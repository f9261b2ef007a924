#pragma once
// One level reward of the arena missions: the mission level, what it gives
// (kind, value, count: named by the arena's reward rule, ST_ArenaReward)
// and whether the player has received it. Autoreleased when constructed;
// the mission list retains it. Main thread.

#include "gx/core/Ref.h"

#include <string>

class ST_ArenaMissionReward : public gx::Ref {
public:
    ST_ArenaMissionReward(int level, int kind, int value, int count, bool received);

    // The reward's name; "" for a kind without one.
    const std::string& getRewardName() const { return m_strName; }

    int m_nLevel = 0;
    int m_nKind = 0;
    int m_nValue = 0;
    int m_nCount = 0;
    bool m_bReceived = false;

private:
    std::string m_strName;
};
