/*
 * Reveals the selected cards after the opening film. StartAnimation collects the cards, hides the
 * screen's parts and loads what is still needed; EndAniTexture and CachingCallBack carry on from
 * one load to the next until PlayAnimation starts the film. Its end leads to SingleOpen or
 * MultiOpen, whose timed sequences call back into this node for bursts and card changes, and
 * EndAnimation hands control to the screen. The card list and its textures share one index, so
 * they must be renewed together. Leaving the scene cancels the loads.
 */
#include "shop/GachaReveal.h"

#include "AppGlobals.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/ZRGameData.h"
#include "shop/AniGacha.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/ZRTextureBatch.h"
#include "ui/layerLoadingIcon.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Director.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <algorithm>

namespace {

constexpr float kEffectScale = 4.0f;
constexpr float kParticleScale = 1.3f;
// Drawing order from the back: the back line at the default 0, then card, wipes, rarity picture
// and particles.
constexpr int kCardZ = 1;
constexpr int kLightWipeZ = 2;
constexpr int kRarityZ = 3;
constexpr int kParticleZ = 4;
constexpr int kLoadingIconZ = 100;
// The burst timer runs on this node, not on a sprite, so it is found and stopped by its tag.
constexpr int kBurstTag = 0x6ac52;
const gx::Point kRarityPosition(0, 274.5f);
const gx::Color3B kGold(255, 212, 91);

// 1 .. 6; anything else has no picture and no effects.
bool KnownRarity(int rarity) {
    return rarity >= 1 && rarity <= 6;
}

// A missing frame is logged and skipped, which shortens the animation; Play replaces one that is
// wholly empty.
gx::Animation* FramesOf(const char* pattern, int first, int last) {
    gx::Animation* animation = gx::Animation::create();
    for (int i = first; i <= last; ++i) {
        const std::string path = ZRUTIL::GetResDir(0, ZRUTIL::FillText(pattern, {i}));
        if (!animation->addSpriteFrameWithFile(path))
            gx::log("GachaReveal: no frame %s", path.c_str());
    }
    animation->setDelayPerUnit(GachaReveal::kFrameDelay);
    return animation;
}

// The animation, or a pause as long as it would have been without frames.
gx::FiniteTimeAction* Play(gx::Animation* animation, int frames, bool reversed = false) {
    // The pause is reckoned from the frame count passed in, so the steps behind it come when they
    // would have with the pictures there.
    if (!animation || animation->getFrames().empty())
        return gx::DelayTime::create(static_cast<float>(frames) * GachaReveal::kFrameDelay);
    gx::Animate* animate = gx::Animate::create(animation);
    // The cast gives both arms of the conditional the same type.
    return reversed ? static_cast<gx::FiniteTimeAction*>(animate->reverse()) : animate;
}

gx::FiniteTimeAction* Call(gx::Ref* target, gx::CallFn fn) {
    return gx::CallFunc::create(target, fn);
}

} // namespace

GachaReveal* GachaReveal::create(gx::Ref* screen, gx::CallFn onEnd) {
    return gx::initialised(new GachaReveal(screen, onEnd), &GachaReveal::init);
}

// Stays hidden until PlayAnimation shows it, so nothing is seen while the loads run.
bool GachaReveal::init() {
    if (!gx::Node::init())
        return false;
    setVisible(false);
    return true;
}

// The loads are dropped while the film object is still held, since its own load has to be
// cancelled through it; only then are the references given up.
GachaReveal::~GachaReveal() {
    DropLoads();
    GX_SAFE_RELEASE(m_pAniGacha);
    GX_SAFE_RELEASE(m_pBackLineAnimation);
    GX_SAFE_RELEASE(m_pLightWipeAnimation);
    ReleaseTextures();
}

// Any part may be null: ShowPart passes over it.
void GachaReveal::SetScreenParts(gx::Node* backButton, gx::Node* tickerFrame, gx::Node* mainFrame,
                                 gx::Node* background) {
    m_pBackButton = backButton;
    m_pTickerFrame = tickerFrame;
    m_pMainFrame = mainFrame;
    m_pBackground = background;
}

