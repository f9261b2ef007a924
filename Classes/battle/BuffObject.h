#pragma once
// One timed effect a magic left on a unit: a stat buff or debuff, a status,
// or damage or healing over time. It keeps its clock, raises a tick once a
// second when it ticks, and holds its icons.
//
// Owned by its unit's buff array. It keeps its own copy of the magic record
// (the caster and its record may go first) and retains its caster card while
// it has one; it owns its icons. Main thread only.

#include "data/MAGIC_DATA.h"
#include "gx/core/Ref.h"

class BattleUnit;
class BuffIcon;
class ZRCard;

class BuffObject : public gx::Ref {
public:
    static constexpr float kTickSeconds = 1.0f;
    static constexpr float kBlinkSeconds = 3.0f;

    // Autoreleased; null for a magic that leaves nothing timed (only poison
    // and MagicTypes 13..34 do) and without a magic or a unit.
    static BuffObject* Create(MAGIC_DATA* magic, float duration, BattleUnit* unit);
    // Only poison and MagicTypes 13..34 leave a buff.
    static bool IsBuffKind(int magicType);
    ~BuffObject() override;

    // Whether the buff ran out: then its icons are already gone.
    bool UpdateTimer(float dt);
    void ResetDuration(float duration);
    // Adds the tick amount to the caster's counters; false without a caster,
    // a magic or ticking.
    bool addDamageMeter();

    bool IsMagicNo(int magicNo) const { return m_pMagic && m_pMagic->magic_battle_no == magicNo; }
    bool IsMagicType(int magicType) const { return m_pMagic && m_pMagic->MagicType == magicType; }
    MAGIC_DATA* GetMagicData() const { return m_pMagic; }
    int GetIconCount() const;
    void AdjustIcons(int start, bool statusColumn);
    // Clears the caster and ticking and takes the icons off; later calls do nothing.
    void RemoveIcons();

    BuffIcon* GetIcons() const { return m_pIcons; }
    ZRCard* GetCasterCard() const { return m_pCasterCard; }
    void SetCasterCard(ZRCard* card);
    float GetDuration() const { return m_fDuration; }
    float GetElapsed() const { return m_fElapsed; }
    int GetTickAmount() const { return m_nTickAmount; }
    void SetTickAmount(int amount) { m_nTickAmount = amount; }
    float GetCasterINT() const { return m_fCasterINT; }
    void SetCasterINT(float value) { m_fCasterINT = value; }
    bool IsTickDue() const { return m_bTickDue; }
    void SetTickDue(bool due) { m_bTickDue = due; }
    bool IsTicking() const { return m_bTicking; }
    bool IsStatusKind() const { return m_bStatusKind; }
    bool IsHealOverTime() const { return m_bHealOverTime; }

private:
    BuffObject() = default;

    ZRCard* m_pCasterCard = nullptr; // retained
    MAGIC_DATA* m_pMagic = nullptr;  // points at m_Magic
    float m_fDuration = 0;
    float m_fElapsed = 0;
    BuffIcon* m_pIcons = nullptr; // retained
    int m_nTickAmount = 0;
    float m_fTickTimer = 0;
    float m_fCasterINT = 0;
    bool m_bTickDue = false;
    bool m_bTicking = false;
    bool m_bStatusKind = false;
    bool m_bHealOverTime = false;
    MAGIC_DATA m_Magic;
};
