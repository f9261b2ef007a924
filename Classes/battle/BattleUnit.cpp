/*
 * Keeps one fighter's battle state: its HP, its queued magic, its running buffs and the gauges and
 * numbers that show them. The live values sit on the card (battle_hp, battle_str, battle_int,
 * battle_spd), so the card must be set by Init before most calls have an effect. Magic passes from
 * PrepareMagic into m_queMagic, and ApplyMagic works off one entry per call; lasting magic becomes
 * a BuffObject that UpdateBuffTimers ticks and expires. ApplyBuffs rebuilds the stats from the
 * whole buff list, so code that changes the list must call it afterwards. Damage ends in ReduceHP,
 * which also does the clearing up at death.
 */
#include "battle/BattleUnit.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/BattleUnitStatus.h"
#include "battle/BuffObject.h"
#include "battle/DamageNumberEffect.h"
#include "battle/DebuffMagicEffect.h"
#include "battle/DownwardArrowEffect.h"
#include "battle/NormalAttackEffect.h"
#include "battle/NormalDamageEffect.h"
#include "battle/ShockShake.h"
#include "battle/ZRBattleLayer.h"
#include "data/ZRCard.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/JumpTo.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

// Colours of the floating numbers: by the attacker's class for normal hits, then one for magic
// damage and one for healing.
const gx::Color3B BattleUnit::kColourRider(255, 0, 0);
const gx::Color3B BattleUnit::kColourArcher(0, 197, 102);
const gx::Color3B BattleUnit::kColourLancer(0, 83, 233);
const gx::Color3B BattleUnit::kColourMagic(255, 255, 0);
const gx::Color3B BattleUnit::kColourHeal(0, 255, 0);

namespace {

// A battle counter never wraps, whatever a server stat made of the amount.
void AddToCounter(int& counter, int amount) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and then clamped: 2147483640
    // plus 100 stays at 2147483647.
    long long sum = static_cast<long long>(counter) + amount;
    counter = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
}

// A missing card or an unknown class counts as a lancer, so callers always get one of three
// classes.
CardClass ClassOf(const ZRCard* card) {
    if (!card)
        return CARDCLASS_LANCER;
    switch (card->card_class_type) {
    case CARDCLASS_RIDER:
        return CARDCLASS_RIDER;
    case CARDCLASS_ARCHER:
        return CARDCLASS_ARCHER;
    default:
        return CARDCLASS_LANCER;
    }
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

template <class T> void Hold(T*& field, T* value) {
    if (field == value)
        return;
    // The new object is retained before the old one is released, because letting the old one go
    // could otherwise free the new one, for example when it is a child of the old.
    GX_SAFE_RETAIN(value);
    GX_SAFE_RELEASE(field);
    field = value;
}

} // namespace

BattleUnit::~BattleUnit() {
    // The icons tell the status what they take away while both still exist.
    for (BuffObject* buff : m_pBuffs)
        buff->RemoveIcons();
    m_pBuffs.clear();
    // The unit holds its own reference to the status besides the child link, so the pointer is
    // still good here. It is given up after the icons are gone.
    if (m_pStatus)
        m_pStatus->cleanup();
    GX_SAFE_RELEASE(m_pStatus);
    // Release is the shake's own method and not the reference count; it has to run while the
    // reference below is still held.
    if (m_pShockShake)
        m_pShockShake->Release();
    GX_SAFE_RELEASE(m_pShockShake);
    GX_SAFE_RELEASE(m_pCardNode);
    GX_SAFE_RELEASE(m_pCardSprite);
    GX_SAFE_RELEASE(m_pBlood);
    GX_SAFE_RELEASE(m_pHPLabel);
    GX_SAFE_RELEASE(m_pHPBar);
    GX_SAFE_RELEASE(m_pSPDBar);
    GX_SAFE_RELEASE(m_pDebuffEffect);
}

void BattleUnit::cleanup() {
    // Effects still playing on the battle layer may call ApplyMagic later.
    m_queMagic.clear();
    if (m_pShockShake)
        m_pShockShake->Release();
    // The base cleanup comes last, after the queue is empty and the shake has let go.
    gx::Layer::cleanup();
}

