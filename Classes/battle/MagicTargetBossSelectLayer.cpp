/*
 * Marks the enemies that can be aimed at and passes the one touched to the parent battle, boss or
 * arena. SetSpellerIndex builds the markers through the parent, so it has to follow adding the
 * layer to the battle; update then hides those whose enemy stops being a target. A touch released
 * on a target pauses the battle and posts the cast, which resumes the battle, casts and removes
 * the layer. One started flag covers both the cast and the arena's closing without a target, so
 * only the first of them goes ahead.
 */
#include "battle/MagicTargetBossSelectLayer.h"

#include "ZRUTIL.h"
#include "battle/BattleUnitAlly.h"
#include "battle/BattleUnitBoss.h"
#include "battle/BossBattleHooks.h"
#include "battle/MagicTargetArenaHooks.h"
#include "data/ZRGameData.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/RepeatForever.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"

namespace {

constexpr const char* kDim = "p_battle/common/boss_037.png";
constexpr const char* kAim = "p_battle/boss/aim.png";

} // namespace

MagicTargetBossSelectLayer* MagicTargetBossSelectLayer::create() {
    return create(0);
}

MagicTargetBossSelectLayer* MagicTargetBossSelectLayer::create(BOSS_PARENT_TYPE owner) {
    return gx::initialised(new MagicTargetBossSelectLayer(), &MagicTargetBossSelectLayer::initWith, owner);
}

bool MagicTargetBossSelectLayer::initWith(BOSS_PARENT_TYPE owner) {
    if (!gx::Layer::init())
        return false;
    m_eOwner = owner;
    // Laid out around the window centre.
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    setContentSize(gx::Size(0, 0));
    setPosition(win.width / 2, win.height / 2);
    const std::string dim = ZRUTIL::GetResDir(0, kDim);
    // Read as centre and size, the two dims cover y 333 to 480 and -480 to 0, which leaves the
    // band from 0 to 333 clear.
    Defaults::MakeSprite(this, dim.c_str(), gx::Point(0, 406.5f), gx::Size(640, 147));
    Defaults::MakeSprite(this, dim.c_str(), gx::Point(0, -240), gx::Size(640, 480));
    const float size = ZRGameData::GetInst()->m_eLanguage == 3 ? 38.0f : 54.0f;
    // Centred, standing on its point.
    Defaults::MakeLabelTTF(this, kPromptText, ZR_Default::s_FontName, size, gx::Color3B(255, 255, 0),
                           gx::Point(0, 336), 0x01, EFONT_EFF_NONE);
    setTouchEnabled(true);
    return true;
}

BossBattleHooks* MagicTargetBossSelectLayer::Hooks() const {
    return dynamic_cast<BossBattleHooks*>(getParent());
}

MagicTargetArenaHooks* MagicTargetBossSelectLayer::ArenaHooks() const {
    return m_eOwner != 0 ? dynamic_cast<MagicTargetArenaHooks*>(getParent()) : nullptr;
}

// A missing or unsuitable parent gives null, just like an empty slot, so the loops over the slots
// need no check of their own for a detached picker.
BattleUnit* MagicTargetBossSelectLayer::Enemy(int slot) const {
    if (m_eOwner != 0) {
        MagicTargetArenaHooks* arena = ArenaHooks();
        return arena ? arena->GetPickerEnemy(slot) : nullptr;
    }
    BossBattleHooks* hooks = Hooks();
    return hooks ? hooks->GetBossUnit(slot) : nullptr;
}

void MagicTargetBossSelectLayer::CloseWithoutTarget() {
    if (m_bStarted)
        return;
    m_bStarted = true;
    // The arena has to be told before the removal, because ArenaHooks() finds it through the
    // parent.
    if (MagicTargetArenaHooks* arena = ArenaHooks())
        arena->PickerCancelled(m_nSpellerIndex);
    removeFromParent();
}

bool MagicTargetBossSelectLayer::IsTarget(BattleUnit* enemy) {
    return enemy && enemy->isAlive() && enemy->IsAttackPosition();
}

gx::Sprite* MagicTargetBossSelectLayer::GetMarker(int slot) const {
    // The bound is the array's size, not SlotCount(): in the boss battle slots 3 and 4 are valid
    // to ask for and stay null.
    return slot >= 0 && slot < kArenaSlots ? m_pMarkers[slot] : nullptr;
}

