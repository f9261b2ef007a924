/*
 * Runs an arena battle without drawing it: two teams of up to five units, two kings, a clock,
 * morale, target marks and casts. Setup builds the units and the AI, Start opens the battle, and
 * Step then advances the clock, morale, AI, units and queued timers, in that order. A cast picks
 * its targets, prepares the magic on them and queues the hits with After, so damage lands when the
 * effect on screen does. Results go out through Events(). Once End has run, Step and the player's
 * moves, touches and casts are refused and no timer can be queued.
 */
#include "arena/ArenaBattleRules.h"

#include "ZR_Random.h"
#include "arena/ArenaAI.h"
#include "arena/ArenaBattleData.h"
#include "arena/ArenaBattleUtil.h"
#include "arena/ArenaEffectTiming.h"
#include "arena/ArenaUnitRules.h"
#include "battle/BattleUtil.h"
#include "data/ZRCardData.h"

#include <algorithm>

namespace {

// The second code is optional; the null test keeps a std::string from being compared with a null
// pointer, which is undefined.
bool Is(const std::string& code, const char* a, const char* b = nullptr) {
    return code == a || (b && code == b);
}

} // namespace

ArenaBattleRules::ArenaBattleRules(ArenaBattleData& data) : m_Data(data) {}

ArenaBattleRules::~ArenaBattleRules() {
    // Timers hold pointers to units; the AI reads units while it goes.
    m_Timers.clear();
    m_pAI.reset();
}

// Returns how many opponent units were built, the same count the AI gets. A missing card or one
// with card_sq 0 leaves its slot null, and a null deck leaves the player's whole side empty, so
// code that walks m_Units has to test each pointer.
int ArenaBattleRules::Setup(ZRCardData* const playerDeck[kSlots]) {
    m_Random.Seed(ZR_Random::SeedForStream());
    int enemies = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        // Both sides are emptied first, so a slot without a card now does not keep a unit from an
        // earlier Setup.
        m_Units[0][slot].reset();
        m_Units[1][slot].reset();
        ZRCardData* card = playerDeck ? playerDeck[slot] : nullptr;
        if (card && card->card_sq != 0) {
            m_Units[0][slot] = std::make_unique<ArenaUnitRules>(this, ArenaSide::Player, slot, *card);
            m_Data.ResetCard(m_Units[0][slot]->GetCard(), true);
        }
        ZRCardData* enemy = m_Data.GetCardDataBySlotNo(slot);
        if (enemy && enemy->card_sq != 0) {
            m_Units[1][slot] = std::make_unique<ArenaUnitRules>(this, ArenaSide::Enemy, slot, *enemy);
            m_Data.ResetCard(m_Units[1][slot]->GetCard(), false);
            ++enemies;
        }
    }
    // The AI type is read from a static at this moment, so it has to be set before Setup; changing
    // it later does not touch this battle.
    m_pAI = ArenaAI::CreateFor(ArenaAI::s_n_ai_type);
    m_pAI->SetUnitCount(enemies);
    return enemies;
}

// Works once: a second call, or one after the end, does nothing. The flag is set before the AI is
// initialised, so the rules already count as running when Init_ETC gets them.
void ArenaBattleRules::Start() {
    if (m_bStarted || m_bEnded)
        return;
    m_bStarted = true;
    if (m_pAI)
        m_pAI->Init_ETC(this);
}

void ArenaBattleRules::Step(float dt) {
    // Written as a negated test so that a NaN dt is refused along with zero and negative ones.
    if (!m_bStarted || m_bEnded || !(dt > 0))
        return;
    m_fNow += dt;
    m_fClockTimer += dt;
    // A loop and not a single test, because one long frame can cover several periods. With a timer
    // of two and a half periods the clock ticks twice and half a period stays for the next step.
    // The end flag is tested again because a tick can end the battle.
    while (m_fClockTimer >= kClockSeconds && !m_bEnded) {
        m_fClockTimer -= kClockSeconds;
        BattleTimeUp();
    }
    m_fMoraleTimer += dt;
    while (m_fMoraleTimer >= kMoraleSeconds && !m_bEnded) {
        m_fMoraleTimer -= kMoraleSeconds;
        MoralUp();
    }
    if (m_bEnded)
        return;
    if (m_pAI)
        m_pAI->Step(dt);
    // The player's units go before the opponent's, each side in slot order. If one unit's update
    // ends the battle, the units after it are not updated.
    for (int side = 0; side < 2 && !m_bEnded; ++side)
        for (int i = 0; i < kSlots && !m_bEnded; ++i)
            if (m_Units[side][i])
                m_Units[side][i]->Update(dt);
    // Timers run last, so a zero-delay action queued by the AI or a unit in this step still
    // happens in this step.
    if (!m_bEnded)
        RunTimers();
}

