#pragma once
// The capture presentation of the result tally: the generals captured in
// the battle, one card number at a time, each sliding in from the right
// with its count in the caption; a tap while a card rests slides it out and
// the next in. After the last one (at once when there is none to show) the
// caller's call-back runs and the presentation removes itself. Cards with a
// card number of 0 or less are not shown. Every touch is claimed.
//
// Owned by its parent (the tally), at its origin; retains the call-back's
// target until the call-back ran. Main thread only.

#include "story/StoryCallBack.h"

#include "gx/core/RefVector.h"
#include "gx/core/Selectors.h"
#include "gx/scene/Layer.h"

namespace gx {
class Label;
class Sprite;
} // namespace gx

class CaptureCard;
class ZRCardData;

class CaptureResultLayer : public gx::Layer {
public:
    static constexpr float kSlideTime = 0.1f;
    static constexpr float kCardWidth = 560;
    static constexpr int kTextCaption = 1104;

    // Autoreleased; null when it cannot be made.
    static CaptureResultLayer* Create(gx::Ref* target, gx::CallFn selector);
    bool Init(gx::Ref* target, gx::CallFn selector);

    // Whether there is any entry.
    bool ArrangeCards();
    void AddCaptureCard(ZRCardData* card);
    void SlideIn_NextCard();
    void ReadyNext();
    void SlideOut();

    bool onTouchBegan(gx::Touch* touch) override;
    void cleanup() override;
    void onEnter() override;

    const gx::RefVector<CaptureCard>& GetEntries() const { return m_Entries; }
    int GetIndex() const { return m_nIndex; }
    bool IsReady() const { return m_bReady; }
    gx::Sprite* GetCardOnShow() const { return m_pCard; }
    gx::Label* GetCaption() const { return m_pCaption; }

protected:
    CaptureResultLayer() = default;

private:
    void Init_Controls();
    void Finish();

    StoryCallBack m_CallBack;
    gx::RefVector<CaptureCard> m_Entries;
    int m_nIndex = 0;
    bool m_bReady = false;
    bool m_bStarted = false;
    gx::Sprite* m_pCard = nullptr;   // child while on show
    gx::Label* m_pCaption = nullptr; // child
};
