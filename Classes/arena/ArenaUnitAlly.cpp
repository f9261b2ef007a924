/*
 * Turns drags on one of the player's units into orders for the arena layer and shows what the unit
 * can do. Follow sets the magic mark and the two row guides from the rules, while the touch
 * handlers add up a drag and give at most one order per touch. The mark's visibility is also
 * state: StartMagic refuses while it is hidden. Init_Controls has to succeed first, since Follow
 * and StartMagic use the markers without a null check.
 */
#include "arena/ArenaUnitAlly.h"

#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/ArenaBattleLayer.h"
#include "arena/ArenaBattleRules.h"
#include "arena/ArenaUnitRules.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Rect.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Sprite.h"

namespace {

// One round lasts 0.8 seconds: 0.2 of rest, 0.3 fading out and 0.3 fading in.
gx::ActionInterval* Blink() {
    return gx::RepeatForever::create(gx::Sequence::create(
        {gx::DelayTime::create(0.2f), gx::FadeOut::create(0.3f), gx::FadeIn::create(0.3f)}));
}

gx::Node* Picture(const char* name) {
    gx::Sprite* sprite = gx::Sprite::create(ZRUTIL::GetResDir(12, name));
    return sprite ? sprite : gx::Sprite::create();
}

} // namespace

ArenaUnitAlly* ArenaUnitAlly::create() {
    auto* unit = new ArenaUnitAlly();
    unit->autorelease();
    return unit;
}

bool ArenaUnitAlly::Init_Controls() {
    if (!BuildCommonControls(false))
        return false;
    m_pMagicReady = Picture("battle/boss_014");
    m_pMagicReady->setPosition(gx::Point(17, 92.5f));
    m_pMagicReady->setVisible(false);
    // The blink runs even while the mark is hidden; it changes the opacity and leaves the visible
    // flag to Follow.
    m_pMagicReady->runAction(Blink());
    GetCardNode()->addChild(m_pMagicReady, 4);

    m_pAttackGuide = MakeRowGuide(true, gx::Point(0, 180), "battle/boss_011", gx::Point(0, 240), false);
    addChild(m_pAttackGuide, 5);
    m_pRecoverGuide = MakeRowGuide(false, gx::Point(0, -70), "battle/boss_015", gx::Point(0, 0), true);
    addChild(m_pRecoverGuide, 5);
    setTouchEnabled(true);
    return true;
}

void ArenaUnitAlly::Follow() {
    ArenaBattleUnit::Follow();
    if (!m_pRules || !m_pArenaLayer)
        return;
    ArenaBattleRules* rules = m_pArenaLayer->GetRules();
    m_pMagicReady->setVisible(rules && m_pRules->isAlive() && rules->IsAllyMagicReady(m_nIndex));
    // The guides exclude each other: the attack guide needs the unit out of the attack position,
    // the recover guide needs it there.
    m_pAttackGuide->setVisible(m_pRules->isAlive() && m_pRules->m_bAttackGuide &&
                               !m_pRules->IsAttackPosition());
    m_pRecoverGuide->setVisible(m_pRules->isAlive() && m_pRules->m_bRecoverGuide &&
                                m_pRules->IsAttackPosition());
}

int ArenaUnitAlly::getUnitScore() const {
    return m_pRules ? m_pRules->getUnitScore() : 0;
}

void ArenaUnitAlly::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool ArenaUnitAlly::onTouchBegan(gx::Touch* touch) {
    if (!touch || !isVisible())
        return false;
    const gx::Point at = convertToNodeSpace(touch->getLocation());
    const gx::Size& size = getContentSize();
    // The unit's box, around its anchor.
    const gx::Point anchor(size.width * getAnchorPoint().x, size.height * getAnchorPoint().y);
    // The box is centred on the anchor, reaching half the size each way. With a height of 200 and
    // an anchor at the bottom edge, it accepts y from -100 to 100, ends excluded. A unit without a
    // size takes no touch.
    if (std::abs(at.x - anchor.x) >= size.width / 2 || std::abs(at.y - anchor.y) >= size.height / 2)
        return false;
    m_bTracking = true;
    m_ptDrag = gx::Point();
    return true;
}

void ArenaUnitAlly::onTouchMoved(gx::Touch* touch) {
    if (!m_bTracking || !touch || !m_pRules || !m_pRules->isAlive() || !m_pArenaLayer)
        return;
    // Keeps the unit alive until this handler returns, should an order below lead to its release.
    gx::RefGuard guard(this);
    // The net distance since the touch began: 30 up and then 10 down leaves 20.
    m_ptDrag = m_ptDrag + touch->getDelta();
    ArenaBattleRules* rules = m_pArenaLayer->GetRules();
    if (!rules)
        return;
    if (!m_pRules->IsAttackPosition()) {
        if (m_ptDrag.y > kDragDistance) {
            // Ends the tracking before the order, so the rest of the same upward drag can't go on
            // to cast magic once the unit is in the attack position.
            m_bTracking = false;
            m_pArenaLayer->PlayerMoveUp(m_nIndex);
        }
        return;
    }
    if (m_ptDrag.y < -kDragDistance) {
        m_bTracking = false;
        m_pArenaLayer->PlayerMoveDown(m_nIndex);
    } else if (m_ptDrag.y > kDragDistance) {
        m_bTracking = false;
        // Read before StartMagic, because the cast may change the mark.
        const bool ready = m_pMagicReady->isVisible();
        StartMagic();
        if (ready)
            PlayCastMotion();
    }
}

void ArenaUnitAlly::onTouchEnded(gx::Touch*) {
    m_bTracking = false;
}

void ArenaUnitAlly::onTouchCancelled(gx::Touch*) {
    m_bTracking = false;
}

void ArenaUnitAlly::StartMagic() {
    if (!m_pArenaLayer || m_pArenaLayer->isPause() || !m_pMagicReady->isVisible() || !m_pRules ||
        !m_pRules->isAlive())
        return;
    SoundEffect::Player().PlaySE(kCastSound, false);
    m_pArenaLayer->PlayerStartMagic(m_nIndex);
}

void ArenaUnitAlly::SpellMagic() {
    if (m_pArenaLayer)
        m_pArenaLayer->AllyMagic(m_nIndex, 0);
}
