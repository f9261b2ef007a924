#pragma once
// One party card of the boss battle. It stands in the front row, where it
// attacks the bosses on its speed timer and may cast its magic, or in the
// rear row 130 points lower, where it regains 5 % of its maximum HP a
// second out of the bosses' reach. The player drags it up and down between
// the rows and drags a front-row unit up to cast; with the auto-battle item
// it changes rows by itself. A unit at 0 HP waits in the rear row for its
// revival countdown and comes back with 10 % HP.
//
// Ownership: as BattleUnit. The HP and SPD gauges are children of the battle
// layer (they do not move with the unit); the unit holds them and takes them
// off the layer when it leaves with cleanup. The guides, badges and revival
// display are its own children. The card and the boss battle are not
// owned. Main thread only (update and touch call-backs).

#include "battle/BattleUnit.h"
#include "gx/core/Point.h"
#include "gx/core/Size.h"

#include <string>

class BossBattleHooks;
class ZRCardData;

class BattleUnitAlly : public BattleUnit {
public:
    static constexpr float kRearRowDrop = 130;
    static constexpr float kDragDistance = 30;
    static constexpr float kRevivalSeconds = 10;
    static constexpr int kTouchPriority = 2;

    static BattleUnitAlly* create();
    bool Init(ZRCardData* card, float attackTimer, int index, gx::Point position, gx::Size size,
              ZRBattleLayer* layer, BossBattleHooks* battle);

    void cleanup() override;
    void update(float dt) override;

    void MakeNormalAttack() override;
    void UnderNormalAttack(ZRCard* attacker, UnitType attackerType) override;
    gx::Point GetFirstPostion() override { return m_ptFront; }
    void ProcessAfterDamage() override;
    void MagicDamaged(int amount) override;
    void MoveToUpperPosition(bool forced) override;
    void MoveToLowerPosition(bool forced) override;

    void StartMagic();
    void StartAutoMagic(int target);
    void SpellMagic();

    bool IsMagicReady() const;
    void UpdateMagicReady();

    void SetVisibleAttackGuide(bool visible);
    bool GetVisibleAttackGuide() const;
    void SetVisibleRecoverGuide(bool visible);
    bool GetVisibleRecoverGuide() const;
    void SetVisibleRevivalTime(bool visible);
    void SetWaitingRevivalState(bool withSound);
    void Revival();
    void BackOriAnchorPoint();
    BossBattleHooks* GetBossBattleLayer() const { return m_pBossBattle; }

    ZRCardData* GetCardData() const { return m_pCardData; }
    float GetRevivalTime() const { return m_fRevivalTime; }
    float GetRegenTimer() const { return m_fRegenTimer; }
    bool IsDragging() const { return m_bDragging; }
    const gx::Point& GetRearPosition() const { return m_ptRear; }
    bool GetVisibleRearBadge() const;
    bool GetVisibleRevivalDisplay() const;
    const std::string& GetRevivalText() const;

    // Touch: a drag that begins inside the unit's box.
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;
    void onTouchMoved(gx::Touch* touch) override;
    void onTouchEnded(gx::Touch* touch) override;
    void onTouchCancelled(gx::Touch* touch) override;

private:
    BattleUnitAlly() = default;
    ~BattleUnitAlly() override;

    void BuildControls(const gx::Size& size);
    void PlayCastJump();
    void PlaySE(int effect);
    bool IsAutoBattle() const;
    // Starts the magic; false when a guard stopped it.
    bool BeginMagic(int autoTarget);

    ZRCardData* m_pCardData = nullptr;        // not owned; the base's card
    BossBattleHooks* m_pBossBattle = nullptr; // not owned
    float m_fRevivalTime = 0;
    float m_fRegenTimer = 0;
    // A countdown runs (it may reach 0 at once).
    bool m_bRevivalWaiting = false;
    bool m_bDragging = false;
    gx::Point m_ptDrag;
    gx::Point m_ptFront;
    gx::Point m_ptRear;
    gx::Node* m_pHPFrame = nullptr;      // on the battle layer, retained
    gx::Node* m_pSPDFrame = nullptr;     // on the battle layer, retained
    gx::Sprite* m_pMagicReady = nullptr; // children, not retained
    gx::Node* m_pAttackGuide = nullptr;
    gx::Node* m_pRecoverGuide = nullptr;
    gx::Sprite* m_pRearBadge = nullptr;
    gx::Node* m_pRevival = nullptr;
    gx::Label* m_pRevivalLabel = nullptr;
};
