#pragma once
// The card-awakening sequence of the power-up screen: the card flies in, a
// white flash, the awakening frames, the awakened picture, a particle ring,
// then the target's callback. The frames are loaded once (the callback runs
// when they have arrived, then the first run starts); later runs replay
// them (StartAnimation).
//
// Ownership: made once per power-up screen and put on the running scene
// (z-order -1), hidden between runs; the power-up screen removes it in its
// destructor. Retains the awakening animation. The target is not retained:
// the power-up screen that passes itself outlives every run (it removes
// this layer before it goes). Main thread only.

#include "ui/ZRLayer.h"

#include "gx/core/Selectors.h"

namespace gx {
class Animation;
class ControlButton;
class Node;
class Sprite;
} // namespace gx

class layerLoadingIcon;

class layerAniAwake : public ZRLayer {
public:
    static constexpr int kFirstFrame = 15;
    static constexpr int kLastFrame = 62;
    static constexpr int kSound = 15;

    static layerAniAwake* create(gx::Ref* target, gx::CallFn selector);
    bool init(gx::Ref* target, gx::CallFn selector);

    void SetTarget(gx::Ref* target, gx::CallFn selector);
    void StartAnimation();
    void EnableAction(bool show);
    void Load(int first, int last);

    void CachingCallBack(gx::Ref* texture);
    void EndMove();
    void EndFadeIn();
    void EndAnimate();
    void EndFadeOut();
    void End();
    void BtnBlock(gx::Ref* sender, unsigned controlEvent);

    bool IsLoaded() const { return m_pAnimation != nullptr; }
    int GetRuns() const { return m_nRuns; }

protected:
    layerAniAwake() = default;
    ~layerAniAwake() override;

private:
    void CloseSpinner();

    gx::Ref* m_pTarget = nullptr;
    gx::CallFn m_pfnCallback = nullptr;
    gx::Node* m_pBackFrame = nullptr;
    gx::Node* m_pParticleFrame = nullptr;
    gx::Node* m_pCardFrame = nullptr;
    gx::Node* m_pFlashFrame = nullptr;
    gx::Sprite* m_pAniSprite = nullptr;
    gx::Sprite* m_pBack = nullptr;
    gx::Sprite* m_pBook = nullptr;
    gx::Sprite* m_pCard = nullptr;
    gx::Sprite* m_pCardBack = nullptr;
    gx::Sprite* m_pFlash = nullptr;
    gx::Sprite* m_pSpinner = nullptr;
    gx::ControlButton* m_pBlock = nullptr;
    gx::Animation* m_pAnimation = nullptr; // retained
    int m_nArrived = 0;
    int m_nExpected = 0;
    int m_nRuns = 0;
};