// Rarity counts from 1 and the table from 0: rarity 3 takes entry 2, rare.png. Anything outside 1
// to 6 gives an empty path, which the callers take as no picture.
std::string GachaReveal::RarityPicture(int rarity) {
    static const char* const kPictures[] = {
        "p_animation/gacha/normal.png",     "p_animation/gacha/high normal.png",
        "p_animation/gacha/rare.png",       "p_animation/gacha/high rare.png",
        "p_animation/gacha/super rare.png", "p_animation/gacha/double super rare.png"};
    return KnownRarity(rarity) ? ZRUTIL::GetResDir(0, kPictures[rarity - 1]) : "";
}

// An index outside the list gives 0, which KnownRarity turns down, so callers need no check of
// their own.
int GachaReveal::RarityOf(int index) const {
    return index >= 0 && index < static_cast<int>(m_vecCards.size()) ? m_vecCards[index]->card_rarity : 0;
}

bool GachaReveal::NeedsEffects() const {
    // One card of rarity 3..6 plays the back line and the wipe; several cards loop the back line.
    if (Single())
        return RarityOf(0) >= 3 && RarityOf(0) <= 6;
    return m_vecCards.size() > 1;
}

// Folder and patterns are the same as in FramesOf; they must stay alike, or the animations would
// ask for pictures other than the ones loaded here.
std::vector<std::string> GachaReveal::EffectPaths() const {
    std::vector<std::string> paths;
    for (int i = kBackLineFirst; i <= kBackLineLast; ++i)
        paths.push_back(ZRUTIL::GetResDir(0, ZRUTIL::FillText(kBackLinePattern, {i})));
    for (int i = kLightWipeFirst; i <= kLightWipeLast; ++i)
        paths.push_back(ZRUTIL::GetResDir(0, ZRUTIL::FillText(kLightWipePattern, {i})));
    return paths;
}

void GachaReveal::ShowPart(gx::Node* part, bool shown) {
    if (part)
        part->setVisible(shown);
}

// A first pull loads the film and then, if the cards need them, the effects. A later pull plays at
// once unless it is the first to need the effects. The card pictures load alongside and hold
// nothing up.
void GachaReveal::StartAnimation() {
    if (m_bRunning) {
        gx::log("GachaReveal: a reveal is running already");
        return;
    }
    ZRGameData* data = ZRGameData::GetInst();
    m_vecCards.clear();
    // The count may be -1 (empty) or more than the slots hold.
    const int count = std::clamp(data->m_nSelectCardCount, 0, kMaxCards);
    for (int i = 0; i < count; ++i) {
        ZRCardData* card = data->m_pSelectCardDatas[i];
        // Only cards whose IsData() is false are taken, so the list has no gaps and its indexes
        // may differ from the slot numbers.
        if (card && !card->IsData())
            m_vecCards.push_back(card);
    }
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_NONE);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(false);
    ShowPart(m_pBackButton, false);
    ShowPart(m_pTickerFrame, false);
    ShowPart(m_pMainFrame, false);
    if (m_vecCards.empty()) {
        // Nothing to show: the screen comes back as it was, without a result view.
        gx::log("GachaReveal: no card to reveal");
        ShowPart(m_pBackButton, true);
        ShowPart(m_pTickerFrame, true);
        ShowPart(m_pMainFrame, true);
        return;
    }
    m_bRunning = true;

    // The card pictures load while the film plays.
    ReleaseTextures();
    // A batch of the last reveal must not report any more: CardsLoaded would take its end for that
    // of the new cards.
    if (m_pCardLoad)
        m_pCardLoad->Cancel();
    GX_SAFE_RELEASE(m_pCardLoad);
    std::vector<std::string> cards;
    for (ZRCardData* card : m_vecCards)
        cards.push_back(ZRUTIL::GetResDir(1, card->card_img));
    ZRTextureBatch* cardLoad = ZRTextureBatch::Load(cards, this, GX_CALL(GachaReveal::CardsLoaded));
    // Only a batch still at work is kept; one that is done needs no later Cancel.
    if (!cardLoad->IsDone()) {
        cardLoad->retain();
        m_pCardLoad = cardLoad;
    }

    // The film object is made once and kept, so its absence marks the first pull.
    const bool firstPull = !m_pAniGacha;
    if (!firstPull && (m_bEffectsLoaded || !NeedsEffects())) {
        PlayAnimation();
        return;
    }
    if (!m_pLoadingIcon)
        m_pLoadingIcon = layerLoadingIcon::ShowRetained(kLoadingIconZ);
    if (firstPull) {
        m_pAniGacha = AniGacha::create();
        m_pAniGacha->retain();
        m_pAniGacha->LoadAsyncTexture(this, GX_CALL(GachaReveal::EndAniTexture));
    } else {
        EndAniTexture();
    }
}

