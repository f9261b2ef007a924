/*
 * Lets the player pick a party card's magic while the boss battle stands still. Init pauses the
 * battle, and AddRow settles each row's caption and button state once, from the units, the magic
 * data and the morale at that moment. A press goes to MagicButtonAction, which either swaps the
 * list for a target picker or hides it and leaves SpellMagic to cast later. No pointer to the
 * battle is kept: Hooks and Battle ask the parent, so the list must be a child of the battle
 * before its buttons can work, and the battle is resumed before Close cuts that link.
 */
#include "battle/MagicListLayer.h"

#include "ZRUTIL.h"
#include "battle/BattleUnitAlly.h"
#include "battle/BattleUtil.h"
#include "battle/BossBattleHooks.h"
#include "battle/MagicTargetAllySelectLayer.h"
#include "battle/MagicTargetBossSelectLayer.h"
#include "battle/StoryBattleData.h"
#include "battle/ZRBattleLayer.h"
#include "data/ZRCardData.h"
#include "data/ZRSQLite.h"
#include "ui/BoxParts.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

namespace {

constexpr const char* kCastPicture = "p_battle/pvp_ui/boss_023.png";
constexpr const char* kCastOffPicture = "p_battle/pvp_ui/boss_022.png";
constexpr const char* kClosePicture = "p_battle/pvp_ui/boss_024.png";
constexpr const char* kFlamePicture = "p_battle/common/fire_02.png";

bool IsCode(const std::string& code, const char* a, const char* b) {
    return code == a || code == b;
}

} // namespace

MagicListLayer* MagicListLayer::Create(ZRBattleLayer* battle) {
    auto* hooks = dynamic_cast<BossBattleHooks*>(battle);
    if (!hooks)
        return nullptr;
    return gx::initialised(new MagicListLayer(), &MagicListLayer::Init, hooks);
}

bool MagicListLayer::Init(BossBattleHooks* hooks) {
    if (!gx::Layer::init())
        return false;
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // A zero-sized layer at the middle of the window: children are placed from the screen centre,
    // so x runs from -320 to 320 across the 640 wide backdrop.
    setContentSize(gx::Size(0, 0));
    setPosition(win.width / 2, win.height / 2);
    // Paused before the list joins the battle, so the list itself runs on.
    if (!hooks->IsBattlePaused())
        hooks->PauseBattle();
    Init_Controls(hooks);
    setTouchEnabled(true);
    return true;
}

void MagicListLayer::Init_Controls(BossBattleHooks* hooks) {
    Defaults::MakeSprite(this, ZRUI::CommonImage("32x32_b").c_str(), gx::Point(0, 0), gx::Size(640, 960));
    gx::Sprite* bar = Defaults::MakeSprite(this, ZRUI::CommonImage("bar_007").c_str(), gx::Point(0, 454));
    if (bar && bar->getContentSize().width > 0)
        bar->setScaleX(640 / bar->getContentSize().width);
    Defaults::MakeLabelTTF(this, kTitleText, ZR_Default::s_FontName, 28, gx::Color3B::white(),
                           gx::Point(0, 454), 0x11, EFONT_EFF_NONE);

    m_pCloseButton =
        ControlUtil::CreateButton(ZRUTIL::GetResDir(0, kClosePicture).c_str(), gx::Point(0, -415),
                                  gx::Size(363, 95), this, GX_CONTROL(MagicListLayer::CloseButtonAction), 0);
    if (m_pCloseButton) {
        if (gx::Label* title = gx::Label::create(ZRUI::DisplayText(kCloseText), ZR_Default::s_FontName, 48))
            m_pCloseButton->setTitleLabelForState(title, gx::ControlState::Normal);
        // Ahead of the list's own handler at 0, which claims every touch and would otherwise keep
        // presses from the button.
        m_pCloseButton->setTouchPriority(kButtonPriority);
        addChild(m_pCloseButton, 1);
    }
    for (int slot = 0; slot < kSlots; ++slot)
        AddRow(hooks, slot);
}

