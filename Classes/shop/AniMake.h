#pragma once
// The outcome of a treasure manufacture on the manufacture screen: a
// craftsman hammers three times, then either the made treasure with the
// number of successes, a turning light stick and the guide sliding across,
// or a failure box and the failure frames; then the screen's call-back. The
// frames of each outcome load in the background the first time it is needed;
// the two action sequences are built once and kept.
//
// Ownership: the manufacture screen keeps the object for its life and calls
// DeInit before letting it go (the kept sequences call back into this object,
// so only DeInit ends them). Every sprite is a child of the parent frame given
// to LoadSuccess / LoadFail (not retained: the screen keeps this object no
// longer than that frame). The call-back target is the screen (not retained:
// the sequence runs on the frame's sprites, so it stops with the screen); a
// screen that goes while frames load calls CancelLoad. The object preloads
// its three sounds when made and unloads them in DeInit. Main thread only.

#include "gx/core/Ref.h"
#include "gx/core/Selectors.h"

#include <string>

namespace gx {
class Animation;
class FiniteTimeAction;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace gx
class ZRTextureBatch;

class AniMake : public gx::Ref {
public:
    static constexpr int kCharacterFirst = 20;
    static constexpr int kCharacterLast = 33;
    static constexpr int kFailFirst = 50;
    static constexpr int kFailLast = 78;
    static constexpr int kHammerLoops = 3;
    static constexpr float kFrameDelay = 1.0f / 12;
    static constexpr int kSuccessSound = 11;
    static constexpr int kFailSound = 12;
    static constexpr int kHammerSound = 19;
    static constexpr float kCharacterY = -105;
    static constexpr float kFailCharacterY = 12;
    static constexpr float kGuideX = 182;
    static constexpr int kCharacterZOrder = 99;
    static constexpr int kOutlines = 4;
    static constexpr const char* kCharacterPattern = "p_animation/make/cha/character_%05d.png";
    static constexpr const char* kFailPattern = "animation/make/fail/fail_%05d";

    // Autoreleased; preloads the three sounds.
    static AniMake* create();
    ~AniMake() override;

    static std::string CharacterFrame(int n);
    static std::string FailFrame(int n);

    // The character's frames (and for a failure the failure frames too) in the
    // background; target->callback() once all have arrived. A new load
    // replaces one still out.
    void LoadSuccessAsyncTexture(gx::Ref* target, gx::CallFn callback);
    void LoadFailAsyncTexture(gx::Ref* target, gx::CallFn callback);
    void CancelLoad();
    bool IsSuccessRequested() const { return m_bSuccessRequested; }
    bool IsFailRequested() const { return m_bFailRequested; }

    // Prepares an outcome on the parent frame; target->callback() runs when it
    // has played.
    void LoadSuccess(const std::string& treasurePicture, gx::Node* parent, int successCount, gx::Ref* target,
                     gx::CallFn callback);
    void LoadFail(gx::Node* parent, gx::Ref* target, gx::CallFn callback);
    // Plays the prepared outcome (success: true).
    void Start(bool success);
    // Hides what the outcome left visible.
    void End(bool success);
    // Unloads the sounds and drops the kept sequences; once.
    void DeInit();

    // The kept sequences' steps.
    void SuccessEnding();
    void FailEnding();
    void Finished();

    gx::Sprite* GetCharacter() const { return m_pCharacter; }
    gx::Sprite* GetTown() const { return m_pTown; }
    gx::Sprite* GetBack() const { return m_pBack; }
    gx::Sprite* GetTreasure() const { return m_pTreasure; }
    gx::Label* GetCountLabel() const { return m_pCount; }
    gx::Label* GetOutline(int i) const { return i >= 0 && i < kOutlines ? m_pOutline[i] : nullptr; }
    gx::Sprite* GetLightStick() const { return m_pLightStick; }
    gx::Sprite* GetGuide() const { return m_pGuide; }
    gx::Sprite* GetCaption() const { return m_pCaption; }
    gx::Scale9Sprite* GetFailBox() const { return m_pFailBox; }
    gx::FiniteTimeAction* GetSuccessSequence() const { return m_pSuccessSequence; }
    gx::FiniteTimeAction* GetFailSequence() const { return m_pFailSequence; }

protected:
    AniMake();

private:
    void StartLoad(bool fail, gx::Ref* target, gx::CallFn callback);
    void MakeBackground(gx::Node* parent);
    void MakeCharacter(gx::Node* parent);
    gx::FiniteTimeAction* Hammering() const;
    void Prepare(gx::Ref* target, gx::CallFn callback);

    bool m_bSoundsLoaded = false;
    bool m_bSuccessRequested = false;
    bool m_bFailRequested = false;
    bool m_bSuccess = false;
    gx::Ref* m_pTarget = nullptr;
    gx::CallFn m_pfnDone = nullptr;
    ZRTextureBatch* m_pLoad = nullptr;                  // retained while it may call back
    gx::FiniteTimeAction* m_pSuccessSequence = nullptr; // retained
    gx::FiniteTimeAction* m_pFailSequence = nullptr;    // retained

    // Children of the parent frame.
    gx::Sprite* m_pCharacter = nullptr;
    gx::Sprite* m_pTown = nullptr;
    gx::Sprite* m_pBack = nullptr;
    gx::Sprite* m_pTreasure = nullptr;
    gx::Label* m_pCount = nullptr;
    gx::Label* m_pOutline[kOutlines] = {};
    gx::Sprite* m_pLightStick = nullptr;
    gx::Sprite* m_pGuide = nullptr;
    gx::Sprite* m_pCaption = nullptr;
    gx::Scale9Sprite* m_pFailBox = nullptr;
};