// The card and the battle layer are kept as plain pointers without a retain, so both must outlive
// their use here. Gauges have to be set after this call, since it clears them.
bool BattleUnit::Init(ZRCard* card, int index, float scale, ZRBattleLayer* layer) {
    if (!gx::Layer::init())
        return false;
    m_pCard = card;
    m_nIndex = index;
    m_fScale = scale;
    m_pBattleLayer = layer;
    m_pBuffs.clear();
    m_fAttackTimer = 0;
    SetHPGauge(nullptr, nullptr, 0);
    SetSPDGauge(nullptr, 0);
    m_bFrontRow = true;
    m_bMagicCasting = false;
    m_nState = EBATTLE_UNIT_STATE_FRONT;
    // A second Init keeps the status made by the first, so there is never a second status child.
    if (!m_pStatus) {
        m_pStatus = BattleUnitStatus::create(this);
        if (!m_pStatus)
            return false;
        m_pStatus->retain();
        addChild(m_pStatus);
    }
    return true;
}

void BattleUnit::SetCardNode(gx::Node* node, gx::Sprite* sprite) {
    Hold(m_pCardNode, node);
    Hold(m_pCardSprite, sprite);
}

void BattleUnit::SetHPGauge(gx::Label* label, gx::Sprite* bar, float width) {
    Hold(m_pHPLabel, label);
    Hold(m_pHPBar, bar);
    m_fHPBarWidth = width;
}

void BattleUnit::SetSPDGauge(gx::Sprite* bar, float width) {
    Hold(m_pSPDBar, bar);
    m_fSPDBarWidth = width;
}

void BattleUnit::SetBloodSprite(gx::Sprite* blood) {
    Hold(m_pBlood, blood);
}

void BattleUnit::SetDebuffEffect(DebuffMagicEffect* effect) {
    Hold(m_pDebuffEffect, effect);
}

void BattleUnit::SetShockShake(ShockShake* shake) {
    // A shake that is being replaced must let go before its reference is dropped. Setting the same
    // shake again leaves it running.
    if (m_pShockShake && m_pShockShake != shake)
        m_pShockShake->Release();
    Hold(m_pShockShake, shake);
}

// Returns the group for the caller to add and keeps references to the bar and the label, so
// UpdateHPGauge can reach them. A bar picture that fails to load leaves a null field, which the
// update skips.
gx::Node* BattleUnit::MakeHPGauge(const gx::Point& at) {
    gx::Node* group = gx::Node::create();
    group->setPosition(at);
    if (gx::Sprite* back = gx::Sprite::create("p_battle/boss/boss_006.png")) {
        // Scales the back to 100 wide: a picture 50 wide gets scale 2. The line for the height
        // must come after, since setScale sets both axes.
        const float w = back->getContentSize().width;
        if (w > 0)
            back->setScale(100 / w);
        back->setScaleY(1.1f);
        group->addChild(back);
    }
    gx::Sprite* hp = gx::Sprite::create("p_battle/boss/boss_007.png");
    if (hp) {
        // Anchored at its left edge and placed at -50, the bar shrinks towards the left and its
        // full width of 100 ends at 50.
        hp->setAnchorPoint(gx::Point(0, 0.5f));
        hp->setPosition(gx::Point(-50, 0));
        hp->setScaleY(1.1f);
        group->addChild(hp);
    }
    if (gx::Sprite* cover = gx::Sprite::create("p_battle/boss/boss_008.png"))
        group->addChild(cover);
    gx::Label* number = gx::Label::create("", ZR_Default::s_FontNameNumber, 20);
    number->setColor(gx::Color3B(255, 255, 255));
    group->addChild(number);
    SetHPGauge(number, hp, 100);
    return group;
}

// Works like the HP gauge, but the back and cover are stretched to 102 by 16. The bar runs from
// -49 for 98, which leaves 2 free at either end.
gx::Node* BattleUnit::MakeSPDGauge(const gx::Point& at) {
    gx::Node* group = gx::Node::create();
    group->setPosition(at);
    if (gx::Scale9Sprite* back = gx::Scale9Sprite::create("p_battle/boss/boss_006.png")) {
        back->setContentSize(gx::Size(102, 16));
        group->addChild(back);
    }
    gx::Sprite* spd = gx::Sprite::create("p_battle/boss/boss_034.png");
    if (spd) {
        spd->setAnchorPoint(gx::Point(0, 0.5f));
        spd->setPosition(gx::Point(-49, 1));
        group->addChild(spd);
    }
    if (gx::Scale9Sprite* cover = gx::Scale9Sprite::create("p_battle/boss/boss_035.png")) {
        cover->setContentSize(gx::Size(102, 16));
        group->addChild(cover);
    }
    // The width given here becomes the bar's horizontal scale at full charge.
    SetSPDGauge(spd, 98);
    return group;
}

