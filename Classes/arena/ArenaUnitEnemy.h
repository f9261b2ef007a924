#pragma once
// An opponent's unit of the arena battle: moved and cast by the AI through
// its rules, shown here with its cast motion. Its delayed moves and casts
// run on the rules' timeline. Same ownership and thread rules as
// ArenaBattleUnit.

#include "arena/ArenaBattleUnit.h"

class ArenaUnitEnemy : public ArenaBattleUnit {
public:
    static ArenaUnitEnemy* create();

    bool Init_Controls() override;
    // The opponent's casts are the AI's (ArenaUnitRules::SettingMagic).
    void StartMagic() override {}
    void SpellMagic() override {}

    bool IsMagicReady() const;

private:
    ArenaUnitEnemy() = default;
};