// Reached when the film frames have arrived, or straight from StartAnimation when only the effects
// are wanting. With nothing more to load it goes on to CachingCallBack directly.
void GachaReveal::EndAniTexture() {
    if (!NeedsEffects() || m_bEffectsLoaded) {
        CachingCallBack();
        return;
    }
    if (m_pPreload)
        m_pPreload->Cancel();
    GX_SAFE_RELEASE(m_pPreload);
    ZRTextureBatch* batch = ZRTextureBatch::Load(EffectPaths(), this, GX_CALL(GachaReveal::CachingCallBack));
    if (!batch->IsDone()) {
        batch->retain();
        m_pPreload = batch;
    }
}

void GachaReveal::CachingCallBack() {
    // A kept batch means that the effects have just arrived. On the direct way there is none and
    // the mark stays as it was, so a later reveal that needs the effects still loads them.
    if (m_pPreload) {
        m_bEffectsLoaded = true;
        GX_SAFE_RELEASE(m_pPreload);
    }
    CloseLoadingIcon();
    // Load works once per film object, and the film sprite shows that it has run. The film becomes
    // a child of this node.
    if (m_pAniGacha && !m_pAniGacha->GetFilmSprite())
        m_pAniGacha->Load(this);
    PlayAnimation();
}

// Takes a reference to each picture as soon as all are there, so showing a card later need not
// depend on the cache still holding it.
void GachaReveal::CardsLoaded() {
    GX_SAFE_RELEASE(m_pCardLoad);
    for (int i = 0; i < static_cast<int>(m_vecCards.size()); ++i)
        KeepCardTexture(i);
}

// A filled slot is left alone, so the slots must be emptied by ReleaseTextures whenever the card
// list changes, or a new card would show an old picture. SetCardPicture calls this too, for a card
// shown before its batch has ended.
void GachaReveal::KeepCardTexture(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecCards.size()) || m_pCardTextures[index])
        return;
    gx::Texture2D* texture =
        gx::TextureCache::getInstance()->addImage(ZRUTIL::GetResDir(1, m_vecCards[index]->card_img));
    if (texture) {
        texture->retain();
        m_pCardTextures[index] = texture;
    }
}

void GachaReveal::ReleaseTextures() {
    // Taken by reference, so that the macro works on the slot itself and not on a copy.
    for (gx::Texture2D*& texture : m_pCardTextures)
        GX_SAFE_RELEASE(texture);
}

// The film object is made at the first pull; before that there is nothing to reset.
void GachaReveal::DisableFilm() {
    if (m_pAniGacha)
        m_pAniGacha->Disable();
}

// Can be called again without harm: CachingCallBack closes the icon in the normal course,
// DropLoads when the reveal is broken off.
void GachaReveal::CloseLoadingIcon() {
    if (!m_pLoadingIcon)
        return;
    m_pLoadingIcon->Close();
    GX_SAFE_RELEASE(m_pLoadingIcon);
}

void GachaReveal::DropLoads() {
    CloseLoadingIcon();
    // Pointers to the members, so that the release acts on the members themselves. Each batch is
    // cancelled before it is released, or it could still call this node.
    for (ZRTextureBatch** load : {&m_pPreload, &m_pCardLoad}) {
        if (*load)
            (*load)->Cancel();
        GX_SAFE_RELEASE(*load);
    }
    if (m_pAniGacha)
        m_pAniGacha->CancelLoad();
}

void GachaReveal::onExit() {
    // Nothing may call back into a screen that left, nor leave its icon up.
    DropLoads();
    // The sequences that would have ended the reveal may not come to their end now, so the mark is
    // cleared here; otherwise StartAnimation would refuse every later reveal.
    m_bRunning = false;
    gx::Node::onExit();
}

void GachaReveal::MakeCardSprite() {
    if (m_pCardSprite)
        return;
    m_pCardSprite = gx::Sprite::create();
    m_pCardSprite->setVisible(false);
    addChild(m_pCardSprite, kCardZ);
}