// Builds one row and records its state at index slot. Without a unit or card data the slot stays
// blank, with a null button and caption 0, and the other rows keep their places.
void MagicListLayer::AddRow(BossBattleHooks* hooks, int slot) {
    BattleUnitAlly* unit = hooks->GetAllyUnit(slot);
    ZRCardData* card = unit ? unit->GetCardData() : nullptr;
    if (!unit || !card)
        return;
    // Rows are 132 apart and 126 high, so 6 stay free between them: slot 0 sits at y 362, slot 5
    // at 362 - 660 = -298, above the close button at -415.
    gx::Node* row = Defaults::MakeNodeFrame(this, gx::Point(0, 362.0f - 132.0f * static_cast<float>(slot)));
    Defaults::MakeScale9Sprite(row, ZRUI::CommonImage("box_011").c_str(), gx::Size(610, 126), gx::Point(0, 0),
                               0);
    Defaults::MakeSprite(row, ZRUTIL::GetResDir(2, card->card_img).c_str(), gx::Point(-241, 0));
    Defaults::MakeScale9Sprite(row, gx::Rect(), gx::Rect(13, 44, 10, 33),
                               ZRUI::CommonImage("box_006").c_str(), gx::Size(298, 102), gx::Point(-31, 0),
                               0);

    MAGIC_DATA& magic = m_Magic[slot];
    const bool hasMagic = card->magic_no > 0 && g_pDataDB && g_pDataDB->GetMagicData(card->magic_no, magic);
    if (hasMagic) {
        if (ShadowLabel* name = ShadowLabel::Create(ZRUI::DisplayText(magic.magic_nm_sq).c_str(), 28,
                                                    gx::Point(-66, 32), gx::Color3B::white()))
            row->addChild(name, 1);
        Defaults::MakeSprite(row, ZRUTIL::GetResDir(0, kFlamePicture).c_str(), gx::Point(42, 37));
        char cost[32];
        std::snprintf(cost, sizeof cost, "X %d", magic.magic_moral);
        Defaults::MakeLabelTTF(row, cost, ZR_Default::s_FontName, 24, gx::Color3B::white(), gx::Point(80, 32),
                               0x10, EFONT_EFF_NONE);
        Defaults::MakeLabelTTF(row, ZRUI::DisplayTextLF(magic.magic_expl_sq).c_str(), ZR_Default::s_FontName,
                               24, gx::Color3B::white(), gx::Point(-31, -13), gx::Size(290, 0), 0x11,
                               EFONT_EFF_NONE);
    } else {
        // Drops whatever a failed lookup may have written, so that GetMagic and the check in
        // MagicButtonAction see a default record.
        magic = MAGIC_DATA();
    }

    // A card without a magic, or down, can never cast from here.
    const bool front = unit->IsAttackPosition();
    const bool able = hasMagic && unit->isAlive() && unit->isMagicCastingPossible();
    bool enabled = false;
    int caption = kCannotText;
    // The first obstacle decides the caption: too little morale is reported before a missing
    // target, so with morale 3 and cost 5 AllyMagicCheck is not asked, while morale 5 is just
    // enough. A unit that is down gets its own text below; a living one that is not in attack
    // position, has no magic or is unable to cast keeps kCannotText.
    if (front && able) {
        if (g_StoryBattleData.m_nMoral < magic.magic_moral) {
            caption = kNoMoraleText;
        } else if (hooks->AllyMagicCheck(slot)) {
            caption = kCastText;
            enabled = true;
        } else {
            caption = kNoTargetText;
        }
    } else if (!unit->isAlive()) {
        caption = kDownText;
    }
    m_nCaption[slot] = caption;

    gx::ControlButton* button =
        ControlUtil::CreateButton(ZRUTIL::GetResDir(0, kCastPicture).c_str(), gx::Point(210, 0),
                                  gx::Size(167, 90), this, GX_CONTROL(MagicListLayer::MagicButtonAction), 0);
    if (!button)
        return;
    if (gx::Scale9Sprite* off = gx::Scale9Sprite::create(ZRUTIL::GetResDir(0, kCastOffPicture)))
        button->setBackgroundForState(off, gx::ControlState::Disabled);
    button->setPreferredSize(gx::Size(167, 90));
    // The tag is how MagicButtonAction finds the slot again.
    button->setTag(slot);
    button->setTouchPriority(kButtonPriority);
    button->setEnabled(enabled);
    row->addChild(button, 1);
    m_pButtons[slot] = button;
    m_pCaptions[slot] = Defaults::MakeLabelTTF(row, caption, ZR_Default::s_FontName, 26, gx::Color3B::white(),
                                               gx::Point(210, 2), 0x11, 2, EFONT_EFF_NONE);
}

