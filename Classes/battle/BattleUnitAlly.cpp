/*
 * Runs one party card in the boss battle, from its place in the front or rear row to its attacks,
 * magic, death and revival. A front unit fills its attack timer and strikes, while a rear unit
 * regains HP until it may return. The frame update drives this and also chooses the row in auto
 * battle; otherwise vertical drags change the row or cast. Row changes and casts are reported to
 * the battle hooks, which also supply the targets. The visible magic badge doubles as the
 * permission to cast. Init must succeed before the other calls, because it builds the controls
 * they use without checking.
 */
#include "battle/BattleUnitAlly.h"

#include "battle/DownwardArrowEffect.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "battle/BattleUnitBoss.h"
#include "battle/BattleUnitStatus.h"
#include "battle/BossBattleHooks.h"
#include "battle/BuffObject.h"
#include "battle/DamageNumberEffect.h"
#include "battle/DebuffMagicEffect.h"
#include "battle/DownwardArrowEffect.h"
#include "battle/ShockShake.h"
#include "battle/StoryBattleData.h"
#include "battle/ZRBattleLayer.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/JumpTo.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Log.h"
#include "gx/core/Rect.h"
#include "gx/core/Scheduler.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kSoundMove = 4;
constexpr int kSoundDeath = 45;
constexpr int kSoundCast = 61;
// While a move runs, numberOfRunningActions is above zero and both row moves return early. This is
// therefore also the shortest gap between two row changes, except on death, which stops the
// actions first.
constexpr float kMoveSeconds = 0.13f;

std::string LocalPicture(const char* name) {
    return ZRUTIL::GetResDir(12, name);
}

gx::FiniteTimeAction* Blink() {
    return gx::Sequence::create(
        {gx::DelayTime::create(0.2f), gx::FadeOut::create(0.3f), gx::FadeIn::create(0.3f)});
}

// Scales both axes alike, so the proportions stay: a picture 204 wide asked to fill 102 gets scale
// 0.5. An empty sprite has width 0 and keeps its scale, which avoids a division by zero.
void ScaleToWidth(gx::Node* node, float width) {
    float w = node->getContentSize().width;
    if (w > 0)
        node->setScale(width / w);
}

// HP as a fraction of the maximum, 250 of 1000 giving 0.25; the casts prevent integer division. A
// null card or a maximum of 0 gives 0, which callers treat as low HP.
float Ratio(const ZRCard* card) {
    int max = card ? card->GetBattleMaxHP() : 0;
    return max > 0 ? static_cast<float>(card->battle_hp) / static_cast<float>(max) : 0.0f;
}

} // namespace

BattleUnitAlly* BattleUnitAlly::create() {
    auto* unit = new BattleUnitAlly();
    unit->autorelease();
    return unit;
}

BattleUnitAlly::~BattleUnitAlly() {
    GX_SAFE_RELEASE(m_pHPFrame);
    GX_SAFE_RELEASE(m_pSPDFrame);
}

