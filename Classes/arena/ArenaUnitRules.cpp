/*
 * Runs one unit's fight on two clocks: Update advances the attack, regeneration and buff timers,
 * while strikes, delayed moves and cast steps are queued on the battle with After, under tags that
 * let them be cancelled. Damage from attacks, magics and ticks goes through ReduceHP, which cleans
 * up after a death, and then ProcessAfterDamage, which retargets and sends the fallen back. A
 * magic arrives in two steps, PrepareMagic and then ApplyMagic with the id the first returned.
 * ApplyBuffs rebuilds the battle stats after the buff list changes.
 */
#include "arena/ArenaUnitRules.h"

#include "arena/ArenaAI.h"
#include "arena/ArenaBattleRules.h"
#include "arena/ArenaBattleUtil.h"
#include "battle/BattleUtil.h"
#include "battle/NormalAttackEffect.h"
#include "data/ZRSQLite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// A battle counter never wraps, whatever a server stat made of the amount.
void AddToCounter(int& counter, int amount) {
    // The sum is taken in 64 bits and then clamped, so INT_MAX plus 5 stays INT_MAX and 10 plus
    // -30 gives 0.
    long long sum = static_cast<long long>(counter) + amount;
    counter = sum > INT_MAX ? INT_MAX : (sum < 0 ? 0 : static_cast<int>(sum));
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The table writes "0" for a magic that lasts no time.
bool HasDuration(const MAGIC_DATA& magic) {
    return !magic.magic_time.empty() && magic.magic_time != "0";
}

bool IsOverTime(int type) {
    return type == MAGICTYPE_DEPSN || (type >= MAGICTYPE_DTFIR && type <= MAGICTYPE_DTHEL);
}

} // namespace

ArenaUnitRules::ArenaUnitRules(ArenaBattleRules* battle, ArenaSide side, int index, const ZRCardData& card)
    : m_pBattle(battle), m_eSide(side), m_nIndex(index), m_pCard(new ZRCardData(card)) {
    // Without a database, a magic number or a successful read, the record goes back to its
    // defaults, which also discards anything a failed read left in it.
    if (g_pDataDB && m_pCard->magic_no > 0 && g_pDataDB->GetMagicData(m_pCard->magic_no, m_MagicData))
        m_MagicData.MagicType = BattleUtil::GetMagicTypeNumber(m_MagicData.magic_code);
    else
        m_MagicData = MAGIC_DATA();
}

// Buffs and waiting magics go first, since they hold references on caster cards; the unit's own
// card is released last.
ArenaUnitRules::~ArenaUnitRules() {
    m_Buffs.clear();
    m_Pending.clear();
    m_pCard->release();
}

float ArenaUnitRules::GetHPFraction() const {
    const int max = m_pCard->GetBattleMaxHP();
    return max > 0 ? static_cast<float>(m_pCard->battle_hp) / static_cast<float>(max) : 0.0f;
}

bool ArenaUnitRules::isAppliedMagic(int magicNo) const {
    return std::any_of(m_Buffs.begin(), m_Buffs.end(),
                       [&](const ArenaBuff& b) { return b.GetMagicNo() == magicNo; });
}

bool ArenaUnitRules::isAppliedBuff() const {
    return std::any_of(m_Buffs.begin(), m_Buffs.end(),
                       [](const ArenaBuff& b) { return b.GetMagicType() == MAGICTYPE_DEBUF; });
}

bool ArenaUnitRules::isAppliedDebuff() const {
    return std::any_of(m_Buffs.begin(), m_Buffs.end(),
                       [](const ArenaBuff& b) { return b.GetMagicType() == MAGICTYPE_DEDBF; });
}

bool ArenaUnitRules::CheckMagic(const MAGIC_DATA& magic) const {
    if (!magic.magic_class.empty() && magic.magic_class != m_pCard->card_class)
        return false;
    if (!magic.magic_affil.empty() && magic.magic_affil != m_pCard->card_affil)
        return false;
    return true;
}

