#pragma once
// The plain text box: a title, a text, an optional note and one or two
// buttons over a dark sheet, with the popup's blocker below. There is one
// live box at a time: sharedlayerMsgBox() builds it on first use and adds it
// to the running scene at z-order 100; it removes itself after its closing
// animation, and the destructor clears s_playerMsgBox, so the next call
// builds a fresh one.
//
// Use: accessor, then Init with the texts, then SetEvent with the caller's
// handlers. Init clears every handler of both buttons and binds the default
// close handler to touch-down first, so the box starts closing before the
// caller's own handler runs. A box of type 0 or 1 shrinks for 0.3 s and
// then goes; type 2 vanishes at once (it is hidden at once and leaves the
// scene in the same frame), so its buttons never see the end of the press:
// bind a type-2 box's handlers to touch-down. Init on a box that is closing
// keeps the same instance and cancels the removal.
//
// Owned by the running scene; owns its nodes as children. Main thread only.

#include "ui/layerPopup.h"

#include "gx/core/Color.h"

#include <string>

namespace gx {
class Label;
class Scale9Sprite;
class Sprite;
} // namespace gx

enum ELAYER_MSG_BOX_TYPE {
    // One button (button 2 hidden).
    ELAYER_MSG_BOX_TYPE_OK = 0,
    ELAYER_MSG_BOX_TYPE_YESNO = 1,
    // Two buttons; closes without the zoom-out.
    ELAYER_MSG_BOX_TYPE_YESNO_NOW = 2,
};

enum ELAYER_MSG_BOX_TEXT_KIND {
    ELAYER_MSG_BOX_TEXT_TITLE = 0,
    ELAYER_MSG_BOX_TEXT_TEXT = 1,
    ELAYER_MSG_BOX_TEXT_NOTE = 2,
};

class layerMsgBox : public layerPopup {
public:
    static constexpr int kSceneZOrder = 100;
    static constexpr float kMinWidth = 300;
    static constexpr float kMinHeight = 220;

    static layerMsgBox* s_playerMsgBox;

    // The live box, built (and added to the running scene) when there is none.
    static layerMsgBox* sharedlayerMsgBox();
    // A box exists, closing ones included.
    static bool IsActive() { return s_playerMsgBox != nullptr; }

    // Texts are plain strings (null counts as empty); a null button2 keeps
    // button 2's caption. Types other than 0, 1 and 2 leave the buttons as
    // they are.
    void Init(int type, const char* title, const char* text, const char* button1, const char* button2);
    // With a note line under the text.
    void Init(int type, const char* title, const char* text, const char* note, const char* button1,
              const char* button2);
    // handler on button 1 for the events; a null handler binds nothing.
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler);
    // handler1 on button 1, handler2 on button 2; null ones are skipped.
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler1, gx::ControlFn handler2);
    // Colour of the title (not its shadow), the text or the note.
    void SetColor(int kind, const gx::Color3B& colour);
    void VisibleAction(bool open);
    void UpdateSize();
    // The default handler: sound effect 0, then close.
    void BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    ELAYER_MSG_BOX_TYPE GetType() const { return m_eType; }
    gx::Node* GetFrameNode() const { return m_pFrameNode; }
    gx::Scale9Sprite* GetOuterFrame() const { return m_pOuterFrame; }
    gx::Scale9Sprite* GetInnerPanel() const { return m_pInnerPanel; }
    gx::Label* GetTitleLabel() const { return m_pTitleLabel; }
    gx::Label* GetTitleShadowLabel() const { return m_pTitleShadowLabel; }
    gx::Label* GetTextLabel() const { return m_pTextLabel; }
    gx::Label* GetNoteLabel() const { return m_pNoteLabel; }
    // Button 1 is the right-hand one, button 2 the left-hand one.
    gx::ControlButton* GetButton1() const { return m_pButton1; }
    gx::ControlButton* GetButton2() const { return m_pButton2; }

protected:
    layerMsgBox() = default;
    ~layerMsgBox() override;
    bool init() override;

private:
    static layerMsgBox* create();
    void BeginInit(int type);
    void RemoveBox();

    ELAYER_MSG_BOX_TYPE m_eType = ELAYER_MSG_BOX_TYPE_OK;
    gx::Node* m_pFrameNode = nullptr;
    gx::Scale9Sprite* m_pOuterFrame = nullptr;
    gx::Scale9Sprite* m_pInnerPanel = nullptr;
    gx::Sprite* m_pLeftOrnament = nullptr;
    gx::Sprite* m_pRightOrnament = nullptr;
    gx::Label* m_pTitleLabel = nullptr;
    gx::Label* m_pTitleShadowLabel = nullptr;
    gx::Label* m_pTextLabel = nullptr;
    gx::Label* m_pNoteLabel = nullptr;
    gx::ControlButton* m_pButton1 = nullptr;
    gx::ControlButton* m_pButton2 = nullptr;
};