// Zero is still a playable tick: from 1 the clock goes to 0 and reports it, and only the next tick
// takes it to -1 and ends the battle as a defeat. It is put back to 0 first so that End stores 0
// as the time left.
void ArenaBattleRules::BattleTimeUp() {
    --m_nClock;
    if (m_nClock < 0) {
        m_nClock = 0;
        End(false);
        return;
    }
    Events().OnClockTick(m_nClock);
}

// Both sides gain one flame at the same moment. A full side is skipped without an event, so
// OnMoraleUp means a flame was really added.
void ArenaBattleRules::MoralUp() {
    for (int side = 0; side < 2; ++side) {
        if (m_nMorale[side] > kMoraleMax - 1)
            continue;
        ++m_nMorale[side];
        Events().OnMoraleUp(side == 0 ? ArenaSide::Player : ArenaSide::Enemy, m_nMorale[side]);
    }
}

void ArenaBattleRules::SetMorale(ArenaSide side, int morale) {
    // Values outside 0 to kMoraleMax are cut to the range. No event is sent from here, unlike the
    // gain in MoralUp.
    m_nMorale[Side(side)] = std::clamp(morale, 0, kMoraleMax);
}

void ArenaBattleRules::PayMorale(ArenaSide side, int cost) {
    // A negative cost counts as 0, and a cost above what the side holds leaves it at 0.
    SetMorale(side, GetMorale(side) - std::max(cost, 0));
}

ZRCard& ArenaBattleRules::GetKing(ArenaSide side) {
    return side == ArenaSide::Player ? m_Data.m_PlayerKing : m_Data.m_EnemyKing;
}

// The first result stands: a later call changes neither the winner nor the counters.
void ArenaBattleRules::End(bool victory) {
    if (m_bEnded)
        return;
    // Set before the listener is told, so inputs it makes from OnBattleEnd are already refused.
    m_bEnded = true;
    ++m_nEndCount;
    m_bVictory = victory;
    m_fEndTime = static_cast<float>(m_fNow);
    // The counters are copied before the event, so the listener finds them complete in the battle
    // data.
    m_Data.m_nRemainTime = m_nClock;
    m_Data.m_nMagicUseCount = m_nMagicUseCount;
    // Hits still on their way are dropped and do not land after the end. This is also fine from
    // inside a timer's action, since RunTimers has taken that action out of the list before
    // calling it.
    m_Timers.clear();
    Events().OnBattleEnd(victory);
}

// ---- Units ----

ArenaUnitRules* ArenaBattleRules::GetUnit(ArenaSide side, int index) const {
    // Any index outside the slots gives null, which lets callers pass -1 for "no mark" or "no
    // target" without testing it first.
    if (index < 0 || index >= kSlots)
        return nullptr;
    return m_Units[Side(side)][index].get();
}

int ArenaBattleRules::GetUnitCount(ArenaSide side) const {
    int n = 0;
    for (const auto& unit : m_Units[Side(side)])
        n += unit ? 1 : 0;
    return n;
}

// Draws among living units in the front row and gives null if there are none, so callers must test
// the result.
ArenaUnitRules* ArenaBattleRules::GetRandomFront(ArenaSide side) {
    std::vector<ArenaUnitRules*> candidates;
    for (const auto& unit : m_Units[Side(side)])
        if (unit && unit->isAlive() && unit->IsAttackPosition())
            candidates.push_back(unit.get());
    // Without this the upper bound of the draw would be -1.
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<size_t>(Random(0, static_cast<int>(candidates.size()) - 1))];
}

// Prefers the player unit the AI has marked. If there is no mark or that unit is dead, it falls
// back to a random front unit, which can still be null.
ArenaUnitRules* ArenaBattleRules::GetAlly_Targeted() {
    ArenaUnitRules* marked = GetAllyUnit(m_nEnemyTarget);
    return marked && marked->isAlive() ? marked : GetAlly_Randomly();
}

