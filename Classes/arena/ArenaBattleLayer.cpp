/*
 * Shows the arena battle while ArenaBattleRules decides it. init puts up the loading layer, whose
 * callback builds the rules, units, bars and markers; after the start effect, touch and the
 * per-frame update begin. Each update steps the rules, which report hits, casts, marks and the
 * clock through the On... methods, and then copies their state into the view. Player input goes
 * the other way, into the rules. The end pauses the layer, shows a banner and, after a delay, puts
 * the result screen in its place. The scheduler's time scale is shared with everything else and
 * has to be set back.
 */
#include "arena/ArenaBattleLayer.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "arena/ArenaAI.h"
#include "arena/ArenaBattleData.h"
#include "arena/ArenaBattleRules.h"
#include "arena/ArenaDefeatLayer.h"
#include "arena/ArenaResultLayer.h"
#include "arena/ArenaUnitAlly.h"
#include "arena/ArenaUnitEnemy.h"
#include "arena/ArenaUnitRules.h"
#include "arena/ArenaVictoryLayer.h"
#include "arena/layerArenaLoading.h"
#include "battle/BattleStartEffect.h"
#include "battle/BattleUtil.h"
#include "battle/MagicEffectTable.h"
#include "battle/MagicTargetAllySelectLayer.h"
#include "battle/MagicTargetBossSelectLayer.h"
#include "battle/MoralFireEffect.h"
#include "battle/ShockShake.h"
#include "data/ZRGameData.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/RotateBy.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/core/Scheduler.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kTouchPriority = 3;
constexpr float kPlayerRowY = -251;
constexpr float kEnemyRowY = 249;
const gx::Size kUnitSize(102, 278);

// A picture that cannot be loaded is replaced by an empty sprite, so callers get a node they can
// scale, tint and position without a null check.
gx::Sprite* Picture(gx::Node* parent, const std::string& file, const gx::Point& at, int z = 0) {
    gx::Sprite* sprite = gx::Sprite::create(file);
    if (!sprite)
        sprite = gx::Sprite::create();
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

// Measured from the centre of the window, where init places the layer: slot 0 stands at x -186,
// slot 2 at 34 and slot 4 at 254.
gx::Point SlotPosition(int slot, float y) {
    return gx::Point(slot * 110.0f - 186, y);
}

// Any other text, an empty one included, gets the third head.
const char* HeadOf(const std::string& affil) {
    if (affil == BattleUtil::kAffilWei)
        return "head_1";
    if (affil == BattleUtil::kAffilShu)
        return "head_2";
    return "head_3";
}

const gx::Color3B& ClassColour(int cls) {
    return cls == CARDCLASS_RIDER    ? BattleUnit::kColourRider
           : cls == CARDCLASS_ARCHER ? BattleUnit::kColourArcher
                                     : BattleUnit::kColourLancer;
}

} // namespace

ArenaBattleLayer* ArenaBattleLayer::create() {
    return gx::initialised(new ArenaBattleLayer(), &ArenaBattleLayer::init);
}

