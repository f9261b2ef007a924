/*
 * Runs one boss of the boss battle, main or sub, from its picture and gauges to its attacks, its
 * death and its magic. Timed patterns come due in update and HP-step patterns in
 * ProcessAfterDamage; both go through ReadyMagic, RunMagicStartEffect and SpellMagic, which pause
 * the battle for a cut-in and resume it for the cast. Reactions to party magic enter by
 * MagicPattern_6, _7 or _8, wait in m_quePattern and are shown by ShowNextCutIn and cast by
 * SpellPatternMagic. m_nHPBefore must be recorded before damage is applied, since the HP steps are
 * found by comparing it with the HP afterwards.
 */
#include "battle/BattleUnitBoss.h"

#include "ZR_Random.h"
#include "battle/BattleUnitAlly.h"
#include "battle/BattleUnitStatus.h"
#include "battle/BossBattleHooks.h"
#include "battle/BossData_v4.h"
#include "battle/BuffObject.h"
#include "battle/DebuffMagicEffect.h"
#include "battle/ShockShake.h"
#include "battle/ZRBattleLayer.h"
#include "data/ZRSQLite.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr float kEffectDelay = 0.4f;

bool IsOneOf(const std::string& code, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

// A whole code of the comma-separated list.
bool InList(const std::string& code, const char* list) {
    // An empty code belongs to no list.
    if (code.empty())
        return false;
    std::string text(list);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        // The last entry has no comma behind it; ending it at the text's size also makes the next
        // start pass the size, which stops the loop.
        if (end == std::string::npos)
            end = text.size();
        // Blanks before an entry are skipped, and a < end rejects an entry with nothing in it.
        // With "DEHEL, DTHEL" the second round has start 6, a 7 and end 12, so exactly "DTHEL" is
        // compared.
        size_t a = text.find_first_not_of(' ', start);
        if (a != std::string::npos && a < end && text.compare(a, end - a, code) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Groups of magic codes for isMagicTrapped. InList needs commas between the codes; blanks after a
// comma are allowed, blanks before one would become part of the code.
constexpr const char* kElements = "DEFIR, DEWAT, DESTN, DETHU, DEPSN";
constexpr const char* kBlades = "DESWD, DESSC, DESSH, DEROA, DEINS, DECUD";
constexpr const char* kElementWounds = "DTFIR, DTWAT, DTSTN, DTTHU, DTPSN";
constexpr const char* kClassWounds = "DTRID, DTLAN, DTARC, DTPHS";
constexpr const char* kStatuses = "CCBLD, CCWPB, CCPRL, CCKNB, CCSTN, CCCNF, CCSLC, CCSLP, CCFER";
constexpr const char* kCurses = "CSZMB, CSSTN, CSDTH";
constexpr const char* kSupport = "DEBUF, DEDBF, DEDSP, DEHEL, DTHEL, DERSR";

} // namespace

// The unit is autoreleased and still empty: the caller has to run Init and keep a reference, for
// instance by adding it to a parent.
BattleUnitBoss* BattleUnitBoss::create() {
    auto* unit = new BattleUnitBoss();
    unit->autorelease();
    return unit;
}

// Returns false for a missing record, an index outside the three slots or a refusal by the base.
// Bad pattern data is only logged, so a boss with a faulty pattern still fights. The battle
// pointer may be null here; the methods that use it test it first.
bool BattleUnitBoss::Init(BossData_v4* data, int index, ZRBattleLayer* layer, BossBattleHooks* battle) {
    if (!data || index < kSubBoss1 || index > kSubBoss2) {
        gx::log("Error... BattleUnitBoss: no boss record or index %d outside 0..2", index);
        return false;
    }
    m_eUnitType = index == kMainBoss   ? UnitType_Boss
                  : index == kSubBoss1 ? UnitType_SubBossLeft
                                       : UnitType_SubBossRight;
    if (!BattleUnit::Init(data, index, 1.5f, layer))
        return false;
    m_pBossData = data;
    m_pBossBattle = battle;
    // Full starting point for the HP steps, so the first hit is compared with the HP the boss came
    // in with.
    m_nHPBefore = data->battle_hp;
    m_bDeathHandled = false;
    m_quePattern.clear();
    for (int i = 0; i < BossData_v4::kPatternCount; ++i) {
        // Slots are cleared first because Init decides anew for each pattern; ReadyMagic turns
        // away a slot whose magic_battle_no is 0 or less.
        m_PatternMagic[i] = MAGIC_DATA();
        int type = data->getPatternType(i);
        int value = data->getPatternValue(i);
        int magicNo = data->getPatternMagic(i);
        if (magicNo > 0) {
            if (g_pDataDB && g_pDataDB->GetMagicData(magicNo, m_PatternMagic[i])) {
                // The table gives the code as text; the numeric type is derived here, and again
                // wherever a reaction loads its own record.
                m_PatternMagic[i].MagicType = BattleUtil::GetMagicTypeNumber(m_PatternMagic[i].magic_code);
                if (m_PatternMagic[i].MagicType == MAGICTYPE_NONE)
                    gx::log("Error... BattleUnitBoss: magic %d of boss %d has the unknown code \"%s\"",
                            magicNo, data->card_sq, m_PatternMagic[i].magic_code.c_str());
            } else {
                gx::log("Error... BattleUnitBoss: magic %d of boss %d is not in the table", magicNo,
                        data->card_sq);
                // Wipes whatever a failed lookup may have left behind, so that no half-filled
                // record can be cast.
                m_PatternMagic[i] = MAGIC_DATA();
            }
        } else if (type >= 1 && type <= 6) {
            // Only types 1 to 6 cast a magic named by the pattern itself. Type 7 picks its counter
            // magic by number and type 8 throws the party's magic back, so they may go without
            // one.
            gx::log("Error... BattleUnitBoss: pattern %d of boss %d (type %d) has no magic", i, data->card_sq,
                    type);
        }
        // A negative period would cast every frame.
        m_bTimed[i] = type == 5 && value >= 0;
        if (type == 5 && value < 0)
            gx::log("Error... BattleUnitBoss: timed pattern %d of boss %d has the period %d", i,
                    data->card_sq, value);
        // Steps of 0 or less would divide by zero; over 100 there is no step to cross.
        if (type >= 1 && type <= 4 && (value <= 0 || value > 100))
            gx::log("Error... BattleUnitBoss: HP-step pattern %d of boss %d has the step %d", i,
                    data->card_sq, value);
        // For the reaction types the value is a trap class of isMagicTrapped, which knows 0 to 19
        // and answers false for others.
        if (type >= 6 && type <= 8 && (value < 0 || value > 19))
            gx::log("Error... BattleUnitBoss: reaction pattern %d of boss %d has the unknown trap %d", i,
                    data->card_sq, value);
        if (type < 0 || type > 8)
            gx::log("Error... BattleUnitBoss: pattern %d of boss %d has the unknown type %d", i,
                    data->card_sq, type);
        // Starting at -1 adds a second to the first wait: a period of 10 comes due after about 11
        // seconds.
        m_fPatternTimer[i] = -1;
    }
    BuildControls();
    return true;
}

// Builds the picture with its overlays in a card node, and the gauges beside it on the unit
// itself, so the shake, which is given the card node, leaves the gauges still. The picture comes
// first because the overlays and gauges take their size from it.
void BattleUnitBoss::BuildControls() {
    const bool main = m_nIndex == kMainBoss;
    gx::Node* cardNode = gx::Node::create();
    addChild(cardNode);
    std::string file;
    if (main)
        BattleUtil::GetCardImageFile(m_pCard->card_img, file);
    else
        BattleUtil::GetCardVtnImageFile(m_pCard->card_img, file);
    gx::Sprite* picture = gx::Sprite::create(file);
    // An empty sprite replaces a picture that cannot be loaded, so the code below needs no null
    // tests; its width may be 0, hence the check before the division.
    if (!picture)
        picture = gx::Sprite::create();
    float pw = picture->getContentSize().width;
    // Scales evenly to 246 points wide for the main boss and 102 for a sub-boss: a picture 492
    // wide gets the scale 0.5, and its height follows.
    if (pw > 0)
        picture->setScale((main ? 246.0f : 102.0f) / pw);
    cardNode->addChild(picture);
    SetCardNode(cardNode, picture);
    const float w = picture->getContentSize().width * picture->getScaleX();
    const float h = picture->getContentSize().height * picture->getScaleY();
    setContentSize(gx::Size(w, h));

    // Stretches an overlay over the scaled picture and hides it until it is wanted. The lower
    // bound of 1 avoids a division by zero for an empty sprite.
    auto fit = [&](gx::Sprite* s) {
        s->setScaleX(w / std::max(s->getContentSize().width, 1.0f));
        s->setScaleY(h / std::max(s->getContentSize().height, 1.0f));
        s->setVisible(false);
        cardNode->addChild(s);
    };
    gx::Sprite* blood = gx::Sprite::create("p_battle/common/blood.png");
    if (blood)
        fit(blood);
    SetBloodSprite(blood);
    // Only sub-bosses have a break mark, so m_pBreakMark has to be tested before use.
    // ProcessAfterDamage shows it at their death.
    if (!main) {
        m_pBreakMark = gx::Sprite::create("p_battle/boss/subboss_break.png");
        if (!m_pBreakMark)
            m_pBreakMark = gx::Sprite::create();
        fit(m_pBreakMark);
    }

    // Length of a full gauge bar, 2 points less than the picture: 244 for a main boss 246 wide.
    const float full = w - 2;
    gx::Node* hpFrame = gx::Node::create();
    hpFrame->setPosition(gx::Point(0, -h / 2 - 13.5f));
    if (gx::Sprite* back = gx::Sprite::create("p_battle/boss/boss_006.png")) {
        float bw = back->getContentSize().width;
        if (bw > 0)
            back->setScale(full / bw);
        // Has to follow setScale, which sets the height as well.
        back->setScaleY(1.1f);
        hpFrame->addChild(back);
    }
    gx::Sprite* hp = gx::Sprite::create("p_battle/boss/boss_007.png");
    if (hp) {
        // Anchored at its left edge, the bar shrinks towards the left when its horizontal scale
        // goes down.
        hp->setAnchorPoint(gx::Point(0, 0.5f));
        hp->setPosition(gx::Point(-full / 2, 0));
        hp->setScaleY(1.1f);
        hpFrame->addChild(hp);
    }
    if (gx::Sprite* frame =
            gx::Sprite::create(main ? "p_battle/boss/boss_009.png" : "p_battle/boss/boss_008.png"))
        hpFrame->addChild(frame);
    gx::Label* number = gx::Label::create("", ZR_Default::s_FontNameNumber, 20);
    number->setColor(gx::Color3B(255, 255, 255));
    hpFrame->addChild(number);
    addChild(hpFrame, 5);
    SetHPGauge(number, hp, full);

    gx::Node* spdFrame = gx::Node::create();
    spdFrame->setPosition(gx::Point(0, -h / 2 - 34.5f));
    if (gx::Scale9Sprite* back = gx::Scale9Sprite::create("p_battle/boss/boss_006.png")) {
        back->setContentSize(gx::Size(w, 16));
        spdFrame->addChild(back);
    }
    gx::Sprite* spd = gx::Sprite::create("p_battle/boss/boss_034.png");
    if (spd) {
        spd->setAnchorPoint(gx::Point(0, 0.5f));
        spd->setPosition(gx::Point(-full / 2 + 1, 1));
        spdFrame->addChild(spd);
    }
    // Added after the bar so that it is drawn on top of it.
    if (gx::Scale9Sprite* over = gx::Scale9Sprite::create("p_battle/boss/boss_035.png")) {
        over->setContentSize(gx::Size(w, 16));
        spdFrame->addChild(over);
    }
    addChild(spdFrame, 5);
    SetSPDGauge(spd, full);

    DebuffMagicEffect* debuff = DebuffMagicEffect::Create(main ? 4 : 3, gx::Point(), 0, nullptr);
    if (debuff) {
        debuff->setVisible(false);
        cardNode->addChild(debuff, 3);
    }
    SetDebuffEffect(debuff);
    SetShockShake(ShockShake::create(cardNode, 5, 0.03f));
    // Brings both gauges up to date before the first update, once their parts have been handed
    // over.
    UpdateHPGauge();
    UpdateSPDGauge();
}

void BattleUnitBoss::SetHomePosition(const gx::Point& position) {
    m_ptHome = position;
    setPosition(position);
}

// Gives null for an index outside the pattern slots, so callers must test the result.
MAGIC_DATA* BattleUnitBoss::GetMagicData(int i) {
    return i >= 0 && i < BossData_v4::kPatternCount ? &m_PatternMagic[i] : nullptr;
}

// A dead boss stops here, so its pattern, attack and buff timers all stand still.
void BattleUnitBoss::update(float dt) {
    if (!m_pCard || !isAlive())
        return;
    // Holds a reference until the method ends, in case a cast or an attack below lets go of the
    // last one.
    gx::RefGuard guard(this);
    for (int i = 0; i < BossData_v4::kPatternCount; ++i) {
        if (!m_bTimed[i])
            continue;
        // Pattern timers run even while normal attacks are not possible.
        m_fPatternTimer[i] += dt;
        if (m_fPatternTimer[i] >= static_cast<float>(m_pBossData->getPatternValue(i))) {
            // Reset before the cast is tried, and again to -1, so each wait is the period plus one
            // second. If ReadyMagic refuses, this cast is lost and the next chance comes a whole
            // wait later.
            m_fPatternTimer[i] = -1;
            ReadyMagic(i, -1);
        }
    }
    // While attacks are not possible the timer keeps its value and goes on from there afterwards.
    if (isNormalAttackPossible()) {
        m_fAttackTimer += dt;
        if (m_fAttackTimer > m_pCard->battle_spd) {
            m_fAttackTimer = 0;
            AttachEffect_NormalAttack();
        }
    }
    UpdateBuffTimers(dt);
    UpdateSPDGauge();
}

void BattleUnitBoss::MakeNormalAttack() {
    if (!m_pBossBattle || !m_pCard || !isAlive())
        return;
    // With the CCCNF status the blow goes to a random boss instead of the party. The return stands
    // outside the inner test, so the king is not hit even when no boss was found.
    if (m_pStatus && m_pStatus->getStatus(MAGICTYPE_CCCNF)) {
        if (BattleUnit* boss = m_pBossBattle->GetBoss_Randomly())
            boss->UnderNormalAttack(m_pCard, m_eUnitType);
        return;
    }
    // The king takes the blow only when no party unit can be picked.
    if (BattleUnit* ally = m_pBossBattle->GetAlly_Randomly())
        ally->UnderNormalAttack(m_pCard, m_eUnitType);
    else
        m_pBossBattle->KingUnderAttack(m_pCard);
}

// The order matters: the old HP is stored, the damage applied, and then ProcessAfterDamage
// compares the two. The hit effect and the shake come last, also for a blow that kills.
void BattleUnitBoss::UnderNormalAttack(ZRCard* attacker, UnitType attackerType) {
    if (!attacker || !m_pCard || !isAlive())
        return;
    gx::RefGuard guard(this);
    int damage = BattleUtil::TruncToInt(BattleUtil::ComputeDamage(attacker, m_pCard));
    m_nHPBefore = m_pCard->battle_hp;
    // One random offset serves both the damage and the hit effect, so they appear at the same
    // spot; the ranges are wider for the larger main boss.
    gx::Point offset = m_nIndex == kMainBoss ? gx::Point(static_cast<float>(ZR_Random::Range(-70, 139)),
                                                         static_cast<float>(ZR_Random::Range(-100, 199)))
                                             : gx::Point(static_cast<float>(ZR_Random::Range(-30, 59)),
                                                         static_cast<float>(ZR_Random::Range(-90, 179)));
    Damaged(attacker->card_class_type, attackerType, damage, offset);
    ProcessAfterDamage();
    AttachEffect_NormalDamage(attacker->card_class_type, attackerType, offset, nullptr);
    if (m_pShockShake)
        m_pShockShake->Start(0.3f);
}

// Ignored while the battle time is negative. It stores the old HP and applies the damage but does
// not look at HP steps or death; that takes a separate call of ProcessAfterDamage.
void BattleUnitBoss::MagicDamaged(int amount) {
    if (!m_pBossBattle || m_pBossBattle->GetBattleTime() < 0 || !m_pCard)
        return;
    m_nHPBefore = m_pCard->battle_hp;
    Damaged(amount, gx::Point());
}

// Handles the result of damage already applied: either the death, once, or the HP steps. Every
// living boss is asked, because a boss can also react to the HP another boss has lost.
void BattleUnitBoss::ProcessAfterDamage() {
    if (!m_pCard || !m_pBossBattle)
        return;
    gx::RefGuard guard(this);
    if (!isAlive()) {
        // Damage over time and a normal attack both report the same death.
        if (m_bDeathHandled)
            return;
        // Set before the calls below, so a second report that arrives during them is stopped too.
        m_bDeathHandled = true;
        m_pBossBattle->UpdateTargetBoss();
        // The death of the main boss ends the battle, whatever sub-bosses are left; that of a
        // sub-boss only shows its mark.
        if (m_nIndex == kMainBoss) {
            m_pBossBattle->DisableAllButtons();
            if (m_pBattleLayer)
                m_pBattleLayer->runAction(gx::Sequence::createWithTwoActions(
                    gx::DelayTime::create(kConclusionDelay),
                    gx::CallFunc::create(this, GX_CALL(BattleUnitBoss::ConclusionCallBack))));
        } else if (m_pBreakMark) {
            m_pBreakMark->setVisible(true);
        }
        return;
    }
    // 64 bits, because HP is multiplied by 100 below and could overflow an int.
    const long long max = m_pCard->GetBattleMaxHP();
    if (max <= 0)
        return;
    // The pattern type with which other bosses watch this one: 2 for the main boss, 3 for sub-boss
    // 1, 4 for sub-boss 2. A boss watches its own HP with type 1.
    const int type = m_nIndex == kSubBoss1 ? 3 : m_nIndex == kMainBoss ? 2 : 4;
    for (int b = 0; b < 3; ++b) {
        BattleUnitBoss* boss = m_pBossBattle->GetBossUnit(b);
        if (!boss || !boss->isAlive() || !boss->m_pBossData)
            continue;
        const int wanted = boss == this ? 1 : type;
        for (int j = 0; j < BossData_v4::kPatternCount; ++j) {
            // A pattern of another type counts as step 0 and is skipped, together with steps that
            // would divide by zero.
            const int v =
                boss->m_pBossData->getPatternType(j) == wanted ? boss->m_pBossData->getPatternValue(j) : 0;
            if (v <= 0)
                continue;
            const long long hp = m_pCard->battle_hp;
            // A step of 30 gives thresholds at 70, 40 and 10 % of the maximum. With 1000 HP, a hit
            // from 750 to 350 passes 70 %, as 35000 <= 70000 and 75000 > 70000. A boss that
            // already stood at exactly 700 does not trigger that threshold again.
            for (int k = 1; k <= 100 / v; ++k) {
                const long long s = 100 - static_cast<long long>(k) * v;
                if (hp * 100 <= s * max && static_cast<long long>(m_nHPBefore) * 100 > s * max) {
                    // From here old and new HP are equal, so no further threshold can count as
                    // crossed. One hit therefore readies at most one pattern among all bosses, the
                    // first in slot and pattern order, even if it passed several thresholds or
                    // ReadyMagic refuses.
                    m_nHPBefore = m_pCard->battle_hp;
                    boss->ReadyMagic(j, -1);
                    break;
                }
            }
        }
    }
}

void BattleUnitBoss::ConclusionCallBack() {
    if (m_pBossBattle)
        m_pBossBattle->Conclusion();
}

// Also covers the battle pointer, so callers may use m_pBossBattle and m_pCard once this is true.
bool BattleUnitBoss::CanCastNow() {
    return m_pCard && isAlive() && isMagicCastingPossible() && m_pBossBattle;
}

// First half of a cast: checks it, stores the choice and leaves the cut-in to an action. The
// call-backs take no arguments, so m_nChosenMagic and m_nChosenTarget carry the choice to
// SpellMagic.
void BattleUnitBoss::ReadyMagic(int magicIndex, int target) {
    MAGIC_DATA* magic = GetMagicData(magicIndex);
    if (!magic || magic->magic_battle_no <= 0 || !CanCastNow() ||
        !m_pBossBattle->BossMagicCheck(m_nIndex, magicIndex))
        return;
    m_nChosenMagic = magicIndex;
    m_nChosenTarget = target;
    runAction(gx::CallFunc::create(this, GX_CALL(BattleUnitBoss::RunMagicStartEffect)));
    // The cut-in waits for the battle to go on.
    if (m_pBossBattle->IsBattlePaused())
        pauseSchedulerAndActions();
}

void BattleUnitBoss::RunMagicStartEffect() {
    MAGIC_DATA* magic = GetMagicData(m_nChosenMagic);
    // Checked again because the boss may have died or lost the ability to cast since ReadyMagic.
    if (!magic || !CanCastNow())
        return;
    // Pairs with the resume in SpellMagic, which is handed to the cut-in as its call-back.
    m_pBossBattle->PauseBattle();
    m_pBossBattle->ShowMagicStartAnim(m_pCard->card_img, *magic,
                                      gx::CallFunc::create(this, GX_CALL(BattleUnitBoss::SpellMagic)));
}

void BattleUnitBoss::SpellMagic() {
    if (!m_pBossBattle)
        return;
    // Resumed before the boss is checked, so a boss that can no longer cast does not leave the
    // battle paused.
    m_pBossBattle->ResumeBattle();
    if (m_pCard && isAlive())
        m_pBossBattle->BossMagic(m_nIndex, m_nChosenMagic, m_nChosenTarget);
}

// Tells whether a party magic with this code sets off a trap class. Class 0 reacts to any code;
// the others compare whole codes or combine the groups above, so class 13 takes "DEFIR" from one
// list and "DTFIR" from another.
bool BattleUnitBoss::isMagicTrapped(int trapClass, const std::string& code) {
    switch (trapClass) {
    case 0:
        return true;
    case 1:
        return code == "DEBUF";
    case 2:
        return code == "DEDBF";
    case 3:
        return code == "DEDSP";
    case 4:
        return InList(code, "DEHEL, DTHEL, DERSR");
    case 5:
        return InList(code, kElements);
    case 6:
        return InList(code, kBlades);
    case 7:
        return InList(code, kElementWounds);
    case 8:
        return InList(code, kClassWounds);
    case 9:
        return InList(code, kStatuses);
    case 10:
        return InList(code, kCurses);
    case 11:
        return InList(code, "DEBUF, DEDBF");
    case 12:
        return InList(code, "DEDSP, DEHEL, DTHEL, DERSR");
    case 13:
        return InList(code, kElements) || InList(code, kElementWounds);
    case 14:
        return InList(code, kBlades) || InList(code, kClassWounds);
    case 15:
        return InList(code, kElements) || InList(code, kBlades);
    case 16:
        // A substring test, unlike the lists: any code containing "DT" counts, also "DTHEL", which
        // is in neither wound list.
        return code.find("DT") != std::string::npos;
    case 17:
        return InList(code, kElements) || InList(code, kBlades) || code.find("DT") != std::string::npos;
    case 18:
        return InList(code, kSupport);
    case 19:
        return InList(code, kSupport) || InList(code, kStatuses);
    default:
        return false;
    }
}

// Shared entry check of the three reactions. It also guarantees that m_pBossData, m_pCard and the
// pattern index can be used afterwards.
bool BattleUnitBoss::IsTrappedHere(const MAGIC_DATA* partyMagic, int pattern) {
    if (!partyMagic || !m_pBossData || !m_pCard || !isAlive() || pattern < 0 ||
        pattern >= BossData_v4::kPatternCount)
        return false;
    return isMagicTrapped(m_pBossData->getPatternValue(pattern), partyMagic->magic_code);
}

// Answers a trapped party magic with the pattern's own magic, aimed at the target number the party
// magic had.
void BattleUnitBoss::MagicPattern_6(MAGIC_DATA* partyMagic, int partyTarget, int pattern) {
    if (!IsTrappedHere(partyMagic, pattern))
        return;
    PatternMagicSet entry;
    int magicNo = m_pBossData->getPatternMagic(pattern);
    if (magicNo <= 0 || !g_pDataDB || !g_pDataDB->GetMagicData(magicNo, entry.sMagicData)) {
        gx::log("Error... BattleUnitBoss: reaction pattern %d of boss %d has no magic (%d)", pattern,
                m_pBossData->card_sq, magicNo);
        return;
    }
    entry.sMagicData.MagicType = BattleUtil::GetMagicTypeNumber(entry.sMagicData.magic_code);
    entry.nTarget = partyTarget;
    entry.bOwnPattern = true;
    // Here nShow is a pattern index, and bOwnPattern tells ShowNextCutIn to read it that way.
    entry.nShow = pattern;
    QueueReaction(entry);
}

// Answers a trapped party magic with a counter magic chosen by trap class, code and target code.
// Trap 2 with target "DBEST", for example, gives magic 6002 on all bosses.
void BattleUnitBoss::MagicPattern_7(MAGIC_DATA* partyMagic, int partyTarget, int pattern) {
    if (!IsTrappedHere(partyMagic, pattern))
        return;
    const int trap = m_pBossData->getPatternValue(pattern);
    const std::string& code = partyMagic->magic_code;
    const std::string& to = partyMagic->magic_target;
    const int t = partyTarget;
    const int boss = PatternMagicSet::BossTarget(t);
    const int front = PatternMagicSet::kAllFrontAllies;
    const int all = PatternMagicSet::kAllBosses;
    int magicNo = 0;
    int target = 0;
    auto pick = [&](int no, int where) {
        magicNo = no;
        target = where;
    };
    // The test for DTHEL has to come first: trap 16 also catches that code and would otherwise
    // choose from its own branch.
    if (trap == 1 || code == "DTHEL") {
        if (IsOneOf(to, {"DBPLA", "DBASE"}))
            pick(6007, t);
        else if (to == "DBAST")
            pick(6008, t);
        else if (to == "DBAAL")
            pick(6012, front);
    } else if (trap == 2 || trap == 9 || trap == 10 || trap == 16) {
        if (to == "DBESE")
            pick(6001, boss);
        else if (to == "DBEST")
            pick(6002, all);
        else if (to == "DBEAL")
            pick(6003, all);
    } else if (trap == 3) {
        if (IsOneOf(to, {"DBPLA", "DBASE", "DBESE"}))
            pick(7860, t);
        else if (IsOneOf(to, {"DBAST", "DBEST"}))
            pick(7866, boss);
        else if (to == "DBAAL")
            pick(7872, front);
        else if (to == "DBEAL")
            pick(7872, all);
    } else if (trap == 15) {
        if (to == "DBESE")
            pick(7638, boss);
        else if (to == "DBEST")
            pick(7644, all);
        else if (to == "DBEAL")
            pick(7650, all);
    } else if (code == "DEHEL") {
        // Reached for DEHEL whatever the trap class, as long as no branch above has taken it.
        if (IsOneOf(to, {"DBPLA", "DBASE"}))
            pick(8040, t);
        else if (to == "DBAST")
            pick(8046, boss);
        else if (to == "DBAAL")
            pick(8052, front);
    }
    // No pair fitted, so the boss does not react.
    if (magicNo == 0)
        return;
    PatternMagicSet entry;
    if (!g_pDataDB || !g_pDataDB->GetMagicData(magicNo, entry.sMagicData)) {
        gx::log("Error... BattleUnitBoss: counter magic %d is not in the table", magicNo);
        return;
    }
    entry.sMagicData.MagicType = BattleUtil::GetMagicTypeNumber(entry.sMagicData.magic_code);
    entry.nTarget = target;
    // Here nShow is the number of a magic and not a pattern index as in MagicPattern_6.
    entry.nShow = magicNo;
    QueueReaction(entry);
}

// Turns the party's own magic round: what was meant for its own side goes to the bosses, what was
// meant for the bosses goes to the party. The original target number is not needed, as a new
// target is picked.
void BattleUnitBoss::MagicPattern_8(MAGIC_DATA* partyMagic, int partyTarget, int pattern) {
    (void)partyTarget;
    if (!IsTrappedHere(partyMagic, pattern))
        return;
    const int trap = m_pBossData->getPatternValue(pattern);
    const std::string& code = partyMagic->magic_code;
    const std::string& to = partyMagic->magic_target;
    const bool ownTrap = trap == 1 || code == "DEHEL";
    const bool enemyTrap = trap == 2 || trap == 9 || trap == 10 || trap == 15 || trap == 16;
    PatternMagicSet entry;
    if (IsOneOf(to, {"DBPLA", "DBASE", "DBAST"}) && ownTrap) {
        BattleUnit* boss = m_pBossBattle ? m_pBossBattle->GetBoss_Randomly() : nullptr;
        if (!boss)
            return;
        // Boss targets share one number with party slots, so a boss index has to be converted;
        // SpellPatternMagic reads -1 to -3 as boss slots 0 to 2.
        entry.nTarget = PatternMagicSet::BossTarget(boss->GetUnitIndex());
    } else if (to == "DBAAL" && ownTrap) {
        entry.nTarget = PatternMagicSet::kAllBosses;
    } else if (to == "DBESE" && enemyTrap) {
        // Missing, dead or rear-row slots fall back to a random front-row unit at the cast.
        BattleUnit* ally = m_pBossBattle ? m_pBossBattle->GetAlly_Randomly() : nullptr;
        entry.nTarget = ally ? ally->GetUnitIndex() : 0;
    } else if (to == "DBEAL" && enemyTrap) {
        entry.nTarget = PatternMagicSet::kAllFrontAllies;
    } else {
        return;
    }
    // A full copy, since the cast happens after this call has returned.
    entry.sMagicData = *partyMagic;
    entry.nShow = partyMagic->magic_battle_no;
    QueueReaction(entry);
}

// Adds the entry and starts one call-back for it. Each entry already waiting adds 0.01 seconds, so
// the third one comes 0.02 seconds after kReactionDelay and call-backs queued together keep their
// order.
void BattleUnitBoss::QueueReaction(const PatternMagicSet& entry) {
    m_quePattern.push_back(entry);
    float delay = static_cast<float>(m_quePattern.size() - 1) * 0.01f + kReactionDelay;
    runAction(gx::Sequence::createWithTwoActions(
        gx::DelayTime::create(delay), gx::CallFunc::create(this, GX_CALL(BattleUnitBoss::ShowNextCutIn))));
    // During a pause the new delay must not run, so the unit's actions are held as well.
    if (m_pBossBattle && m_pBossBattle->IsBattlePaused())
        pauseSchedulerAndActions();
}

// Only looks at the front entry. It stays queued through the cut-in until SpellPatternMagic takes
// it out, or DropFirstReaction if it cannot be shown.
void BattleUnitBoss::ShowNextCutIn() {
    if (m_quePattern.empty())
        return;
    const PatternMagicSet& first = m_quePattern.front();
    if (first.bOwnPattern)
        SetPatternMagic(this, first.nShow);
    else
        SetPattern_7_8Magic(this, first.nShow);
}

void BattleUnitBoss::DropFirstReaction(const char* why) {
    if (m_quePattern.empty())
        return;
    gx::log("BattleUnitBoss: boss %d drops its reaction %d (%s)", m_nIndex,
            m_quePattern.front().sMagicData.magic_battle_no, why);
    m_quePattern.pop_front();
}

void BattleUnitBoss::SetPattern_7_8Magic(gx::Node* node, int magicNumber) {
    (void)node;
    // A reaction that cannot be shown now is dropped, so the next cut-in
    // casts its own entry and not this one.
    if (!CanCastNow()) {
        DropFirstReaction("it cannot cast now");
        return;
    }
    MAGIC_DATA shown;
    if (!g_pDataDB || !g_pDataDB->GetMagicData(magicNumber, shown)) {
        if (m_quePattern.empty())
            return;
        // If the table gives nothing, the cut-in shows the record stored with the reaction.
        shown = m_quePattern.front().sMagicData;
    }
    m_pBossBattle->PauseBattle();
    m_pBossBattle->ShowMagicStartAnim(m_pCard->card_img, shown,
                                      gx::CallFunc::create(this, GX_CALL(BattleUnitBoss::SpellPatternMagic)));
}

void BattleUnitBoss::SetPatternMagic(gx::Node* node, int pattern) {
    (void)node;
    MAGIC_DATA* magic = GetMagicData(pattern);
    // The queue must not be empty here, because the fallback below reads its front entry.
    if (!CanCastNow() || !magic || m_quePattern.empty()) {
        DropFirstReaction("it cannot cast now");
        return;
    }
    // The record of the reaction itself when the pattern's was not loaded.
    const MAGIC_DATA& shown = magic->magic_battle_no > 0 ? *magic : m_quePattern.front().sMagicData;
    m_pBossBattle->PauseBattle();
    m_pBossBattle->ShowMagicStartAnim(m_pCard->card_img, shown,
                                      gx::CallFunc::create(this, GX_CALL(BattleUnitBoss::SpellPatternMagic)));
}

// End of a reaction's cut-in: resumes the battle, takes the front entry and casts it on the units
// its target number stands for.
void BattleUnitBoss::SpellPatternMagic() {
    if (!m_pBossBattle)
        return;
    gx::RefGuard guard(this);
    // Comes before the other checks, so an empty queue does not leave the battle paused.
    m_pBossBattle->ResumeBattle();
    if (m_pBattleLayer)
        m_pBattleLayer->SetCounter(1);
    if (m_quePattern.empty())
        return;
    // Copied, because pop_front destroys the queued entry while its data is still needed.
    const PatternMagicSet entry = m_quePattern.front();
    m_quePattern.pop_front();
    const MAGIC_DATA* magic = &entry.sMagicData;
    bool played = false;
    // Casts on one unit if it exists, lives and PrepareMagic accepts the magic; played records
    // whether at least one effect was attached.
    auto cast = [&](BattleUnit* unit, int side) {
        if (unit && unit->isAlive() && unit->PrepareMagic(magic, m_pCard)) {
            m_pBossBattle->AttachMagicEffect(side, unit, m_pCard, magic, kEffectDelay);
            played = true;
        }
    };
    const int t = entry.nTarget;
    if (t == PatternMagicSet::kAllBosses) {
        for (int i = 0; i < 3; ++i) {
            BattleUnit* boss = m_pBossBattle->GetBossUnit(i);
            // A dead or missing boss is replaced by a random one, so the same boss may be hit by
            // the magic more than once.
            if (!boss || !boss->isAlive())
                boss = m_pBossBattle->GetBoss_Randomly();
            cast(boss, BossBattleHooks::EMAGIC_TAGET_OWN);
        }
    } else if (t >= -3 && t <= -1) {
        // Undoes the numbering of boss targets: -1 is slot 0, -2 slot 1 and -3 slot 2.
        cast(m_pBossBattle->GetBossUnit(-t - 1), BossBattleHooks::EMAGIC_TAGET_OWN);
    } else if (t == PatternMagicSet::kAllFrontAllies) {
        for (int i = 0; i < 6; ++i) {
            BattleUnit* ally = m_pBossBattle->GetAllyUnit(i);
            // Slots that are empty or not in attack position are left out without a substitute,
            // unlike for the bosses.
            if (ally && ally->IsAttackPosition())
                cast(ally, BossBattleHooks::EMAGIC_TAGET_ALLY);
        }
    } else if (t >= 0 && t <= 5) {
        BattleUnit* ally = m_pBossBattle->GetAllyUnit(t);
        // The chosen unit may have died or left the front row since the reaction was queued; then
        // a random one takes its place, and it too must be in attack position.
        if (!ally || !ally->isAlive() || !ally->IsAttackPosition())
            ally = m_pBossBattle->GetAlly_Randomly();
        if (ally && ally->IsAttackPosition())
            cast(ally, BossBattleHooks::EMAGIC_TAGET_ALLY);
    }
    if (played)
        ResumeNextFrame();
}

void BattleUnitBoss::ResumeNextFrame() {
    // Effects added while the battle was held start with it resumed once more.
    retain();
    // The unit may have left the scene by the time this runs. The reference taken above keeps it
    // valid, isRunning skips the resume in that case, and release gives the reference back either
    // way.
    gx::Director::getInstance()->getScheduler()->performInMainThread([this] {
        if (isRunning() && m_pBossBattle)
            m_pBossBattle->ResumeBattle();
        release();
    });
}
