/*
 * Plays the outcome of a manufacture on sprites added to the caller's frame. LoadSuccess or
 * LoadFail builds the nodes hidden, keeps one action sequence per outcome and stores the
 * call-back; Start then runs a copy of that sequence on the character sprite. The sequence's own
 * steps call SuccessEnding or FailEnding, which set the other nodes moving, and Finished reports
 * to the stored target. Start needs the matching Load first, and End after a failure puts the
 * character back at its height for the next run.
 */
#include "shop/AniMake.h"

#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ui/Defaults.h"
#include "ui/ZRTextureBatch.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Animation.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <vector>

namespace {

constexpr float kFade = 0.2f;
constexpr float kShown = 3.0f;
const gx::Point kOutlineOffsets[AniMake::kOutlines] = {{2, -4}, {-2, 4}, {2, 4}, {-2, -4}};
const gx::Point kCountPosition(53, 53.5f);

// A frame that cannot be added is logged and left out, so the animation gets shorter rather than
// failing; Play deals with one that has no frames at all.
gx::Animation* FramesOf(const std::vector<std::string>& paths) {
    gx::Animation* animation = gx::Animation::create();
    for (const std::string& path : paths) {
        if (!animation->addSpriteFrameWithFile(path))
            gx::log("AniMake: no frame %s", path.c_str());
    }
    animation->setDelayPerUnit(AniMake::kFrameDelay);
    return animation;
}

// Both ends are included: 20 to 33 gives 14 frames, 14/12 or about 1.17 s for one round of
// hammering.
std::vector<std::string> CharacterFrames() {
    std::vector<std::string> paths;
    for (int i = AniMake::kCharacterFirst; i <= AniMake::kCharacterLast; ++i)
        paths.push_back(AniMake::CharacterFrame(i));
    return paths;
}

// 50 to 78, both included, gives 29 frames or about 2.42 s.
std::vector<std::string> FailFrames() {
    std::vector<std::string> paths;
    for (int i = AniMake::kFailFirst; i <= AniMake::kFailLast; ++i)
        paths.push_back(AniMake::FailFrame(i));
    return paths;
}

// The frames, or a pause as long as they would have played.
gx::FiniteTimeAction* Play(const std::vector<std::string>& paths) {
    // The pause counts the paths asked for, not the frames found, so the steps that follow in a
    // sequence keep their time: 29 failure paths give 29/12 s.
    gx::Animation* animation = FramesOf(paths);
    if (animation->getFrames().empty())
        return gx::DelayTime::create(static_cast<float>(paths.size()) * AniMake::kFrameDelay);
    return gx::Animate::create(animation);
}

// Shown from opacity 0: fade in, stay, fade out.
void Flash(gx::Node* node, float stay) {
    // Null is let through because the callers pass pictures that may not have been made. Old
    // actions stop first, or a fade still running would fight the new one over the opacity. With
    // kShown the whole takes 0.2 + 3 + 0.2 = 3.4 s.
    if (!node)
        return;
    node->stopAllActions();
    node->setVisible(true);
    node->setOpacity(0);
    node->runAction(gx::Sequence::create(
        {gx::FadeIn::create(kFade), gx::DelayTime::create(stay), gx::FadeOut::create(kFade)}));
}

void Hide(gx::Node* node) {
    if (node)
        node->setVisible(false);
}

} // namespace

AniMake* AniMake::create() {
    auto* animation = new AniMake();
    animation->autorelease();
    return animation;
}

AniMake::AniMake() {
    for (int effect : {kSuccessSound, kFailSound, kHammerSound})
        SoundEffect::Player().PreloadEffect(effect);
    m_bSoundsLoaded = true;
}

// The load is cancelled first, so that no batch calls back while the object goes. DeInit may have
// run before: its flag keeps the sounds from being unloaded twice.
AniMake::~AniMake() {
    CancelLoad();
    DeInit();
}

// For n = 20 the pattern gives character_00020.png, the number padded to five digits.
std::string AniMake::CharacterFrame(int n) {
    return ZRUTIL::GetResDir(0, ZRUTIL::FillText(kCharacterPattern, {n}));
}