ArenaBattleLayer::~ArenaBattleLayer() {
    // Cut off first, so nothing the rules still do can call into a layer that is being destroyed.
    if (m_pRules)
        m_pRules->SetListener(nullptr);
    // The units and effects go before the rules they show.
    removeAllChildrenWithCleanup(true);
    // Release is the shake's own method and is called while the object is still held; the
    // reference taken in Init_Controls is given up only afterwards.
    if (m_pPlayerShake)
        m_pPlayerShake->Release();
    if (m_pEnemyShake)
        m_pEnemyShake->Release();
    GX_SAFE_RELEASE(m_pPlayerShake);
    GX_SAFE_RELEASE(m_pEnemyShake);
    // The scheduler's speed-up belongs to the battle alone.
    gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

bool ArenaBattleLayer::init() {
    if (!ZRBattleLayer::init())
        return false;
    if (SoundBgm::Player().IsBgmOn())
        SoundBgm::Player().DefRun(kMusicTrack, true);
    m_nClock = kClockStart;
    m_nTarget = -1;
    m_bPause = false;
    // Paired with the unload in LoadResultLayer.
    SoundEffect::Player().PreloadEffect(kAlertSound);
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // With the layer at the window's centre, all child coordinates in this class are offsets from
    // the middle of the screen.
    setPosition(win.width / 2, win.height / 2);
    // Nothing of the battlefield exists until this callback runs, which is why the methods below
    // check m_pRules first.
    layerArenaLoading* loading =
        layerArenaLoading::create(&g_ArenaBattleData.m_Opponent, g_ArenaBattleData.m_eBattleKind,
                                  gx::CallFunc::create(this, GX_CALL(ArenaBattleLayer::Init_Controls)));
    if (!loading)
        return false;
    addChild(loading, 100);
    return true;
}

void ArenaBattleLayer::PlaySE(int effect) {
    SoundEffect::Player().PlaySE(effect, false);
}

// ---- Building the field ----

void ArenaBattleLayer::Init_Controls() {
    // The field is built once; a second callback would otherwise replace the rules that the
    // existing units point to.
    if (m_pRules)
        return;
    // Works on the global record itself, which must hold the start reply's data by now.
    m_pRules = std::make_unique<ArenaBattleRules>(g_ArenaBattleData);
    m_pMainNode = gx::Node::create();
    addChild(m_pMainNode, kBarZ);
    m_pPlayerBarNode = gx::Node::create();
    addChild(m_pPlayerBarNode, kBarZ);
    m_pEnemyBarNode = gx::Node::create();
    addChild(m_pEnemyBarNode, kBarZ);
    // The shakes are kept in plain members, so each is retained here and released in the
    // destructor.
    m_pPlayerShake = ShockShake::create(m_pPlayerBarNode, 10, 0.03f);
    GX_SAFE_RETAIN(m_pPlayerShake);
    m_pEnemyShake = ShockShake::create(m_pEnemyBarNode, 10, 0.03f);
    GX_SAFE_RETAIN(m_pEnemyShake);
    Picture(this, "p_battle/arena/arenabattle_BG.png", gx::Point(0, 0), 0);
    Init_TargetImage();
    DrawMoralBar();
    // The player's side goes first because it runs the rules' Setup, and the enemy units are asked
    // for after that.
    CreateAllySide();
    const int enemies = CreateEnemySide();
    (void)enemies;
    m_pClockText = gx::Label::create("120", ZR_Default::s_FontNameNumber, 38);
    m_pClockText->setColor(gx::Color3B(255, 255, 255));
    m_pClockText->setPosition(gx::Point(-290, -4.5f));
    addChild(m_pClockText, kBarZ);
    m_pClockLabel = m_pClockText;
    UpdateKingBars();
    // The listener is set once units, bars, markers and clock exist, so a report finds the views
    // it wants to change.
    m_pRules->SetListener(this);
    // The battle begins when the effect calls back, or immediately if no effect could be made;
    // otherwise it would wait forever.
    if (BattleStartEffect* start =
            BattleStartEffect::Create(gx::CallFunc::create(this, GX_CALL(ArenaBattleLayer::BattleStart))))
        addChild(start, kStartEffectZ);
    else
        BattleStart();
}

void ArenaBattleLayer::CreateAllySide() {
    ZRGameData* data = ZRGameData::GetInst();
    ZRCardData* deck[ArenaBattleRules::kSlots] = {};
    for (int slot = 0; slot < ArenaBattleRules::kSlots; ++slot) {
        ZRCardData* card = data->GetCardDataBySlotNo(data->m_nCurDeck, slot);
        // A card whose card_sq is 0 counts as an empty slot, and Setup gets null for it.
        deck[slot] = card && card->card_sq != 0 ? card : nullptr;
    }
    m_pRules->Setup(deck);
    for (int slot = 0; slot < ArenaBattleRules::kSlots; ++slot) {
        ArenaUnitRules* rules = m_pRules->GetAllyUnit(slot);
        // An empty slot keeps a null view, as does a unit whose Init fails. The arrays are indexed
        // by slot and not packed, so every loop over them has to test for null.
        if (!rules)
            continue;
        ArenaUnitAlly* unit = ArenaUnitAlly::create();
        if (!unit->Init(rules, slot, SlotPosition(slot, kPlayerRowY), kUnitSize, this))
            continue;
        addChild(unit, kUnitZ);
        m_pAllies[slot] = unit;
    }
    const std::string affil = g_ArenaBattleData.m_PlayerKing.card_affil;
    gx::Sprite* head =
        Picture(this, ZRUTIL::GetResDir(12, HeadOf(affil)), gx::Point(-283.5f, -444.5f), kBarZ);
    head->setContentSize(gx::Size(57, 57));
    Defaults::MakeLabelTTF(this, ZRUTIL::FillText("LV.%d", {data->mem_lvl}).c_str(), {.size = 24},
                           gx::Point(-114, -459));
    Defaults::MakeLabelTTF(this, data->m_UserLocal.user_nick.c_str(), {.size = 24}, gx::Point(74, -459));
}

int ArenaBattleLayer::CreateEnemySide() {
    int made = 0;
    for (int slot = 0; slot < ArenaBattleRules::kSlots; ++slot) {
        ArenaUnitRules* rules = m_pRules->GetEnemyUnit(slot);
        if (!rules)
            continue;
        // Same slot rule as on the player's side: the view's index equals the rules' unit index,
        // which ViewOf relies on.
        ArenaUnitEnemy* unit = ArenaUnitEnemy::create();
        if (!unit->Init(rules, slot, SlotPosition(slot, kEnemyRowY), kUnitSize, this))
            continue;
        addChild(unit, kUnitZ);
        m_pEnemies[slot] = unit;
        ++made;
    }
    const std::string affil = g_ArenaBattleData.m_EnemyKing.card_affil;
    gx::Sprite* head = Picture(this, ZRUTIL::GetResDir(12, HeadOf(affil)), gx::Point(-283.5f, 447.5f), kBarZ);
    head->setContentSize(gx::Size(57, 57));
    Defaults::MakeLabelTTF(this, g_ArenaBattleData.m_strOpponentLevel.c_str(), {.size = 24},
                           gx::Point(-114, 457));
    Defaults::MakeLabelTTF(this, g_ArenaBattleData.m_strOpponentNick.c_str(), {.size = 24},
                           gx::Point(74, 457));
    return made;
}

void ArenaBattleLayer::Init_TargetImage() {
    // Builds one hidden marker: a turning ring with four arrows at its corners. The tint colours
    // the arrows in both markers, the ring only where tintRing is set.
    auto make = [&](const char* ring, const gx::Color3B& tint, bool tintRing) {
        gx::Node* marker = gx::Node::create();
        gx::Sprite* r = Picture(marker, ring, gx::Point(0, 0));
        r->setScale(0.45f);
        if (tintRing)
            r->setColor(tint);
        r->runAction(gx::RepeatForever::create(gx::RotateBy::create(2.0f, 360)));
        const gx::Point corners[4] = {{-25, 25}, {25, 25}, {-25, -25}, {25, -25}};
        const float turns[4] = {135, 225, 45, 315};
        for (int i = 0; i < 4; ++i) {
            gx::Sprite* arrow = Picture(marker, "p_battle/boss/target2.png", corners[i]);
            arrow->setScale(1.5f);
            arrow->setRotation(turns[i]);
            arrow->setColor(tint);
            // Splits a diagonal step of 10 into equal x and y parts of about 7.07. The arrow at
            // (-25, 25) drifts to about (-32, 32) in half a second and returns in the next half.
            const float d = 10.0f / std::sqrt(2.0f);
            const gx::Point out(corners[i].x > 0 ? d : -d, corners[i].y > 0 ? d : -d);
            arrow->runAction(gx::RepeatForever::create(gx::Sequence::createWithTwoActions(
                gx::MoveBy::create(0.5f, out), gx::MoveBy::create(0.5f, gx::Point(-out.x, -out.y)))));
        }
        marker->setVisible(false);
        addChild(marker, kMarkerZ);
        return marker;
    };
    m_pPlayerMarker = make("p_battle/boss/target1_3.png", gx::Color3B(100, 209, 255), true);
    m_pEnemyMarker = make("p_battle/boss/target1_2.png", gx::Color3B(255, 64, 64), false);
}

void ArenaBattleLayer::DrawMoralBar() {
    Picture(m_pPlayerBarNode, "p_battle/arena/arback1.png", gx::Point(-284, -250));
    Picture(m_pEnemyBarNode, "p_battle/arena/arback2.png", gx::Point(-284, 250));
    Picture(m_pMainNode, "p_battle/arena/arback3.png", gx::Point(-284, 0));
    for (int side = 0; side < 2; ++side) {
        gx::Node* parent = side == 0 ? m_pPlayerBarNode : m_pEnemyBarNode;
        for (int k = 0; k < ArenaBattleRules::kMoraleMax; ++k) {
            // Places count from each side's outer end: the player's k = 0 is at y -389 and k = 1
            // at -364, the opponent's at 393 and 368. Both pictures of a place lie on the same
            // spot, and UpdateMoral shows one of them.
            const gx::Point at(-272, side == 0 ? -389.0f + 25 * k : 393.0f - 25 * k);
            m_pFlames[side][k][0] = Picture(parent, "p_battle/common/fire_01.png", at);
            m_pFlames[side][k][1] = Picture(parent, "p_battle/common/fire_02.png", at);
        }
    }
    // The kings' bars: the player's grows from its bottom, the opponent's hangs from its top.
    gx::Scale9Sprite* mine = gx::Scale9Sprite::create("p_battle/arena/hpbar.png");
    if (mine) {
        mine->setContentSize(gx::Size(19, 316));
        // The anchor decides which end stays put when UpdateKingBars scales the bar: at the bottom
        // here, at the top for the opponent's.
        mine->setAnchorPoint(gx::Point(0.5f, 0));
        mine->setPosition(gx::Point(-297.5f, -411));
        m_pPlayerBarNode->addChild(mine);
        m_pPlayerKingBar = mine;
    } else {
        // The empty sprite keeps the member non-null; it takes the bar's place without drawing
        // anything.
        m_pPlayerKingBar = Picture(m_pPlayerBarNode, "", gx::Point(-297.5f, -411));
    }
    gx::Sprite* theirs = Picture(m_pEnemyBarNode, "p_battle/arena/hpbar.png", gx::Point(-297.5f, 412));
    theirs->setAnchorPoint(gx::Point(0.5f, 1));
    theirs->setFlipY(true);
    m_pEnemyKingBar = theirs;
    UpdateMoral();
}

void ArenaBattleLayer::UpdateMoral() {
    for (int side = 0; side < 2; ++side) {
        // Before the rules exist the bar shows the starting morale.
        const int morale = m_pRules ? m_pRules->GetMorale(side == 0 ? ArenaSide::Player : ArenaSide::Enemy)
                                    : ArenaBattleRules::kMoraleStart;
        for (int k = 0; k < ArenaBattleRules::kMoraleMax; ++k) {
            // Index 0 is the unlit picture and index 1 the lit one. With morale 3 the places 0, 1
            // and 2 are lit and the rest unlit.
            if (m_pFlames[side][k][0])
                m_pFlames[side][k][0]->setVisible(k >= morale);
            if (m_pFlames[side][k][1])
                m_pFlames[side][k][1]->setVisible(k < morale);
        }
    }
}

int ArenaBattleLayer::GetLitFlames(bool player) const {
    int lit = 0;
    // Counts what the sprites show, not what the rules hold, so the two can differ until the next
    // UpdateMoral.
    for (int k = 0; k < ArenaBattleRules::kMoraleMax; ++k)
        lit += m_pFlames[player ? 0 : 1][k][1] && m_pFlames[player ? 0 : 1][k][1]->isVisible() ? 1 : 0;
    return lit;
}

void ArenaBattleLayer::UpdateKingBars() {
    auto ratio = [](const ZRCard& king) {
        const int max = king.GetBattleMaxHP();
        // 250 of 1000 gives 0.25. A maximum of 0 gives an empty bar instead of a division by zero,
        // and the clamp keeps health below zero from mirroring the bar through a negative scale.
        return max > 0 ? std::clamp(static_cast<float>(king.battle_hp) / static_cast<float>(max), 0.0f, 1.0f)
                       : 0.0f;
    };
    if (m_pPlayerKingBar)
        m_pPlayerKingBar->setScaleY(ratio(g_ArenaBattleData.m_PlayerKing));
    if (m_pEnemyKingBar)
        m_pEnemyKingBar->setScaleY(ratio(g_ArenaBattleData.m_EnemyKing));
}

// ---- Running ----

void ArenaBattleLayer::BattleStart() {
    if (m_bEnded)
        return;
    // Touch stays off until here, so no enemy can be marked while the loading layer or the start
    // effect is running.
    setTouchEnabled(true);
    Init_Schdules();
}

void ArenaBattleLayer::Init_Schdules() {
    // This speeds up everything the scheduler drives, not just this layer, so both OnBattleEnd and
    // the destructor set it back to 1.
    gx::Director::getInstance()->getScheduler()->setTimeScale(kTimeScale);
    scheduleUpdate();
    // Started last, when the view is ready to follow.
    if (m_pRules)
        m_pRules->Start();
}

void ArenaBattleLayer::update(float dt) {
    if (!m_pRules)
        return;
    // The rules move first and the view follows, so a frame shows the state after its own step.
    // Listener methods may run inside this call, OnBattleEnd among them.
    m_pRules->Step(dt);
    // Once the result has been loaded this layer is leaving the scene, so there is no view left to
    // refresh.
    if (m_bResultLoaded)
        return;
    for (ArenaUnitAlly* unit : m_pAllies)
        if (unit)
            unit->Follow();
    for (ArenaUnitEnemy* unit : m_pEnemies)
        if (unit)
            unit->Follow();
    UpdateMoral();
    UpdateKingBars();
    m_nTarget = m_pRules->GetPlayerTarget();
}

ArenaUnitAlly* ArenaBattleLayer::GetAllyUnit(int index) {
    // Null for an index out of range as well as for an empty slot, so callers need one check for
    // both.
    return index >= 0 && index < 5 ? m_pAllies[index] : nullptr;
}

ArenaUnitEnemy* ArenaBattleLayer::GetEnemyUnit(int index) {
    return index >= 0 && index < 5 ? m_pEnemies[index] : nullptr;
}

bool ArenaBattleLayer::AllyMagicCheck(int index) {
    return m_pRules && m_pRules->AllyMagicCheck(index);
}

ArenaBattleUnit* ArenaBattleLayer::ViewOf(const ArenaUnitRules& unit) const {
    const int i = unit.GetUnitIndex();
    // Both sides use the same slot numbers, so IsEnemy picks the array. The result may be null,
    // and the report handlers test it before drawing.
    if (i < 0 || i >= 5)
        return nullptr;
    return unit.IsEnemy() ? static_cast<ArenaBattleUnit*>(m_pEnemies[i]) : m_pAllies[i];
}

// ---- The player's inputs ----

void ArenaBattleLayer::PlayerMoveUp(int index) {
    // Input during a pause is dropped, not stored for later.
    if (m_pRules && !m_bPause)
        m_pRules->MoveAllyUp(index);
}

void ArenaBattleLayer::PlayerMoveDown(int index) {
    if (m_pRules && !m_bPause)
        m_pRules->MoveAllyDown(index);
}

void ArenaBattleLayer::PlayerStartMagic(int index) {
    if (!m_pRules || m_bPause)
        return;
    // The rules decide what the tap leads to: a choice of ally, a choice of enemy, a cast that
    // needs no choice, or nothing at all. Just the two choices go on to the end of this method.
    const EARENA_CAST_START start = m_pRules->StartAllyMagic(index);
    gx::Node* picker = nullptr;
    if (start == EARENA_CAST_PICK_ALLY) {
        if (MagicTargetAllySelectLayer* p = MagicTargetAllySelectLayer::create(1)) {
            // Both pickers share one tag, by which OnDied finds the open one; the caster's index
            // tells it whose picker it is.
            addChild(p, kPickerZ, kTargetPickerTag);
            p->SetSpellerIndex(index);
            picker = p;
        }
    } else if (start == EARENA_CAST_PICK_ENEMY) {
        if (MagicTargetBossSelectLayer* p = MagicTargetBossSelectLayer::create(1)) {
            addChild(p, kPickerZ, kTargetPickerTag);
            p->SetSpellerIndex(index);
            picker = p;
        }
    } else if (start == EARENA_CAST_DONE) {
        if (ArenaUnitAlly* unit = GetAllyUnit(index))
            unit->SpellMagic();
        return;
    } else {
        return;
    }
    // Without a picker nobody could choose a target, so the cast is withdrawn and the unit is not
    // left waiting.
    if (!picker)
        m_pRules->CancelAllyMagic(index);
}

void ArenaBattleLayer::AllyMagic(int caster, int target) {
    if (m_pRules)
        m_pRules->AllyMagic(caster, target);
}

bool ArenaBattleLayer::onTouchBegan(gx::Touch* touch) {
    if (!touch || !m_pRules || m_bPause || m_bEnded)
        return false;
    for (int i = 0; i < 5; ++i) {
        ArenaUnitEnemy* unit = m_pEnemies[i];
        ArenaUnitRules* rules = m_pRules->GetEnemyUnit(i);
        // An enemy can be marked only while it is alive and in attack position; a touch on any
        // other card has no effect.
        if (!unit || !rules || !rules->isAlive() || !rules->IsAttackPosition())
            continue;
        gx::Sprite* card = unit->GetCardSprite();
        if (!card || !card->getParent())
            continue;
        // A bounding box is given in the coordinates of the node's parent, so the touch is
        // converted into that space before the test.
        if (card->boundingBox().containsPoint(card->getParent()->convertToNodeSpace(touch->getLocation()))) {
            m_pRules->TouchEnemy(i);
            // If cards overlap, the lowest slot wins.
            break;
        }
    }
    // The touch is used but never claimed, so no moved or ended events follow and other handlers
    // can still receive it.
    return false;
}

void ArenaBattleLayer::registerWithTouchDispatcher() {
    // Registered without swallowing, in keeping with onTouchBegan, which never claims a touch.
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, false);
}