void BattleUnit::RunCastJump(const gx::Point& home) {
    // The jump is made with the anchor in the corner, and CentreAnchor puts it back in the middle
    // as the last step. If the action is stopped early, the anchor stays in the corner.
    setAnchorPoint(gx::Point(0, 0));
    // The jump lasts 0.125 s, the same as the two scale steps of 0.0625 s, so growing, shrinking
    // and landing end together.
    gx::FiniteTimeAction* jump = gx::JumpTo::create(0.125f, home, 120, 1);
    gx::FiniteTimeAction* pop = gx::Sequence::createWithTwoActions(gx::ScaleTo::create(0.0625f, 1.3f),
                                                                   gx::ScaleTo::create(0.0625f, 1.0f));
    runAction(
        gx::Sequence::createWithTwoActions(gx::Spawn::createWithTwoActions(jump, pop),
                                           gx::CallFunc::create(this, GX_CALL(BattleUnit::CentreAnchor))));
}

void BattleUnit::CentreAnchor() {
    setAnchorPoint(gx::Point(0.5f, 0.5f));
}

gx::Node* BattleUnit::MakeRowGuide(bool up, const gx::Point& arrowAt, const char* caption,
                                   const gx::Point& captionAt, bool blink) {
    gx::Node* guide = gx::Node::create();
    // The looping arrow, flipped to point up for the way back to the front.
    gx::Node* arrow = DownwardArrowEffect::Create(up);
    // An empty node stands in when the arrow cannot be made, so the guide still works with its
    // caption alone.
    if (!arrow)
        arrow = gx::Node::create();
    arrow->setPosition(arrowAt);
    guide->addChild(arrow);
    if (gx::Sprite* text = gx::Sprite::create(ZRUTIL::GetResDir(12, caption))) {
        text->setPosition(captionAt);
        text->setScale(0.8f);
        // One blink takes 0.8 s: a pause of 0.2, then 0.3 to fade out and 0.3 to fade in.
        if (blink)
            text->runAction(gx::RepeatForever::create(gx::Sequence::create(
                {gx::DelayTime::create(0.2f), gx::FadeOut::create(0.3f), gx::FadeIn::create(0.3f)})));
        guide->addChild(text);
    }
    // Starts hidden; the caller shows it when it is wanted.
    guide->setVisible(false);
    return guide;
}

void BattleUnit::UnderNormalAttack(ZRCard* attacker, UnitType attackerType) {
    (void)attacker;
    (void)attackerType;
}

// Not a pure question: a unit without a card or HP is also put into the dead state here. It never
// sets the state back, so giving HP back does not by itself bring the unit out of it.
bool BattleUnit::isAlive() {
    if (m_pCard && m_pCard->battle_hp > 0)
        return true;
    m_nState = EBATTLE_UNIT_STATE_DEAD;
    return false;
}

bool BattleUnit::isAppliedMagic(int magicNo) const {
    return std::any_of(m_pBuffs.begin(), m_pBuffs.end(),
                       [&](BuffObject* b) { return b->IsMagicNo(magicNo); });
}

// The two type names differ by one letter pair: MAGICTYPE_DEBUF is the buff tested here,
// MAGICTYPE_DEDBF the debuff tested below.
bool BattleUnit::isAppliedBuff() const {
    return std::any_of(m_pBuffs.begin(), m_pBuffs.end(),
                       [](BuffObject* b) { return b->IsMagicType(MAGICTYPE_DEBUF); });
}

bool BattleUnit::isAppliedDebuff() const {
    return std::any_of(m_pBuffs.begin(), m_pBuffs.end(),
                       [](BuffObject* b) { return b->IsMagicType(MAGICTYPE_DEDBF); });
}

