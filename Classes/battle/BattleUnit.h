#pragma once
// One combatant of the real-time battles: a card with its picture, HP and
// speed gauges, an attack timer, the timed buffs on it, the magics aimed at
// it waiting for their effects to land, and its status flags. The base of
// the party, boss and arena units, which build the card node, gauges and
// overlays in their own initialisation and hand them over with the
// protected setters.
//
// Ownership: the unit owns its buff array, its status node (a child), its
// pending queue and its own magic record, and holds a reference on every
// control it is given (those on the battle layer stay children of the
// layer). It does not own its card or its battle layer. When it leaves the
// tree with cleanup its pending magics are dropped, so an effect that lands
// afterwards changes nothing. Main thread only.

#include "battle/BattleUtil.h"
#include "battle/SpelledMagicSet.h"
#include "battle/UnitType.h"
#include "data/MAGIC_DATA.h"
#include "gx/core/Color.h"
#include "gx/core/Point.h"
#include "gx/core/RefVector.h"
#include "gx/scene/Layer.h"

#include <deque>

class BattleUnitStatus;
class BuffObject;
class DebuffMagicEffect;
class ShockShake;
class ZRBattleLayer;
class ZRCard;

namespace gx {
class FiniteTimeAction;
class Label;
class Sprite;
} // namespace gx

enum EBATTLE_UNIT_STATE : int {
    EBATTLE_UNIT_STATE_DEAD = 0,
    EBATTLE_UNIT_STATE_REAR_READY = 1,
    EBATTLE_UNIT_STATE_REAR = 2,
    EBATTLE_UNIT_STATE_FRONT_LOW = 3,
    EBATTLE_UNIT_STATE_FRONT = 4,
    EBATTLE_UNIT_STATE_FRONT_TO_END = 5,
};

class BattleUnit : public gx::Layer {
public:
    static const gx::Color3B kColourRider;
    static const gx::Color3B kColourArcher;
    static const gx::Color3B kColourLancer;
    static const gx::Color3B kColourMagic;
    static const gx::Color3B kColourHeal;
    static constexpr int kAttackEffectZ = 7;
    static constexpr int kNumberZ = 13;

    ~BattleUnit() override;
    void cleanup() override;

    bool Init(ZRCard* card, int index, float scale, ZRBattleLayer* layer);

    // ---- Virtual operations, in slot order ----
    virtual void MakeNormalAttack() {}
    virtual void UnderNormalAttack(ZRCard* attacker, UnitType attackerType);
    // Lands the first pending magic; the end call-back of every magic effect.
    virtual void ApplyMagic();
    virtual gx::Point GetFirstPostion() { return getPosition(); }
    virtual bool getMagicCasting() { return m_bMagicCasting; }
    virtual void setMagicCasting(bool casting) { m_bMagicCasting = casting; }
    virtual void UpdateBuffTimers(float dt);
    virtual void ProcessAfterDamage() = 0;
    virtual void MagicDamaged(int amount);
    virtual void ApplyBuffs();
    virtual void MoveToUpperPosition(bool forced) = 0;
    virtual void MoveToLowerPosition(bool forced) = 0;

    // True while the card has HP; otherwise the state becomes dead.
    bool isAlive();
    ZRCard* GetCard() const { return m_pCard; }
    gx::Node* GetCardNode() const { return m_pCardNode; }
    gx::Sprite* GetCardSprite() const { return m_pCardSprite; }
    int GetUnitIndex() const { return m_nIndex; }
    UnitType GetUnitType() const { return m_eUnitType; }
    MAGIC_DATA* GetMagicData() { return &m_MagicData; }
    bool IsAttackPosition() const { return m_bFrontRow; }
    int GetState() const { return m_nState; }
    float GetScale() const { return m_fScale; }
    float GetAttackTimer() const { return m_fAttackTimer; }
    ZRBattleLayer* GetBattleLayer() const { return m_pBattleLayer; }
    BattleUnitStatus* GetStatus() const { return m_pStatus; }
    ShockShake* GetShockShake() const { return m_pShockShake; }
    DebuffMagicEffect* GetDebuffEffect() const { return m_pDebuffEffect; }
    gx::Sprite* GetBloodSprite() const { return m_pBlood; }
    gx::Label* GetHPLabel() const { return m_pHPLabel; }
    gx::Sprite* GetHPBar() const { return m_pHPBar; }
    gx::Sprite* GetSPDBar() const { return m_pSPDBar; }
    const gx::RefVector<BuffObject>& GetBuffs() const { return m_pBuffs; }
    const std::deque<SpelledMagicSet>& GetPendingMagics() const { return m_queMagic; }