// ---- The pickers' owner ----

BattleUnit* ArenaBattleLayer::GetPickerAlly(int index) {
    return GetAllyUnit(index);
}

BattleUnit* ArenaBattleLayer::GetPickerEnemy(int index) {
    return GetEnemyUnit(index);
}

void ArenaBattleLayer::PickerPause(int caster) {
    // The caster's pending choice is given up together with the pause.
    Pause();
    if (m_pRules)
        m_pRules->CancelAllyMagic(caster);
}

void ArenaBattleLayer::PickerResume() {
    Resume();
    // The arena has no auto battle: the story's battle item must not keep touch off.
    if (!m_bEnded)
        setTouchEnabled(true);
}

void ArenaBattleLayer::PickerCancelled(int caster) {
    if (m_pRules)
        m_pRules->CancelAllyMagic(caster);
}

// ---- What the rules report ----

void ArenaBattleLayer::OnAttackStarted(const ArenaUnitRules& unit) {
    if (ArenaBattleUnit* view = ViewOf(unit))
        view->AttachEffect_NormalAttack(unit.IsEnemy());
}

void ArenaBattleLayer::OnNormalHit(const ArenaUnitRules& target, const ZRCard& attacker, bool byEnemy,
                                   int damage) {
    ArenaBattleUnit* view = ViewOf(target);
    if (!view)
        return;
    const gx::Point at = view->GetDamagePosition();
    // The number takes the colour of the attacker's class, while its place comes from the unit
    // that was hit.
    view->AttachEffect_Number(damage, ClassColour(attacker.card_class_type), 1.0f, at);
    view->AttachEffect_NormalDamage(attacker.card_class_type, byEnemy ? UnitType_ArenaEnemy : UnitType_Ally,
                                    at, nullptr, byEnemy);
    if (ShockShake* shake = view->GetShockShake())
        shake->Start(0.3f);
}

