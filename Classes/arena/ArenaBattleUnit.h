#pragma once
// One unit of the arena battle as the player sees it: the card's portrait
// with its blood and debuff overlays, the HP and speed gauges under its
// front-row slot, its buff icons and back-row marker. It shows what its
// rules (ArenaUnitRules) hold: Follow, each frame, copies the row, state,
// attack timer and casting flag into the battle unit base and redraws the
// gauges and markers; the battle layer plays its moves, numbers and effects
// as the rules report them. ArenaUnitAlly adds the player's drags,
// ArenaUnitEnemy the opponent's cast motion.
//
// Owned by the battle layer (a child); the gauges are children of the
// battle layer. It does not own its rules, which the layer's battle owns;
// it keeps a reference on the rules' card it shows. Main thread only.

#include "battle/BattleUnit.h"
#include "battle/BuffObject.h"

#include <vector>

class ArenaBattleLayer;
class ArenaUnitRules;
class BuffIcon;

class ArenaBattleUnit : public BattleUnit {
public:
    static constexpr float kRowOffset = 130;

    ~ArenaBattleUnit() override;

    bool Init(ArenaUnitRules* rules, int index, const gx::Point& position, const gx::Size& size,
              ArenaBattleLayer* layer);

    // ---- BattleUnit's virtual operations ----
    // The rules decide every hit; the view has nothing to add.
    void ProcessAfterDamage() override {}
    void UnderNormalAttack(ZRCard*, UnitType) override {}
    void ApplyMagic() override {}
    // The 0.13 s move to the front or back position.
    void MoveToUpperPosition(bool forced) override;
    void MoveToLowerPosition(bool forced) override;
    gx::Point GetFirstPostion() override { return m_ptHome; }

    // ---- The arena's own ----
    virtual bool Init_Controls() = 0;
    virtual void StartMagic() = 0;
    virtual void SpellMagic() = 0;
    // Where a damage number stands: a random offset from a stream of the
    // view's own, so it never moves the battle's draws.
    gx::Point GetDamagePosition();
    void BackOriAnchorPoint();
    // The jump of a cast: 120 points high in 0.125 s with a 1.3 scale pulse.
    void PlayCastMotion();
    // Copies the rules' state in and redraws the gauges and markers.
    virtual void Follow();
    // Rebuilds the buff icons from the rules' buffs.
    void SyncBuffIcons();

    ArenaUnitRules* GetRules() const { return m_pRules; }
    ArenaBattleLayer* GetArenaLayer() const { return m_pArenaLayer; }
    const gx::Point& GetHomePosition() const { return m_ptHome; }
    const gx::Point& GetBackPosition() const { return m_ptBack; }
    gx::Node* GetBackMarker() const { return m_pBackMarker; }
    gx::Node* GetHPGroup() const { return m_pHPGroup; }
    gx::Node* GetSPDGroup() const { return m_pSPDGroup; }
    size_t GetIconCount() const { return m_Icons.size(); }

protected:
    ArenaBattleUnit() = default;
    // The controls both sides share; the gauges above (opponent) or below.
    bool BuildCommonControls(bool enemy);
    void Slide(const gx::Point& to);

    ArenaUnitRules* m_pRules = nullptr;        // not owned
    ArenaBattleLayer* m_pArenaLayer = nullptr; // not owned (the parent)
    gx::Point m_ptHome;
    gx::Point m_ptBack;
    gx::Node* m_pBackMarker = nullptr; // child
    gx::Node* m_pHPGroup = nullptr;    // retained; a child of the battle layer
    gx::Node* m_pSPDGroup = nullptr;   // retained; a child of the battle layer
    std::vector<BuffIcon*> m_Icons;    // retained; children of this unit
    ZRCard* m_pHeldCard = nullptr;     // retained: the rules' card the base shows
};
