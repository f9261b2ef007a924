#pragma once
// The scout opening film: a backdrop and 58 frames at 1/12 s on a sprite at
// scale 2.0, with the opening sound, ending in a 0.7 s fade and a call-back.
// Users: the scout screen's reveal (which preloads the frames in the
// background once per screen life), the free recruit, composition and the
// tutorial's first scout (which let Load read them at once).
//
// Ownership: the user keeps the object (retained) for as long as it plays
// films; the object retains its animation and the preload batch it started.
// The backdrop and the film sprite are children of the parent given to Load
// (the object does not retain them: the user keeps this object no longer than
// that parent). Start's target is held by the film's action while it runs, so
// it goes with the parent. The preload's target is not retained: a user that
// goes away while frames load calls CancelLoad first. Main thread only.

#include "gx/core/Ref.h"
#include "gx/core/Selectors.h"

#include <string>

namespace gx {
class Animation;
class Node;
class Sprite;
} // namespace gx
class ZRTextureBatch;

class AniGacha : public gx::Ref {
public:
    static constexpr int kFrameCount = 58;
    static constexpr float kFrameDelay = 1.0f / 12;
    static constexpr float kFadeOut = 0.7f;
    static constexpr float kFilmScale = 2.0f;
    static constexpr int kFilmZOrder = 99;
    // The film's action: a new Start replaces a film still running.
    static constexpr int kFilmTag = 0x6ac4a;
    static constexpr int kOpeningSound = 18;
    static constexpr const char* kFramePattern = "p_animation/gacha/gacha_%05d.png";
    static constexpr const char* kBackdrop = "p_animation/gacha/back01.png";

    // Autoreleased; the animation is empty until Load.
    static AniGacha* create();
    ~AniGacha() override;

    // The path of frame 0..57 in the downloaded resource folder.
    static std::string FramePath(int frame);

    // Loads the 58 frames and the backdrop in the background;
    // target->selector() runs once, when the last has arrived. A second call replaces the first (whose
    // call-back is then not made).
    void LoadAsyncTexture(gx::Ref* target, gx::CallFn selector);
    void CancelLoad();
    bool IsLoading() const;

    // Adds the backdrop and the film sprite (both hidden) to the parent and
    // builds the animation; once per object (a second call only logs).
    void Load(gx::Node* parent);
    // Shows both and plays: sound and music pause, the frames, the fade, then
    // target->selector(). Without Load the call-back comes at once.
    void Start(gx::Ref* target, gx::CallFn selector);
    // Hides the film; the backdrop stays under the caller's reveal.
    void End();
    // The film opaque again and the backdrop hidden: before the next Start.
    void Disable();
    // Pauses the music and plays the opening sound.
    void PlaySoundEffect();

    gx::Sprite* GetBackdrop() const { return m_pBackdrop; }
    gx::Sprite* GetFilmSprite() const { return m_pFilm; }
    gx::Animation* GetAnimation() const { return m_pAnimation; }

protected:
    AniGacha() = default;

private:
    void ClearAnimation();

    gx::Animation* m_pAnimation = nullptr; // retained
    ZRTextureBatch* m_pPreload = nullptr;  // retained while it may call back
    gx::Sprite* m_pBackdrop = nullptr;     // child of the Load parent
    gx::Sprite* m_pFilm = nullptr;         // child of the Load parent
};