void MagicTargetBossSelectLayer::SetSpellerIndex(int caster) {
    m_nSpellerIndex = caster;
    for (int slot = 0; slot < SlotCount(); ++slot) {
        // The old marker goes before the slot is looked at, so calling this again neither doubles
        // a marker nor leaves one on a slot that has emptied.
        if (m_pMarkers[slot]) {
            m_pMarkers[slot]->removeFromParent();
            m_pMarkers[slot] = nullptr;
        }
        BattleUnit* enemy = Enemy(slot);
        if (!enemy)
            continue;
        gx::Sprite* marker = Defaults::MakeSprite(this, ZRUTIL::GetResDir(0, kAim).c_str(), gx::Point(0, 0));
        if (!marker)
            continue;
        m_pMarkers[slot] = marker;
        marker->setScale(kMarkerScale);
        marker->setVisible(false);
        // An enemy that is no target yet keeps a hidden, still marker. As update() only hides, it
        // stays hidden until SetSpellerIndex is called again, even if the enemy becomes a target.
        if (!IsTarget(enemy))
            continue;
        gx::Node* band = enemy->getParent();
        // The enemy's position is in its own parent's space, so it goes through world space into
        // this layer's.
        marker->setPosition(band ? convertToNodeSpace(band->convertToWorldSpace(enemy->getPosition()))
                                 : enemy->getPosition());
        marker->setVisible(true);
        // One pulse shrinks the aim from 4.0 to 0.4 in half a second, then the zero-length step
        // puts it back to 4.0 at once.
        marker->runAction(gx::RepeatForever::create(
            gx::Sequence::create({gx::ScaleTo::create(0.5f, 0.4f), gx::ScaleTo::create(0, kMarkerScale)})));
    }
}

void MagicTargetBossSelectLayer::onEnter() {
    gx::Layer::onEnter();
    // Needs the parent, so it cannot be done in initWith. Markers are placed relative to this
    // layer and move with it if it is placed again.
    PlaceAtWindowCentre();
    scheduleUpdate();
}

void MagicTargetBossSelectLayer::PlaceAtWindowCentre() {
    // Laid out around the window centre, wherever the battle layer stands.
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    const gx::Point centre(win.width / 2, win.height / 2);
    setPosition(getParent() ? getParent()->convertToNodeSpace(centre) : centre);
}

void MagicTargetBossSelectLayer::update(float) {
    bool any = false;
    for (int slot = 0; slot < SlotCount(); ++slot) {
        const bool target = IsTarget(Enemy(slot));
        any = any || target;
        // Targets are tested afresh here because an enemy can die or leave its position while the
        // picker is up.
        if (m_pMarkers[slot] && !target)
            m_pMarkers[slot]->setVisible(false);
    }
    // Only the arena picker closes by itself; in the boss battle the layer stays up with its
    // markers hidden.
    if (!any && m_eOwner != 0 && ArenaHooks()) {
        // Closing removes the layer from its parent, which may drop the last reference while this
        // method is still running.
        gx::RefGuard guard(this);
        CloseWithoutTarget();
    }
}

void MagicTargetBossSelectLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool MagicTargetBossSelectLayer::onTouchBegan(gx::Touch*) {
    // Claiming the touch brings its end to onTouchEnded, where the choice is made, so a finger may
    // slide onto an enemy before lifting.
    return true;
}

void MagicTargetBossSelectLayer::onTouchEnded(gx::Touch* touch) {
    if (!touch || m_bStarted || !isVisible())
        return;
    for (int slot = 0; slot < SlotCount(); ++slot) {
        BattleUnit* enemy = Enemy(slot);
        // Checked at release, so an enemy that died while the finger was down is not chosen.
        if (!IsTarget(enemy))
            continue;
        gx::Sprite* card = enemy->GetCardSprite();
        if (!card || !card->getParent())
            continue;
        if (card->boundingBox().containsPoint(card->getParent()->convertToNodeSpace(touch->getLocation()))) {
            m_nTargetIndex = slot;
            RunMagicStartEffect();
            return;
        }
    }
}

void MagicTargetBossSelectLayer::RunMagicStartEffect() {
    BossBattleHooks* hooks = m_eOwner == 0 ? Hooks() : nullptr;
    MagicTargetArenaHooks* arena = ArenaHooks();
    if ((!hooks && !arena) || m_bStarted)
        return;
    m_bStarted = true;
    setVisible(false);
    if (arena) {
        // PickerPause also clears the casting flag; in the boss battle that is a separate step,
        // done below.
        arena->PickerPause(m_nSpellerIndex);
    } else {
        hooks->PauseBattle();
        if (BattleUnitAlly* caster = hooks->GetAllyUnit(m_nSpellerIndex))
            caster->setMagicCasting(false);
    }
    // An action on the paused battle layer would wait for good, so the cast
    // goes through the scheduler.
    retain();
    // The reference taken just before keeps the layer alive until this runs, and the release
    // balances it on each way out of SpellMagic.
    gx::Director::getInstance()->getScheduler()->performInMainThread([this] {
        SpellMagic();
        release();
    });
}

void MagicTargetBossSelectLayer::SpellMagic() {
    gx::RefGuard guard(this);
    if (MagicTargetArenaHooks* arena = ArenaHooks()) {
        arena->PickerResume();
        arena->AllyMagic(m_nSpellerIndex, m_nTargetIndex);
        removeFromParent();
        return;
    }
    BossBattleHooks* hooks = Hooks();
    // Stops an arena picker that has lost its arena from going on to the boss battle's cast.
    if (!hooks || m_eOwner != 0)
        return;
    // The pause is lifted before the cast, so that the cast does not start in a paused battle.
    hooks->ResumeBattle();
    hooks->AllyMagic(m_nSpellerIndex, m_nTargetIndex);
    removeFromParent();
}
