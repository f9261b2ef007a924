/*
 * Keeps the statuses that hold a battle unit and acts on the two that move it: setting knock-back
 * pushes the unit back at once, and setting fear starts a per-frame routine. That routine reads
 * the fear flag itself, so clearing the flag is enough to end it on its next tick. Damage over
 * time is only counted here, and getDotCount picks the count that belongs to a kind of magic.
 */
#include "battle/BattleUnitStatus.h"

#include "battle/BattleUnit.h"
#include "battle/BattleUtil.h"
#include "battle/ShockShake.h"

#include "gx/core/Create.h"

BattleUnitStatus* BattleUnitStatus::create(BattleUnit* unit) {
    BattleUnitStatus* status = gx::initialised(new BattleUnitStatus(), &BattleUnitStatus::init);
    if (status)
        status->m_pUnit = unit;
    return status;
}

void BattleUnitStatus::setStatus(int magicType) {
    if (magicType >= kFlagFirst && magicType <= kFlagLast) {
        m_bFlag[magicType - kFlagFirst] = true;
        if (magicType == MAGICTYPE_CCFER) {
            // m_bFearRunning turns true only on the first tick, so isScheduled covers a second
            // fear set before that.
            if (!m_bFearRunning && !isScheduled(GX_TIMER(BattleUnitStatus::updateFear)))
                schedule(GX_TIMER(BattleUnitStatus::updateFear));
        } else if (magicType == MAGICTYPE_CCKNB && m_pUnit) {
            if (ShockShake* shake = m_pUnit->GetShockShake())
                shake->Start(0.3f);
            // BattleUnitBoss overrides this move to do nothing, so knock-back at most shakes a
            // boss.
            m_pUnit->MoveToLowerPosition(true);
        }
    } else if (magicType >= kDotFirst && magicType <= kDotLast) {
        ++m_nCounter[magicType - kDotFirst];
    }
}

void BattleUnitStatus::removeStatus(int magicType) {
    if (magicType >= kFlagFirst && magicType <= kFlagLast) {
        m_bFlag[magicType - kFlagFirst] = false;
    } else if (magicType >= kDotFirst && magicType <= kDotLast) {
        int& counter = m_nCounter[magicType - kDotFirst];
        // A surplus removal, for instance after initDotCounter, leaves the count at 0.
        if (counter > 0)
            --counter;
    }
}

bool BattleUnitStatus::getStatus(int magicType) const {
    return magicType >= kFlagFirst && magicType <= kFlagLast && m_bFlag[magicType - kFlagFirst];
}

int BattleUnitStatus::getCounter(int magicType) const {
    return magicType >= kDotFirst && magicType <= kDotLast ? m_nCounter[magicType - kDotFirst] : 0;
}

// Water and fire stand in opposite order in the two ranges, so the pairs are spelled out instead
// of using an offset. Kinds 30 to 34 read their own counter.
int BattleUnitStatus::getDotCount(int kind) const {
    switch (kind) {
    case MAGICTYPE_DEWAT:
        return getCounter(MAGICTYPE_DTWAT);
    case MAGICTYPE_DEFIR:
        return getCounter(MAGICTYPE_DTFIR);
    case MAGICTYPE_DETHU:
        return getCounter(MAGICTYPE_DTTHU);
    case MAGICTYPE_DEPSN:
        return getCounter(MAGICTYPE_DTPSN);
    case MAGICTYPE_DESTN:
        return getCounter(MAGICTYPE_DTSTN);
    default:
        return kind >= MAGICTYPE_DTRID && kind <= kDotLast ? getCounter(kind) : 0;
    }
}

void BattleUnitStatus::initDotCounter() {
    for (int& counter : m_nCounter)
        counter = 0;
}

void BattleUnitStatus::updateFear(float dt) {
    if (!getStatus(MAGICTYPE_CCFER)) {
        m_bFearRunning = false;
        m_fFearTimer = 0;
        unschedule(GX_TIMER(BattleUnitStatus::updateFear));
        return;
    }
    m_bFearRunning = true;
    if (!m_pUnit)
        return;
    if (ShockShake* shake = m_pUnit->GetShockShake())
        shake->Start(0.1f);
    m_fFearTimer += dt;
    if (m_fFearTimer > 1.0f) {
        // Starting again from 0 drops the part of the frame beyond one second.
        m_fFearTimer = 0;
        if (m_pUnit->IsAttackPosition())
            m_pUnit->MoveToLowerPosition(true);
        else
            m_pUnit->MoveToUpperPosition(true);
    }
}