void BattleUnit::RemoveBuff(BuffObject* buff) {
    if (!buff)
        return;
    // Erasing may drop the last reference, so the guard keeps the object alive until the function
    // is done.
    gx::RefGuard guard(buff);
    buff->RemoveIcons();
    // The stats are not recomputed here. Callers remove what they need to and then call ApplyBuffs
    // once.
    m_pBuffs.eraseObject(buff);
}

void BattleUnit::RemoveAllBuffs() {
    gx::RefVector<BuffObject> old;
    // The list is emptied before the icons go, so anything that looks at it meanwhile finds no
    // buffs. ApplyBuffs then runs over an empty list, which puts the stats back to their base.
    old.swap(m_pBuffs);
    for (BuffObject* buff : old)
        buff->RemoveIcons();
    ApplyBuffs();
}

// The three lists of blocking states differ on purpose of effect: MAGICTYPE_CCPRL stops attacks
// and moves but not casting, and MAGICTYPE_CCCNF stops moves and casting but not attacks. A new
// state has to be put into each list that it should block.
bool BattleUnit::isNormalAttackPossible() const {
    for (int type : {MAGICTYPE_CCWPB, MAGICTYPE_CCPRL, MAGICTYPE_CCSTU, MAGICTYPE_CCSLP, MAGICTYPE_CCFER})
        if (m_pStatus && m_pStatus->getStatus(type))
            return false;
    return true;
}

bool BattleUnit::isMovePositionPossible() {
    // A dead unit may be moved whatever states it had, and the call marks it dead on the way.
    if (!isAlive())
        return true;
    for (int type : {MAGICTYPE_CCPRL, MAGICTYPE_CCSTU, MAGICTYPE_CCSLP, MAGICTYPE_CCCNF, MAGICTYPE_CCFER,
                     MAGICTYPE_CCKNB})
        if (m_pStatus && m_pStatus->getStatus(type))
            return false;
    return true;
}

bool BattleUnit::isMagicCastingPossible() const {
    for (int type : {MAGICTYPE_CCSLC, MAGICTYPE_CCSTU, MAGICTYPE_CCSLP, MAGICTYPE_CCCNF, MAGICTYPE_CCFER})
        if (m_pStatus && m_pStatus->getStatus(type))
            return false;
    return true;
}

bool BattleUnit::CheckMagic(const MAGIC_DATA* magic, ZRCard* caster) const {
    (void)caster;
    if (!magic || !m_pCard)
        return false;
    // An empty class or affiliation in the magic means no limit; otherwise the text must match the
    // card's exactly.
    if (!magic->magic_class.empty() && magic->magic_class != m_pCard->card_class)
        return false;
    if (!magic->magic_affil.empty() && magic->magic_affil != m_pCard->card_affil)
        return false;
    return true;
}

// Only queues the magic; nothing happens to the unit until ApplyMagic runs, which takes the
// entries in the order they came.
bool BattleUnit::PrepareMagic(const MAGIC_DATA* magic, ZRCard* caster) {
    if (!CheckMagic(magic, caster))
        return false;
    m_queMagic.emplace_back(magic, caster);
    return true;
}

void BattleUnit::ReduceHP(int amount) {
    if (!isAlive())
        return;
    gx::RefGuard guard(this);
    // Any damage wakes a sleeping unit before it lands.
    if (m_pStatus && m_pStatus->getStatus(MAGICTYPE_CCSLP)) {
        bool woke = false;
        // Runs from the back because RemoveBuff shortens the list; the entries still to be visited
        // keep their places.
        for (size_t i = m_pBuffs.size(); i-- > 0;) {
            BuffObject* buff = m_pBuffs[i];
            if (buff->IsMagicType(MAGICTYPE_CCSLP)) {
                RemoveBuff(buff);
                woke = true;
            }
        }
        // One recomputation serves for all the sleep buffs removed.
        if (woke)
            ApplyBuffs();
    }
    // Damage never heals, and a huge amount cannot wrap the HP around.
    long long hp = static_cast<long long>(m_pCard->battle_hp) - std::max(amount, 0);
    // With 30 HP a hit of 45 gives -15, which is stored as 0. Exactly 30 kills as well, and an
    // amount of -5 takes nothing.
    if (hp < 1) {
        m_nState = EBATTLE_UNIT_STATE_DEAD;
        m_pCard->battle_hp = 0;
        if (m_pBlood)
            m_pBlood->setVisible(true);
        // The queue goes before the buffs, so the ApplyBuffs call inside RemoveAllBuffs finds no
        // pending magic.
        m_queMagic.clear();
        RemoveAllBuffs();
        m_fAttackTimer = 0;
        UpdateSPDGauge();
        // A unit that dies while casting must not leave its target picker on the battle layer.
        if (getMagicCasting()) {
            setMagicCasting(false);
            if (m_pBattleLayer)
                m_pBattleLayer->removeChildByTag(ZRBattleLayer::kTargetPickerTag);
        }
    } else {
        m_pCard->battle_hp = static_cast<int>(hp);
    }
    UpdateHPGauge();
}

