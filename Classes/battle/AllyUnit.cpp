/*
 * Draws a party card as a battle tile and keeps the picture in step with the card's HP. A strike
 * takes two steps: Damaged lowers the HP at once and gathers the amount, and RunDamagedEffect
 * later shows the sum, while the gauge waits for UpdateUnit. A heal goes from ApplyMagic through
 * an effect whose end calls Recover, which changes the HP and redraws. SetUnit comes first, since
 * the other methods work on the card, magic and children it stores.
 */
#include "battle/AllyUnit.h"

#include "ZRUTIL.h"
#include "battle/BattleUtil.h"
#include "battle/DamageNumberEffect.h"
#include "battle/Heal2MagicEffect.h"
#include "battle/ShakeAction.h"
#include "battle/ZakoBattleLayer.h"
#include "battle/ZakoSlashEffect.h"
#include "data/ZRCardData.h"
#include "data/ZRSQLite.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kBlood = "p_battle/common/blood.png";
constexpr const char* kHighlight = "p_battle/zako/story_004.png";
constexpr const char* kGaugeFrame = "p_battle/boss/story_026.png";
constexpr const char* kGauge = "p_battle/boss/story_027.png";
constexpr float kGaugeWidth = 94;

// Missing art gives null and a log line; the caller keeps the null, and later uses test for it.
gx::Sprite* Picture(const char* name) {
    const std::string file = ZRUTIL::GetResDir(0, name);
    gx::Sprite* sprite = file.empty() ? nullptr : gx::Sprite::create(file);
    if (!sprite)
        gx::log("AllyUnit: no picture %s", name);
    return sprite;
}

} // namespace

AllyUnit* AllyUnit::create() {
    return gx::initialised(new AllyUnit(), &AllyUnit::init);
}

void AllyUnit::SetUnit(ZRCard* card, ZakoBattleLayer* owner, gx::ControlFn selector) {
    m_pCard = card;
    m_pOwner = owner;
    m_Magic = MAGIC_DATA();
    // A magic that is not found leaves the record empty: never castable.
    if (auto* data = dynamic_cast<ZRCardData*>(card); data && g_pDataDB && data->magic_no > 0)
        g_pDataDB->GetMagicData(data->magic_no, m_Magic);
    // Has to follow the load, since the type is derived from the code just read.
    m_Magic.MagicType = BattleUtil::GetMagicTypeNumber(m_Magic.magic_code);

    std::string thumb;
    if (card)
        BattleUtil::GetCardTnImageFile(card->card_img, thumb);
    gx::Scale9Sprite* face =
        thumb.empty() ? nullptr : gx::Scale9Sprite::create(thumb, gx::Rect(0, 0, 115, 115));
    if (!face)
        gx::log("AllyUnit: no thumbnail for the card");
    // Without its picture the tile still works.
    m_pButton = gx::ControlButton::create(face);
    if (m_pButton) {
        m_pButton->setPreferredSize(gx::Size(kSize, kSize));
        m_pButton->setZoomOnTouchDown(false);
        // The tile takes no touches at first; in this class only EnableMagic switches the button
        // on.
        m_pButton->setEnabled(false);
        if (owner && selector)
            m_pButton->addHandler(owner, selector, gx::ControlEvent::TouchDown);
        // The z orders stack the tile: highlight 0 behind the button at 1, then blood 2, gauge
        // frame 3, gauge 4 and HP number 5, with slashes at 7 and floating numbers at 8 on top.
        addChild(m_pButton, 1);
    }
    if ((m_pBlood = Picture(kBlood))) {
        const float width = m_pBlood->getContentSize().width;
        if (width > 0)
            m_pBlood->setScale(kSize / width);
        m_pBlood->setVisible(false);
        addChild(m_pBlood, 2);
    }
    if ((m_pHighlight = Picture(kHighlight))) {
        m_pHighlight->setScale(0.93f);
        m_pHighlight->setPositionY(kRaisedY);
        m_pHighlight->setVisible(false);
        addChild(m_pHighlight, 0);
    }
    const std::string frameFile = ZRUTIL::GetResDir(0, kGaugeFrame);
    if (gx::Scale9Sprite* frame =
            gx::Scale9Sprite::create(frameFile, gx::Rect(1, 0, 8, 27), gx::Rect(4, 0, 2, 27))) {
        frame->setPreferredSize(gx::Size(kSize, 27));
        frame->setPositionY(kGaugeY);
        addChild(frame, 3);
    }
    if ((m_pGauge = Picture(kGauge))) {
        const float width = m_pGauge->getContentSize().width;
        // The scale at which the picture is 94 points wide, 2 for a picture of 47; UpdateUnit
        // multiplies it by the HP share. The left anchor set next makes the gauge shrink towards
        // its left end.
        m_fFullGaugeScale = width > 0 ? kGaugeWidth / width : 1;
        m_pGauge->setAnchorPoint(gx::Point(0, 0.5f));
        m_pGauge->setPosition(-kGaugeWidth / 2, kGaugeY);
        addChild(m_pGauge, 4);
    }
    m_pHPLabel = gx::Label::create("", ZR_Default::s_FontName, 22);
    m_pHPLabel->setPositionY(kGaugeY);
    addChild(m_pHPLabel, 5);
    // Shows the HP the card brings along, with the blood overlay if it is already dead.
    UpdateUnit();
}