// The order matters: the base Init takes the card first, the row positions must be set before
// BuildControls places the gauges by them, and the gauges must exist before they are updated.
// Returns false without building anything if the card is null or the base refuses.
bool BattleUnitAlly::Init(ZRCardData* card, float attackTimer, int index, gx::Point position, gx::Size size,
                          ZRBattleLayer* layer, BossBattleHooks* battle) {
    m_eUnitType = UnitType_Ally;
    if (!card || !BattleUnit::Init(card, index, 1.0f, layer))
        return false;
    m_pCardData = card;
    m_pBossBattle = battle;
    m_fAttackTimer = attackTimer;
    m_fRegenTimer = 0;
    m_fRevivalTime = 0;
    m_bRevivalWaiting = false;
    m_bDragging = false;
    m_bFrontRow = true;
    m_MagicData = MAGIC_DATA();
    if (card->magic_no > 0) {
        if (g_pDataDB && g_pDataDB->GetMagicData(card->magic_no, m_MagicData)) {
            m_MagicData.MagicType = BattleUtil::GetMagicTypeNumber(m_MagicData.magic_code);
            if (m_MagicData.MagicType == MAGICTYPE_NONE)
                gx::log("Error... BattleUnitAlly: magic %d has the unknown code \"%s\"", card->magic_no,
                        m_MagicData.magic_code.c_str());
        } else {
            gx::log("Error... BattleUnitAlly: card %d has magic %d, which is not in the table", card->card_sq,
                    card->magic_no);
            // Starts again from a blank record, so nothing a failed lookup may have written is
            // kept.
            m_MagicData = MAGIC_DATA();
        }
    }
    // Auto battle picks rows itself, so the unit takes no touches then.
    setTouchEnabled(!IsAutoBattle());
    setContentSize(size);
    setPosition(position);
    m_ptFront = position;
    m_ptRear = position + gx::Point(0, -kRearRowDrop);
    BuildControls(size);
    UpdateHPGauge();
    UpdateSPDGauge();
    // A card can enter the battle already dead; it then starts in the revival countdown, without
    // the death sound.
    if (!isAlive())
        SetWaitingRevivalState(false);
    return true;
}

void BattleUnitAlly::BuildControls(const gx::Size& size) {
    (void)size;
    gx::Node* cardNode = gx::Node::create();
    addChild(cardNode);
    std::string file;
    BattleUtil::GetCardVtnImageFile(m_pCard->card_img, file);
    gx::Sprite* picture = gx::Sprite::create(file);
    // An empty sprite stands in for a picture that fails to load, so the code below can use the
    // pointer without a check.
    if (!picture)
        picture = gx::Sprite::create();
    ScaleToWidth(picture, 102);
    cardNode->addChild(picture);
    SetCardNode(cardNode, picture);

    gx::Sprite* blood = gx::Sprite::create("p_battle/common/blood.png");
    if (blood) {
        // Stretches the overlay to the size at which the picture is drawn: a picture 204 wide at
        // scale 0.5 covers 102, so an overlay 51 wide gets scale 2. The lower bound of 1 avoids
        // dividing by zero.
        blood->setScaleX(picture->getContentSize().width * picture->getScaleX() /
                         std::max(blood->getContentSize().width, 1.0f));
        blood->setScaleY(picture->getContentSize().height * picture->getScaleY() /
                         std::max(blood->getContentSize().height, 1.0f));
        blood->setVisible(false);
        cardNode->addChild(blood);
    }
    SetBloodSprite(blood);

    // The gauges stay where the front row is, on the battle layer.
    m_pHPFrame = MakeHPGauge(m_ptFront + gx::Point(0, -153));
    // The unit keeps its own reference because the frames are children of the battle layer, not of
    // the unit. It lets cleanup detach them even if the layer has already dropped them; the
    // destructor releases them.
    m_pHPFrame->retain();
    m_pSPDFrame = MakeSPDGauge(m_ptFront + gx::Point(0, -174));
    m_pSPDFrame->retain();
    if (m_pBattleLayer) {
        m_pBattleLayer->addChild(m_pHPFrame, 5);
        m_pBattleLayer->addChild(m_pSPDFrame, 5);
    }

    DebuffMagicEffect* debuff = DebuffMagicEffect::Create(3, gx::Point(), 0, nullptr);
    if (debuff) {
        debuff->setVisible(false);
        cardNode->addChild(debuff, 3);
    }
    SetDebuffEffect(debuff);
    SetShockShake(ShockShake::create(cardNode, 5, 0.03f));

    m_pMagicReady = gx::Sprite::create(LocalPicture("battle/boss_014"));
    if (!m_pMagicReady)
        m_pMagicReady = gx::Sprite::create();
    m_pMagicReady->setPosition(gx::Point(17, 92.5f));
    m_pMagicReady->setVisible(false);
    // The endless blink runs on the badge itself. Run on the unit, it would keep
    // numberOfRunningActions above zero and no row move could ever start.
    m_pMagicReady->runAction(gx::RepeatForever::create(Blink()));
    cardNode->addChild(m_pMagicReady, 4);

    m_pAttackGuide = MakeRowGuide(true, gx::Point(0, 180), "battle/boss_011", gx::Point(0, 240), false);
    addChild(m_pAttackGuide, 5);
    m_pRecoverGuide = MakeRowGuide(false, gx::Point(0, -70), "battle/boss_015", gx::Point(0, 0), true);
    addChild(m_pRecoverGuide, 5);

    m_pRearBadge = gx::Sprite::create(LocalPicture("battle/boss_010"));
    if (!m_pRearBadge)
        m_pRearBadge = gx::Sprite::create();
    m_pRearBadge->setPosition(gx::Point(0, 160));
    m_pRearBadge->setScale(0.8f);
    m_pRearBadge->setVisible(false);
    addChild(m_pRearBadge, 5);

    m_pRevival = gx::Node::create();
    if (gx::Sprite* text = gx::Sprite::create(LocalPicture("battle/boss_021"))) {
        text->setPosition(gx::Point(0, 160));
        m_pRevival->addChild(text);
    }
    if (gx::Sprite* clock = gx::Sprite::create("p_battle/boss/boss_022.png")) {
        clock->setPosition(gx::Point(0, 50));
        clock->setScale(0.6f);
        m_pRevival->addChild(clock);
    }
    m_pRevivalLabel = gx::Label::create("", ZR_Default::s_FontNameNumber, 40);
    m_pRevivalLabel->setColor(gx::Color3B(255, 127, 0));
    m_pRevivalLabel->setPosition(gx::Point(0, 43));
    m_pRevival->addChild(m_pRevivalLabel);
    m_pRevival->setVisible(false);
    addChild(m_pRevival, 6);
}