std::string AniMake::FailFrame(int n) {
    return ZRUTIL::GetResDir(12, ZRUTIL::FillText(kFailPattern, {n}));
}

void AniMake::DeInit() {
    // Whichever outcomes played, the sounds preloaded at construction go.
    if (m_bSoundsLoaded) {
        for (int effect : {kSuccessSound, kFailSound, kHammerSound})
            SoundEffect::Player().UnloadEffect(effect);
    }
    m_bSoundsLoaded = false;
    GX_SAFE_RELEASE(m_pSuccessSequence);
    GX_SAFE_RELEASE(m_pFailSequence);
}

// Cancel comes before the release: giving up our reference alone would not keep the batch from
// calling its target.
void AniMake::CancelLoad() {
    if (!m_pLoad)
        return;
    m_pLoad->Cancel();
    GX_SAFE_RELEASE(m_pLoad);
}

// A failure also starts with the hammering, so its list holds the 29 failure frames and then the
// 14 character frames. A batch that is already done when Load returns has nothing left to cancel
// and is not kept.
void AniMake::StartLoad(bool fail, gx::Ref* target, gx::CallFn callback) {
    CancelLoad();
    std::vector<std::string> paths;
    if (fail)
        paths = FailFrames();
    for (const std::string& path : CharacterFrames())
        paths.push_back(path);
    ZRTextureBatch* batch = ZRTextureBatch::Load(paths, target, callback);
    if (!batch->IsDone()) {
        batch->retain();
        m_pLoad = batch;
    }
}

// The flag is set when the load is asked for, not when the frames have arrived; the call-back
// tells that.
void AniMake::LoadSuccessAsyncTexture(gx::Ref* target, gx::CallFn callback) {
    m_bSuccessRequested = true;
    StartLoad(false, target, callback);
}

void AniMake::LoadFailAsyncTexture(gx::Ref* target, gx::CallFn callback) {
    m_bFailRequested = true;
    StartLoad(true, target, callback);
}

// The sprites are made on the first parent and used again afterwards; a later call with another
// parent does not move them. A picture that could not be made is tried again next time.
void AniMake::MakeBackground(gx::Node* parent) {
    if (!m_pTown) {
        m_pTown = Defaults::MakeSprite(parent, ZRUTIL::GetResDir(7, "town41").c_str(), gx::Point(0, 12));
        Hide(m_pTown);
    }
    if (!m_pBack) {
        m_pBack = Defaults::MakeSprite(parent, ZRUTIL::GetResDir(0, "p_animation/make/back.png").c_str(),
                                       gx::Point(0, 0));
        if (m_pBack)
            m_pBack->setScale(4.0f);
    }
    Hide(m_pBack);
}

// The sprite starts without a picture; the hammering animation gives it one. The height is set
// only here at creation and in End(false), so a failure must be ended before the next outcome is
// played.
void AniMake::MakeCharacter(gx::Node* parent) {
    if (!m_pCharacter) {
        m_pCharacter = gx::Sprite::create();
        m_pCharacter->setPosition(gx::Point(0, kCharacterY));
        parent->addChild(m_pCharacter, kCharacterZOrder);
    }
    m_pCharacter->setVisible(false);
}

// Three rounds of 14 frames take 42/12 = 3.5 s before the ending step is called.
gx::FiniteTimeAction* AniMake::Hammering() const {
    return gx::Repeat::create(Play(CharacterFrames()), kHammerLoops);
}

// Both outcomes share this one pair, so the outcome prepared last decides who is called.
void AniMake::Prepare(gx::Ref* target, gx::CallFn callback) {
    m_pTarget = target;
    m_pfnDone = callback;
}