ArenaUnitRules* ArenaBattleRules::GetEnemy_Targeted() {
    ArenaUnitRules* marked = GetEnemyUnit(m_nTarget);
    return marked && marked->isAlive() ? marked : GetEnemy_Randomly();
}

// ---- Marks ----

void ArenaBattleRules::setAllyTarget(int index) {
    // Setting the same mark again sends no event, so the marker is not restarted for nothing.
    if (m_bEnded || index == m_nEnemyTarget)
        return;
    m_nEnemyTarget = index;
    Events().OnMark(ArenaSide::Enemy, index);
}

// A mark holds only while its unit lives and stands in the front row. The index is tested for 0 or
// more first, so a lost mark is reported once and not on every call.
void ArenaBattleRules::UpdateTarget() {
    ArenaUnitRules* mine = GetEnemyUnit(m_nTarget);
    if (m_nTarget >= 0 && (!mine || !mine->isAlive() || !mine->IsAttackPosition())) {
        m_nTarget = -1;
        Events().OnMark(ArenaSide::Player, -1);
    }
    ArenaUnitRules* theirs = GetAllyUnit(m_nEnemyTarget);
    if (m_nEnemyTarget >= 0 && (!theirs || !theirs->isAlive() || !theirs->IsAttackPosition())) {
        m_nEnemyTarget = -1;
        Events().OnMark(ArenaSide::Enemy, -1);
    }
}

// ---- The player's inputs ----

bool ArenaBattleRules::TouchEnemy(int index) {
    ArenaUnitRules* unit = GetEnemyUnit(index);
    // Back-row units cannot be marked, matching the condition under which UpdateTarget drops a
    // mark.
    if (!m_bStarted || m_bEnded || !unit || !unit->isAlive() || !unit->IsAttackPosition())
        return false;
    // Touching the marked unit again removes the mark. The AI is told only of a new mark, not of a
    // removal.
    if (m_nTarget == index) {
        m_nTarget = -1;
        Events().OnMark(ArenaSide::Player, -1);
        return true;
    }
    m_nTarget = index;
    Events().OnMark(ArenaSide::Player, index);
    if (m_pAI)
        m_pAI->Targeted();
    return true;
}

bool ArenaBattleRules::MoveAllyUp(int index) {
    ArenaUnitRules* unit = GetAllyUnit(index);
    // A unit already in front or still changing rows is refused, so moves cannot overlap.
    if (!m_bStarted || m_bEnded || !unit || !unit->isAlive() || unit->IsAttackPosition() || unit->IsMoving())
        return false;
    unit->MoveToUpperPosition();
    return true;
}

bool ArenaBattleRules::MoveAllyDown(int index) {
    ArenaUnitRules* unit = GetAllyUnit(index);
    if (!m_bStarted || m_bEnded || !unit || !unit->isAlive() || !unit->IsAttackPosition() || unit->IsMoving())
        return false;
    unit->MoveToLowerPosition();
    return true;
}

// Asks whether at least one living unit on the side the magic aims at would accept it. Rows are
// not looked at, and an unknown target code gives false, so such a magic never becomes ready.
bool ArenaBattleRules::AllyMagicCheck(int index) const {
    ArenaUnitRules* caster = GetAllyUnit(index);
    if (!caster)
        return false;
    const MAGIC_DATA& magic = caster->GetMagicData();
    const std::string& code = magic.magic_target;
    auto anyOn = [&](ArenaSide side) {
        for (const auto& unit : m_Units[Side(side)])
            if (unit && unit->isAlive() && unit->CheckMagic(magic))
                return true;
        return false;
    };
    if (code == BattleUtil::kTargetCaster)
        return caster->isAlive() && caster->CheckMagic(magic);
    if (Is(code, BattleUtil::kTargetOwnOne, BattleUtil::kTargetOwnThree) || code == BattleUtil::kTargetOwnAll)
        return anyOn(ArenaSide::Player);
    if (Is(code, BattleUtil::kTargetEnemyOne, BattleUtil::kTargetEnemyThree) ||
        Is(code, BattleUtil::kTargetEnemyAll, BattleUtil::kTargetEnemyAllOne))
        return anyOn(ArenaSide::Enemy);
    return false;
}

bool ArenaBattleRules::IsAllyMagicReady(int index) const {
    ArenaUnitRules* caster = GetAllyUnit(index);
    return caster && caster->isAlive() &&
           GetMorale(ArenaSide::Player) >= caster->GetMagicData().magic_moral && AllyMagicCheck(index);
}