void BattleUnitAlly::cleanup() {
    // The gauges live on the battle layer; they go with the unit.
    if (m_pHPFrame)
        m_pHPFrame->removeFromParent();
    if (m_pSPDFrame)
        m_pSPDFrame->removeFromParent();
    if (m_bDragging)
        m_bDragging = false;
    BattleUnit::cleanup();
}

bool BattleUnitAlly::IsAutoBattle() const {
    return g_pGameData && g_pGameData->m_bBattleItem[3];
}

void BattleUnitAlly::PlaySE(int effect) {
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(effect, false);
}

// A dead unit only counts down to its revival; a living one acts by row. Falling below 30 percent
// HP calls for the rear row and rising above 70 percent for the front, and the wide gap between
// them stops a unit in auto battle from swapping rows at every small change of HP.
void BattleUnitAlly::update(float dt) {
    if (!m_pCard)
        return;
    // Holds the unit until the function ends, even if something called from here drops the last
    // other reference.
    gx::RefGuard guard(this);
    if (!isAlive()) {
        if (m_bRevivalWaiting) {
            m_fRevivalTime -= dt;
            // A countdown of 0 (all of it taken off by skills) revives at once.
            if (m_fRevivalTime <= 0) {
                m_fRevivalTime = 0;
                Revival();
            }
        }
        char text[16];
        // Adding 0.5 before the cut rounds to the nearest second: 4.6 shows 5 and 4.4 shows 4.
        std::snprintf(text, sizeof(text), "%d", static_cast<int>(m_fRevivalTime + 0.5f));
        m_pRevivalLabel->setString(text);
        return;
    }
    const float ratio = Ratio(m_pCard);
    const bool autoBattle = IsAutoBattle();
    if (m_bFrontRow) {
        if (isNormalAttackPossible()) {
            m_fAttackTimer += dt;
            // battle_spd is the wait between attacks, so a larger value attacks less often. The
            // comparison is strict and the excess is dropped: with a wait of 2 and frames of 0.5,
            // the timer reaches 2.0 without striking and strikes at 2.5.
            if (m_fAttackTimer > m_pCard->battle_spd) {
                m_fAttackTimer = 0;
                AttachEffect_NormalAttack();
            }
        }
        if (ratio < 0.3f) {
            // A unit making its last stand keeps that state, which also stops auto battle from
            // pulling it back below 30 percent.
            if (m_nState != EBATTLE_UNIT_STATE_FRONT_TO_END)
                m_nState = EBATTLE_UNIT_STATE_FRONT_LOW;
            SetVisibleRecoverGuide(true);
            if (autoBattle && m_nState != EBATTLE_UNIT_STATE_FRONT_TO_END)
                MoveToLowerPosition(false);
        } else {
            SetVisibleRecoverGuide(false);
        }
        UpdateMagicReady();
    } else {
        int max = m_pCard->GetBattleMaxHP();
        if (m_pCard->battle_hp < max) {
            m_fRegenTimer += dt;
            if (m_fRegenTimer > 1.0f) {
                // Each tick restores a twentieth of the maximum, cut to a whole number: 100 for a
                // maximum of 2000, 102 for 2050.
                Recovered(static_cast<int>(max * 0.05));
                m_fRegenTimer = 0;
            }
        }
        // Strictly above 70 percent: 1400 of 2000 still waits, 1500 of 2000 is ready.
        if (ratio > 0.7f) {
            if (m_nState != EBATTLE_UNIT_STATE_FRONT_TO_END)
                m_nState = EBATTLE_UNIT_STATE_REAR_READY;
            SetVisibleAttackGuide(true);
            m_pRearBadge->setVisible(false);
            if (autoBattle && m_nState != EBATTLE_UNIT_STATE_FRONT_TO_END)
                MoveToUpperPosition(false);
        }
        if (autoBattle && m_nState != EBATTLE_UNIT_STATE_FRONT_TO_END && m_pBossBattle) {
            // Auto battle sends a rear unit forward for good, whatever its HP, once the boss is
            // below a fifth of its HP, the whole party is in the rear row or the battle time is 10
            // or less. A boss at 199 of 1000 counts as low, one at 200 does not.
            BattleUnitBoss* boss = m_pBossBattle->GetBossUnit(1);
            bool bossLow = boss && boss->GetCard() && Ratio(boss->GetCard()) < 0.2f;
            if (bossLow || m_pBossBattle->IsAllInRearRow() || m_pBossBattle->GetBattleTime() <= 10)
                m_nState = EBATTLE_UNIT_STATE_FRONT_TO_END;
        }
        // Retried every frame: a move still running (or a stun) holds it back,
        // and the state alone would keep it in the rear row for good.
        if (autoBattle && m_nState == EBATTLE_UNIT_STATE_FRONT_TO_END)
            MoveToUpperPosition(false);
    }
    UpdateBuffTimers(dt);
    UpdateSPDGauge();
    // Asked again because the buff timers may just have changed what a cast depends on, and
    // because the rear-row branch has not asked in this frame.
    UpdateMagicReady();
}

