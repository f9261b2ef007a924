/*
 * Keeps the time of one buff on a unit, and owns a copy of its magic and a reference to its icons.
 * UpdateTimer is fed the elapsed time. It flags due ticks, starts the blinking near the end and
 * returns true once the buff has run out. Tick amounts are credited to the caster's card through
 * addDamageMeter, which works only while the buff is ticking.
 */
#include "battle/BuffObject.h"

#include "battle/BattleUnit.h"
#include "battle/BattleUtil.h"
#include "battle/BuffIcon.h"
#include "data/ZRCard.h"

#include <climits>
#include <string>

namespace {

// A battle counter never wraps, whatever a server stat made of the amount.
void AddToCounter(int& counter, int amount) {
    // Adding in 64 bits lets the sum pass the int range before it is clamped, so INT_MAX plus 1
    // stays INT_MAX.
    long long sum = static_cast<long long>(counter) + amount;
    counter = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
}

} // namespace

bool BuffObject::IsBuffKind(int magicType) {
    return magicType == MAGICTYPE_DEPSN || (magicType >= MAGICTYPE_DEBUF && magicType <= MAGICTYPE_DTHEL);
}

BuffObject* BuffObject::Create(MAGIC_DATA* magic, float duration, BattleUnit* unit) {
    if (!magic || !unit || !IsBuffKind(magic->MagicType))
        return nullptr;
    auto* buff = new BuffObject();
    // The buff keeps its own copy, so it doesn't depend on the caller's magic. The icons point at
    // this copy too, not at the original.
    buff->m_Magic = *magic;
    buff->m_pMagic = &buff->m_Magic;
    int type = magic->MagicType;
    buff->m_fDuration = duration;
    buff->m_bTicking = type == MAGICTYPE_DEPSN || type >= MAGICTYPE_DTFIR;
    buff->m_bStatusKind = type != MAGICTYPE_DEBUF && type != MAGICTYPE_DEDBF;
    buff->m_bHealOverTime = type == MAGICTYPE_DTHEL;
    buff->m_pIcons = BuffIcon::Create(buff->m_pMagic, unit);
    if (buff->m_pIcons) {
        // This reference is separate from the unit's hold on its child, so the pointer stays good
        // if the unit drops the icons first.
        buff->m_pIcons->retain();
        unit->addChild(buff->m_pIcons);
    }
    buff->autorelease();
    return buff;
}

BuffObject::~BuffObject() {
    GX_SAFE_RELEASE(m_pCasterCard);
    GX_SAFE_RELEASE(m_pIcons);
}

void BuffObject::SetCasterCard(ZRCard* card) {
    if (card == m_pCasterCard)
        return;
    GX_SAFE_RETAIN(card);
    GX_SAFE_RELEASE(m_pCasterCard);
    m_pCasterCard = card;
}

bool BuffObject::UpdateTimer(float dt) {
    m_fElapsed += dt;
    if (m_bTicking) {
        m_fTickTimer += dt;
        if (m_fTickTimer > kTickSeconds) {
            // Starts again from zero and drops any excess, so one call raises at most one tick
            // however long dt is.
            m_fTickTimer = 0;
            m_bTickDue = true;
        }
    }
    if (m_fElapsed > m_fDuration) {
        // Ends the ticking as well, so addDamageMeter counts nothing after expiry.
        RemoveIcons();
        return true;
    }
    if (m_pIcons && !m_pIcons->IsBlink() && m_fDuration - m_fElapsed < kBlinkSeconds)
        m_pIcons->Blink();
    return false;
}

void BuffObject::ResetDuration(float duration) {
    m_fDuration = duration;
    // Only the duration starts over. The tick timer runs on, so renewing a buff doesn't put off
    // its next tick.
    m_fElapsed = 0;
    // A new duration within the blink window keeps the icons blinking.
    if (m_pIcons && m_pIcons->IsBlink() && duration > kBlinkSeconds)
        m_pIcons->NoBlink();
}

bool BuffObject::addDamageMeter() {
    if (!m_pCasterCard || !m_pMagic || !m_bTicking)
        return false;
    if (m_bHealOverTime) {
        AddToCounter(m_pCasterCard->heal_done, m_nTickAmount);
    } else if (m_pMagic->magic_dmg.find("INT") != std::string::npos) {
        AddToCounter(m_pCasterCard->dmg_int_magic, m_nTickAmount);
    } else if (m_pMagic->magic_dmg.find("ATK") != std::string::npos) {
        AddToCounter(m_pCasterCard->dmg_atk_magic, m_nTickAmount);
    }
    return true;
}

int BuffObject::GetIconCount() const {
    return m_pIcons ? m_pIcons->GetIconCount() : 0;
}

void BuffObject::AdjustIcons(int start, bool statusColumn) {
    if (m_pIcons)
        m_pIcons->AdjustPositions(start, statusColumn);
}

void BuffObject::RemoveIcons() {
    GX_SAFE_RELEASE(m_pCasterCard);
    m_bTicking = false;
    if (m_pIcons)
        m_pIcons->Remove();
}