void ArenaBattleLayer::OnKingHit(ArenaSide king, int damage) {
    (void)damage;
    // Redrawn at once so that the bar drops together with the shake. The side passed in is the
    // king that was hit.
    UpdateKingBars();
    ShockShake* shake = king == ArenaSide::Player ? m_pPlayerShake : m_pEnemyShake;
    if (shake)
        shake->Start(0.3f);
}

void ArenaBattleLayer::OnMagicDamage(const ArenaUnitRules& unit, int amount) {
    if (ArenaBattleUnit* view = ViewOf(unit))
        view->AttachEffect_Number(amount, BattleUnit::kColourMagic, 1.0f, gx::Point());
}

void ArenaBattleLayer::OnHealed(const ArenaUnitRules& unit, int amount) {
    if (ArenaBattleUnit* view = ViewOf(unit))
        view->AttachEffect_Number(amount, BattleUnit::kColourHeal, 1.0f, gx::Point());
}

void ArenaBattleLayer::OnDied(const ArenaUnitRules& unit) {
    PlaySE(kDeathSound);
    // A caster that falls while its target is being chosen takes its picker along.
    if (!unit.IsEnemy()) {
        gx::Node* picker = getChildByTag(kTargetPickerTag);
        // The shared tag does not say which kind of picker is open, so both casts are tried; with
        // none open both give null. A picker belonging to a living caster stays.
        auto* allyPicker = dynamic_cast<MagicTargetAllySelectLayer*>(picker);
        auto* enemyPicker = dynamic_cast<MagicTargetBossSelectLayer*>(picker);
        if ((allyPicker && allyPicker->GetSpellerIndex() == unit.GetUnitIndex()) ||
            (enemyPicker && enemyPicker->GetSpellerIndex() == unit.GetUnitIndex()))
            removeChildByTag(kTargetPickerTag);
    }
}

