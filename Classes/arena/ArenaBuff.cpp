/*
 * Runs a buff's life from frame times and shares ownership of the caster's card. UpdateTimer moves
 * the clocks and marks a due tick, and TakeTick then hands it out once. The mark is a flag, not a
 * count, so a tick left untaken merges with the next.
 */
#include "arena/ArenaBuff.h"

#include "battle/BattleUtil.h"

bool ArenaBuff::IsBuffKind(int magicType) {
    return magicType == MAGICTYPE_DEPSN || (magicType >= MAGICTYPE_DEBUF && magicType <= MAGICTYPE_DTHEL);
}

ArenaBuff::ArenaBuff(const MAGIC_DATA& magic, float duration) : m_Magic(magic), m_fDuration(duration) {
    m_bTicking = magic.MagicType == MAGICTYPE_DEPSN || magic.MagicType >= MAGICTYPE_DTFIR;
}

ArenaBuff::ArenaBuff(const ArenaBuff& other)
    : m_Magic(other.m_Magic), m_fDuration(other.m_fDuration), m_fElapsed(other.m_fElapsed),
      m_fTickTimer(other.m_fTickTimer), m_bTickDue(other.m_bTickDue), m_bTicking(other.m_bTicking),
      m_nTickAmount(other.m_nTickAmount), m_pCaster(other.m_pCaster), m_fCasterINT(other.m_fCasterINT) {
    GX_SAFE_RETAIN(m_pCaster);
}

ArenaBuff& ArenaBuff::operator=(const ArenaBuff& other) {
    if (this == &other)
        return *this;
    // Retain comes first: if both buffs hold the same card, releasing first could free it.
    GX_SAFE_RETAIN(other.m_pCaster);
    GX_SAFE_RELEASE(m_pCaster);
    m_Magic = other.m_Magic;
    m_fDuration = other.m_fDuration;
    m_fElapsed = other.m_fElapsed;
    m_fTickTimer = other.m_fTickTimer;
    m_bTickDue = other.m_bTickDue;
    m_bTicking = other.m_bTicking;
    m_nTickAmount = other.m_nTickAmount;
    m_pCaster = other.m_pCaster;
    m_fCasterINT = other.m_fCasterINT;
    return *this;
}

ArenaBuff::~ArenaBuff() {
    GX_SAFE_RELEASE(m_pCaster);
}

void ArenaBuff::SetCasterCard(ZRCard* caster) {
    if (caster == m_pCaster)
        return;
    GX_SAFE_RETAIN(caster);
    GX_SAFE_RELEASE(m_pCaster);
    m_pCaster = caster;
}

bool ArenaBuff::UpdateTimer(float dt) {
    m_fElapsed += dt;
    if (m_bTicking) {
        m_fTickTimer += dt;
        // One call marks at most one tick: a dt of 2.5 leaves 1.5 on the timer, and the next call
        // marks again.
        if (m_fTickTimer > kTickSeconds) {
            m_fTickTimer -= kTickSeconds;
            m_bTickDue = true;
        }
    }
    // The last tick can fall due in the very call that returns true, so it has to be taken before
    // the buff is dropped.
    return m_fElapsed > m_fDuration;
}

// The tick timer is left alone, so a renewed buff keeps its rhythm.
void ArenaBuff::ResetDuration(float duration) {
    m_fDuration = duration;
    m_fElapsed = 0;
}

bool ArenaBuff::TakeTick() {
    bool due = m_bTickDue;
    m_bTickDue = false;
    return due;
}
