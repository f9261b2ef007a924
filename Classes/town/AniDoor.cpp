/*
 * Plays a door-and-stamp sequence on sprites and reports its stages through stored target and
 * selector pairs. The stamp frames can first be fetched in the background by one of the
 * asynchronous loaders; Load or LoadConstruction then turns them into two animations, which must
 * exist before CloseDoor if a stamp is to be seen. CloseDoor runs one action sequence on each door
 * half and one on the stamp sprite, timed to fit each other. OpenDoor slides the halves apart, and
 * End hides the sprites for later use.
 */
#include "town/AniDoor.h"

#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/ShakeAction.h"
#include "data/ZRGameData.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"
#include "gx/texture/TextureCache.h"

#include <vector>

namespace {

// The six numbers here and the seven in kSecondFrames add up to AniDoor::kStampFrames (13), the
// count StartAsync waits for; a change to either list must change that constant too, or the load's
// call-back comes early or not at all.
constexpr int kFirstFrames[] = {9, 10, 11, 12, 13, 14};
constexpr int kSecondFrames[] = {29, 30, 31, 32, 33, 34, 35};
// Filled in two steps: the grade name first, then the frame number in FramePath, so bronze and
// frame 9 give "animation/upgrade/bronze_00009".
const char* const kGradePattern = "animation/upgrade/%s_%05d";
const char* const kConstructionPattern = "animation/construction complete/construction complete_%05d";
constexpr int kBronzeSound = 6;
constexpr int kOtherSound = 7;
constexpr int kDoorSound = 21;

// For a language outside 0 to 3 no stamp frame is requested: the asynchronous loaders call back at
// once and BuildStamps leaves both animations null.
bool LanguageShown() {
    const int language = ZRGameData::GetInst()->m_eLanguage;
    return language >= 0 && language <= 3;
}

// The language-folder path of frame n of the pattern ("%s" the grade name).
std::string FramePath(const std::string& pattern, int n) {
    return ZRUTIL::GetResDir(12, ZRUTIL::FillText(pattern, {n}));
}

std::vector<std::string> FramePaths(const std::string& pattern) {
    std::vector<std::string> paths;
    for (int n : kFirstFrames)
        paths.push_back(FramePath(pattern, n));
    for (int n : kSecondFrames)
        paths.push_back(FramePath(pattern, n));
    return paths;
}

// Takes up to count paths from index first on: 6 and 7 pick paths 6 to 12. A frame that fails to
// load is logged and skipped, which shortens the animation; with no frame left the result is null.
// The animation comes back already retained, so the caller stores it without another retain and
// has to release it.
gx::Animation* MakeAnimation(const std::vector<std::string>& paths, size_t first, size_t count) {
    gx::Animation* animation = gx::Animation::create();
    for (size_t i = first; i < first + count && i < paths.size(); ++i) {
        if (!animation->addSpriteFrameWithFile(paths[i]))
            gx::log("AniDoor: no frame %s", paths[i].c_str());
    }
    if (animation->getFrames().empty())
        return nullptr;
    animation->setDelayPerUnit(AniDoor::kFrameDelay);
    animation->retain();
    return animation;
}

gx::FiniteTimeAction* Call(gx::Ref* target, gx::CallFn fn) {
    return gx::CallFunc::create(target, fn);
}

} // namespace

AniDoor::AniDoor() {
    SoundEffect::Player().PreloadEffect(kBronzeSound);
    SoundEffect::Player().PreloadEffect(kOtherSound);
}

AniDoor::~AniDoor() {
    GX_SAFE_RELEASE(m_pStamp1);
    GX_SAFE_RELEASE(m_pStamp2);
    SoundEffect::Player().UnloadEffect(kBronzeSound);
    SoundEffect::Player().UnloadEffect(kOtherSound);
}

// Exact comparison works here because 1.0, 1.5 and 2.0 have exact float values. Any other grade, 0
// included, has no stamp and gives null.
const char* AniDoor::GradeName(float grade) {
    if (grade == 1.0f)
        return "bronze";
    if (grade == 1.5f)
        return "silver";
    if (grade == 2.0f)
        return "gold";
    return nullptr;
}

void AniDoor::StartAsync(const std::string& pattern, gx::Ref* target, gx::CallFn selector) {
    // The call-back and both counters are set before the first request, so a texture that arrives
    // while the loop is still running is counted correctly.
    m_pLoadTarget = target;
    m_pfnLoaded = selector;
    m_nLoaded = 0;
    m_nExpected = kStampFrames;
    for (const std::string& path : FramePaths(pattern))
        gx::TextureCache::getInstance()->addImageAsync(path, this, GX_CALLO(AniDoor::TextureLoaded));
}

