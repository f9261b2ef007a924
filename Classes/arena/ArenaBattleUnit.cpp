/*
 * Draws one arena unit from the state its rules hold and decides nothing about the fight itself.
 * Init ties the picture to the rules and their card, then lets the subclass build its controls,
 * which can use BuildCommonControls for the shared part. After that, Follow copies the rules'
 * state and refreshes the overlays, while slides, cast jumps and icon rebuilds run when they are
 * called for. The home position fixed in Init anchors both the slides and the gauges, so it has to
 * be set before the controls are built.
 */
#include "arena/ArenaBattleUnit.h"

#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "arena/ArenaBattleLayer.h"
#include "arena/ArenaUnitRules.h"
#include "battle/BattleUtil.h"
#include "battle/BuffIcon.h"
#include "battle/DebuffMagicEffect.h"
#include "battle/ShockShake.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/JumpTo.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <algorithm>
#include <ctime>

namespace {

constexpr int kMoveSound = 4;
constexpr int kMoveTag = 9001;

// Scales both axes alike, so a picture 204 wide asked for 102 gets 0.5 and keeps its proportions.
// A node without width keeps its scale, which avoids a division by zero.
void ScaleToWidth(gx::Node* node, float width) {
    const float w = node->getContentSize().width;
    if (w > 0)
        node->setScale(width / w);
}

// The view's own draws: number offsets never take from the battle's stream.
ZR_Random::Stream& ViewStream() {
    // Seeded from the clock at the first draw, then shared by every unit for the life of the
    // process.
    static ZR_Random::Stream stream(static_cast<long>(std::time(nullptr)));
    return stream;
}

} // namespace

// Gives back the references taken in Init, BuildCommonControls and SyncBuffIcons. The members
// start as null, so a unit whose Init stopped early can be destroyed too.
ArenaBattleUnit::~ArenaBattleUnit() {
    for (BuffIcon* icon : m_Icons)
        icon->release();
    GX_SAFE_RELEASE(m_pHPGroup);
    GX_SAFE_RELEASE(m_pSPDGroup);
    GX_SAFE_RELEASE(m_pHeldCard);
}

bool ArenaBattleUnit::Init(ArenaUnitRules* rules, int index, const gx::Point& position, const gx::Size& size,
                           ArenaBattleLayer* layer) {
    // The null test comes first because the base Init already needs the card from the rules.
    if (!rules || !BattleUnit::Init(rules->GetCard(), index, 1.0f, layer))
        return false;
    m_pRules = rules;
    m_pArenaLayer = layer;
    // The picture reads the card to the end, even after the rules are gone.
    m_pHeldCard = rules->GetCard();
    m_pHeldCard->retain();
    m_eUnitType = rules->GetUnitType();
    m_MagicData = rules->GetMagicData();
    setContentSize(size);
    m_ptHome = position;
    // The back row lies 130 points up for the opponent and 130 down for the player: a player unit
    // with home y 300 waits at y 170.
    m_ptBack = position + gx::Point(0, rules->IsEnemy() ? kRowOffset : -kRowOffset);
    setPosition(position);
    return Init_Controls();
}

bool ArenaBattleUnit::BuildCommonControls(bool enemy) {
    gx::Node* cardNode = gx::Node::create();
    addChild(cardNode);
    std::string file;
    BattleUtil::GetCardVtnImageFile(m_pCard->card_img, file);
    gx::Sprite* picture = file.empty() ? nullptr : gx::Sprite::create(file);
    // An empty sprite takes the place of a missing picture, since the lines below use the pointer
    // unchecked.
    if (!picture)
        picture = gx::Sprite::create();
    ScaleToWidth(picture, 102);
    cardNode->addChild(picture);
    SetCardNode(cardNode, picture);

    if (gx::Sprite* blood = gx::Sprite::create("p_battle/common/blood.png")) {
        // Each axis is fitted separately to the picture as displayed: 102 points across and a
        // blood image 51 wide give a scale of 2. The floor of 1 keeps an image without size from
        // dividing by zero.
        blood->setScaleX(picture->getContentSize().width * picture->getScaleX() /
                         std::max(blood->getContentSize().width, 1.0f));
        blood->setScaleY(picture->getContentSize().height * picture->getScaleY() /
                         std::max(blood->getContentSize().height, 1.0f));
        blood->setVisible(false);
        cardNode->addChild(blood);
        SetBloodSprite(blood);
    }
    if (DebuffMagicEffect* debuff = DebuffMagicEffect::Create(3, gx::Point(), 0, nullptr)) {
        debuff->setVisible(false);
        cardNode->addChild(debuff, 3);
        SetDebuffEffect(debuff);
    }
    SetShockShake(ShockShake::create(cardNode, 5, 0.03f));

    // The gauges stay under (or above) the front-row slot, on the battle layer.
    m_pHPGroup = MakeHPGauge(m_ptHome + gx::Point(0, enemy ? 168 : -153));
    // The gauges hang on the battle layer, not on this unit, so the unit's own reference keeps its
    // pointers valid even if the layer drops them first.
    m_pHPGroup->retain();
    m_pSPDGroup = MakeSPDGauge(m_ptHome + gx::Point(0, enemy ? 147 : -174));
    m_pSPDGroup->retain();
    if (m_pBattleLayer) {
        m_pBattleLayer->addChild(m_pHPGroup, 5);
        m_pBattleLayer->addChild(m_pSPDGroup, 5);
    }

    gx::Sprite* marker = gx::Sprite::create(ZRUTIL::GetResDir(12, "battle/boss_010"));
    m_pBackMarker = marker ? marker : gx::Sprite::create();
    m_pBackMarker->setPosition(gx::Point(0, 160));
    m_pBackMarker->setScale(0.8f);
    m_pBackMarker->setVisible(false);
    addChild(m_pBackMarker, 5);
    UpdateHPGauge();
    UpdateSPDGauge();
    return true;
}