// The normal hit. Unlike the other overload it does not call ProcessAfterDamage, so a caller that
// needs that step must see to it.
void BattleUnit::Damaged(int attackerClass, UnitType attackerType, int amount, const gx::Point& offset) {
    // A dead unit shows no more numbers.
    if (!isAlive())
        return;
    ReduceHP(amount);
    const gx::Color3B& colour = attackerClass == CARDCLASS_RIDER    ? kColourRider
                                : attackerClass == CARDCLASS_ARCHER ? kColourArcher
                                                                    : kColourLancer;
    // A hit from a boss shows a number 1.3 times as large as other hits.
    float scale = attackerType == UnitType_Boss ? m_fScale * 1.3f : m_fScale;
    AttachEffect_Number(amount, colour, scale, offset);
}

void BattleUnit::Damaged(int amount, const gx::Point& offset) {
    // Only the killing hit runs the death handling; later hits find nothing to do.
    if (!isAlive())
        return;
    gx::RefGuard guard(this);
    // The HP falls first and ProcessAfterDamage comes last, so that step sees the new HP and the
    // number is already on the layer. The guard keeps the unit alive through all three.
    ReduceHP(amount);
    AttachEffect_Number(amount, kColourMagic, m_fScale, offset);
    ProcessAfterDamage();
}

void BattleUnit::Recovered(int amount) {
    // A dead unit comes back only by revival.
    if (!isAlive())
        return;
    // In this state healing turns into damage of the same amount and can kill.
    if (m_pStatus && m_pStatus->getStatus(MAGICTYPE_CSZMB)) {
        AddToCounter(m_pCard->taken_int_magic, amount);
        Damaged(amount);
        return;
    }
    // A negative amount heals nothing. With 90 of 100 HP a heal of 20 makes 110, so ResetActiveHP
    // sets the HP instead, while the number shown is still the full 20.
    long long hp = static_cast<long long>(m_pCard->battle_hp) + std::max(amount, 0);
    if (hp > m_pCard->GetBattleMaxHP())
        m_pCard->ResetActiveHP();
    else
        m_pCard->battle_hp = static_cast<int>(hp);
    AttachEffect_Number(amount, kColourHeal, m_fScale, gx::Point());
    UpdateHPGauge();
}

void BattleUnit::MagicDamaged(int amount) {
    Damaged(amount);
}

void BattleUnit::UpdateHPGauge() {
    if (!m_pCard)
        return;
    if (m_pHPBar) {
        int max = m_pCard->GetBattleMaxHP();
        // A maximum of 0 gives an empty bar and no division by zero.
        float ratio = max > 0 ? static_cast<float>(m_pCard->battle_hp) / static_cast<float>(max) : 0.0f;
        // The scale is the share times the width: a quarter of the HP at width 100 gives scale 25,
        // which spans 25 only if the picture is one unit wide.
        m_pHPBar->setScaleX(std::clamp(ratio, 0.0f, 1.0f) * m_fHPBarWidth);
    }
    if (m_pHPLabel)
        m_pHPLabel->setString(std::to_string(m_pCard->battle_hp));
}

void BattleUnit::UpdateSPDGauge() {
    if (!m_pSPDBar || !m_pCard)
        return;
    float spd = m_pCard->battle_spd;
    // An interval of 0 (or no number at all) from the server shows a full bar once the timer runs.
    float ratio = spd > 0 && std::isfinite(spd) ? m_fAttackTimer / spd : (m_fAttackTimer > 0 ? 1.0f : 0.0f);
    // A tiny interval can push the quotient to infinity, and that counts as full. In the normal
    // case a timer of 3 against an interval of 4 gives 0.75.
    if (!std::isfinite(ratio))
        ratio = 1.0f;
    m_pSPDBar->setScaleX(std::clamp(ratio, 0.0f, 1.0f) * m_fSPDBarWidth);
}

