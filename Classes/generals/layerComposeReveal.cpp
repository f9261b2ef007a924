// The compose screen's reveal of the new general: the card-pack film, then
// the card with its rarity banner, light wipes, back lines and fireworks,
// then the general detail view of the compose-result kind.
#include "generals/layerCompose.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "generals/UpgradeStage.h"
#include "generals/layerGeneralDetailView.h"
#include "shop/AniGacha.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/ZRCellParts.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/Hide.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/Repeat.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Show.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

namespace {

constexpr const char* kBackLinePattern = "p_animation/gacha/back line silver/backline silver_%05d.png";
constexpr const char* kWipePattern = "p_animation/gacha/light wipe/light wipe_%05d.png";
constexpr int kFireworkSound = 17;
constexpr int kVoice = 69;

const ZRCardData* NewCard() {
    const ZRGameData* data = ZRGameData::GetInst();
    return data->m_nSelectCardCount >= 1 ? data->m_pSelectCardDatas[0] : nullptr;
}

gx::Sprite* EffectSprite(gx::Node* parent, int z, float scale) {
    gx::Sprite* sprite = gx::Sprite::create();
    sprite->setScale(scale);
    sprite->setVisible(false);
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace

std::string layerCompose::RarityBanner(int rarity) {
    static const char* const kBanners[] = {"normal",    "high normal", "rare",
                                           "high rare", "super rare",  "double super rare"};
    if (rarity < 1 || rarity > 6)
        return "";
    return std::string("p_animation/gacha/") + kBanners[rarity - 1] + ".png";
}

gx::Animation* layerCompose::Frames(const char* pattern, int first, int last, bool reversed) const {
    // Each run takes its own: the action holds it, this reference goes.
    gx::Animation* animation =
        UpgradeStage::Frames(pattern, UpgradeStage::Run(first, last, reversed), 1.0f / 16, "layerCompose");
    animation->autorelease();
    return animation;
}

void layerCompose::StartAnimation() {
    m_bRevealing = true;
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_NONE);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(false);
    FrameBackEnable(false);
    const ZRCardData* card = NewCard();
    if (card) {
        if (!m_pBackLine)
            m_pBackLine = EffectSprite(m_pRevealFrame, 1, 4.0f);
        m_pNewCard = ZRCellParts::MakePicture(m_pRevealFrame, ZRUTIL::GetResDir(1, card->card_img),
                                              gx::Point(), gx::Size(280, 373));
        if (m_pNewCard) {
            m_pRevealFrame->reorderChild(m_pNewCard, 1);
            m_pNewCard->setVisible(false);
        }
        for (gx::Sprite*& wipe : m_pWipe)
            if (!wipe)
                wipe = EffectSprite(m_pRevealFrame, 2, 4.0f);
        // A rarity without a banner shows none; the reveal goes on.
        const std::string banner = RarityBanner(card->card_rarity);
        for (gx::Sprite*& b : m_pBanner) {
            if (!b) {
                b = EffectSprite(m_pRevealFrame, 3, 1.0f);
                b->setPosition(gx::Point(0, 274.5f));
            }
            b->setVisible(false);
            gx::Texture2D* texture =
                banner.empty() ? nullptr
                               : gx::TextureCache::getInstance()->addImage(ZRUTIL::GetResDir(0, banner));
            if (texture) {
                b->setTexture(texture);
                b->setTextureRect(gx::Rect(gx::Point(), texture->getContentSize()));
            }
        }
    }
    if (!m_pAniGacha) {
        m_pAniGacha = AniGacha::create();
        m_pAniGacha->retain();
        m_pAniGacha->Load(m_pRevealFrame);
    }
    m_pAniGacha->Start(this, GX_CALL(layerCompose::EndOpenAnimation));
}

void layerCompose::EndOpenAnimation() {
    if (m_pAniGacha)
        m_pAniGacha->End();
    const ZRCardData* card = NewCard();
    auto* end = gx::CallFunc::create(this, GX_CALL(layerCompose::EndAnimation));
    if (!card || !m_pNewCard) {
        runAction(gx::Sequence::create({gx::DelayTime::create(0.2f), end}));
        return;
    }
    m_pNewCard->setVisible(true);
    m_pNewCard->setScale(0.1f);
    m_pNewCard->setOpacity(0);
    m_pNewCard->runAction(gx::Sequence::create(
        {gx::Spawn::create({gx::ScaleTo::create(0.2f, 1.0f), gx::FadeIn::create(0.2f)}),
         gx::Repeat::create(gx::Sequence::create({gx::MoveBy::create(1.0f, gx::Point(0, 20)),
                                                  gx::MoveBy::create(1.0f, gx::Point(0, -20))}),
                            2),
         end}));
    if (card->card_rarity >= 3 && m_pBackLine) {
        m_pBackLine->setColor(card->card_rarity >= 5 ? gx::Color3B(255, 212, 91) : gx::Color3B::white());
        m_pBackLine->setVisible(true);
        m_pBackLine->runAction(gx::Sequence::create(
            {gx::Animate::create(Frames(kBackLinePattern, 4, 53, false)), gx::Hide::create()}));
    }
    const float delays[kLightWipes] = {0, 1, 2};
    for (int i = 0; i < kLightWipes; ++i)
        if (m_pWipe[i])
            m_pWipe[i]->runAction(gx::Sequence::create(
                {gx::DelayTime::create(delays[i]), gx::Show::create(),
                 gx::Animate::create(Frames(kWipePattern, 1, 6, i == 1)), gx::Hide::create()}));
    if (m_pBanner[0]) {
        m_pBanner[0]->setOpacity(0);
        m_pBanner[0]->setScale(1.4f);
        m_pBanner[0]->runAction(gx::Sequence::create(
            {gx::DelayTime::create(0.4f), gx::Show::create(),
             gx::Spawn::create({gx::ScaleTo::create(0.3f, 1.0f), gx::FadeIn::create(0.3f)})}));
    }
    if (m_pBanner[1]) {
        m_pBanner[1]->setOpacity(230);
        m_pBanner[1]->setScale(0.9f);
        m_pBanner[1]->runAction(gx::Sequence::create(
            {gx::DelayTime::create(0.7f), gx::Show::create(),
             gx::Spawn::create({gx::ScaleTo::create(0.3f, 2.5f), gx::FadeOut::create(0.3f)})}));
    }
    callFireWork();
}

void layerCompose::callFireWork() {
    SoundEffect::Player().PlaySE(kFireworkSound, false);
    std::vector<gx::FiniteTimeAction*> steps;
    for (int i = 0; i < kFireworks; ++i) {
        steps.push_back(gx::DelayTime::create(0.5f));
        steps.push_back(gx::CallFunc::create(this, GX_CALL(layerCompose::AddFireWork)));
    }
    m_pRevealFrame->runAction(gx::Sequence::create(steps));
}

void layerCompose::AddFireWork() {
    if (m_nFireworks >= kFireworks)
        return;
    gx::ParticleSystem* firework = gx::ParticleSystem::create(ZRUTIL::GetResDir(26, "card back particle"));
    if (firework) {
        firework->setPosition(gx::Point(static_cast<float>(ZR_Random::Range(-220, 440)),
                                        static_cast<float>(ZR_Random::Range(-184, 572))));
        m_pRevealFrame->addChild(firework, 4);
    }
    m_pFirework[m_nFireworks++] = firework;
}

void layerCompose::ClearReveal() {
    m_pRevealFrame->stopAllActions();
    for (gx::Sprite** s :
         {&m_pNewCard, &m_pWipe[0], &m_pWipe[1], &m_pWipe[2], &m_pBanner[0], &m_pBanner[1], &m_pBackLine}) {
        if (*s) {
            (*s)->stopAllActions();
            (*s)->removeFromParent();
            *s = nullptr;
        }
    }
    for (gx::ParticleSystem*& firework : m_pFirework) {
        if (firework) {
            firework->stopSystem();
            firework->removeFromParent();
            firework = nullptr;
        }
    }
    m_nFireworks = 0;
}

void layerCompose::EndAnimation() {
    SoundBgm::Player().ResumeBgm();
    SoundEffect::Player().UnloadEffect(AniGacha::kOpeningSound);
    SoundEffect::Player().PlayVoice(kVoice);
    m_bRevealing = false;
    ReleaseBars();
    ClearReveal();
    layerGeneralDetailView::SetType(ELAYER_GENERAL_DETAIL_KIND_COMPOSE_RESULT);
    if (layerGeneralDetailView* view = layerGeneralDetailView::create())
        addChild(view, 10);
    else
        CloseGeneralDetailView();
}

void layerCompose::CloseGeneralDetailView() {
    FrameBackEnable(true);
    if (m_pAniGacha)
        m_pAniGacha->Disable();
}