// Each sprite is made only if it is missing, so later reveals use the same ones again. Two rarity
// sprites are needed because one stands still while the other grows and fades over it.
void GachaReveal::MakeEffectSprites() {
    if (!m_pBackLine) {
        m_pBackLine = gx::Sprite::create();
        m_pBackLine->setScale(kEffectScale);
        m_pBackLine->setVisible(false);
        addChild(m_pBackLine);
    }
    for (gx::Sprite*& wipe : m_pLightWipe) {
        if (wipe)
            continue;
        wipe = gx::Sprite::create();
        wipe->setScale(kEffectScale);
        wipe->setVisible(false);
        addChild(wipe, kLightWipeZ);
    }
    for (gx::Sprite** rarity : {&m_pRarity1, &m_pRarity2}) {
        if (*rarity)
            continue;
        *rarity = gx::Sprite::create();
        (*rarity)->setPosition(kRarityPosition);
        (*rarity)->setVisible(false);
        addChild(*rarity, kRarityZ);
    }
}

void GachaReveal::SetCardPicture(int index) {
    if (!m_pCardSprite || index < 0 || index >= static_cast<int>(m_vecCards.size()))
        return;
    // Reads the picture now if the background load has not delivered it yet.
    KeepCardTexture(index);
    gx::Texture2D* texture = m_pCardTextures[index];
    if (!texture) {
        gx::log("GachaReveal: no picture for card %s", m_vecCards[index]->card_img.c_str());
        return;
    }
    m_pCardSprite->setTexture(texture);
    const gx::Size size = texture->getContentSize();
    // Pictures differ in size, so the rectangle is set with the texture.
    m_pCardSprite->setTextureRect(gx::Rect(0, 0, size.width, size.height));
    // The scale that brings the picture to the card's fixed size, width and height apart. A size
    // of zero keeps the former scale instead of dividing by it.
    if (size.width > 0 && size.height > 0)
        m_CardScale = gx::Size(kCardWidth / size.width, kCardHeight / size.height);
}

// Built at first use and retained, so that later reveals share it.
gx::Animation* GachaReveal::BackLineAnimation() {
    if (!m_pBackLineAnimation) {
        m_pBackLineAnimation = FramesOf(kBackLinePattern, kBackLineFirst, kBackLineLast);
        m_pBackLineAnimation->retain();
    }
    return m_pBackLineAnimation;
}

gx::Animation* GachaReveal::LightWipeAnimation() {
    if (!m_pLightWipeAnimation) {
        m_pLightWipeAnimation = FramesOf(kLightWipePattern, kLightWipeFirst, kLightWipeLast);
        m_pLightWipeAnimation->retain();
    }
    return m_pLightWipeAnimation;
}

// Gives a system that is stopped and already a child of this node; resetSystem sets off its burst.
// Returns null when the description cannot be read, and the callers check for it.
gx::ParticleSystem* GachaReveal::MakeParticle() {
    gx::ParticleSystem* particle = nullptr;
    if (m_bParticleRead) {
        // The description is read once; each burst is a new system of it.
        particle = gx::ParticleSystem::createWithTotalParticles(m_ParticleDef.totalParticles);
        if (particle && !particle->initWithDefinition(m_ParticleDef, m_strParticleFolder))
            particle = nullptr;
    } else {
        const std::string file = ZRUTIL::GetResDir(26, kParticleName);
        particle = gx::ParticleSystem::create(file);
        if (particle) {
            m_bParticleRead = true;
            m_ParticleDef = particle->getDefinition();
            const std::string full = gx::FileUtils::getInstance()->fullPathForFilename(file);
            // The folder keeps its closing slash: a/b/c gives a/b/. A path without a slash gives
            // an empty folder.
            const size_t slash = full.rfind('/');
            m_strParticleFolder = slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
        }
    }
    if (!particle)
        return nullptr;
    particle->stopSystem();
    particle->setScale(kParticleScale);
    addChild(particle, kParticleZ);
    return particle;
}

