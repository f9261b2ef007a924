#pragma once
// One row of an arena ranking's rewards: the ranks it is for and its two
// rewards. A row is either for a range of ranks ("order_type" "R": from the
// start point to the end point) or for a share of the ranking (any other
// order type: the best `end point` per cent). The two names are made once,
// at construction, by the arena's naming rule (RewardName), which the
// mission rewards (ST_ArenaMissionReward) follow too:
//   kinds 1..5: texts 4501..4505, filled with the value;
//   kind 6 (a general): "name xN", the name text value + 10000;
//   kind 7 (a potion): "name xN", the name text value + 4510;
//   kind 8 (a ticket): "name xN", the name text value + 4520;
//   any other kind: no name (and no icon).
// Database texts are filled (ZRUTIL::FillText), never used as formats.
//
// Autoreleased when constructed; the reward list retains it. Main thread.

#include "data/ST_Gift.h"

#include "gx/core/Ref.h"

#include <string>

class ST_ArenaReward : public gx::Ref {
public:
    ST_ArenaReward(bool share, int reward1Kind, int reward1Value, int reward1Count, int reward2Kind,
                   int reward2Value, int reward2Count, int startPoint, int endPoint);

    // The name of a reward by the rule above.
    static std::string RewardName(int kind, int value, int count);
    // The large icon of a first reward (gift pictures, a general's
    // thumbnail, a potion's picture); "" for none.
    static std::string GetRewardFileName_01(int kind, int value);
    // The small icon of a second reward (gold, silver, ticket, points and
    // seal pictures for kinds 1..5, else as the large one); "" for none.
    static std::string GetRewardFileName_02(int kind, int value);

    // The rank number shown: " start " or " start-end " (text 1638) for a
    // range, " end " for a share.
    std::string RankText() const;
    // The text after it: 1637 for a range, 1639 for a share.
    int RankSuffixText() const;

    // False for a range of ranks ("R"), true for a share of the ranking.
    bool m_bShare = false;
    int m_nReward1Kind = 0;
    int m_nReward1Value = 0;
    int m_nReward1Count = 0;
    int m_nReward2Kind = 0;
    int m_nReward2Value = 0;
    int m_nReward2Count = 0;
    int m_nStartPoint = 0;
    int m_nEndPoint = 0;
    std::string m_strReward1Name;
    std::string m_strReward2Name;
};