void ArenaBattleLayer::OnRowMove(const ArenaUnitRules& unit, bool toFront) {
    ArenaBattleUnit* view = ViewOf(unit);
    if (!view)
        return;
    if (toFront)
        view->MoveToUpperPosition(false);
    else
        view->MoveToLowerPosition(false);
}

void ArenaBattleLayer::OnCastMotion(const ArenaUnitRules& unit) {
    if (ArenaBattleUnit* view = ViewOf(unit))
        view->PlayCastMotion();
}

void ArenaBattleLayer::OnMagicCast(const ArenaUnitRules& caster, const MAGIC_DATA& magic,
                                   const std::vector<const ArenaUnitRules*>& targets, bool allAtOnce) {
    // Starts the sound chain of one cast. The first debuff picture moves the counter from 1 to 2
    // with one sound, and the first buff report moves it from 2 to 3 with another. A debuff on
    // three targets therefore plays each sound once, provided this report comes before the buff
    // reports.
    SetCounter(1);
    const bool player = !caster.IsEnemy();
    // The effect side is relative to the caster: the opposite side is BOSS for the player's cast
    // and PARTY for the opponent's.
    const int other = player ? EMAGIC_TAGET_BOSS : EMAGIC_TAGET_PARTY;
    if (allAtOnce) {
        // One picture covers the whole side and is placed by the first target. With no targets
        // nothing is drawn, but the name still goes to the log.
        if (!targets.empty())
            AttachMagicEffectALL(other, ViewOf(*targets.front()), &magic, 0);
    } else {
        for (const ArenaUnitRules* target : targets) {
            // Decided for each target separately, so one cast can reach both its own and the
            // opposite side.
            const int side = target->GetSide() == caster.GetSide() ? EMAGIC_TAGET_OWN : other;
            AttachMagicEffect(side, ViewOf(*target), caster.GetCard(), &magic, 0);
        }
    }
    const std::string name = ZRUI::DisplayText(magic.magic_nm_sq);
    if (player)
        CheckMagicLog(name);
    else
        CheckEnemyMagicLog(name);
}