bool AllyUnit::isAlive() const {
    return m_pCard && m_pCard->battle_hp > 0;
}

void AllyUnit::Damaged(int amount) {
    if (!m_pCard)
        return;
    amount = std::max(0, amount);
    m_pCard->battle_hp = std::max(0, m_pCard->battle_hp - amount);
    // The full amount is gathered even when it exceeds the HP left: 50 against 30 HP leaves 0 and
    // still shows 50. Strikes before the next RunDamagedEffect add up to one number.
    m_nPendingDamage += amount;
}

void AllyUnit::RunDamagedEffect() {
    if (m_nPendingDamage <= 0)
        return;
    if (ZakoSlashEffect* slash = ZakoSlashEffect::Create(1.0f))
        addChild(slash, kEffectZ);
    runAction(
        gx::Sequence::createWithTwoActions(gx::DelayTime::create(0.2f), ShakeAction::create(0.3f, 5, false)));
    ShowNumber(m_nPendingDamage, gx::Color3B(255, 0, 0));
    m_nPendingDamage = 0;
}

void AllyUnit::ShowNumber(int value, const gx::Color3B& colour) {
    if (DamageNumberEffect* number = DamageNumberEffect::create()) {
        number->SetNumber(value, colour, 1.0f, 0.4f, gx::Point());
        addChild(number, kNumberZ);
    }
}

void AllyUnit::UpdateUnit() {
    if (!m_pCard)
        return;
    const int max = m_pCard->GetBattleMaxHP();
    const float part = max > 0 ? static_cast<float>(m_pCard->battle_hp) / static_cast<float>(max) : 0.0f;
    // 45 of 60 HP gives 0.75, a gauge 70.5 points wide. The clamp keeps it inside its frame, and a
    // maximum of 0 draws it empty.
    if (m_pGauge)
        m_pGauge->setScaleX(std::clamp(part, 0.0f, 1.0f) * m_fFullGaugeScale);
    if (m_pHPLabel)
        m_pHPLabel->setString(std::to_string(m_pCard->battle_hp));
    CheckDeath();
}

// Switches the overlay on but not off; ResetUnit takes it away.
void AllyUnit::CheckDeath() {
    if (m_pBlood && !isAlive())
        m_pBlood->setVisible(true);
}

void AllyUnit::ResetUnit() {
    if (m_pCard)
        m_pCard->ResetActiveHP();
    // Drops damage not shown yet, so that no old number appears after the reset. The overlay is
    // hidden before UpdateUnit, whose CheckDeath shows it again if the card still has no HP.
    m_nPendingDamage = 0;
    if (m_pBlood)
        m_pBlood->setVisible(false);
    UpdateUnit();
}

void AllyUnit::EnableMagic() {
    // An empty magic record fails on the code, and morale equal to the price is enough.
    if (!isAlive() || m_Magic.magic_code != kHealCode || !m_pOwner ||
        m_pOwner->GetMoral() < static_cast<float>(m_Magic.magic_moral))
        return;
    if (m_pButton) {
        // The button rises to the height at which the highlight already stands.
        m_pButton->setPositionY(kRaisedY);
        m_pButton->setEnabled(true);
    }
    if (m_pHighlight)
        m_pHighlight->setVisible(true);
    m_bMagicEnabled = true;
}

void AllyUnit::DisableMagic() {
    if (!m_bMagicEnabled)
        return;
    if (m_pButton) {
        m_pButton->setPositionY(0);
        m_pButton->setEnabled(false);
    }
    if (m_pHighlight)
        m_pHighlight->setVisible(false);
    m_bMagicEnabled = false;
}

void AllyUnit::ApplyMagic(AllyUnit* caster) {
    if (!isAlive() || !caster || !caster->GetCard() || caster->GetMagic().magic_hp.empty() || !m_pOwner)
        return;
    // Runs on the tile being healed, with the caster's formula and battle_int. The result is fixed
    // now and waits in m_nPendingHeal until the effect ends.
    m_nPendingHeal = BattleUtil::TruncToInt(
        BattleUtil::ComputeMagicEffectHp(caster->GetMagic().magic_hp, caster->GetCard()->battle_int));
    const int crosses = caster->GetCard()->card_rarity > 4 ? 12 : 8;
    gx::FiniteTimeAction* recover = gx::CallFunc::create(this, GX_CALL(AllyUnit::Recover));
    // The effect is the owner's child, so this tile's position in the owner places it. If it
    // cannot be made, the heal lands at once instead of being lost.
    if (Heal2MagicEffect* heal = Heal2MagicEffect::Create(3, crosses, getPosition(), 0, recover))
        m_pOwner->addChild(heal, kEffectZ);
    else
        Recover();
}

void AllyUnit::Recover() {
    if (!m_pCard)
        return;
    const int heal = std::max(0, m_nPendingHeal);
    m_nPendingHeal = 0;
    const int max = m_pCard->GetBattleMaxHP();
    // Comparing with max - heal avoids a sum that could overflow. With a maximum of 100 and a heal
    // of 30, 80 HP is above 70 and becomes 100, while 60 becomes 90. The number shown is the full
    // 30 in both cases.
    m_pCard->battle_hp = m_pCard->battle_hp > max - heal ? max : m_pCard->battle_hp + heal;
    ShowNumber(heal, gx::Color3B(0, 255, 0));
    UpdateUnit();
}
