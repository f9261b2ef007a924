/*
 * Runs a fixed show of four phases on one layer. Init finds the card images, builds the pictures
 * and starts Phase1; each phase starts its own actions and books the next one through After, at
 * 0.5, 1.1 and 2.5 s from the start. Phase4 books the call-back and the removal for 2.9 s.
 * Pictures that could not be made are null, so the phases test them, while the group and the title
 * are used unchecked.
 */
#include "battle/TeamBonusAnim.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/BattleUtil.h"
#include "battle/CutInUtil.h"
#include "battle/StoryBattleData.h"
#include "battle/TeamBonusData.h"
#include "data/ZRSQLite.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/FadeTo.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Show.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

constexpr float kCardScale = 1.1f;

} // namespace

// Each value is searched on its own and takes the first slot that matches, so two equal values
// both get the same card's image. With any other bonus_checktype all three names end up empty.
void TeamBonusAnim::FindCardImages(const TeamBonusData& bonus, std::string (&names)[3]) {
    const int values[3] = {bonus.value1, bonus.value2, bonus.value3};
    const bool byName = bonus.bonus_checktype == "NAME";
    const bool byCard = bonus.bonus_checktype == "CARD";
    for (int v = 0; v < 3; ++v) {
        names[v].clear();
        if (!byName && !byCard)
            continue;
        for (int slot = 0; slot < EBATTLE_CARD_ALLY; ++slot) {
            const ZRCard* card = g_StoryBattleData.GetBattleCard(slot);
            if (card && (byName ? card->card_class_no : card->card_sq) == values[v]) {
                names[v] = card->card_img;
                break;
            }
        }
    }
}

TeamBonusAnim* TeamBonusAnim::Create(TeamBonusData* bonus, gx::FiniteTimeAction* callBack) {
    if (!bonus)
        return nullptr;
    return gx::initialised(new TeamBonusAnim(), &TeamBonusAnim::Init, bonus, callBack);
}

TeamBonusAnim::~TeamBonusAnim() {
    GX_SAFE_RELEASE(m_pCallBack);
    GX_SAFE_RELEASE(m_pBonus);
}

bool TeamBonusAnim::Init(TeamBonusData* bonus, gx::FiniteTimeAction* callBack) {
    if (!gx::Layer::init())
        return false;
    m_pBonus = bonus;
    m_pBonus->retain();
    m_pCallBack = callBack;
    GX_SAFE_RETAIN(m_pCallBack);
    FindCardImages(*bonus, m_strCardImg);

    m_pBackdrop = CutInUtil::Stretched(this, 11, "black", 640, 960, gx::Point(0, 0));
    if (m_pBackdrop)
        m_pBackdrop->setOpacity(0);
    m_pGroup = gx::Node::create();
    addChild(m_pGroup);
    m_pBrush = CutInUtil::Picture(ZRUTIL::GetResDir(0, "p_battle/common/brush_04.png"));
    if (m_pBrush) {
        m_pBrush->setPosition(550, 220);
        m_pGroup->addChild(m_pBrush);
    }
    const std::string title = g_pDataDB ? g_pDataDB->GetTextFromID(bonus->bonus_nm_sq) : "";
    m_pTitle = gx::Label::create(title, ZR_Default::s_FontName, 39);
    m_pTitle->setPosition(0, 227);
    m_pTitle->setVisible(false);
    m_pGroup->addChild(m_pTitle);
    // Third, second, first: the first card is drawn on top.
    for (int i = 2; i >= 0; --i) {
        if (m_strCardImg[i].empty()) {
            gx::log("TeamBonusAnim: bonus %d value %d matches no party card", bonus->bonus_sq, i + 1);
            continue;
        }
        std::string file;
        BattleUtil::GetCardVtnImageFile(m_strCardImg[i], file);
        gx::Sprite* card = CutInUtil::Picture(file);
        if (!card)
            continue;
        card->setScale(kCardScale);
        // The card at index 0 fades in during Phase1, so it starts transparent but visible; the
        // other two wait hidden until Phase2 switches them on.
        if (i == 0)
            card->setOpacity(0);
        else
            card->setVisible(false);
        m_pGroup->addChild(card);
        m_pCard[i] = card;
    }
    // Added last, so it covers the group as well; the backdrop was added first and lies behind it.
    m_pWhiteFlash = CutInUtil::Stretched(this, 11, "white", 640, 960, gx::Point(0, 0));
    if (m_pWhiteFlash)
        m_pWhiteFlash->setVisible(false);
    // The sound and the first actions start here, before the caller has received the layer.
    Phase1();
    return true;
}