void ArenaBattleUnit::Slide(const gx::Point& to) {
    // Both directions share one tag, so a new slide replaces the one still running instead of two
    // pulling at once. It starts from wherever the unit stands and takes the full move time even
    // over a shorter way.
    stopActionByTag(kMoveTag);
    setAnchorPoint(gx::Point(0.5f, 0.5f));
    setScale(1.0f);
    gx::Action* move = gx::MoveTo::create(ArenaUnitRules::kMoveSeconds, to);
    move->setTag(kMoveTag);
    runAction(move);
    SoundEffect::Player().PlaySE(kMoveSound, false);
}

void ArenaBattleUnit::MoveToUpperPosition(bool) {
    Slide(m_ptHome);
}

void ArenaBattleUnit::MoveToLowerPosition(bool) {
    Slide(m_ptBack);
}

gx::Point ArenaBattleUnit::GetDamagePosition() {
    // Range takes a start and a span, not two limits: x falls in -15 to 14 and y in -80 to 79,
    // both ends included.
    return gx::Point(static_cast<float>(ZR_Random::Range(ViewStream(), -15, 29)),
                     static_cast<float>(ZR_Random::Range(ViewStream(), -80, 159)));
}

void ArenaBattleUnit::BackOriAnchorPoint() {
    setAnchorPoint(gx::Point(0.5f, 0.5f));
}

void ArenaBattleUnit::PlayCastMotion() {
    RunCastJump(m_ptHome);
}

void ArenaBattleUnit::Follow() {
    if (!m_pRules)
        return;
    // The copies come before the gauge updates, so the redraw works with this frame's state.
    m_bFrontRow = m_pRules->IsAttackPosition();
    m_nState = m_pRules->GetState();
    m_fAttackTimer = m_pRules->GetAttackTimer();
    m_bMagicCasting = m_pRules->getMagicCasting();
    UpdateHPGauge();
    UpdateSPDGauge();
    const bool alive = m_pRules->isAlive();
    if (m_pBlood)
        m_pBlood->setVisible(!alive);
    // Touched only when the wanted state differs, so an overlay already showing is not switched on
    // again each frame.
    if (m_pDebuffEffect && m_pDebuffEffect->isVisible() != m_pRules->HasDebuffOverlay())
        m_pDebuffEffect->setVisible(m_pRules->HasDebuffOverlay());
    if (m_pBackMarker)
        m_pBackMarker->setVisible(m_pRules->m_bBackMarker);
}

void ArenaBattleUnit::SyncBuffIcons() {
    // The release comes last because this unit's reference keeps the icon alive while it is
    // removed from its parent.
    for (BuffIcon* icon : m_Icons) {
        icon->Remove();
        icon->removeFromParent();
        icon->release();
    }
    m_Icons.clear();
    if (!m_pRules)
        return;
    // Two separate counters, because the two groups of icons are placed independently of each
    // other.
    int statusPlace = 0;
    int statPlace = 0;
    for (const ArenaBuff& buff : m_pRules->GetBuffs()) {
        MAGIC_DATA magic = buff.GetMagicData();
        BuffIcon* icon = BuffIcon::Create(&magic, this);
        if (!icon)
            continue;
        icon->retain();
        addChild(icon);
        m_Icons.push_back(icon);
        const int type = buff.GetMagicType();
        // Other buffs take one place each, while DEBUF and DEDBF entries advance by the number of
        // icons they show. If the first such entry shows 2 icons, the next starts at place 2. A
        // buff whose icon could not be made uses no place, so no gap is left.
        if (type != MAGICTYPE_DEBUF && type != MAGICTYPE_DEDBF) {
            icon->AdjustPositions(statusPlace++, true);
        } else {
            icon->AdjustPositions(statPlace, false);
            statPlace += icon->GetIconCount();
        }
    }
}
