/*
 * Plays the gacha's opening film: a backdrop and a sprite running through its frames with a sound,
 * then a fade and a callback. LoadAsyncTexture can read the pictures ahead, Load puts the hidden
 * sprites under a parent, Start plays them, and End and Disable hide them. m_pFilm tells whether
 * Load has run. The animation and an unfinished preload are retained here and released by
 * ClearAnimation and CancelLoad.
 */
#include "shop/AniGacha.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ui/ZRTextureBatch.h"

#include "gx/actions/Actions.h"
#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"

#include <vector>

AniGacha* AniGacha::create() {
    auto* film = new AniGacha();
    film->ClearAnimation();
    film->autorelease();
    return film;
}

AniGacha::~AniGacha() {
    CancelLoad();
    ClearAnimation();
}

std::string AniGacha::FramePath(int frame) {
    return ZRUTIL::GetResDir(0, ZRUTIL::FillText(kFramePattern, {frame}));
}

void AniGacha::ClearAnimation() {
    GX_SAFE_RELEASE(m_pAnimation);
}

void AniGacha::LoadAsyncTexture(gx::Ref* target, gx::CallFn selector) {
    CancelLoad();
    std::vector<std::string> paths;
    paths.reserve(kFrameCount + 1);
    for (int i = 0; i < kFrameCount; ++i)
        paths.push_back(FramePath(i));
    // The backdrop too: a full-screen picture read in Load would stall that frame.
    paths.push_back(ZRUTIL::GetResDir(0, kBackdrop));
    ZRTextureBatch* batch = ZRTextureBatch::Load(paths, target, selector);
    // A batch that is done on return is not kept, so IsLoading is false at once. An unfinished one
    // is retained so that it can be cancelled later.
    if (!batch->IsDone()) {
        batch->retain();
        m_pPreload = batch;
    }
}

void AniGacha::CancelLoad() {
    if (!m_pPreload)
        return;
    m_pPreload->Cancel();
    GX_SAFE_RELEASE(m_pPreload);
}

bool AniGacha::IsLoading() const {
    return m_pPreload && !m_pPreload->IsDone();
}

void AniGacha::Load(gx::Node* parent) {
    if (!parent)
        return;
    // A second Load would add another pair of sprites and lose the pointers to the first.
    if (m_pFilm) {
        gx::log("AniGacha: loaded already");
        return;
    }
    m_pBackdrop = gx::Sprite::create(ZRUTIL::GetResDir(0, kBackdrop));
    if (m_pBackdrop) {
        m_pBackdrop->setPosition(gx::Point(0, 0));
        m_pBackdrop->setVisible(false);
        parent->addChild(m_pBackdrop);
    }
    ClearAnimation();
    gx::Animation* animation = gx::Animation::create();
    for (int i = 0; i < kFrameCount; ++i) {
        const std::string path = FramePath(i);
        // A missing frame is logged and left out; the film is made from the rest.
        if (!animation->addSpriteFrameWithFile(path))
            gx::log("AniGacha: no frame %s", path.c_str());
    }
    animation->setDelayPerUnit(kFrameDelay);
    // This reference is the one ClearAnimation releases.
    animation->retain();
    m_pAnimation = animation;
    m_pFilm = gx::Sprite::create();
    m_pFilm->setScale(kFilmScale);
    m_pFilm->setPosition(gx::Point(0, 0));
    m_pFilm->setVisible(false);
    parent->addChild(m_pFilm, kFilmZOrder);
}

void AniGacha::Start(gx::Ref* target, gx::CallFn selector) {
    // Without a film the callback runs at once, inside Start, so a caller waiting for it still
    // goes on.
    if (!m_pFilm) {
        if (target && selector)
            (target->*selector)();
        return;
    }
    if (m_pBackdrop)
        m_pBackdrop->setVisible(true);
    m_pFilm->setVisible(true);
    // A film still running is stopped first, so its callback does not arrive on top of the new
    // one.
    m_pFilm->stopActionByTag(kFilmTag);
    // Without a single frame the film keeps its length, so the reveal's timing holds.
    gx::FiniteTimeAction* frames = m_pAnimation && !m_pAnimation->getFrames().empty()
                                       ? static_cast<gx::FiniteTimeAction*>(gx::Animate::create(m_pAnimation))
                                       : gx::DelayTime::create(kFrameCount * kFrameDelay);
    gx::Action* film =
        gx::Sequence::create({gx::CallFunc::create(this, GX_CALL(AniGacha::PlaySoundEffect)), frames,
                              gx::FadeOut::create(kFadeOut), gx::CallFunc::create(target, selector)});
    film->setTag(kFilmTag);
    m_pFilm->runAction(film);
}

void AniGacha::PlaySoundEffect() {
    // The music stays paused after the film; neither End nor Disable resumes it.
    SoundBgm::Player().PauseBgm();
    SoundEffect::Player().PlaySE(kOpeningSound, false);
}

void AniGacha::End() {
    // The backdrop stays up until Disable.
    if (m_pFilm)
        m_pFilm->setVisible(false);
}

void AniGacha::Disable() {
    // The fade leaves the film fully transparent, which setVisible does not undo, so the opacity
    // is restored here for the next Start.
    if (m_pFilm)
        m_pFilm->setOpacity(255);
    if (m_pBackdrop)
        m_pBackdrop->setVisible(false);
}