    bool isAppliedMagic(int magicNo) const;
    bool isAppliedBuff() const;
    bool isAppliedDebuff() const;
    void RemoveBuff(BuffObject* buff);
    void RemoveAllBuffs();

    bool isNormalAttackPossible() const;
    bool isMovePositionPossible();
    bool isMagicCastingPossible() const;

    bool CheckMagic(const MAGIC_DATA* magic, ZRCard* caster) const;
    bool PrepareMagic(const MAGIC_DATA* magic, ZRCard* caster);

    void ReduceHP(int amount);
    // A normal attack's damage, in the colour of the attacker's class.
    void Damaged(int attackerClass, UnitType attackerType, int amount, const gx::Point& offset);
    // Magic and damage over time, in yellow; then ProcessAfterDamage.
    void Damaged(int amount, const gx::Point& offset = gx::Point());
    void Recovered(int amount);

    void UpdateHPGauge();
    void UpdateSPDGauge();

    void AttachEffect_NormalAttack();
    void AttachEffect_NormalAttack(bool flip);
    void AttachEffect_NormalDamage(int attackerClass, UnitType attackerType, const gx::Point& offset,
                                   gx::FiniteTimeAction* callBack);
    void AttachEffect_NormalDamage(int attackerClass, UnitType attackerType, const gx::Point& offset,
                                   gx::FiniteTimeAction* callBack, bool flip);
    void AttachEffect_Number(int value, const gx::Color3B& colour, float scale, const gx::Point& offset);

protected:
    BattleUnit() = default;

    // The controls a unit builds; each is retained, null clears it.
    void SetCardNode(gx::Node* node, gx::Sprite* sprite);
    void SetHPGauge(gx::Label* label, gx::Sprite* bar, float width);
    void SetSPDGauge(gx::Sprite* bar, float width);
    void SetBloodSprite(gx::Sprite* blood);
    void SetDebuffEffect(DebuffMagicEffect* effect);
    void SetShockShake(ShockShake* shake);
    // The gauge groups the units keep under their front-row slot on the
    // battle layer: frame, bar, cover (and HP number) at `at`, the bar and
    // number handed to this unit. Autoreleased; the caller adds them.
    gx::Node* MakeHPGauge(const gx::Point& at);
    gx::Node* MakeSPDGauge(const gx::Point& at);
    // The jump of a cast: 120 points high back onto `home` in 0.125 s with a
    // 1.3 scale pulse, anchored at the lower left meanwhile.
    void RunCastJump(const gx::Point& home);
    // A row guide: the looping arrow (pointing up towards the front row, or
    // down) and its caption picture of the language folder, which may
    // blink. Autoreleased and hidden.
    static gx::Node* MakeRowGuide(bool up, const gx::Point& arrowAt, const char* caption,
                                  const gx::Point& captionAt, bool blink);

    bool m_bMagicCasting = false;
    ZRBattleLayer* m_pBattleLayer = nullptr; // not owned
    MAGIC_DATA m_MagicData;
    gx::Node* m_pCardNode = nullptr;     // retained
    gx::Sprite* m_pCardSprite = nullptr; // retained
    ZRCard* m_pCard = nullptr;           // not owned
    int m_nIndex = 0;
    UnitType m_eUnitType = UnitType_Ally;
    float m_fScale = 1.0f;
    float m_fAttackTimer = 0;
    gx::RefVector<BuffObject> m_pBuffs;
    gx::Sprite* m_pBlood = nullptr;  // retained
    gx::Label* m_pHPLabel = nullptr; // retained
    gx::Sprite* m_pHPBar = nullptr;  // retained
    float m_fHPBarWidth = 0;
    gx::Sprite* m_pSPDBar = nullptr; // retained
    float m_fSPDBarWidth = 0;
    DebuffMagicEffect* m_pDebuffEffect = nullptr; // retained
    ShockShake* m_pShockShake = nullptr;          // retained; released with Release()
    bool m_bFrontRow = true;
    std::deque<SpelledMagicSet> m_queMagic;
    int m_nState = EBATTLE_UNIT_STATE_FRONT;
    BattleUnitStatus* m_pStatus = nullptr; // child, retained

private:
    void CentreAnchor();
    // The attack effect's strike: MakeNormalAttack while the unit is still in its battle.
    void StrikeCallBack();
};
