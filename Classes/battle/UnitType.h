#pragma once
// Who a battle unit is: the side and place it fights from.

enum UnitType : int {
    UnitType_Ally = 0,
    UnitType_Boss = 1,
    UnitType_SubBossLeft = 2,
    UnitType_SubBossRight = 3,
    UnitType_ArenaEnemy = 4,
};