void BattleUnit::ApplyMagic() {
    if (m_queMagic.empty())
        return;
    gx::RefGuard guard(this);
    // A copy, because death inside MagicDamaged clears the queue and a reference to its front
    // would then point at nothing. The entry itself stays queued until the end, since ApplyBuffs
    // reads the caster's values from the front.
    const SpelledMagicSet entry = m_queMagic.front();
    const MAGIC_DATA* magic = entry.GetMagicData();
    ZRCard* caster = entry.pCaster;
    // An entry without magic or caster, or for a dead unit, has no effect but is still taken off
    // the queue below. The damage step can kill, so the later steps ask isAlive again.
    if (magic && caster && isAlive()) {
        int type = magic->MagicType;
        // Instant damage.
        if (!magic->magic_dmg.empty() && magic->magic_time.empty()) {
            // Used just for the wound count: types from MAGICTYPE_DESWD to MAGICTYPE_DEROA look up
            // the wounds that match the caster's class. The damage formula still gets the magic's
            // own type.
            int kind = type;
            if (type >= MAGICTYPE_DESWD && type <= MAGICTYPE_DEROA)
                kind = ClassOf(caster) == CARDCLASS_RIDER    ? MAGICTYPE_DTRID
                       : ClassOf(caster) == CARDCLASS_ARCHER ? MAGICTYPE_DTARC
                                                             : MAGICTYPE_DTLAN;
            float damage = BattleUtil::ComputeMagicEffectDmg(
                magic->magic_dmg, caster->battle_int, m_pCard->battle_int, type, m_pStatus->getDotCount(kind),
                ClassOf(caster), ClassOf(m_pCard));
            MagicDamaged(BattleUtil::TruncToInt(damage));
        }
        // Heal.
        if (isAlive() && !magic->magic_hp.empty() && type != MAGICTYPE_DTHEL)
            Recovered(BattleUtil::TruncToInt(
                BattleUtil::ComputeMagicEffectHp(magic->magic_hp, caster->battle_int)));
        // Duration: a second cast restarts the buff instead of stacking.
        if (isAlive() && !magic->magic_time.empty()) {
            float seconds = BattleUtil::ComputeMagicEffectTime(magic->magic_time, caster->battle_int);
            BuffObject* same = nullptr;
            for (BuffObject* buff : m_pBuffs)
                if (buff->IsMagicNo(magic->magic_battle_no)) {
                    same = buff;
                    break;
                }
            if (same) {
                same->ResetDuration(seconds);
            } else {
                MAGIC_DATA copy = *magic;
                BuffObject* buff = BuffObject::Create(&copy, seconds, this);
                // Moving the counter from 2 to 3 along with the sound means that the next buff
                // finds 3 and does not play it again.
                if (m_pBattleLayer && m_pBattleLayer->GetCounter() == 2) {
                    if (g_pSoundEffect)
                        g_pSoundEffect->PlaySE(55, false);
                    m_pBattleLayer->SetCounter(3);
                }
                if (buff) {
                    m_pBuffs.pushBack(buff);
                    // The caster must be set before ApplyBuffs, which reads the caster's class to
                    // work out the tick amount.
                    if (type >= MAGICTYPE_DTFIR && type <= MAGICTYPE_DTHEL)
                        buff->SetCasterCard(caster);
                    ApplyBuffs();
                }
            }
        }
        // Dispel: the own side takes the debuffs and wounds away, the other side the buffs.
        if (isAlive() && type == MAGICTYPE_DEDSP) {
            bool own = Contains(magic->magic_target, BattleUtil::kTargetOwnPrefix);
            bool other = Contains(magic->magic_target, BattleUtil::kTargetEnemyPrefix);
            // If the target text contains both prefixes, the rule for the own side wins.
            if (own || other) {
                for (size_t i = m_pBuffs.size(); i-- > 0;) {
                    BuffObject* buff = m_pBuffs[i];
                    int t = buff->GetMagicData()->MagicType;
                    bool drop = own ? (t == MAGICTYPE_DEDBF || (t >= MAGICTYPE_DTFIR && t <= MAGICTYPE_DTPHS))
                                    : (t == MAGICTYPE_DEBUF || t == MAGICTYPE_DTHEL);
                    if (drop)
                        RemoveBuff(buff);
                }
                ApplyBuffs();
            }
        }
    }
    // Death empties the queue; the entry is gone then.
    if (!m_queMagic.empty())
        m_queMagic.pop_front();
}