// Clears what the last reveal left on the shared sprites and then starts the film. For several
// cards the rarity path is empty, as CardOpenEffect sets a picture for each card.
void GachaReveal::PlayAnimation() {
    MakeCardSprite();
    MakeEffectSprites();
    const bool single = Single();
    const std::string rarity = single ? RarityPicture(RarityOf(0)) : "";
    for (gx::Sprite* sprite : {m_pRarity1, m_pRarity2}) {
        sprite->stopAllActions();
        sprite->setVisible(false);
        if (!rarity.empty()) {
            gx::Texture2D* texture = gx::TextureCache::getInstance()->addImage(rarity);
            if (texture) {
                sprite->setTexture(texture);
                sprite->setTextureRect(gx::Rect(gx::Point(), texture->getContentSize()));
            }
        }
    }
    if (single) {
        // The bursts of the last single reveal make way for fresh ones.
        for (gx::ParticleSystem*& particle : m_pParticle) {
            // The slots take no reference of their own; the system lives as a child of this node,
            // so it is removed before its slot is filled again.
            if (particle)
                particle->removeFromParent();
            particle = MakeParticle();
        }
    }
    ShowPart(m_pBackground, false);
    setVisible(true);
    m_pCardSprite->stopAllActions();
    m_pCardSprite->setVisible(false);
    m_pCardSprite->setOpacity(255);
    m_pAniGacha->Start(this, GX_CALL(GachaReveal::EndOpenAnimation));
}

// The film is hidden first, since it would otherwise cover the cards; its backdrop stays behind
// them.
void GachaReveal::EndOpenAnimation() {
    if (m_pAniGacha)
        m_pAniGacha->End();
    if (Single())
        SingleOpen();
    else
        MultiOpen();
}

// The card begins clear and at a tenth of its size; the sequences of both callers grow it from
// there. SetCardPicture must come first because it works out m_CardScale.
void GachaReveal::ShowFirstCard() {
    SetCardPicture(0);
    m_pCardSprite->setVisible(true);
    m_pCardSprite->setOpacity(0);
    m_pCardSprite->setScaleX(m_CardScale.width * 0.1f);
    m_pCardSprite->setScaleY(m_CardScale.height * 0.1f);
}

void GachaReveal::SingleOpen() {
    ShowFirstCard();
    const float sx = m_CardScale.width;
    const float sy = m_CardScale.height;
    // The card overshoots to 7/6 of its size in 0.2 s, settles in 0.05 s and stays 4.55 s, so
    // EndAnimation comes after 4.8 s. Effects that should be seen to the end must fit into that
    // time.
    m_pCardSprite->runAction(
        gx::Sequence::create({gx::Spawn::create({gx::ScaleTo::create(0.2f, sx * 1.1666666f, sy * 1.1666666f),
                                                 gx::FadeIn::create(0.2f)}),
                              gx::ScaleTo::create(0.05f, sx, sy), gx::DelayTime::create(4.55f),
                              Call(this, GX_CALL(GachaReveal::EndAnimation))}));

    const int rarity = RarityOf(0);
    // Rarity 3 to 6 gets the back line and the wipes; 5 and 6 colour the line gold, 3 and 4 leave
    // it white.
    if (rarity > 2 && KnownRarity(rarity)) {
        m_pBackLine->stopAllActions();
        m_pBackLine->setColor(rarity > 4 ? kGold : gx::Color3B::white());
        m_pBackLine->setVisible(true);
        gx::Action* line = gx::Sequence::create(
            {Play(BackLineAnimation(), kBackLineLast - kBackLineFirst + 1), gx::Hide::create()});
        line->setTag(kBackLineTag);
        m_pBackLine->runAction(line);
        gx::Animation* wipe = LightWipeAnimation();
        const int wipeFrames = kLightWipeLast - kLightWipeFirst + 1;
        for (int i = 0; i < kLightWipes; ++i) {
            m_pLightWipe[i]->stopAllActions();
            m_pLightWipe[i]->setVisible(false);
            // Wipe i starts i seconds in, and the second one runs backwards. Each sprite is hidden
            // before and after its own run, so its last frame does not stay on the card.
            m_pLightWipe[i]->runAction(gx::Sequence::create(
                {gx::DelayTime::create(static_cast<float>(i)), gx::Show::create(),
                 Play(wipe, wipeFrames, i == 1), gx::Hide::create(), gx::DelayTime::create(0.5f)}));
        }
    }
    // The first picture shrinks from 1.9 to 1.0 between 0.4 and 0.7 s. Just as it lands, the
    // second starts at 0.9, grows to 2.5 and fades out by 1.0 s.
    if (KnownRarity(rarity)) {
        m_pRarity1->setOpacity(0);
        m_pRarity1->setScale(1.9f);
        m_pRarity1->runAction(gx::Sequence::create(
            {gx::DelayTime::create(0.4f), gx::Show::create(),
             gx::Spawn::create({gx::ScaleTo::create(0.3f, 1.0f), gx::FadeIn::create(0.3f)})}));
        m_pRarity2->setOpacity(230);
        m_pRarity2->setScale(0.9f);
        m_pRarity2->runAction(gx::Sequence::create(
            {gx::DelayTime::create(0.7f), gx::Show::create(),
             gx::Spawn::create({gx::ScaleTo::create(0.3f, 2.5f), gx::FadeOut::create(0.3f)})}));
    }
    // The counter starts at the first system and EndParticle moves it on, so the three calls at
    // 0.1, 0.5 and 1.3 s each take another one.
    m_nNextParticle = 0;
    stopActionByTag(kBurstTag);
    gx::Action* bursts =
        gx::Sequence::create({gx::DelayTime::create(0.1f), Call(this, GX_CALL(GachaReveal::EndParticle)),
                              gx::DelayTime::create(0.4f), Call(this, GX_CALL(GachaReveal::EndParticle)),
                              gx::DelayTime::create(0.8f), Call(this, GX_CALL(GachaReveal::EndParticle))});
    bursts->setTag(kBurstTag);
    runAction(bursts);
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kRevealSound, false);
}

