#pragma once
// One timed effect a magic left on an arena unit: a stat buff or debuff, or
// damage or healing over time. It keeps its own copy of the magic, its
// clock (the tick clock keeps its remainder, so ticks come once a second
// whatever the frame rate) and, for the over-time kinds, the caster's card
// (retained) and INT that its tick is computed from. A plain value of the
// rules, with no picture; the view shows its icons. Main thread only.

#include "data/MAGIC_DATA.h"
#include "data/ZRCard.h"

class ArenaBuff {
public:
    static constexpr float kTickSeconds = 1.0f;

    // Poison and MagicTypes 13..34 leave a buff; other magics none.
    static bool IsBuffKind(int magicType);

    ArenaBuff(const MAGIC_DATA& magic, float duration);
    ArenaBuff(const ArenaBuff& other);
    ArenaBuff& operator=(const ArenaBuff& other);
    ~ArenaBuff();

    // Advances both clocks; true when the buff ran out.
    bool UpdateTimer(float dt);
    void ResetDuration(float duration);
    // A tick fell due since the last call (cleared by the call).
    bool TakeTick();

    const MAGIC_DATA& GetMagicData() const { return m_Magic; }
    int GetMagicNo() const { return m_Magic.magic_no; }
    int GetMagicType() const { return m_Magic.MagicType; }
    bool IsTicking() const { return m_bTicking; }
    bool IsHealOverTime() const { return m_Magic.MagicType == 34; }
    float GetDuration() const { return m_fDuration; }
    float GetElapsed() const { return m_fElapsed; }
    int GetTickAmount() const { return m_nTickAmount; }
    void SetTickAmount(int amount) { m_nTickAmount = amount; }
    ZRCard* GetCasterCard() const { return m_pCaster; }
    void SetCasterCard(ZRCard* caster);
    float GetCasterINT() const { return m_fCasterINT; }
    void SetCasterINT(float value) { m_fCasterINT = value; }

private:
    MAGIC_DATA m_Magic;
    float m_fDuration = 0;
    float m_fElapsed = 0;
    float m_fTickTimer = 0;
    bool m_bTickDue = false;
    bool m_bTicking = false;
    int m_nTickAmount = 0;
    ZRCard* m_pCaster = nullptr; // retained
    float m_fCasterINT = 0;
};