void ArenaBattleLayer::OnBuffAdded(const ArenaUnitRules&, int) {
    // Passes only after a debuff picture has set the counter to 2; further buffs of the same cast
    // find 3 and stay silent.
    if (GetCounter() == 2) {
        SetCounter(3);
        PlaySE(kNewBuffSound);
    }
}

void ArenaBattleLayer::OnBuffsChanged(const ArenaUnitRules& unit) {
    if (ArenaBattleUnit* view = ViewOf(unit))
        view->SyncBuffIcons();
}

void ArenaBattleLayer::OnMoraleUp(ArenaSide side, int morale) {
    const int s = side == ArenaSide::Player ? 0 : 1;
    // morale is the count after the rise, so morale 4 lights place 3. The clamp keeps the index
    // inside the array for 0 or a value above the maximum.
    const int k = std::clamp(morale - 1, 0, ArenaBattleRules::kMoraleMax - 1);
    if (gx::Sprite* slot = m_pFlames[s][k][1]) {
        if (MoralFireEffect* fire = MoralFireEffect::create()) {
            gx::Node* bar = s == 0 ? m_pPlayerBarNode : m_pEnemyBarNode;
            // The effect is a child of this layer and the flame a child of its bar, so both
            // positions are added. With the bar at (0, 0), the player's place 0 gives (-272,
            // -379), ten above the flame.
            fire->setPosition(bar->getPosition() + slot->getPosition() + gx::Point(0, 10));
            if (!fire->getChildren().empty())
                fire->getChildren().front()->setScale(0.4f);
            addChild(fire, kBarZ);
        }
    }
    // Switches the flame now instead of waiting for the next update.
    UpdateMoral();
}

void ArenaBattleLayer::ShowMarker(gx::Node* marker, bool show, const gx::Point& at) {
    if (!marker)
        return;
    PlaySE(kMarkSound);
    marker->setPosition(at);
    marker->setVisible(show);
}

void ArenaBattleLayer::OnMark(ArenaSide marker, int index) {
    // The argument is the side that marks: the player's marker goes on an enemy, the opponent's on
    // one of the player's units.
    if (marker == ArenaSide::Player) {
        ArenaUnitEnemy* unit = GetEnemyUnit(index);
        // The marker takes the unit's x but the row's fixed y, so it stays on the row line when
        // the unit has stepped forward. With no unit at that index it is hidden where it stands.
        ShowMarker(m_pPlayerMarker, unit != nullptr,
                   unit ? gx::Point(unit->getPositionX(), kEnemyRowY) : m_pPlayerMarker->getPosition());
        m_nTarget = index;
    } else {
        ArenaUnitAlly* unit = GetAllyUnit(index);
        ShowMarker(m_pEnemyMarker, unit != nullptr,
                   unit ? gx::Point(unit->getPositionX(), kPlayerRowY) : m_pEnemyMarker->getPosition());
    }
}