// Forcing skips only the isMovePositionPossible test; an action running on the unit still blocks
// the move. The row flag changes at once, before the card arrives, so attacks stop and recovery
// starts from this call.
void BattleUnitAlly::MoveToLowerPosition(bool forced) {
    if ((!forced && !isMovePositionPossible()) || numberOfRunningActions() > 0)
        return;
    // Counted only on a real change of row. A unit already in the rear would otherwise be counted
    // twice, and IsAllInRearRow relies on this count matching the subtraction in
    // MoveToUpperPosition.
    if (m_bFrontRow && m_pBossBattle)
        m_pBossBattle->AddRearRowCount(1);
    m_nState = EBATTLE_UNIT_STATE_REAR;
    runAction(gx::MoveTo::create(kMoveSeconds, m_ptRear));
    m_bFrontRow = false;
    m_ptDrag = gx::Point();
    m_fRegenTimer = 0;
    SetVisibleRecoverGuide(false);
    m_pRearBadge->setVisible(true);
    m_pMagicReady->setVisible(false);
    PlaySE(kSoundMove);
}

void BattleUnitAlly::MoveToUpperPosition(bool forced) {
    if ((!forced && !isMovePositionPossible()) || numberOfRunningActions() > 0)
        return;
    // The last-stand state must survive the move, or the unit would retreat again as soon as its
    // HP was low.
    if (m_nState != EBATTLE_UNIT_STATE_FRONT_TO_END)
        m_nState = EBATTLE_UNIT_STATE_FRONT;
    if (!m_bFrontRow && m_pBossBattle)
        m_pBossBattle->AddRearRowCount(-1);
    runAction(gx::MoveTo::create(kMoveSeconds, m_ptFront));
    m_bFrontRow = true;
    m_ptDrag = gx::Point();
    SetVisibleAttackGuide(false);
    m_pRearBadge->setVisible(false);
    PlaySE(kSoundMove);
}