// May be called again for each manufacture: nodes and sequence are reused, while picture, count
// and call-back are renewed. Without a parent it returns before anything changes.
void AniMake::LoadSuccess(const std::string& treasurePicture, gx::Node* parent, int successCount,
                          gx::Ref* target, gx::CallFn callback) {
    if (!parent)
        return;
    MakeBackground(parent);
    if (!m_pLightStick) {
        m_pLightStick = Defaults::MakeSprite(
            parent, ZRUTIL::GetResDir(0, "p_animation/make/light stick all_00000.png").c_str(),
            gx::Point(0, 197));
        if (m_pLightStick)
            m_pLightStick->setScale(2.0f);
        m_pGuide = Defaults::MakeSprite(parent, ZRUTIL::GetResDir(11, "nc_sd2_3").c_str(),
                                        gx::Point(kGuideX, -55.5f));
        m_pCaption = Defaults::MakeSprite(parent, ZRUTIL::GetResDir(12, "success text_00060").c_str(),
                                          gx::Point(0, -196.5f));
    }
    // The guide's slide ends 90 to the left of its start (-90 + 90 - 90), at x 92, so it is put
    // back to 182 for the next run.
    if (m_pGuide)
        m_pGuide->setPosition(gx::Point(kGuideX, -55.5f));
    // The stick turns to 720 degrees each time: from 0 again.
    if (m_pLightStick)
        m_pLightStick->setRotation(0);
    Hide(m_pLightStick);
    Hide(m_pGuide);
    Hide(m_pCaption);

    const std::string picture = ZRUTIL::GetResDir(5, treasurePicture);
    if (!m_pTreasure) {
        m_pTreasure = Defaults::MakeSprite(parent, picture.c_str(), gx::Point(0, 138));
        // Four black copies of the count, each shifted by 2 across and 4 up or down, form its
        // outline: the first lies at (55, 49.5) for a count at (53, 53.5).
        for (int i = 0; i < kOutlines; ++i)
            m_pOutline[i] = Defaults::MakeLabelTTF(
                parent, "", {.font = EFONT_ROLE_NUMBER, .size = 48, .colour = gx::Color3B::black()},
                gx::Point(kCountPosition.x + kOutlineOffsets[i].x, kCountPosition.y + kOutlineOffsets[i].y));
        m_pCount =
            Defaults::MakeLabelTTF(parent, "", {.font = EFONT_ROLE_NUMBER, .size = 48}, kCountPosition);
    } else if (gx::Texture2D* texture = gx::TextureCache::getInstance()->addImage(picture)) {
        // The new picture may have another size, so the texture rectangle is set along with it.
        m_pTreasure->setTexture(texture);
        m_pTreasure->setTextureRect(gx::Rect(gx::Point(), texture->getContentSize()));
    }
    Hide(m_pTreasure);
    const std::string count = ZRUTIL::FillText("x %d", {successCount});
    for (gx::Label* label : {m_pCount, m_pOutline[0], m_pOutline[1], m_pOutline[2], m_pOutline[3]}) {
        if (!label)
            continue;
        label->setString(count);
        label->setVisible(false);
    }

    // Finished is not a step here: SuccessEnding starts it at the end of the guide's slide. The
    // sequence reads its frames while it is built, so the background load should be over by now.
    if (!m_pSuccessSequence) {
        m_pSuccessSequence =
            gx::Sequence::create({Hammering(), gx::CallFunc::create(this, GX_CALL(AniMake::SuccessEnding))});
        m_pSuccessSequence->retain();
    }
    m_bSuccess = true;
    Prepare(target, callback);
    MakeCharacter(parent);
}

void AniMake::LoadFail(gx::Node* parent, gx::Ref* target, gx::CallFn callback) {
    if (!parent)
        return;
    MakeBackground(parent);
    if (!m_pFailBox) {
        m_pFailBox = Defaults::MakeScale9Sprite(parent, ZRUTIL::GetResDir(11, "box 007").c_str(),
                                                gx::Size(640, 260), gx::Point(0, -37), 0);
    }
    Hide(m_pFailBox);
    // The failure frames follow the hammering on the same sprite, so this sequence can end with
    // Finished itself, after about 3.5 + 2.42 = 5.9 s.
    if (!m_pFailSequence) {
        m_pFailSequence = gx::Sequence::create(
            {Hammering(), gx::CallFunc::create(this, GX_CALL(AniMake::FailEnding)), Play(FailFrames()),
             gx::CallFunc::create(this, GX_CALL(AniMake::Finished))});
        m_pFailSequence->retain();
    }
    m_bSuccess = false;
    Prepare(target, callback);
    MakeCharacter(parent);
}