void TeamBonusAnim::SetPosition(const gx::Point& point) {
    m_pGroup->setPosition(point);
}

// Runs on the layer itself. The cast to the general call-back type holds because the phase is
// called on this, which is a TeamBonusAnim.
void TeamBonusAnim::After(float seconds, void (TeamBonusAnim::*phase)()) {
    runAction(gx::Sequence::create(
        {gx::DelayTime::create(seconds), gx::CallFunc::create(this, static_cast<gx::CallFn>(phase))}));
}

void TeamBonusAnim::Phase1() {
    m_nPhase = 1;
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    if (m_pBackdrop)
        m_pBackdrop->runAction(gx::FadeTo::create(0.3f, 150));
    if (m_pCard[0])
        m_pCard[0]->runAction(gx::FadeIn::create(0.3f));
    After(kPhase2Time, &TeamBonusAnim::Phase2);
}

void TeamBonusAnim::Phase2() {
    m_nPhase = 2;
    for (int i = 1; i < 3; ++i)
        if (m_pCard[i])
            m_pCard[i]->setVisible(true);
    // The cards are still stacked at the group's centre; the first goes left, the third right and
    // the second stays.
    if (m_pCard[0])
        m_pCard[0]->runAction(gx::MoveTo::create(0.1f, gx::Point(-170, 0)));
    if (m_pCard[2])
        m_pCard[2]->runAction(gx::MoveTo::create(0.1f, gx::Point(170, 0)));
    // The brush waits 0.4 s and slides for 0.1 s, so it arrives 1.0 s into the show, 0.1 s before
    // Phase3.
    if (m_pBrush)
        m_pBrush->runAction(
            gx::Sequence::create({gx::DelayTime::create(0.4f), gx::MoveTo::create(0.1f, gx::Point(0, 220))}));
    After(kPhase3Time - kPhase2Time, &TeamBonusAnim::Phase3);
}

void TeamBonusAnim::Phase3() {
    m_nPhase = 3;
    for (gx::Sprite* card : m_pCard)
        if (card)
            card->runAction(gx::Sequence::create(
                {gx::ScaleTo::create(0.1f, 1.6f), gx::ScaleTo::create(0.1f, kCardScale)}));
    // The flash appears after 0.1 s, just as the cards reach scale 1.6, holds for 0.1 s and fades.
    // The title is switched on at the same moment, beneath the white.
    if (m_pWhiteFlash)
        m_pWhiteFlash->runAction(
            gx::Sequence::create({gx::DelayTime::create(0.1f), gx::Show::create(),
                                  gx::DelayTime::create(0.1f), gx::FadeOut::create(0.3f)}));
    m_pTitle->runAction(gx::Sequence::create({gx::DelayTime::create(0.1f), gx::Show::create()}));
    After(kPhase4Time - kPhase3Time, &TeamBonusAnim::Phase4);
}

void TeamBonusAnim::Phase4() {
    m_nPhase = 4;
    const gx::Point targets[3] = {gx::Point(-170, -400), gx::Point(0, 400), gx::Point(170, -400)};
    // The cards leave after 0, 0.1 and 0.2 s, so the last is gone at 0.3 s, before the call-back's
    // turn at 0.4 s.
    for (int i = 0; i < 3; ++i)
        if (m_pCard[i])
            m_pCard[i]->runAction(gx::Sequence::create(
                {gx::DelayTime::create(0.1f * i),
                 gx::Spawn::create({gx::MoveTo::create(0.1f, targets[i]), gx::FadeOut::create(0.1f)})}));
    m_pTitle->runAction(gx::FadeOut::create(0.3f));
    if (m_pBrush)
        m_pBrush->runAction(gx::FadeOut::create(0.3f));
    if (m_pBackdrop)
        m_pBackdrop->runAction(gx::FadeTo::create(0.3f, 0));
    std::vector<gx::FiniteTimeAction*> steps{gx::DelayTime::create(kCallBackTime - kPhase4Time)};
    if (m_pCallBack)
        steps.push_back(m_pCallBack);
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
    // The sequence now holds the call-back. The layer gives up its own reference and clears the
    // pointer, so the destructor does not release it a second time.
    GX_SAFE_RELEASE(m_pCallBack);
    m_pCallBack = nullptr;
}