void BattleUnitAlly::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

// Claims the touch if it falls in a box of the content size centred on the unit's position,
// measured in the parent's space because the position is. The drag distance starts from zero for
// each touch.
bool BattleUnitAlly::onTouchBegan(gx::Touch* touch) {
    if (!touch || !getParent())
        return false;
    gx::Point at = getParent()->convertToNodeSpace(touch->getLocation());
    const gx::Size& size = getContentSize();
    gx::Point pos = getPosition();
    gx::Rect box(pos.x - size.width / 2, pos.y - size.height / 2, size.width, size.height);
    if (!box.containsPoint(at))
        return false;
    m_ptDrag = gx::Point();
    m_bDragging = true;
    return true;
}

// Adds up the finger's movement and acts once it passes kDragDistance: up from the rear returns to
// the front, down from the front retreats, up from the front casts. Moving back cancels out, so 20
// up and 10 down count as 10. Clearing the drag flag limits a touch to one action.
void BattleUnitAlly::onTouchMoved(gx::Touch* touch) {
    if (!m_bDragging || !touch || !isAlive())
        return;
    gx::RefGuard guard(this);
    m_ptDrag = m_ptDrag + touch->getDelta();
    if (!m_bFrontRow) {
        if (m_ptDrag.y > kDragDistance) {
            MoveToUpperPosition(false);
            m_bDragging = false;
        }
        return;
    }
    if (m_ptDrag.y < -kDragDistance) {
        MoveToLowerPosition(false);
        m_bDragging = false;
    } else if (m_ptDrag.y > kDragDistance) {
        m_bDragging = false;
        if (isMagicCastingPossible()) {
            // Read before the cast begins, since starting it may change the badge that
            // IsMagicReady looks at.
            bool ready = IsMagicReady();
            if (BeginMagic(-1) && ready)
                PlayCastJump();
        }
    }
}

void BattleUnitAlly::onTouchEnded(gx::Touch* touch) {
    (void)touch;
    m_bDragging = false;
}

void BattleUnitAlly::onTouchCancelled(gx::Touch* touch) {
    (void)touch;
    m_bDragging = false;
}

void BattleUnitAlly::PlayCastJump() {
    RunCastJump(m_ptFront);
}

void BattleUnitAlly::BackOriAnchorPoint() {
    setAnchorPoint(gx::Point(0.5f, 0.5f));
}

void BattleUnitAlly::StartMagic() {
    BeginMagic(-1);
}

// The cast of auto battle, with the target already chosen. If BeginMagic refuses, the unit neither
// moves nor jumps.
void BattleUnitAlly::StartAutoMagic(int target) {
    if (!BeginMagic(target))
        return;
    MoveToUpperPosition(false);
    if (IsMagicReady())
        PlayCastJump();
}