void ArenaBattleLayer::OnClockTick(int clock) {
    m_nClock = clock;
    // Repeated on each reported tick from the threshold down, not just when it is crossed.
    if (clock <= ArenaBattleRules::kRedAlertClock)
        RedAlert();
    if (m_pClockText) {
        char text[16];
        // Always at least three digits: 9 is shown as 009.
        std::snprintf(text, sizeof text, "%03d", clock);
        m_pClockText->setString(text);
    }
}

void ArenaBattleLayer::OnBattleEnd(bool victory) {
    // The first report counts; a second one would bring up another banner and another timer.
    if (m_bEnded)
        return;
    m_bEnded = true;
    m_bVictory = victory;
    // Read again from the rules, so the label shows the final time even if no tick was reported
    // for it.
    m_nClock = m_pRules ? m_pRules->GetClock() : 0;
    if (m_pClockText) {
        char text[16];
        std::snprintf(text, sizeof text, "%03d", m_nClock);
        m_pClockText->setString(text);
    }
    UpdateKingBars();
    Pause();
    // Set back before the banner and the wait start, so both run at normal speed.
    gx::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    if (victory)
        ArenaVictoryLayer::sharedArenaVictoryLayer();
    else
        ArenaDefeatLayer::sharedArenaDefeatLayer();
    // The pause holds this layer's own actions, so the wait runs on the scene.
    gx::Node* host = getParent() ? getParent() : this;
    // An otherwise empty node that just carries the wait. Being a child of the host, it can
    // outlive this layer and removes itself as the last step of its sequence.
    gx::Node* timer = gx::Node::create();
    host->addChild(timer);
    // Balanced by the release below; the pair covers the building of the sequence and leaves the
    // reference count as it was.
    retain();
    timer->runAction(gx::Sequence::create(
        {gx::DelayTime::create(kResultDelay),
         gx::CallFunc::create(this, GX_CALL(ArenaBattleLayer::LoadResultLayer)), gx::RemoveSelf::create()}));
    release();
}

void ArenaBattleLayer::LoadResultLayer() {
    if (m_bResultLoaded)
        return;
    m_bResultLoaded = true;
    // removeFromParent at the end can drop the last outside reference; the guard keeps the layer
    // alive until the method has returned.
    gx::RefGuard guard(this);
    SoundEffect::Player().UnloadEffect(kAlertSound);
    ArenaResultLayer* result = ArenaResultLayer::create(m_bVictory);
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    if (result && scene) {
        // Above the victory and defeat banners, which sit at 25.
        scene->addChild(result, 30);
        int maximum = 0;
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < 5; ++i) {
                ArenaUnitRules* unit =
                    m_pRules ? m_pRules->GetUnit(side ? ArenaSide::Enemy : ArenaSide::Player, i) : nullptr;
                // Empty slots add no entry, so the result lists only units that took part.
                if (!unit)
                    continue;
                ZRCard* card = unit->GetCard();
                ArenaResultUnitInfo* info =
                    ArenaResultUnitInfo::Create(card->card_img, unit->GetDamageDealt(),
                                                unit->GetDamageTaken(), card->heal_done, side == 0);
                // One maximum for both sides and all three figures, so the bars can be compared. A
                // unit with 300 dealt, 500 taken and 120 healed raises it to at least 500.
                maximum = std::max({maximum, info->m_nDamage, info->m_nTaken, info->m_nHeal});
                result->Add(info);
            }
        // Handed over before drawUnit, when the largest figure of all units is known.
        result->SetBarMaximum(maximum);
        result->drawUnit();
    }
    // Done even when no result layer could be made, so the finished battle leaves the scene in
    // either case.
    unscheduleAllSelectors();
    stopAllActions();
    removeFromParent();
}

// ---- Effects and logs ----

float ArenaBattleLayer::AttachMagicEffect(int side, ArenaBattleUnit* target, ZRCard* caster,
                                          const MAGIC_DATA* magic, float delay) {
    (void)delay;
    if (!target || !magic)
        return 0;
    MagicEffectOrder order;
    order.type = static_cast<MagicType>(magic->MagicType);
    order.targetType = UnitType_Ally;
    order.side = static_cast<::EMAGIC_TAGET>(side);
    // The caster may be null; the order then keeps its default class and rarity.
    if (caster) {
        order.casterClass = static_cast<CardClass>(caster->card_class_type);
        order.casterRarity = caster->card_rarity;
    }
    if (ZRCard* card = target->GetCard()) {
        order.targetClass = static_cast<CardClass>(card->card_class_type);
        order.targetRarity = card->card_rarity;
    }
    order.buffType = BattleUtil::GetBuffType(magic);
    order.position = target->getPosition();
    order.targetHeight = target->getContentSize().height;
    // The rules land the hit; the picture plays alongside.
    MagicEffectPlay play = MagicEffectTable::Create(order);
    // Zero tells the caller that nothing was attached; otherwise the return value is the running
    // time of the picture.
    if (!MagicEffectTable::Attach(play, this, target, target->GetCardNode()))
        return 0;
    // Checked after the picture is attached. The first target of a debuff sets the counter to 2,
    // which keeps the remaining targets quiet.
    if (magic->MagicType == MAGICTYPE_DEBUF && GetCounter() == 1) {
        SetCounter(2);
        PlaySE(kBuffSound);
    }
    return play.totalTime;
}