void AniMake::Start(bool success) {
    gx::FiniteTimeAction* kept = success ? m_pSuccessSequence : m_pFailSequence;
    // An outcome that was not prepared still reports its end at once, so the screen is not left
    // waiting for a call-back.
    if (!m_pCharacter || !kept) {
        gx::log("AniMake: no %s prepared", success ? "success" : "failure");
        Finished();
        return;
    }
    m_pCharacter->stopAllActions();
    m_pCharacter->setVisible(true);
    for (gx::Sprite* background : {m_pTown, m_pBack}) {
        if (!background)
            continue;
        background->stopAllActions();
        background->setVisible(true);
        background->setOpacity(0);
        background->runAction(gx::FadeIn::create(kFade));
    }
    SoundEffect::Player().PlaySE(kHammerSound, false);
    // The kept recipe stays unplayed: each run plays a copy.
    m_pCharacter->runAction(kept->clone());
}

// Runs as the last step of the character's sequence. The treasure, count, caption, light stick and
// guide each take 3.4 s, so they end together, and the guide's last step calls Finished.
void AniMake::SuccessEnding() {
    SoundEffect::Player().PlaySE(kSuccessSound, false);
    Hide(m_pCharacter);
    Flash(m_pTreasure, kShown);
    for (gx::Label* label : {m_pCount, m_pOutline[0], m_pOutline[1], m_pOutline[2], m_pOutline[3]})
        Flash(label, kShown);
    Flash(m_pCaption, kShown);
    if (m_pLightStick) {
        m_pLightStick->stopAllActions();
        m_pLightStick->setVisible(true);
        m_pLightStick->setOpacity(0);
        // Two whole turns from 0 to 720 (a turn "to" 720 would be no turn at all).
        m_pLightStick->setRotation(0);
        m_pLightStick->runAction(gx::Sequence::create(
            {gx::FadeIn::create(kFade), gx::RotateBy::create(kShown, 720), gx::FadeOut::create(kFade)}));
    }
    gx::FiniteTimeAction* finished = gx::CallFunc::create(this, GX_CALL(AniMake::Finished));
    if (!m_pGuide) {
        // Without the guide's picture the end still comes when it would have.
        m_pCharacter->runAction(gx::Sequence::create({gx::DelayTime::create(kShown + 2 * kFade), finished}));
        return;
    }
    m_pGuide->stopAllActions();
    m_pGuide->setVisible(true);
    m_pGuide->setOpacity(0);
    // 0.2 s in, three slides of 1 s and 0.2 s out match the 3.4 s of Flash; a change to kShown
    // needs the slides changed too.
    m_pGuide->runAction(gx::Sequence::create(
        {gx::FadeIn::create(kFade), gx::MoveBy::create(1.0f, gx::Point(-90, 0)),
         gx::MoveBy::create(1.0f, gx::Point(90, 0)), gx::MoveBy::create(1.0f, gx::Point(-90, 0)),
         gx::FadeOut::create(kFade), finished}));
}

// The failure frames play at another height (12 instead of -105); End(false) sets it back. The box
// takes 0.2 + 2.1 + 0.2 = 2.5 s, close to the 2.42 s of the frames.
void AniMake::FailEnding() {
    if (m_pCharacter)
        m_pCharacter->setPositionY(kFailCharacterY);
    SoundEffect::Player().PlaySE(kFailSound, false);
    Flash(m_pFailBox, 2.1f);
}

void AniMake::Finished() {
    gx::Ref* target = m_pTarget;
    gx::CallFn done = m_pfnDone;
    if (target && done) {
        // The target is held during the call, so it outlives a call-back that drops its last other
        // reference.
        gx::RefGuard keep(target);
        (target->*done)();
    }
}

void AniMake::End(bool success) {
    Hide(m_pTown);
    Hide(m_pBack);
    if (success) {
        Hide(m_pLightStick);
        Hide(m_pCaption);
        Hide(m_pGuide);
    } else if (m_pCharacter) {
        m_pCharacter->setPositionY(kCharacterY);
    }
}
