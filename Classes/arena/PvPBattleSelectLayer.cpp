#include "arena/PvPBattleSelectLayer.h"

PvPBattleSelectLayer* PvPBattleSelectLayer::create() {
    return Make(new PvPBattleSelectLayer(), "PvPBattleSelectLayer");
}

void PvPBattleSelectLayer::GotoBattle_Treasure() {
    m_bTreasure = true;
    SetName("PvPBattleSelectLayer (treasure robbery)");
}
