#pragma once
// The curtain-and-stamp animation: two door halves close over a parent node,
// shake, and a stamp of a grade (1.0 bronze, 1.5 silver, 2.0 gold, 0 none) or
// of the construction mark plays on them; then the halves open again.
//
// Ownership: retains its stamp animations; the door halves and the stamp
// sprite are children of the parent given to CloseDoor (not retained: the
// parent's owner keeps this object no longer than the parent). Targets are
// not retained: the screen that passes itself owns this object. Asynchronous
// loads retain this object until their textures have arrived. Main thread
// only.

#include "gx/core/Ref.h"
#include "gx/core/Selectors.h"

#include <string>

namespace gx {
class Animation;
class Node;
class Sprite;
} // namespace gx

class AniDoor : public gx::Ref {
public:
    static constexpr int kStampFrames = 13;
    static constexpr float kFrameDelay = 1.0f / 12;
    static constexpr float kDoorX = 495;
    static constexpr float kClosedX = 175;

    AniDoor();
    ~AniDoor() override;

    // Loads the stamp frames of the grade in the background; then
    // target->selector().
    void LoadAsyncTexture(float grade, gx::Ref* target, gx::CallFn selector);
    void Load(float grade);
    void LoadConstructionAsyncTexture(gx::Ref* target, gx::CallFn selector);
    void LoadConstruction();
    // The load target goes away: its call-back is not made.
    void CancelLoad() {
        m_pLoadTarget = nullptr;
        m_pfnLoaded = nullptr;
    }

    // The flag is not used. selector1 runs in the middle of the stamp,
    // selector2 at its end.
    void CloseDoor(gx::Node* parent, int flag, gx::Ref* target, gx::CallFn selector1, gx::CallFn selector2);
    void OpenDoor(gx::Ref* target, gx::CallFn selector);
    void End();

    float GetGrade() const { return m_fGrade; }
    gx::Animation* GetStamp(int i) const { return i == 0 ? m_pStamp1 : i == 1 ? m_pStamp2 : nullptr; }
    gx::Sprite* GetStampSprite() const { return m_pStampSprite; }
    gx::Sprite* GetDoor(int i) const { return i == 0 ? m_pDoor1 : i == 1 ? m_pDoor2 : nullptr; }

    // Texture-cache callback of the asynchronous loads.
    void TextureLoaded(gx::Ref* texture);

private:
    static const char* GradeName(float grade);
    void BuildStamps(const std::string& pattern);
    void StartAsync(const std::string& pattern, gx::Ref* target, gx::CallFn selector);
    void DoorSound();
    void StampSound();
    void StampMiddle();
    void StampEnd();
    void DoorOpened();

    gx::Animation* m_pStamp1 = nullptr; // retained
    gx::Animation* m_pStamp2 = nullptr; // retained
    gx::Sprite* m_pStampSprite = nullptr;
    gx::Sprite* m_pDoor1 = nullptr;
    gx::Sprite* m_pDoor2 = nullptr;
    float m_fGrade = -1.0f;
    bool m_bConstruction = false;
    int m_nLoaded = 0;
    int m_nExpected = 0;
    gx::Ref* m_pLoadTarget = nullptr;
    gx::CallFn m_pfnLoaded = nullptr;
    gx::Ref* m_pTarget = nullptr;
    gx::CallFn m_pfnMiddle = nullptr;
    gx::CallFn m_pfnEnd = nullptr;
    gx::Ref* m_pOpenTarget = nullptr;
    gx::CallFn m_pfnOpened = nullptr;
};