EARENA_CAST_START ArenaBattleRules::StartAllyMagic(int index) {
    ArenaUnitRules* caster = GetAllyUnit(index);
    // Being ready covers life, morale and a possible target; the front row is required here on top
    // of that.
    if (!m_bStarted || m_bEnded || !caster || !caster->IsAttackPosition() || !IsAllyMagicReady(index))
        return EARENA_CAST_NONE;
    // Only one player unit can be choosing a target at a time.
    for (const auto& unit : m_Units[0])
        if (unit && unit->getMagicCasting())
            return EARENA_CAST_NONE;
    const std::string& code = caster->GetMagicData().magic_target;
    if (Is(code, BattleUtil::kTargetOwnOne, BattleUtil::kTargetOwnThree)) {
        caster->setMagicCasting(true);
        return EARENA_CAST_PICK_ALLY;
    }
    if (Is(code, BattleUtil::kTargetEnemyOne, BattleUtil::kTargetEnemyThree)) {
        caster->setMagicCasting(true);
        return EARENA_CAST_PICK_ENEMY;
    }
    // This magic needs no picking. Nothing has been cast yet and the caster is not flagged; the
    // cast itself happens in AllyMagic.
    return EARENA_CAST_DONE;
}

// Needed whenever picking is given up: while the flag stays set, StartAllyMagic refuses the whole
// team.
void ArenaBattleRules::CancelAllyMagic(int index) {
    if (ArenaUnitRules* caster = GetAllyUnit(index))
        caster->setMagicCasting(false);
}

// ---- Casting ----

std::vector<ArenaUnitRules*> ArenaBattleRules::Accepting(ArenaSide side, const std::vector<int>& indexes,
                                                         bool frontOnly, const MAGIC_DATA& magic,
                                                         ZRCard* caster) const {
    (void)caster;
    // Empty slots and out-of-range indexes fall out through GetUnit's null, so callers may pass -1
    // or an unfiltered list. The result keeps the order of the indexes.
    std::vector<ArenaUnitRules*> out;
    for (int i : indexes) {
        ArenaUnitRules* unit = GetUnit(side, i);
        if (unit && unit->isAlive() && (!frontOnly || unit->IsAttackPosition()) && unit->CheckMagic(magic))
            out.push_back(unit);
    }
    return out;
}

std::vector<ArenaUnitRules*> ArenaBattleRules::TargetsOf(ArenaUnitRules& caster, int target,
                                                         const MAGIC_DATA& magic) {
    const ArenaSide own = caster.GetSide();
    const ArenaSide other = OtherSide(own);
    const bool enemyCasts = caster.IsEnemy();
    const std::string& code = magic.magic_target;
    ZRCard* card = caster.GetCard();
    const std::vector<int> all = {0, 1, 2, 3, 4};
    // The chosen slot and its neighbours, cut at the edges: 2 gives 1, 2, 3, while 0 gives 0, 1
    // and 4 gives 3, 4.
    auto three = [](int t) {
        std::vector<int> out;
        for (int i = t - 1; i <= t + 1; ++i)
            if (i >= 0 && i < kSlots)
                out.push_back(i);
        return out;
    };
    if (code == BattleUtil::kTargetCaster)
        return Accepting(own, {caster.GetUnitIndex()}, false, magic, card);
    if (code == BattleUtil::kTargetOwnOne) {
        // An opponent may cast without naming a target. Its single-target magic on its own side
        // then goes to the unit the player has marked, or to a random front unit.
        if (enemyCasts && target < 0) {
            ArenaUnitRules* marked = GetEnemy_Targeted();
            target = marked ? marked->GetUnitIndex() : -1;
        }
        return Accepting(own, {target}, false, magic, card);
    }
    if (code == BattleUtil::kTargetOwnThree)
        return Accepting(own, three(target), true, magic, card);
    if (code == BattleUtil::kTargetOwnAll)
        return Accepting(own, all, false, magic, card);
    if (code == BattleUtil::kTargetEnemyOne) {
        if (enemyCasts && target < 0) {
            ArenaUnitRules* random = GetAlly_Randomly();
            target = random ? random->GetUnitIndex() : -1;
        }
        return Accepting(other, {target}, true, magic, card);
    }
    if (code == BattleUtil::kTargetEnemyThree)
        return Accepting(other, three(target), true, magic, card);
    if (code == BattleUtil::kTargetEnemyAll)
        return Accepting(other, all, true, magic, card);
    if (code == BattleUtil::kTargetEnemyAllOne)
        // The player's sweep reaches the back row too; the opponent's only the front.
        return Accepting(other, all, enemyCasts, magic, card);
    return {};
}

