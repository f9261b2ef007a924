#pragma once
// The two sides of an arena battle.

enum class ArenaSide : int {
    Player = 0,
    Enemy = 1,
};

inline ArenaSide OtherSide(ArenaSide side) {
    return side == ArenaSide::Player ? ArenaSide::Enemy : ArenaSide::Player;
}
