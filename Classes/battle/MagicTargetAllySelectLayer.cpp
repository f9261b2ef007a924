/*
 * Lets the player choose a living party member by touch and passes the chosen slot to the parent
 * battle, boss or arena. A hit stores the slot, then the start step hides the layer, pauses the
 * battle and posts the cast; the posted step resumes the battle, casts and removes the layer. The
 * parent is looked up afresh at each step, so a picker detached in between casts nothing. The
 * caster's index has to be set before the first touch, or slot 0 casts.
 */
#include "battle/MagicTargetAllySelectLayer.h"

#include "ZRUTIL.h"
#include "battle/BattleUnitAlly.h"
#include "battle/BossBattleHooks.h"
#include "battle/MagicTargetArenaHooks.h"
#include "battle/ZRBattleLayer.h"
#include "data/ZRGameData.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

constexpr const char* kDim = "p_battle/common/boss_037.png";

} // namespace

MagicTargetAllySelectLayer* MagicTargetAllySelectLayer::create() {
    return create(0);
}

MagicTargetAllySelectLayer* MagicTargetAllySelectLayer::create(ALLY_PARENT_TYPE owner) {
    return gx::initialised(new MagicTargetAllySelectLayer(), &MagicTargetAllySelectLayer::initWith, owner);
}

bool MagicTargetAllySelectLayer::initWith(ALLY_PARENT_TYPE owner) {
    if (!gx::Layer::init())
        return false;
    m_eOwner = owner;
    // Laid out around the window centre.
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    setContentSize(gx::Size(0, 0));
    setPosition(win.width / 2, win.height / 2);
    const std::string dim = ZRUTIL::GetResDir(0, kDim);
    // Read as centre and size, the two dims cover y -50 to 480 and -480 to -365, which leaves the
    // band from -365 to -50 clear.
    Defaults::MakeSprite(this, dim.c_str(), gx::Point(0, 215), gx::Size(640, 530));
    Defaults::MakeSprite(this, dim.c_str(), gx::Point(0, -422.5f), gx::Size(640, 115));
    const float size = ZRGameData::GetInst()->m_eLanguage == 3 ? 38.0f : 54.0f;
    // Centred, standing on its point.
    Defaults::MakeLabelTTF(this, kPromptText, ZR_Default::s_FontName, size, gx::Color3B(255, 255, 0),
                           gx::Point(0, -40), 0x01, EFONT_EFF_NONE);
    setTouchEnabled(true);
    return true;
}

BossBattleHooks* MagicTargetAllySelectLayer::Hooks() const {
    return dynamic_cast<BossBattleHooks*>(getParent());
}

void MagicTargetAllySelectLayer::onEnter() {
    gx::Layer::onEnter();
    // Laid out around the window centre, wherever the battle layer stands.
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    const gx::Point centre(win.width / 2, win.height / 2);
    // The parent is known only now, so the window centre can be turned into its coordinates; the
    // position from initWith holds until then.
    setPosition(getParent() ? getParent()->convertToNodeSpace(centre) : centre);
}

MagicTargetArenaHooks* MagicTargetAllySelectLayer::ArenaHooks() const {
    // Owner 0 gives null whatever the parent is, so callers can choose their branch by testing
    // this pointer alone.
    return m_eOwner != 0 ? dynamic_cast<MagicTargetArenaHooks*>(getParent()) : nullptr;
}

void MagicTargetAllySelectLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool MagicTargetAllySelectLayer::onTouchBegan(gx::Touch* touch) {
    BossBattleHooks* hooks = m_eOwner == 0 ? Hooks() : nullptr;
    MagicTargetArenaHooks* arena = ArenaHooks();
    // At most one of the two hooks is set, and past this check exactly one is, which is why
    // testing arena is enough below.
    if (!touch || (!hooks && !arena) || m_bStarted || !isVisible())
        return true;
    const int slots = arena ? 5 : 6;
    for (int slot = 0; slot < slots; ++slot) {
        BattleUnit* unit = arena ? arena->GetPickerAlly(slot) : hooks->GetAllyUnit(slot);
        if (!unit || !unit->isAlive())
            continue;
        gx::Sprite* card = unit->GetCardSprite();
        if (!card || !card->getParent())
            continue;
        // The bounding box is in the space of the card's parent, so the touch is converted to that
        // space. Where cards overlap, the lowest slot wins.
        if (card->boundingBox().containsPoint(card->getParent()->convertToNodeSpace(touch->getLocation()))) {
            m_nTargetIndex = slot;
            RunMagicStartEffect();
            break;
        }
    }
    return true;
}

void MagicTargetAllySelectLayer::RunMagicStartEffect() {
    BossBattleHooks* hooks = m_eOwner == 0 ? Hooks() : nullptr;
    MagicTargetArenaHooks* arena = ArenaHooks();
    if ((!hooks && !arena) || m_bStarted)
        return;
    // Set before the battle is called, so a second start returns early and cannot post a second
    // cast.
    m_bStarted = true;
    setVisible(false);
    if (arena) {
        arena->PickerPause(m_nSpellerIndex);
    } else {
        hooks->PauseBattle();
        if (BattleUnitAlly* caster = hooks->GetAllyUnit(m_nSpellerIndex))
            caster->setMagicCasting(false);
    }
    // An action on the paused battle layer would wait for good, so the cast
    // goes through the scheduler.
    retain();
    // The reference taken just before keeps the layer alive until the posted step has run, even if
    // the parent drops it first; the release inside balances it.
    gx::Director::getInstance()->getScheduler()->performInMainThread([this] {
        SpellMagic();
        release();
    });
}

void MagicTargetAllySelectLayer::SpellMagic() {
    gx::RefGuard guard(this);
    if (MagicTargetArenaHooks* arena = ArenaHooks()) {
        arena->PickerResume();
        arena->AllyMagic(m_nSpellerIndex, m_nTargetIndex);
        removeFromParent();
        return;
    }
    BossBattleHooks* hooks = Hooks();
    // Hooks() does not look at the owner kind, so an arena picker without its arena has to be
    // stopped here.
    if (!hooks || m_eOwner != 0)
        return;
    hooks->ResumeBattle();
    hooks->AllyMagic(m_nSpellerIndex, m_nTargetIndex);
    removeFromParent();
}