void BattleUnit::UpdateBuffTimers(float dt) {
    if (!m_pCard)
        return;
    gx::RefGuard guard(this);
    bool expired = false;
    // A tick may kill the unit or wake it, which changes the list under us.
    gx::RefVector<BuffObject> snapshot = m_pBuffs;
    for (BuffObject* buff : snapshot) {
        // Skips buffs that an earlier tick in this round has removed, such as a sleep ended by
        // damage.
        if (!m_pBuffs.contains(buff))
            continue;
        if (buff->UpdateTimer(dt)) {
            // A buff that runs out leaves without a tick in this round. The stats wait for one
            // ApplyBuffs after the loop.
            m_pBuffs.eraseObject(buff);
            expired = true;
            continue;
        }
        if (!buff->IsTicking() || !buff->IsTickDue())
            continue;
        // Cleared before the tick is applied, so one due tick counts once.
        buff->SetTickDue(false);
        if (!buff->addDamageMeter())
            continue;
        int amount = buff->GetTickAmount();
        if (buff->IsHealOverTime())
            Recovered(amount);
        else
            Damaged(amount, gx::Point());
        AddToCounter(m_pCard->taken_int_magic, amount);
    }
    if (expired)
        ApplyBuffs();
}

void BattleUnit::ApplyBuffs() {
    if (!m_pCard)
        return;
    // The stats start from their base every time and the buffs are laid over them in list order,
    // each formula taking the value the last one left. Without the reset a buff would be added
    // again at every call.
    m_pCard->ResetActiveSTR();
    m_pCard->ResetActiveINT();
    m_pCard->ResetActiveSPD();
    bool debuffed = false;
    bool intMet = false;
    int statusPlace = 0;
    int statPlace = 0;
    for (BuffObject* buff : m_pBuffs) {
        const MAGIC_DATA* m = buff->GetMagicData();
        if (!m->magic_atk.empty())
            m_pCard->battle_str = BattleUtil::ComputeMagicEffectAtk(m->magic_atk, m_pCard->battle_str);
        if (!m->magic_int.empty()) {
            intMet = true;
            m_pCard->battle_int = BattleUtil::ComputeMagicEffectInt(m->magic_int, m_pCard->battle_int);
        }
        if (!m->magic_spd.empty())
            m_pCard->battle_spd = BattleUtil::ComputeMagicEffectSpd(m->magic_spd, m_pCard->battle_spd);
        if (m->MagicType == MAGICTYPE_DEDBF)
            debuffed = true;
        m_pStatus->setStatus(m->MagicType);
        if (buff->IsStatusKind()) {
            // Status icons and stat icons are placed in separate rows of numbers. A status buff
            // takes one place, a stat buff as many as it has icons: after one with two icons the
            // next starts at 2.
            buff->AdjustIcons(statusPlace++, true);
        } else {
            buff->AdjustIcons(statPlace, false);
            statPlace += buff->GetIconCount();
        }
    }
    // A second pass, because tick damage depends on this unit's battle_int, which is final only
    // after the first. While ApplyMagic runs, the front entry is the magic being applied.
    const SpelledMagicSet* pending = m_queMagic.empty() ? nullptr : &m_queMagic.front();
    for (BuffObject* buff : m_pBuffs) {
        if (!buff->IsTicking())
            continue;
        const MAGIC_DATA* m = buff->GetMagicData();
        ZRCard* caster = buff->GetCasterCard();
        float casterINT = 0;
        const MAGIC_DATA* pendingMagic = pending ? pending->GetMagicData() : nullptr;
        // The buff just cast takes its caster's INT from the queue and stores it, so later passes
        // can do without the caster's entry.
        if (pendingMagic && pending->pCaster && pendingMagic->magic_battle_no == m->magic_battle_no) {
            casterINT = pending->pCaster->battle_int;
            buff->SetCasterINT(casterINT);
            if (!caster)
                caster = pending->pCaster;
        } else if (intMet) {
            // When a buff changes this unit's INT, the other ticking buffs are worked out anew
            // from the stored caster INT. Otherwise they keep the amount they have.
            casterINT = buff->GetCasterINT();
        } else {
            continue;
        }
        // The duration's leading number is the count of ticks the amount is spread over.
        double ticks = std::strtod(m->magic_time.c_str(), nullptr);
        // Refuses zero, negative and non-finite counts before the division; the buff then ticks
        // for 0.
        if (!(ticks > 0) || !std::isfinite(ticks)) {
            gx::log("Error... ApplyBuffs: magic %d has no tick count in \"%s\"", m->magic_battle_no,
                    m->magic_time.c_str());
            buff->SetTickAmount(0);
            continue;
        }
        float value =
            m->MagicType == MAGICTYPE_DTHEL
                ? BattleUtil::ComputeMagicEffectHp(m->magic_hp, casterINT)
                : BattleUtil::ComputeMagicEffectDmg(m->magic_dmg, casterINT, m_pCard->battle_int,
                                                    m->MagicType, 0, ClassOf(caster), ClassOf(m_pCard));
        // The total is shared out over the ticks: 103 over 5 ticks gives 20.6 before it is made
        // whole.
        buff->SetTickAmount(BattleUtil::TruncToInt(value / ticks));
    }
    if (m_pDebuffEffect)
        m_pDebuffEffect->setVisible(debuffed);
}