// Shows the cards one after another on a single sprite, in one sequence built beforehand;
// EndFadeAnimation changes the picture between two cards.
void GachaReveal::MultiOpen() {
    m_pBackLine->stopAllActions();
    m_pBackLine->setColor(gx::Color3B::white());
    m_pBackLine->setVisible(false);
    // The line loops the whole time but starts hidden; CardOpenEffect only shows it for a moment
    // with each card.
    gx::Action* line =
        gx::RepeatForever::create(Play(BackLineAnimation(), kBackLineLast - kBackLineFirst + 1));
    line->setTag(kBackLineTag);
    m_pBackLine->runAction(line);

    ShowFirstCard();
    const float sx = m_CardScale.width;
    const float sy = m_CardScale.height;
    std::vector<gx::FiniteTimeAction*> steps;
    for (size_t i = 0; i < m_vecCards.size(); ++i) {
        // Each card takes 0.2 + 0.5 + 0.2 = 0.9 s, so three cards reach EndAnimation after 2.7 s.
        steps.push_back(gx::Spawn::create({gx::ScaleTo::create(0.2f, sx, sy), gx::FadeIn::create(0.2f)}));
        steps.push_back(gx::DelayTime::create(0.5f));
        steps.push_back(gx::FadeOut::create(0.2f));
        steps.push_back(Call(this, GX_CALL(GachaReveal::EndFadeAnimation)));
    }
    steps.push_back(Call(this, GX_CALL(GachaReveal::EndAnimation)));
    m_pCardSprite->runAction(gx::Sequence::create(steps));
    // The first card is already set, so the index, which counts from 1, starts there and
    // CardOpenEffect reads slot 0.
    m_nRevealIndex = 1;
    CardOpenEffect();
}

// Called while the card is faded out, so the change of picture is not seen. With three cards, the
// call after the last finds index 3, leaves the picture and raises it to 4, which CardOpenEffect
// turns away.
void GachaReveal::EndFadeAnimation() {
    const int count = static_cast<int>(m_vecCards.size());
    if (m_nRevealIndex < count) {
        // The index counts from 1: the next card is slot m_nRevealIndex.
        SetCardPicture(m_nRevealIndex);
        m_pCardSprite->setScaleX(m_CardScale.width * 0.1f);
        m_pCardSprite->setScaleY(m_CardScale.height * 0.1f);
    }
    ++m_nRevealIndex;
    CardOpenEffect();
}

