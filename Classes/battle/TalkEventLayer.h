#pragma once
// The story dialogue of a battle section, shown before its field battle.
// Two speakers (large card pictures) face each other, one line at a time in
// the bottom box; narration lines show in the middle box. A tap shows the
// next line once the current one has settled; the skip button ends the whole
// dialogue at once. When the last line is passed or the dialogue is
// skipped, the done call-back runs (once) and the layer removes itself.
//
// The script is the talk group's rows of the game tables (g_pDataDB), in the
// table's order. Texts are display-text ids; a missing text shows empty. A
// speaker whose picture cannot be made still speaks, without a picture
// (logged). Positions are relative to the layer's origin, which the caller
// puts at the screen centre. Every touch is swallowed while it exists, also
// while a line is still sliding in (the tap then does nothing).
//
// Owned by its parent; retains the call-back's target while it lives and
// owns its script. Main thread only.

#include "data/TALK_DATA.h"

#include "gx/core/Selectors.h"
#include "gx/scene/Layer.h"

#include <string>
#include <vector>

namespace gx {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
} // namespace gx

class TalkEventLayer : public gx::Layer {
public:
    static constexpr int kTouchPriority = 2;
    static constexpr int kSkipTextID = 3001;
    static constexpr float kBigWidth = 224;
    static constexpr float kSmallWidth = 160;
    static constexpr float kStepTime = 0.2f;

    // Autoreleased, showing the group's first line. Null when the group has
    // no lines: the call-back has then already run, and the caller starts
    // its battle from there alone.
    static TalkEventLayer* create(const std::string& talkGroup, gx::Ref* target, gx::CallFn onDone);

    // Hides the dialogue box and shows the next line (or ends).
    void GoToNextStep();
    void ProcessTalkData();
    // The end of a speaker's step: the dialogue box shows, taps count again.
    void ReadyForNextStep();
    // The end of a narration step.
    void ReadyForNextStepFromNarration(float dt);
    // Runs the call-back (once) and removes the layer.
    void GoToZakoBattle();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    const std::vector<TALK_DATA>& GetLines() const { return m_vecTalk; }
    int GetNextLine() const { return m_nNextLine; }
    bool CanTap() const { return m_bCanTap; }
    gx::Scale9Sprite* GetDialogueFrame() const { return m_pDialogueFrame; }
    gx::Label* GetDialogueText() const { return m_pDialogueText; }
    gx::Label* GetSpeakerName() const { return m_pSpeakerName; }
    gx::Label* GetNarrationText() const { return m_pNarrationText; }
    gx::Scale9Sprite* GetNarrationFrame() const { return m_pNarrationFrame; }
    gx::ControlButton* GetSkipButton() const { return m_pSkipButton; }
    // The side's speaker picture (null before its first speaker, or when
    // the picture could not be made).
    gx::Sprite* GetPicture(bool right) const { return right ? m_pPicRight : m_pPicLeft; }
    bool IsBig(bool right) const { return right ? m_bBigRight : m_bBigLeft; }

private:
    TalkEventLayer() = default;
    ~TalkEventLayer() override;
    bool Init(std::vector<TALK_DATA> lines, gx::Ref* target, gx::CallFn onDone);
    void BuildControls();
    void ShowNarration(const TALK_DATA& line);
    void ShowSpeaker(const TALK_DATA& line, bool right);
    // A new speaker's picture slides in on the side.
    void ApearCard(const TALK_DATA& line, bool right);
    void OnSkip(gx::Ref* sender, unsigned controlEvent);
    static std::string Text(int id);

    std::vector<TALK_DATA> m_vecTalk;
    int m_nNextLine = 0;
    gx::Scale9Sprite* m_pDialogueFrame = nullptr;  // child
    gx::Label* m_pDialogueText = nullptr;          // child
    gx::Label* m_pSpeakerName = nullptr;           // child
    gx::Label* m_pNarrationText = nullptr;         // child
    gx::Scale9Sprite* m_pNarrationFrame = nullptr; // child
    // The line each side showed last (into m_vecTalk).
    const TALK_DATA* m_pCurLeft = nullptr;
    const TALK_DATA* m_pCurRight = nullptr;
    gx::Sprite* m_pPicLeft = nullptr;  // child
    gx::Sprite* m_pPicRight = nullptr; // child
    bool m_bBigLeft = false;
    bool m_bBigRight = false;
    bool m_bCanTap = false;
    bool m_bDone = false;
    gx::ControlButton* m_pSkipButton = nullptr; // child
    gx::Ref* m_pTarget = nullptr;               // retained
    gx::CallFn m_pfnDone = nullptr;
};