// Works in two stages: PrepareMagic gives an id now, with 0 meaning the unit takes no part, and
// ApplyMagic uses that id when the effect's hit time comes. An effect whose timing does not play
// reaches nobody.
void ArenaBattleRules::CastOn(ArenaUnitRules& caster, const MAGIC_DATA& magic,
                              const std::vector<ArenaUnitRules*>& targets, bool allAtOnce, float* playTime) {
    ZRCard* card = caster.GetCard();
    std::vector<const ArenaUnitRules*> shown;
    float play = 0;
    if (allAtOnce) {
        const ArenaEffectTime time = ArenaEffectTiming::All(magic.MagicType);
        if (time.plays && !targets.empty()) {
            std::vector<std::pair<ArenaUnitRules*, int>> entries;
            for (ArenaUnitRules* unit : targets)
                if (int id = unit->PrepareMagic(magic, card)) {
                    entries.emplace_back(unit, id);
                    shown.push_back(unit);
                }
            // One timer lands the shared hit on every unit. It has no owner, so cancelling the
            // timers of one target does not take the hit from the others. The list is captured by
            // copy because the local one is gone by then.
            After(time.hit, nullptr, kTagHit, [entries] {
                for (const auto& [unit, id] : entries)
                    unit->ApplyMagic(id);
            });
            play = time.total;
        }
    } else {
        for (ArenaUnitRules* unit : targets) {
            const ArenaEffectTime time =
                ArenaEffectTiming::Single(magic.MagicType, card->card_rarity, unit->GetCard()->card_rarity);
            if (!time.plays)
                continue;
            if (int id = unit->PrepareMagic(magic, card)) {
                shown.push_back(unit);
                // Owned by the target, so CancelAll on that unit also drops the hit.
                After(time.hit, unit, kTagHit, [unit, id] { unit->ApplyMagic(id); });
                play = std::max(play, time.total);
            }
        }
    }
    // Sent even when nobody was reached, with an empty list, and before any hit lands, since the
    // hits are only queued so far.
    Events().OnMagicCast(caster, magic, shown, allAtOnce);
    // The longest effect counts: totals of 0.8 and 1.2 seconds give 1.2. It stays 0 if nothing
    // plays.
    if (playTime)
        *playTime = play;
}

void ArenaBattleRules::AllyMagic(int casterIndex, int target) {
    ArenaUnitRules* caster = GetAllyUnit(casterIndex);
    if (!m_bStarted || m_bEnded || !caster)
        return;
    // Cleared before the life test, so a caster that died while picking does not block its team's
    // later casts.
    caster->setMagicCasting(false);
    // One that fell while its target was being chosen casts nothing.
    if (!caster->isAlive())
        return;
    // EnemyMagic raises the same counter, so it covers both sides. A cast that finds no accepting
    // target still counts.
    ++m_nMagicUseCount;
    const MAGIC_DATA magic = caster->GetMagicData();
    const std::vector<ArenaUnitRules*> targets = TargetsOf(*caster, target, magic);
    CastOn(*caster, magic, targets, magic.magic_target == BattleUtil::kTargetEnemyAllOne, nullptr);
    // Paid whether or not any target was reached. Morale is not tested again here; StartAllyMagic
    // has done that.
    PayMorale(ArenaSide::Player, magic.magic_moral);
}

void ArenaBattleRules::EnemyMagic(int casterIndex, int target) {
    ArenaUnitRules* caster = GetEnemyUnit(casterIndex);
    if (!m_bStarted || m_bEnded || !caster)
        return;
    const MAGIC_DATA magic = caster->GetMagicData();
    // A caster that fell during its cast motion casts nothing and keeps its morale.
    if (!caster->isAlive()) {
        PayMorale(ArenaSide::Enemy, -magic.magic_moral);
        caster->CastingDone();
        return;
    }
    ++m_nMagicUseCount;
    const std::vector<ArenaUnitRules*> targets = TargetsOf(*caster, target, magic);
    float play = 0;
    CastOn(*caster, magic, targets, magic.magic_target == BattleUtil::kTargetEnemyAllOne, &play);
    // The caster is released once its longest effect has played. With nothing to play the delay is
    // 0 and the next timer pass releases it.
    After(play, caster, kTagCastDone, [caster] { caster->CastingDone(); });
}