void GachaReveal::CardOpenEffect() {
    const int count = static_cast<int>(m_vecCards.size());
    if (m_nRevealIndex < 1 || m_nRevealIndex > count)
        return;
    const int rarity = RarityOf(m_nRevealIndex - 1);
    // Only the flash is stopped, by its own tag; stopAllActions would end the looping frames as
    // well.
    m_pBackLine->stopActionByTag(kBackLineFlashTag);
    gx::Action* flash = gx::Sequence::create(
        {gx::DelayTime::create(0.2f), gx::Show::create(), gx::DelayTime::create(0.4f), gx::Hide::create()});
    flash->setTag(kBackLineFlashTag);
    m_pBackLine->runAction(flash);

    const std::string picture = RarityPicture(rarity);
    // Without a texture both rarity sprites stay hidden, so a card of unknown rarity does not show
    // the picture of the card before it.
    gx::Texture2D* texture = picture.empty() ? nullptr : gx::TextureCache::getInstance()->addImage(picture);
    for (gx::Sprite* sprite : {m_pRarity1, m_pRarity2}) {
        sprite->stopAllActions();
        sprite->setVisible(texture != nullptr);
        if (texture) {
            sprite->setTexture(texture);
            sprite->setTextureRect(gx::Rect(gx::Point(), texture->getContentSize()));
        }
    }
    if (texture) {
        // 0.2 s in, 0.5 s still and 0.2 s out follow the card's own 0.9 s, so the picture is gone
        // when the next card comes.
        m_pRarity1->setOpacity(255);
        m_pRarity1->setScale(0.1f);
        m_pRarity1->runAction(gx::Sequence::create(
            {gx::Spawn::create({gx::ScaleTo::create(0.2f, 0.8f), gx::FadeIn::create(0.2f)}),
             gx::DelayTime::create(0.5f), gx::FadeOut::create(0.2f)}));
        m_pRarity2->setOpacity(230);
        m_pRarity2->setScale(0.8f);
        m_pRarity2->runAction(
            gx::Spawn::create({gx::ScaleTo::create(0.3f, 2.0f), gx::FadeOut::create(0.3f)}));
    }

    // Sets the line back to white, since the card before may have left it gold. Only rarity 5 and
    // 6 go on to the bursts.
    if (rarity < 5 || !KnownRarity(rarity)) {
        m_pBackLine->setColor(gx::Color3B::white());
        return;
    }
    m_pBackLine->setColor(kGold);
    for (gx::ParticleSystem*& particle : m_pParticle) {
        // The last card's bursts play out and go.
        if (particle) {
            // The old system removes itself once its last particles are gone, so its slot can take
            // a new one at once.
            particle->stopSystem();
            particle->setAutoRemoveOnFinish(true);
        }
        particle = MakeParticle();
        if (particle)
            particle->resetSystem();
        if (g_pSoundEffect)
            g_pSoundEffect->PlaySE(kRevealSound, false);
    }
    // All the new systems have started where they were made; the counter is set to the last one,
    // so the single EndParticle call after 0.1 s moves and restarts only that.
    m_nNextParticle = kParticles - 1;
    stopActionByTag(kBurstTag);
    gx::Action* burst =
        gx::Sequence::create({gx::DelayTime::create(0.1f), Call(this, GX_CALL(GachaReveal::EndParticle))});
    burst->setTag(kBurstTag);
    runAction(burst);
}

// Puts the next system at a random place and sets it off. The counter moves on even for an empty
// slot, so a missing system does not use up the turn of the others, and past the last slot the
// call does nothing.
void GachaReveal::EndParticle() {
    if (m_nNextParticle < 0 || m_nNextParticle >= kParticles)
        return;
    gx::ParticleSystem* particle = m_pParticle[m_nNextParticle++];
    if (!particle)
        return;
    particle->setPosition(gx::Point(static_cast<float>(ZR_Random::Range(-220, 440)),
                                    static_cast<float>(ZR_Random::Range(-184, 572))));
    particle->resetSystem();
}

void GachaReveal::EndAnimation() {
    // The screen's call-back may let this node go, and members are still used after it, so the
    // node is held to the end of the method.
    gx::RefGuard keep(this);
    if (m_pBackLine)
        m_pBackLine->stopAllActions();
    // A burst still waiting would otherwise go off after the reveal is over.
    stopActionByTag(kBurstTag);
    // The film paused the music when it started; it goes on from here.
    if (g_pSoundBgm)
        g_pSoundBgm->ResumeBgm();
    setVisible(false);
    // Cleared before the screen is called, so StartAnimation is no longer refused by then.
    m_bRunning = false;
    if (m_pScreen && m_pfnEnd)
        (m_pScreen->*m_pfnEnd)();
    // Only the back button and the background return here; the ticker and the main frame are left
    // as the call-back has set them.
    ShowPart(m_pBackButton, true);
    ShowPart(m_pBackground, true);
}