float ArenaBattleLayer::AttachMagicEffectALL(int side, ArenaBattleUnit* first, const MAGIC_DATA* magic,
                                             float delay) {
    (void)delay;
    if (!first || !magic)
        return 0;
    MagicEffectPlay play =
        MagicEffectTable::CreateAll(static_cast<MagicType>(magic->MagicType),
                                    static_cast<::EMAGIC_TAGET>(side), first->getPosition(), nullptr);
    if (!MagicEffectTable::Attach(play, this, first, first->GetCardNode()))
        return 0;
    return play.totalTime;
}

void ArenaBattleLayer::CheckMagicLog(const std::string& text) {
    AddMagicLog(true, text);
}

void ArenaBattleLayer::CheckEnemyMagicLog(const std::string& text) {
    AddMagicLog(false, text);
}

gx::Label* ArenaBattleLayer::GetLogLabel(bool player, int plate) const {
    // A plate that has not been used yet gives null, as does an index out of range.
    return plate >= 0 && plate < kLogPlates ? m_pLogLabels[player ? 0 : 1][plate] : nullptr;
}

void ArenaBattleLayer::AddMagicLog(bool player, const std::string& text) {
    const int s = player ? 0 : 1;
    const int index = m_nLogIndex[s];
    // Plates slide in 600 units from the side: the player's from the left, -662 to -62, the
    // opponent's from the right, 734 to 134.
    const float startX = player ? -662 : 734;
    const float endX = player ? -62 : 134;
    const float y = player ? -93 : 91;
    const float shift = player ? 37 : -36;
    // References to the array entries, so a plate and label made below are stored there and reused
    // when the index comes round again.
    gx::Sprite*& plate = m_pLogPlates[s][index];
    gx::Label*& label = m_pLogLabels[s][index];
    if (!plate) {
        plate = Picture(m_pMainNode, "p_battle/arena/arena_012.png", gx::Point(startX, y));
        if (!player)
            plate->setFlipX(true);
        label = gx::Label::create("", ZR_Default::s_FontName, 24);
        label->setColor(gx::Color3B(255, 255, 255));
        const gx::Size size = plate->getContentSize();
        label->setPosition(player ? gx::Point(size.width / 2, size.height / 2) : gx::Point(364, 16));
        plate->addChild(label);
    }
    label->setString(text);
    // A reused plate may still be sliding or fading from its last text. Its actions are stopped
    // and its opacity is restored, or the new text could stay invisible after the old fade.
    plate->stopAllActions();
    label->stopAllActions();
    plate->setOpacity(255);
    label->setOpacity(255);
    plate->setPosition(gx::Point(startX, y));
    // 0.3 seconds in and 2.7 waiting put the start of the fade at 3.0, the same moment as the
    // label's own fade below.
    plate->runAction(gx::Sequence::create({gx::MoveTo::create(0.3f, gx::Point(endX, y)),
                                           gx::DelayTime::create(2.7f), gx::FadeOut::create(0.3f)}));
    label->runAction(
        gx::Sequence::createWithTwoActions(gx::DelayTime::create(3.0f), gx::FadeOut::create(0.3f)));
    // Adding kLogPlates before the remainder avoids a negative index: from plate 0 it leads to the
    // last one.
    const int before = (index + kLogPlates - 1) % kLogPlates;
    for (int i = 0; i < kLogPlates; ++i) {
        gx::Sprite* other = m_pLogPlates[s][i];
        if (!other || i == index)
            continue;
        const gx::Point from = other->getPosition();
        // The previous plate may still be sliding in, so it is stopped, brought to its end x and
        // moved one line on. Its fade starts anew, 2.7 seconds from now (0.1 + 0.3 + 2.3).
        if (i == before) {
            other->stopAllActions();
            other->runAction(gx::Sequence::create({gx::MoveTo::create(0.1f, gx::Point(endX, from.y)),
                                                   gx::MoveBy::create(0.3f, gx::Point(0, shift)),
                                                   gx::DelayTime::create(2.3f), gx::FadeOut::create(0.3f)}));
            if (gx::Label* l = m_pLogLabels[s][i]) {
                l->stopAllActions();
                l->runAction(gx::Sequence::createWithTwoActions(gx::DelayTime::create(3.0f),
                                                                gx::FadeOut::create(0.3f)));
            }
        } else {
            // Older plates are not stopped, so a fade already running goes on while they move.
            // Once each move has finished, a player's plate has gone from y -93 to -56 and then
            // -19, an opponent's from 91 to 55 and then 19.
            other->runAction(
                gx::Sequence::createWithTwoActions(gx::MoveTo::create(0.1f, gx::Point(endX, from.y)),
                                                   gx::MoveBy::create(0.3f, gx::Point(0, shift))));
        }
    }
    // The next text takes the following plate, and after the last one the oldest is written over.
    m_nLogIndex[s] = (index + 1) % kLogPlates;
}