// Starts a cast in one of two ways. Magic for one or three targets opens the target picker, where
// -1 as autoTarget means the player chooses. Other magic needs no choice, so the battle is paused
// and SpellMagic is queued. Returns false, with no sound and nothing changed, if the battle is
// paused, the badge is hidden or the unit is dead.
bool BattleUnitAlly::BeginMagic(int autoTarget) {
    if (!m_pBossBattle || !m_pBattleLayer || m_pBossBattle->IsBattlePaused() || !IsMagicReady() || !isAlive())
        return false;
    PlaySE(kSoundCast);
    const std::string& code = m_MagicData.magic_target;
    if (code == BattleUtil::kTargetOwnOne || code == BattleUtil::kTargetOwnThree ||
        code == BattleUtil::kTargetEnemyOne || code == BattleUtil::kTargetEnemyThree) {
        bool bossSide = code == BattleUtil::kTargetEnemyOne || code == BattleUtil::kTargetEnemyThree;
        setMagicCasting(true);
        m_pBossBattle->OpenTargetPicker(m_nIndex, bossSide, autoTarget);
        return true;
    }
    m_pBossBattle->PauseBattle();
    // Queued on the scheduler rather than on the paused layer, which would hold it.
    retain();
    gx::Director::getInstance()->getScheduler()->performInMainThread([this] {
        if (isRunning())
            SpellMagic();
        release();
    });
    return true;
}

void BattleUnitAlly::SpellMagic() {
    if (!m_pBossBattle)
        return;
    // Undoes the pause made in BeginMagic before the magic is handed to the battle.
    m_pBossBattle->ResumeBattle();
    m_pBossBattle->AllyMagic(m_nIndex, 0);
}

bool BattleUnitAlly::IsMagicReady() const {
    return m_pMagicReady && m_pMagicReady->isVisible();
}

// The badge shows only if the card lives, has a battle magic, the shared morale covers its cost,
// the unit may cast and the battle accepts it. Its visibility is the flag BeginMagic tests, so
// hiding it anywhere also blocks casting.
void BattleUnitAlly::UpdateMagicReady() {
    if (!m_pMagicReady)
        return;
    bool ready = m_pCard && m_pCard->battle_hp > 0 && m_MagicData.magic_battle_no > 0 && m_pBossBattle &&
                 g_StoryBattleData.m_nMoral >= m_MagicData.magic_moral && isMagicCastingPossible() &&
                 m_pBossBattle->AllyMagicCheck(m_nIndex);
    m_pMagicReady->setVisible(ready);
}

void BattleUnitAlly::MakeNormalAttack() {
    if (!m_pBossBattle || !m_pCard)
        return;
    BattleUnit* target = nullptr;
    // This status turns the strike on the unit's own side. It is tested first, so it wins if both
    // are set; the second one only swaps the targeted boss for a random one.
    if (m_pStatus && m_pStatus->getStatus(MAGICTYPE_CCCNF))
        target = m_pBossBattle->GetAlly_Randomly();
    else if (m_pStatus && m_pStatus->getStatus(MAGICTYPE_CCBLD))
        target = m_pBossBattle->GetBoss_Randomly();
    else
        target = m_pBossBattle->GetBoss_Targeted();
    if (target)
        target->UnderNormalAttack(m_pCard, UnitType_Ally);
}

void BattleUnitAlly::UnderNormalAttack(ZRCard* attacker, UnitType attackerType) {
    if (!attacker || !m_pCard || !isAlive())
        return;
    gx::RefGuard guard(this);
    int damage = BattleUtil::TruncToInt(BattleUtil::ComputeDamage(attacker, m_pCard));
    gx::Point offset(static_cast<float>(ZR_Random::Range(-15, 29)),
                     static_cast<float>(ZR_Random::Range(-80, 159)));
    // The same random offset goes to the number and to the hit effect, so both appear at one spot
    // on the card. Death is handled only when the effect makes its call back.
    Damaged(attacker->card_class_type, attackerType, damage, offset);
    AttachEffect_NormalDamage(attacker->card_class_type, attackerType, offset,
                              gx::CallFunc::create(this, GX_CALL(BattleUnitAlly::ProcessAfterDamage)));
    if (m_pShockShake)
        m_pShockShake->Start(0.3f);
}

