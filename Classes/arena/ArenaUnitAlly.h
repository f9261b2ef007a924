#pragma once
// A player's unit of the arena battle: a drag of more than 30 points up or
// down moves it between the rows, a drag up in the front row starts its
// magic (with the picker its target code asks for); it shows the
// magic-ready marker and the attack and recover guides its rules set.
// Touch: one-touch handler at priority 2, swallowing. Same ownership and
// thread rules as ArenaBattleUnit.

#include "arena/ArenaBattleUnit.h"

class ArenaUnitAlly : public ArenaBattleUnit {
public:
    static constexpr int kTouchPriority = 2;
    static constexpr float kDragDistance = 30;
    static constexpr int kCastSound = 61;

    static ArenaUnitAlly* create();

    bool Init_Controls() override;
    void StartMagic() override;
    void SpellMagic() override;
    void Follow() override;

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;
    void onTouchMoved(gx::Touch* touch) override;
    void onTouchEnded(gx::Touch* touch) override;
    void onTouchCancelled(gx::Touch* touch) override;

    gx::Node* GetMagicReadyMarker() const { return m_pMagicReady; }
    gx::Node* GetAttackGuide() const { return m_pAttackGuide; }
    gx::Node* GetRecoverGuide() const { return m_pRecoverGuide; }
    bool IsTracking() const { return m_bTracking; }
    // The rules' HP + STR + INT + SPD.
    int getUnitScore() const;

private:
    ArenaUnitAlly() = default;

    bool m_bTracking = false;
    gx::Point m_ptDrag;
    gx::Node* m_pMagicReady = nullptr;   // child of the card node
    gx::Node* m_pAttackGuide = nullptr;  // child
    gx::Node* m_pRecoverGuide = nullptr; // child
};