void BattleUnit::StrikeCallBack() {
    // The effect plays on the battle layer and can finish after this unit has left the scene, so
    // the strike is dropped unless the unit is still running.
    if (m_pBattleLayer && isRunning())
        MakeNormalAttack();
}

void BattleUnit::AttachEffect_NormalAttack() {
    AttachEffect_NormalAttack(false);
}

void BattleUnit::AttachEffect_NormalAttack(bool flip) {
    if (!m_pBattleLayer || !m_pCard)
        return;
    NormalAttackEffect* effect = NormalAttackEffect::Create(
        ClassOf(m_pCard), m_eUnitType, gx::CallFunc::create(this, GX_CALL(BattleUnit::StrikeCallBack)), flip);
    if (!effect)
        return;
    // The effect is a child of the battle layer but takes the unit's own position, so both must
    // share one coordinate space.
    effect->setPosition(getPosition());
    m_pBattleLayer->addChild(effect, kAttackEffectZ);
}

void BattleUnit::AttachEffect_NormalDamage(int attackerClass, UnitType attackerType, const gx::Point& offset,
                                           gx::FiniteTimeAction* callBack) {
    AttachEffect_NormalDamage(attackerClass, attackerType, offset, callBack, false);
}

void BattleUnit::AttachEffect_NormalDamage(int attackerClass, UnitType attackerType, const gx::Point& offset,
                                           gx::FiniteTimeAction* callBack, bool flip) {
    if (!m_pBattleLayer)
        return;
    // Any other class number counts as a lancer, the same rule as ClassOf.
    CardClass cls = attackerClass == CARDCLASS_RIDER    ? CARDCLASS_RIDER
                    : attackerClass == CARDCLASS_ARCHER ? CARDCLASS_ARCHER
                                                        : CARDCLASS_LANCER;
    // The first argument describes the unit that is hit, 2 for a boss and 1 otherwise, while
    // attackerType describes the one who strikes.
    NormalDamageEffect* effect = NormalDamageEffect::Create(m_eUnitType == UnitType_Boss ? 2 : 1, cls,
                                                            attackerType, offset, callBack, flip);
    if (!effect)
        return;
    effect->setPosition(getPosition());
    m_pBattleLayer->addChild(effect, kAttackEffectZ);
}

void BattleUnit::AttachEffect_Number(int value, const gx::Color3B& colour, float scale,
                                     const gx::Point& offset) {
    if (!m_pBattleLayer)
        return;
    DamageNumberEffect* number = DamageNumberEffect::create();
    if (!number)
        return;
    // The number sits on the battle layer, so it is not tied to the unit's own movement or
    // visibility once it is shown.
    number->SetNumber(value, colour, scale, 1.0f, getPosition() + offset);
    m_pBattleLayer->addChild(number, kNumberZ);
}