void BattleUnitAlly::MagicDamaged(int amount) {
    Damaged(amount, gx::Point());
}

void BattleUnitAlly::ProcessAfterDamage() {
    // Several hits may report after the one that killed. The waiting flag lets only the first
    // start the countdown; later ones would restart it and repeat the sound.
    if (!isAlive() && !m_bRevivalWaiting)
        SetWaitingRevivalState(true);
}

void BattleUnitAlly::SetWaitingRevivalState(bool withSound) {
    // A move or jump still running would keep the dead unit out of the rear row.
    stopAllActions();
    // A cast jump moves the anchor to the lower left and pulses the scale. Stopped halfway it
    // would leave both changed, so they are put back here.
    BackOriAnchorPoint();
    setScale(1.0f);
    MoveToLowerPosition(false);
    float ratio = m_pCard ? m_pCard->revival_ratio : 1.0f;
    // The card's ratio shortens or lengthens the wait: 0.5 gives half of kRevivalSeconds. A
    // negative or non-finite value becomes 0, which revives at the next update.
    if (!std::isfinite(ratio) || ratio < 0)
        ratio = 0;
    m_fRevivalTime = ratio * kRevivalSeconds;
    m_bRevivalWaiting = true;
    m_bDragging = false;
    SetVisibleRevivalTime(true);
    // Must follow MoveToLowerPosition, which shows this badge; the countdown takes its place until
    // Revival shows it again.
    m_pRearBadge->setVisible(false);
    m_pMagicReady->setVisible(false);
    if (withSound)
        PlaySE(kSoundDeath);
}

// Brings the card back with a tenth of its maximum HP, cut to a whole number: 245 for 2455, and 1
// for a maximum of 7. No row move is made here, so the unit goes on recovering in the rear row.
void BattleUnitAlly::Revival() {
    if (!m_pCard)
        return;
    m_bRevivalWaiting = false;
    int hp = static_cast<int>(m_pCard->GetBattleMaxHP() * 0.1);
    // A card too weak for a tenth still comes back.
    hp = std::max(hp, 1);
    m_pCard->battle_hp = hp;
    AttachEffect_Number(hp, kColourHeal, 1.0f, gx::Point());
    UpdateHPGauge();
    if (m_pBlood)
        m_pBlood->setVisible(false);
    SetVisibleRevivalTime(false);
    m_pRearBadge->setVisible(true);
    UpdateMagicReady();
}

void BattleUnitAlly::SetVisibleAttackGuide(bool visible) {
    m_pAttackGuide->setVisible(visible);
}

bool BattleUnitAlly::GetVisibleAttackGuide() const {
    return m_pAttackGuide && m_pAttackGuide->isVisible();
}

void BattleUnitAlly::SetVisibleRecoverGuide(bool visible) {
    m_pRecoverGuide->setVisible(visible);
}

bool BattleUnitAlly::GetVisibleRecoverGuide() const {
    return m_pRecoverGuide && m_pRecoverGuide->isVisible();
}

void BattleUnitAlly::SetVisibleRevivalTime(bool visible) {
    m_pRevival->setVisible(visible);
}

bool BattleUnitAlly::GetVisibleRearBadge() const {
    return m_pRearBadge && m_pRearBadge->isVisible();
}

bool BattleUnitAlly::GetVisibleRevivalDisplay() const {
    return m_pRevival && m_pRevival->isVisible();
}

const std::string& BattleUnitAlly::GetRevivalText() const {
    return m_pRevivalLabel->getString();
}