// Counts arrivals without looking at the texture, and goes on only at the last one expected. After
// CancelLoad the count still runs to its end, but there is no target left to call.
void AniDoor::TextureLoaded(gx::Ref*) {
    if (++m_nLoaded != m_nExpected)
        return;
    gx::Ref* target = m_pLoadTarget;
    gx::CallFn done = m_pfnLoaded;
    // Cleared before the call, so that the call-back may start another load without having its new
    // target wiped afterwards.
    m_pLoadTarget = nullptr;
    m_pfnLoaded = nullptr;
    if (target && done)
        (target->*done)();
}

// With no frames to fetch, the selector runs before this function returns, so the caller must be
// ready for it when it makes the call.
void AniDoor::LoadAsyncTexture(float grade, gx::Ref* target, gx::CallFn selector) {
    const char* name = GradeName(grade);
    if (!name || !LanguageShown()) {
        // Nothing to wait for.
        if (target && selector)
            (target->*selector)();
        return;
    }
    StartAsync(ZRUTIL::FillText(kGradePattern, {name}), target, selector);
}

void AniDoor::LoadConstructionAsyncTexture(gx::Ref* target, gx::CallFn selector) {
    if (!LanguageShown()) {
        if (target && selector)
            (target->*selector)();
        return;
    }
    StartAsync(kConstructionPattern, target, selector);
}

// Releases the old pair first, so a language without stamps or a failed load leaves null rather
// than the previous stamp.
void AniDoor::BuildStamps(const std::string& pattern) {
    GX_SAFE_RELEASE(m_pStamp1);
    GX_SAFE_RELEASE(m_pStamp2);
    if (!LanguageShown())
        return;
    const std::vector<std::string> paths = FramePaths(pattern);
    constexpr size_t kFirst = std::size(kFirstFrames);
    m_pStamp1 = MakeAnimation(paths, 0, kFirst);
    m_pStamp2 = MakeAnimation(paths, kFirst, std::size(kSecondFrames));
}

void AniDoor::Load(float grade) {
    if (grade == m_fGrade)
        return;
    m_fGrade = grade;
    m_bConstruction = false;
    const char* name = GradeName(grade);
    // Grade 0 ends here with no animations, and CloseDoor then keeps the stamp's timing with plain
    // delays.
    if (!name) {
        GX_SAFE_RELEASE(m_pStamp1);
        GX_SAFE_RELEASE(m_pStamp2);
        return;
    }
    BuildStamps(ZRUTIL::FillText(kGradePattern, {name}));
}

void AniDoor::LoadConstruction() {
    m_bConstruction = true;
    BuildStamps(kConstructionPattern);
}

