#pragma once
// The main boss's fall: its card is slashed and jolts, a red line cuts
// across under a white flash, the card turns grey and the conclusion
// picture shows; after 4.5 s in all the caller's call-back runs and the
// layer removes itself. Every touch is swallowed while it exists.
//
// Owned by its parent (the caller adds it at the screen centre). The
// call-back is retained from creation until it is handed to the final
// action sequence; a layer torn down before then calls nothing back. Main
// thread only.

#include "gx/scene/Layer.h"

#include <string>

namespace gx {
class FiniteTimeAction;
class GLProgram;
class Sprite;
} // namespace gx

class CardKilledAnim : public gx::Layer {
public:
    static constexpr int kSound = 48;
    static constexpr float kPhase2Time = 1.5f;
    static constexpr float kPhase3Time = kPhase2Time + 0.2f;
    static constexpr float kCallBackTime = kPhase3Time + 2.8f;

    // Autoreleased; the call-back may be null.
    static CardKilledAnim* Create(const std::string& cardImage, gx::FiniteTimeAction* callBack);

    // The grey the card turns: (y, y, y, 1), y = 0.2 R + 0.7 G + 0.1 B.
    static gx::GLProgram* CreateGreyProgram();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    gx::Sprite* GetCard() const { return m_pCard; }
    gx::Sprite* GetRedLine() const { return m_pRedLine; }
    gx::Sprite* GetWhiteFlash() const { return m_pWhiteFlash; }
    gx::Sprite* GetConclusion() const { return m_pConclusion; }
    int GetPhase() const { return m_nPhase; }

private:
    CardKilledAnim() = default;
    ~CardKilledAnim() override;
    bool Init(const std::string& cardImage, gx::FiniteTimeAction* callBack);
    void Phase1();
    void Phase2();
    void Phase3();

    gx::FiniteTimeAction* m_pCallBack = nullptr; // retained until handed on
    gx::Sprite* m_pCard = nullptr;               // child
    gx::Sprite* m_pRedLine = nullptr;            // child
    gx::Sprite* m_pWhiteFlash = nullptr;         // child
    gx::Sprite* m_pConclusion = nullptr;         // child
    int m_nPhase = 0;
};
