/*
 * Builds a mission reward and fixes its name at construction; later changes to the fields do not
 * rename it.
 */
#include "arena/ST_ArenaMissionReward.h"

#include "arena/ST_ArenaReward.h"

ST_ArenaMissionReward::ST_ArenaMissionReward(int level, int kind, int value, int count, bool received)
    : m_nLevel(level), m_nKind(kind), m_nValue(value), m_nCount(count), m_bReceived(received),
      m_strName(ST_ArenaReward::RewardName(kind, value, count)) {
    autorelease();
}