void AniDoor::CloseDoor(gx::Node* parent, int, gx::Ref* target, gx::CallFn selector1, gx::CallFn selector2) {
    if (!parent)
        return;
    m_pTarget = target;
    m_pfnMiddle = selector1;
    m_pfnEnd = selector2;
    // The halves are made once, and later calls reuse them as children of the first parent. If
    // either picture is missing both pointers go back to null, so the other methods find a full
    // pair or none.
    if (!m_pDoor1) {
        m_pDoor1 = gx::Sprite::create(ZRUTIL::GetResDir(11, "door1"));
        m_pDoor2 = gx::Sprite::create(ZRUTIL::GetResDir(11, "door2"));
        if (!m_pDoor1 || !m_pDoor2) {
            gx::log("AniDoor: no door pictures");
            m_pDoor1 = m_pDoor2 = nullptr;
            return;
        }
        parent->addChild(m_pDoor1);
        parent->addChild(m_pDoor2);
    }
    // Back to the open position with old actions stopped, since an earlier run may have left the
    // halves closed, hidden or moving.
    m_pDoor1->setPosition(gx::Point(-kDoorX, 0));
    m_pDoor2->setPosition(gx::Point(kDoorX, 0));
    m_pDoor1->setVisible(true);
    m_pDoor2->setVisible(true);
    m_pDoor1->stopAllActions();
    m_pDoor2->stopAllActions();
    // The left half also sounds the impact.
    m_pDoor1->runAction(gx::Sequence::create(
        {gx::MoveTo::create(0.2f, gx::Point(-kClosedX, 0)), Call(this, GX_CALL(AniDoor::DoorSound)),
         gx::MoveBy::create(0.05f, gx::Point(-10, 0)), gx::MoveBy::create(0.05f, gx::Point(10, 0)),
         gx::DelayTime::create(0.2f), ShakeAction::create(0.2f, 4, true)}));
    m_pDoor2->runAction(gx::Sequence::create(
        {gx::MoveTo::create(0.2f, gx::Point(kClosedX, 0)), gx::MoveBy::create(0.05f, gx::Point(10, 0)),
         gx::MoveBy::create(0.05f, gx::Point(-10, 0)), gx::DelayTime::create(0.2f),
         ShakeAction::create(0.2f, 4, true)}));

    const bool withStamps = m_pStamp1 && m_pStamp2;
    if (m_fGrade != 0 && !withStamps)
        return;
    if (!m_pStampSprite) {
        m_pStampSprite = gx::Sprite::create();
        m_pStampSprite->setScale(2.0f);
        // Z-order 1 draws the stamp above the door halves, which are added without one.
        parent->addChild(m_pStampSprite, 1);
    }
    m_pStampSprite->setVisible(true);
    m_pStampSprite->stopAllActions();
    // Six frames at 1/12 s last 0.5 s, so StampMiddle comes 1.0 s after the start; the seven of
    // the second part bring StampEnd at about 1.58 s. Without stamps the delays keep the same
    // steps, at 1.0 s and 1.5 s.
    gx::FiniteTimeAction* first = withStamps
                                      ? static_cast<gx::FiniteTimeAction*>(gx::Animate::create(m_pStamp1))
                                      : gx::DelayTime::create(0.5f);
    gx::FiniteTimeAction* second = withStamps
                                       ? static_cast<gx::FiniteTimeAction*>(gx::Animate::create(m_pStamp2))
                                       : gx::DelayTime::create(0.5f);
    m_pStampSprite->runAction(gx::Sequence::create(
        {gx::DelayTime::create(0.5f), Call(this, GX_CALL(AniDoor::StampSound)), first,
         Call(this, GX_CALL(AniDoor::StampMiddle)), second, Call(this, GX_CALL(AniDoor::StampEnd))}));
}

void AniDoor::DoorSound() {
    SoundEffect::Player().PlaySE(kDoorSound, false);
}

void AniDoor::StampSound() {
    // Only a grade 1.0 stamp has its own sound; the construction mark takes the other one whatever
    // grade was loaded before.
    SoundEffect::Player().PlaySE(!m_bConstruction && m_fGrade == 1.0f ? kBronzeSound : kOtherSound, false);
}

void AniDoor::StampMiddle() {
    if (m_pTarget && m_pfnMiddle)
        (m_pTarget->*m_pfnMiddle)();
}

void AniDoor::StampEnd() {
    if (m_pTarget && m_pfnEnd)
        (m_pTarget->*m_pfnEnd)();
}

// Without doors there is nothing to move, and the selector runs at once. Otherwise both halves
// take the same 0.4 s, so the right one alone reports the end. The stamp sprite is not touched
// here; End hides it.
void AniDoor::OpenDoor(gx::Ref* target, gx::CallFn selector) {
    if (!m_pDoor1 || !m_pDoor2) {
        if (target && selector)
            (target->*selector)();
        return;
    }
    m_pfnOpened = selector;
    m_pOpenTarget = target;
    m_pDoor1->stopAllActions();
    m_pDoor2->stopAllActions();
    m_pDoor1->runAction(gx::MoveTo::create(0.4f, gx::Point(-kDoorX, 0)));
    m_pDoor2->runAction(gx::Sequence::create(
        {gx::MoveTo::create(0.4f, gx::Point(kDoorX, 0)), Call(this, GX_CALL(AniDoor::DoorOpened))}));
}

void AniDoor::DoorOpened() {
    gx::Ref* target = m_pOpenTarget;
    gx::CallFn done = m_pfnOpened;
    // Emptied before the call, so the call-back may itself call OpenDoor and keep its new target.
    m_pOpenTarget = nullptr;
    m_pfnOpened = nullptr;
    if (target && done)
        (target->*done)();
}

// Only hides the sprites: they stay in their parent, and the next CloseDoor shows them again.
void AniDoor::End() {
    if (m_pStampSprite)
        m_pStampSprite->setVisible(false);
    if (m_pDoor1)
        m_pDoor1->setVisible(false);
    if (m_pDoor2)
        m_pDoor2->setVisible(false);
}