// ---- Kings ----

void ArenaBattleRules::AllyKingDamaged(ZRCard* attacker) {
    ZRCard& king = m_Data.m_PlayerKing;
    if (m_bEnded || !attacker)
        return;
    // A king already at 0 HP takes 0, so no damage is computed for it.
    const int damage =
        king.battle_hp >= 1
            ? BattleUtil::TruncToInt(ArenaBattleUtil::ComputeDamage(attacker, &king, ECAMP_ENEMY, &m_Random))
            : 0;
    // HP stops at 0, but the event carries the full damage: 37 against 20 HP leaves 0 and reports
    // 37. The hit is reported before End, so the listener gets the last number before the result.
    king.battle_hp = std::max(0, king.battle_hp - damage);
    Events().OnKingHit(ArenaSide::Player, damage);
    if (king.battle_hp <= 0)
        End(false);
}

// The mirror of AllyKingDamaged, with the camps swapped and a fall that means victory.
void ArenaBattleRules::EnemyKingDamaged(ZRCard* attacker) {
    ZRCard& king = m_Data.m_EnemyKing;
    if (m_bEnded || !attacker)
        return;
    const int damage =
        king.battle_hp >= 1
            ? BattleUtil::TruncToInt(ArenaBattleUtil::ComputeDamage(attacker, &king, ECAMP_PLAYER, &m_Random))
            : 0;
    king.battle_hp = std::max(0, king.battle_hp - damage);
    Events().OnKingHit(ArenaSide::Enemy, damage);
    if (king.battle_hp <= 0)
        End(true);
}

void ArenaBattleRules::increaseEnemyPatientCount() {
    // There may be no AI yet: in a first Setup the units are built before it.
    if (m_pAI)
        m_pAI->AddBackRowCount(1);
}

void ArenaBattleRules::decreaseEnemyPatientCount() {
    if (m_pAI)
        m_pAI->AddBackRowCount(-1);
}

// ---- The timeline ----

void ArenaBattleRules::After(float delay, ArenaUnitRules* owner, int tag, std::function<void()> action) {
    if (m_bEnded)
        return;
    // Due times are on the battle's own clock, which only Step moves, so timers stand still when
    // the battle is not stepped. A negative delay counts as 0.
    const double at = m_fNow + (delay > 0 ? delay : 0);
    // The growing order number settles ties, so actions due at the same time run in the order they
    // were queued.
    m_Timers.push_back(Timer{at, m_nTimerOrder++, owner, tag, std::move(action)});
}

void ArenaBattleRules::Cancel(ArenaUnitRules* owner, int tag) {
    // Owner and tag must both match. A null owner matches the ownerless timers, such as the shared
    // hits of CastOn.
    std::erase_if(m_Timers, [&](const Timer& t) { return t.owner == owner && t.tag == tag; });
}

void ArenaBattleRules::CancelAll(ArenaUnitRules* owner) {
    std::erase_if(m_Timers, [&](const Timer& t) { return t.owner == owner; });
}

// A timer whose action is running no longer counts as pending, because RunTimers removes it first.
bool ArenaBattleRules::IsPending(ArenaUnitRules* owner, int tag) const {
    return std::any_of(m_Timers.begin(), m_Timers.end(),
                       [&](const Timer& t) { return t.owner == owner && t.tag == tag; });
}

void ArenaBattleRules::RunTimers() {
    // Timers that come due while others run (a zero delay) run in this pass too.
    while (!m_bEnded) {
        auto next = m_Timers.end();
        // The list is searched afresh for each action, since an action can add or cancel timers.
        // At time 1.5, timers at 1.2 (order 7), 1.0 (order 9) and 1.0 (order 8) run as 8, 9, 7.
        for (auto it = m_Timers.begin(); it != m_Timers.end(); ++it) {
            // The small margin keeps rounding in the summed steps from pushing a due timer to the
            // next frame.
            if (it->at > m_fNow + 1e-9)
                continue;
            if (next == m_Timers.end() || it->at < next->at ||
                (it->at == next->at && it->order < next->order))
                next = it;
        }
        if (next == m_Timers.end())
            return;
        // Moved out and erased before the call: the action may change the list, which would
        // invalidate the iterator and could destroy the function while it runs.
        std::function<void()> action = std::move(next->action);
        m_Timers.erase(next);
        action();
    }
}