int ArenaUnitRules::GetDamageDealt() const {
    long long sum =
        static_cast<long long>(m_pCard->dmg_atk_magic) + m_pCard->dmg_int_magic + m_pCard->dmg_attack;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

int ArenaUnitRules::GetDamageTaken() const {
    long long sum =
        static_cast<long long>(m_pCard->taken_atk_magic) + m_pCard->taken_int_magic + m_pCard->taken_attack;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

int ArenaUnitRules::getUnitScore() const {
    return BattleUtil::TruncToInt(static_cast<double>(m_pCard->battle_hp) + m_pCard->battle_str +
                                  m_pCard->battle_int + m_pCard->battle_spd);
}

// ---- Per frame ----

void ArenaUnitRules::Update(float dt) {
    // The fallen go to the back row and stay there.
    if (!isAlive()) {
        // A unit that falls while still moving has its request refused by MoveToLowerPosition, so
        // it is repeated here each frame until the unit has left the front row.
        if (m_bFrontRow)
            MoveToLowerPosition();
        return;
    }
    const float hp = GetHPFraction();
    if (m_bFrontRow) {
        float interval = m_pCard->battle_spd;
        // battle_spd is the time between attacks, so a smaller value is faster. The test also
        // catches NaN and infinity, which would otherwise spoil the timer through the fmod below.
        if (!std::isfinite(interval) || interval < ArenaBattleRules::kMinAttackInterval)
            interval = ArenaBattleRules::kMinAttackInterval;
        m_fAttackTimer += dt;
        if (m_fAttackTimer > interval) {
            // The remainder counts towards the next attack, so the rate is the
            // card's whatever the frame rate.
            m_fAttackTimer = std::fmod(m_fAttackTimer - interval, interval);
            StartAttack();
        }
        const float retreat = IsEnemy() ? m_fRetreat : kPlayerRetreat;
        // Only an opponent's unit retreats by itself; for the player's unit the guide is raised
        // and the move is left to the player. State 5 keeps its value and blocks the retreat.
        if (hp < retreat) {
            if (m_nState != 5)
                m_nState = 3;
            if (IsEnemy()) {
                if (m_nState != 5)
                    MoveToLowerPosition();
            } else {
                m_bRecoverGuide = true;
            }
        } else if (!IsEnemy()) {
            m_bRecoverGuide = false;
        }
    } else {
        if (m_pCard->battle_hp < m_pCard->GetBattleMaxHP()) {
            m_fRegenTimer += dt;
            if (m_fRegenTimer > kRegenSeconds) {
                // Regeneration gives 5 percent of the maximum each time: a card with 1000 maximum
                // HP heals 50. The counter takes the full 50 even when Recovered caps the gain.
                const int heal = BattleUtil::TruncToInt(m_pCard->GetBattleMaxHP() * kRegenShare);
                AddToCounter(m_pCard->heal_done, heal);
                Recovered(heal);
                m_fRegenTimer -= kRegenSeconds;
            }
        }
        const float advance = IsEnemy() ? m_fAdvance : kPlayerAdvance;
        // The fraction is read again because the heal above may have crossed the threshold in this
        // frame: 690 of 1000 plus 50 gives 0.74, above 0.7.
        if (GetHPFraction() > advance) {
            if (m_nState != 5)
                m_nState = 1;
            m_bBackMarker = false;
            if (IsEnemy()) {
                if (m_nState != 5)
                    MoveToUpperPosition();
            } else {
                m_bAttackGuide = true;
            }
        }
    }
    UpdateBuffTimers(dt);
}

// No damage is dealt here: Strike runs after the strike time and picks its target only then, so a
// change of target during the motion counts.
void ArenaUnitRules::StartAttack() {
    m_pBattle->Events().OnAttackStarted(*this);
    const float strike =
        NormalAttackEffect::StrikeTime(static_cast<CardClass>(m_pCard->card_class_type), GetUnitType());
    m_pBattle->After(strike, this, ArenaBattleRules::kTagStrike, [this] { Strike(); });
}

void ArenaUnitRules::Strike() {
    // A unit that fell before its strike frame strikes nobody.
    if (!isAlive())
        return;
    const ArenaSide other = OtherSide(m_eSide);
    ArenaUnitRules* target = nullptr;
    // A confused unit hits its own side's front and does nothing when nobody is there. A blind one
    // aims at random at the other side, and with no target its blow goes to the king like a normal
    // one.
    if (m_bConfused) {
        target = m_pBattle->GetRandomFront(m_eSide);
        if (!target)
            return;
    } else if (m_bBlind) {
        target = m_pBattle->GetRandomFront(other);
    } else {
        target = IsEnemy() ? m_pBattle->GetAlly_Targeted() : m_pBattle->GetEnemy_Targeted();
    }
    if (!target) {
        if (IsEnemy())
            m_pBattle->AllyKingDamaged(m_pCard);
        else
            m_pBattle->EnemyKingDamaged(m_pCard);
        return;
    }
    target->UnderNormalAttack(m_pCard, GetUnitType(), IsEnemy());
}

void ArenaUnitRules::UnderNormalAttack(ZRCard* attacker, UnitType attackerType, bool fromOpponent) {
    (void)attackerType;
    if (!attacker || !isAlive())
        return;
    const int damage = BattleUtil::TruncToInt(ArenaBattleUtil::ComputeDamage(
        attacker, m_pCard, static_cast<ECAMP>(GetReceivedSide()), m_pBattle->GetStream()));
    // On a fatal blow ReduceHP sends OnDied before OnNormalHit goes out, and the retarget and row
    // move come last. The counters record the full damage, so 100 damage against 10 HP adds 100.
    ReduceHP(damage);
    AddToCounter(m_pCard->taken_attack, damage);
    AddToCounter(attacker->dmg_attack, damage);
    m_pBattle->Events().OnNormalHit(*this, *attacker, fromOpponent, damage);
    ProcessAfterDamage();
}

// ---- Rows ----

void ArenaUnitRules::MoveToUpperPosition() {
    if (m_bMoving)
        return;
    // The player's unit moves at once. An opponent's waits for m_fMoveDelay, with m_bMoving
    // already set so that the requests Update repeats each frame don't restart the wait.
    if (!IsEnemy()) {
        m_bMoving = true;
        if (m_nState != 5)
            m_nState = 4;
        MoveNow(true);
        return;
    }
    m_pBattle->Cancel(this, ArenaBattleRules::kTagMove);
    m_bMoving = true;
    m_pBattle->After(m_fMoveDelay, this, ArenaBattleRules::kTagMove, [this] {
        if (m_nState != 5)
            m_nState = 4;
        // The old row is tested before MoveNow because FinishMove overwrites m_bFrontRow; the
        // count must change only when the row really does.
        if (!m_bFrontRow)
            m_pBattle->decreaseEnemyPatientCount();
        MoveNow(true);
    });
}

void ArenaUnitRules::MoveToLowerPosition() {
    if (m_bMoving)
        return;
    evasionTarget();
}

void ArenaUnitRules::evasionTarget() {
    if (!IsEnemy()) {
        m_bMoving = true;
        m_nState = isAlive() ? 2 : 0;
        MoveNow(false);
        return;
    }
    m_pBattle->Cancel(this, ArenaBattleRules::kTagMove);
    m_bMoving = true;
    m_pBattle->After(m_fMoveDelay, this, ArenaBattleRules::kTagMove, [this] {
        if (m_bFrontRow)
            m_pBattle->increaseEnemyPatientCount();
        m_nState = isAlive() ? 2 : 0;
        MoveNow(false);
    });
}

// The event goes out while IsAttackPosition still gives the old row. FinishMove then changes the
// row at once, but m_bMoving stays set for another 0.26 seconds and holds back further moves.
void ArenaUnitRules::MoveNow(bool toFront) {
    m_pBattle->Events().OnRowMove(*this, toFront);
    m_pBattle->After(kMovingSeconds, this, ArenaBattleRules::kTagMoving, [this] { m_bMoving = false; });
    FinishMove(toFront);
}

void ArenaUnitRules::FinishMove(bool toFront) {
    m_bFrontRow = toFront;
    if (toFront) {
        m_bAttackGuide = false;
        m_bBackMarker = false;
    } else {
        m_fRegenTimer = 0;
        m_bRecoverGuide = false;
        m_bBackMarker = isAlive();
        m_pBattle->UpdateTarget();
    }
}

// ---- Damage and healing ----

void ArenaUnitRules::ReduceHP(int amount) {
    if (!isAlive())
        return;
    // Negative amounts count as 0, so damage can't heal. With 10 HP, 4 damage leaves 6 and
    // returns; 15 damage gives -5 and takes the death path below.
    long long hp = static_cast<long long>(m_pCard->battle_hp) - std::max(amount, 0);
    if (hp >= 1) {
        m_pCard->battle_hp = static_cast<int>(hp);
        return;
    }
    m_nState = 0;
    // HP is zeroed before the cleanup so that isAlive is already false for whatever the cleanup
    // and its events call. Waiting magics are dropped too, and ApplyMagic later ignores their ids.
    m_pCard->battle_hp = 0;
    m_Pending.clear();
    RemoveAllBuffs();
    m_fAttackTimer = 0;
    m_bMagicCasting = false;
    m_bCastPending = false;
    // This must be cleared by hand, since the last step of the cast sequence, which normally
    // clears it, is cancelled below.
    m_bCastSequence = false;
    m_bRecoverGuide = false;
    m_bAttackGuide = false;
    m_pBattle->Cancel(this, ArenaBattleRules::kTagStrike);
    m_pBattle->Cancel(this, ArenaBattleRules::kTagCastOrder);
    m_pBattle->Cancel(this, ArenaBattleRules::kTagCastSequence);
    m_pBattle->Events().OnDied(*this);
}

void ArenaUnitRules::Damaged(int amount) {
    if (!isAlive())
        return;
    ReduceHP(amount);
    m_pBattle->Events().OnMagicDamage(*this, amount);
    ProcessAfterDamage();
}

void ArenaUnitRules::MagicDamaged(int amount) {
    Damaged(amount);
}

void ArenaUnitRules::Recovered(int amount) {
    if (!isAlive())
        return;
    long long hp = static_cast<long long>(m_pCard->battle_hp) + std::max(amount, 0);
    m_pCard->battle_hp = hp > m_pCard->GetBattleMaxHP() ? m_pCard->GetBattleMaxHP() : static_cast<int>(hp);
    m_pBattle->Events().OnHealed(*this, amount);
}

void ArenaUnitRules::ProcessAfterDamage() {
    if (isAlive())
        return;
    // A move still queued for the opponent's unit would keep m_bMoving set and block the retreat,
    // so it is cancelled, and the delay becomes 0 to let the fallen unit leave without waiting.
    if (IsEnemy()) {
        m_pBattle->Cancel(this, ArenaBattleRules::kTagMove);
        m_bMoving = false;
        m_fMoveDelay = 0;
    }
    m_pBattle->UpdateTarget();
    MoveToLowerPosition();
    m_bBackMarker = false;
}

// ---- Magic ----

int ArenaUnitRules::PrepareMagic(const MAGIC_DATA& magic, ZRCard* caster) {
    static int s_nNextEntry = 0;
    if (!isAlive() || !CheckMagic(magic))
        return 0;
    if (++s_nNextEntry <= 0)
        s_nNextEntry = 1;
    m_Pending.emplace_back(s_nNextEntry, SpelledMagicSet(&magic, caster));
    return s_nNextEntry;
}

void ArenaUnitRules::ApplyMagic(int entryId) {
    auto found =
        std::find_if(m_Pending.begin(), m_Pending.end(), [&](const auto& e) { return e.first == entryId; });
    if (found == m_Pending.end())
        return;
    // The entry is copied because the damage below may kill the unit, and ReduceHP then clears
    // m_Pending. Erasing it before use also means that an id can land only once.
    const SpelledMagicSet entry = found->second;
    m_Pending.erase(found);
    const MAGIC_DATA* magic = entry.GetMagicData();
    ZRCard* caster = entry.pCaster;
    if (!magic || !caster || !isAlive())
        return;
    const int type = magic->MagicType;
    // A magic with a duration deals no damage on landing; for a ticking buff ApplyBuffs turns its
    // magic_dmg into the tick amount instead.
    if (!magic->magic_dmg.empty() && !HasDuration(*magic)) {
        const int damage = BattleUtil::TruncToInt(ArenaBattleUtil::ComputeMagicEffectDmg(
            m_pCard, caster, magic, static_cast<ECAMP>(GetReceivedSide()), m_pBattle->GetStream()));
        if (Contains(magic->magic_dmg, "ATK")) {
            AddToCounter(m_pCard->taken_atk_magic, damage);
            AddToCounter(caster->dmg_atk_magic, damage);
        } else {
            AddToCounter(m_pCard->taken_int_magic, damage);
            AddToCounter(caster->dmg_int_magic, damage);
        }
        MagicDamaged(damage);
    }
    // The damage above may have killed the unit, hence the repeated isAlive. MAGICTYPE_DTHEL is
    // left out because its magic_hp is paid out in ticks and would otherwise heal twice.
    if (isAlive() && !magic->magic_hp.empty() && type != MAGICTYPE_DTHEL) {
        const int heal =
            BattleUtil::TruncToInt(BattleUtil::ComputeMagicEffectHp(magic->magic_hp, caster->battle_int));
        AddToCounter(caster->heal_done, heal);
        Recovered(heal);
    }
    if (isAlive() && HasDuration(*magic) && ArenaBuff::IsBuffKind(type)) {
        const float duration = BattleUtil::ComputeMagicEffectTime(magic->magic_time, caster->battle_int);
        auto same = std::find_if(m_Buffs.begin(), m_Buffs.end(),
                                 [&](const ArenaBuff& b) { return b.GetMagicNo() == magic->magic_no; });
        // The same magic landing again renews its time instead of stacking a second buff.
        // ApplyBuffs gets the entry so that the ticks are recomputed for the new caster.
        if (same != m_Buffs.end()) {
            same->ResetDuration(duration);
        } else {
            m_Buffs.emplace_back(*magic, duration);
            if (IsOverTime(type))
                m_Buffs.back().SetCasterCard(caster);
            m_pBattle->Events().OnBuffAdded(*this, type);
        }
        ApplyBuffs(&entry);
    }
    if (isAlive() && type == MAGICTYPE_DEDSP) {
        const bool own = Contains(magic->magic_target, BattleUtil::kTargetOwnPrefix);
        const bool other = !own && Contains(magic->magic_target, BattleUtil::kTargetEnemyPrefix);
        if (own || other) {
            for (size_t i = m_Buffs.size(); i-- > 0;) {
                const int t = m_Buffs[i].GetMagicType();
                // A cleanse of one's own side takes the debuffs and wounds, not one's own heal.
                const bool drop = own ? (t == MAGICTYPE_DEDBF || t == MAGICTYPE_DEPSN ||
                                         (t >= MAGICTYPE_DTFIR && t <= MAGICTYPE_DTPHS))
                                      : t == MAGICTYPE_DEBUF;
                if (drop)
                    m_Buffs.erase(m_Buffs.begin() + static_cast<long>(i));
            }
            ApplyBuffs();
        }
    }
}

void ArenaUnitRules::ApplyBuffs(const SpelledMagicSet* applying) {
    // Bonuses are rebuilt from reset values, so repeated calls don't pile them up.
    m_pCard->ResetArenaActiveSTR();
    m_pCard->ResetArenaActiveINT();
    m_pCard->ResetActiveSPD();
    bool debuffed = false;
    bool intChanged = false;
    for (const ArenaBuff& buff : m_Buffs) {
        const MAGIC_DATA& m = buff.GetMagicData();
        // STR and INT bonuses are computed from GetSTR and GetINT, not from the running battle
        // value, so two bonuses of 10 on 100 give 120. Speed is computed from the running
        // battle_spd, so speed buffs build on each other in list order.
        if (!m.magic_atk.empty())
            m_pCard->battle_str +=
                ArenaBattleUtil::ComputeMagicEffectAtk(m.magic_atk, static_cast<float>(m_pCard->GetSTR()));
        if (!m.magic_int.empty()) {
            m_pCard->battle_int +=
                ArenaBattleUtil::ComputeMagicEffectInt(m.magic_int, static_cast<float>(m_pCard->GetINT()));
            intChanged = true;
        }
        if (!m.magic_spd.empty()) {
            const float spd = BattleUtil::ComputeMagicEffectSpd(m.magic_spd, m_pCard->battle_spd);
            if (std::isfinite(spd))
                m_pCard->battle_spd = spd;
        }
        if (m.MagicType == MAGICTYPE_DEDBF)
            debuffed = true;
    }
    const MAGIC_DATA* applied = applying ? applying->GetMagicData() : nullptr;
    // Ticks need a second pass because their damage is computed against this card, whose stats
    // must be final. An amount is refreshed for the magic just applied, or from the stored caster
    // when an INT buff is in the list; otherwise the previous one stands.
    for (ArenaBuff& buff : m_Buffs) {
        if (!buff.IsTicking())
            continue;
        const MAGIC_DATA& m = buff.GetMagicData();
        ZRCard* caster = nullptr;
        float casterINT = 0;
        if (applied && applying->pCaster && applied->magic_no == m.magic_no) {
            caster = applying->pCaster;
            casterINT = caster->battle_int;
            buff.SetCasterINT(casterINT);
            buff.SetCasterCard(caster);
        } else if (intChanged && buff.GetCasterCard()) {
            caster = buff.GetCasterCard();
            casterINT = buff.GetCasterINT();
        } else {
            continue;
        }
        float tick = 0;
        if (buff.IsHealOverTime()) {
            // The total heal is divided by the duration: 100 HP with a magic_time of "5" gives 20
            // per tick. Text that doesn't give a positive finite number counts as 1.
            double count = std::strtod(m.magic_time.c_str(), nullptr);
            if (!(count > 0) || !std::isfinite(count))
                count = 1;
            tick = static_cast<float>(BattleUtil::ComputeMagicEffectHp(m.magic_hp, casterINT) / count);
        } else {
            tick = ArenaBattleUtil::ComputeMagicEffectDmg(
                m_pCard, caster, &m, static_cast<ECAMP>(GetReceivedSide()), m_pBattle->GetStream());
        }
        buff.SetTickAmount(BattleUtil::TruncToInt(tick));
    }
    m_bDebuffed = debuffed;
    m_pBattle->Events().OnBuffsChanged(*this);
}

void ArenaUnitRules::UpdateBuffTimers(float dt) {
    bool expired = false;
    // A tick may kill the unit, which empties the list.
    for (size_t i = 0; i < m_Buffs.size();) {
        if (m_Buffs[i].UpdateTimer(dt)) {
            m_Buffs.erase(m_Buffs.begin() + static_cast<long>(i));
            expired = true;
            continue;
        }
        ArenaBuff& buff = m_Buffs[i];
        if (!buff.IsTicking() || !buff.TakeTick() || !buff.GetCasterCard()) {
            ++i;
            continue;
        }
        const int amount = buff.GetTickAmount();
        const MAGIC_DATA magic = buff.GetMagicData();
        ZRCard* caster = buff.GetCasterCard();
        // The extra reference keeps the caster alive through Damaged: a fatal tick clears m_Buffs,
        // which drops the buff's own reference and leaves the variable buff dangling.
        caster->retain();
        if (buff.IsHealOverTime()) {
            AddToCounter(caster->heal_done, amount);
            Recovered(amount);
        } else {
            const bool atk = Contains(magic.magic_dmg, "ATK");
            AddToCounter(atk ? caster->dmg_atk_magic : caster->dmg_int_magic, amount);
            AddToCounter(atk ? m_pCard->taken_atk_magic : m_pCard->taken_int_magic, amount);
            Damaged(amount);
        }
        caster->release();
        if (!isAlive())
            return;
        ++i;
    }
    if (expired)
        ApplyBuffs();
}

void ArenaUnitRules::RemoveAllBuffs() {
    m_Buffs.clear();
    ApplyBuffs();
}

// ---- The opponent's casting ----

bool ArenaUnitRules::IsMagicReady() {
    m_bMagicReady = isAlive() && m_pBattle->GetMorale(m_eSide) >= m_MagicData.magic_moral;
    return m_bMagicReady;
}

void ArenaUnitRules::SettingMagic(int target) {
    m_bCastPending = false;
    if (m_bMagicCasting || !IsMagicReady() || m_bCastSequence)
        return;
    m_bMagicCasting = true;
    m_bCastSequence = true;
    m_pBattle->SetMorale(m_eSide, m_pBattle->GetMorale(m_eSide) - m_MagicData.magic_moral);
    m_nCastTarget = target;
    float wait = 0;
    if (!m_bFrontRow) {
        MoveToUpperPosition();
        wait = kMoveSeconds;
    }
    // From the front row the magic goes out after 0.125 s and the sequence ends at 0.255 s; from
    // the back row 0.13 s is added to both. The steps share one tag, so ReduceHP can cancel
    // whichever is waiting. m_bMagicCasting outlasts the sequence and needs CastingDone,
    // setMagicCasting or a death to clear it.
    m_pBattle->After(wait, this, ArenaBattleRules::kTagCastSequence, [this] {
        m_pBattle->Events().OnCastMotion(*this);
        m_pBattle->After(kCastJumpSeconds, this, ArenaBattleRules::kTagCastSequence, [this] {
            m_pBattle->EnemyMagic(m_nIndex, m_nCastTarget);
            m_pBattle->After(kCastTailSeconds, this, ArenaBattleRules::kTagCastSequence,
                             [this] { m_bCastSequence = false; });
        });
    });
}

void ArenaUnitRules::CastingDone() {
    m_bMagicCasting = false;
}