// Null until the list has been added to a battle and again after Close, which is why the actions
// test it first.
BossBattleHooks* MagicListLayer::Hooks() const {
    return dynamic_cast<BossBattleHooks*>(getParent());
}

ZRBattleLayer* MagicListLayer::Battle() const {
    return dynamic_cast<ZRBattleLayer*>(getParent());
}

void MagicListLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

// Claiming each touch keeps it from the handlers behind the list, also where no button lies.
bool MagicListLayer::onTouchBegan(gx::Touch*) {
    return true;
}

void MagicListLayer::MagicButtonAction(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    BossBattleHooks* hooks = Hooks();
    ZRBattleLayer* battle = Battle();
    if (!button || !hooks || !battle || m_bClosed)
        return;
    const int slot = button->getTag();
    BattleUnitAlly* unit = hooks->GetAllyUnit(slot);
    // The row was judged when the list was built, so the unit is asked again here. If it can no
    // longer cast, the button is disabled and the list stays open with the battle still paused.
    if (!InSlots(slot) || !unit || !unit->isAlive() || !unit->IsAttackPosition() ||
        !unit->isMagicCastingPossible() || m_Magic[slot].magic_battle_no <= 0) {
        button->setEnabled(false);
        return;
    }
    m_nChosen = slot;
    const std::string& code = m_Magic[slot].magic_target;
    const bool party = IsCode(code, BattleUtil::kTargetOwnOne, BattleUtil::kTargetOwnThree);
    const bool enemy = IsCode(code, BattleUtil::kTargetEnemyOne, BattleUtil::kTargetEnemyThree);
    if (party || enemy) {
        // Close may drop the last reference while this method is still running; the extra one
        // keeps the object alive until release.
        retain(); // Close takes the list off the battle
        hooks->ResumeBattle();
        if (party) {
            if (MagicTargetAllySelectLayer* ally = MagicTargetAllySelectLayer::create()) {
                battle->addChild(ally, kPickerZ);
                ally->SetSpellerIndex(slot);
            }
        } else if (MagicTargetBossSelectLayer* boss = MagicTargetBossSelectLayer::create()) {
            battle->addChild(boss, kPickerZ);
            boss->SetSpellerIndex(slot);
        }
        Close();
        release();
        return;
    }
    // Hidden but still a child: SpellMagic reaches the battle through the parent, so Close has to
    // wait until then.
    setVisible(false);
    m_bClosed = true; // no second cast while the cut-in plays
    hooks->ShowMagicStartAnim(unit->GetCardData() ? unit->GetCardData()->card_img : std::string(),
                              m_Magic[slot], gx::CallFunc::create(this, GX_CALL(MagicListLayer::SpellMagic)));
}

// Does nothing without a chosen slot or a parent battle. It does not test m_bClosed, since
// MagicButtonAction has already set it by the time the cut-in calls back.
void MagicListLayer::SpellMagic() {
    BossBattleHooks* hooks = Hooks();
    if (!hooks || m_nChosen < 0)
        return;
    const int slot = m_nChosen;
    // Cleared before the cast, so a second call finds no slot and casts nothing.
    m_nChosen = -1;
    hooks->ResumeBattle();
    hooks->AllyMagic(slot, 0);
    Close();
}

void MagicListLayer::CloseButtonAction(gx::Ref*, unsigned) {
    BossBattleHooks* hooks = Hooks();
    if (!hooks || m_bClosed)
        return;
    hooks->ResumeBattle();
    Close();
}

// Only takes the list away; resuming the battle is left to the callers. removeFromParent comes
// last because it may destroy the list, and no member may be touched after it.
void MagicListLayer::Close() {
    m_bClosed = true;
    setVisible(false);
    removeFromParent();
}
