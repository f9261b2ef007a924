#pragma once
// The message box with a picture: a title, a picture on the left with two
// lines beside it, a third line below and one or two buttons. One live box
// at a time (s_playerMsgBox), added to the running scene at z-order 0 and
// removed after its closing animation; the destructor clears the pointer.
// Init clears every handler of both buttons and binds the default close
// handler to touch-down; SetEvent then adds the caller's to button 1.
// Owned by the running scene; owns its nodes. Main thread only.

#include "ui/layerMsgBox.h"

namespace gx {
class Texture2D;
} // namespace gx

enum ELAYER_IMG_MSG_BOX_TEXT_KIND {
    ELAYER_IMG_MSG_BOX_TEXT_TITLE = 0,
    ELAYER_IMG_MSG_BOX_TEXT_LINE1 = 1,
    ELAYER_IMG_MSG_BOX_TEXT_LINE2 = 2,
    ELAYER_IMG_MSG_BOX_TEXT_LINE3 = 3,
};

class layerImgMsgBox : public layerPopup {
public:
    static layerImgMsgBox* s_playerMsgBox;

    static layerImgMsgBox* sharedlayerImgMsgBox();

    // Types as layerMsgBox (0 one button, 1 and 2 two). A null texture keeps
    // the picture shown; a null button2 keeps button 2's caption.
    void Init(int type, gx::Texture2D* texture, const char* title, const char* line1, const char* line2,
              const char* line3, const char* button1, const char* button2);
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler);
    void SetColor(int kind, const gx::Color3B& colour);
    void VisibleAction(bool open);
    void BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::Node* GetFrameNode() const { return m_pFrameNode; }
    gx::Scale9Sprite* GetOuterFrame() const { return m_pOuterFrame; }
    gx::Sprite* GetPicture() const { return m_pPicture; }
    gx::Label* GetTitleLabel() const { return m_pTitleLabel; }
    gx::Label* GetLine(int i) const {
        return i == 1 ? m_pLine1 : i == 2 ? m_pLine2 : i == 3 ? m_pLine3 : nullptr;
    }
    gx::ControlButton* GetButton1() const { return m_pButton1; }
    gx::ControlButton* GetButton2() const { return m_pButton2; }

protected:
    layerImgMsgBox() = default;
    ~layerImgMsgBox() override;
    bool init() override;

private:
    static layerImgMsgBox* create();
    void RemoveBox();

    ELAYER_MSG_BOX_TYPE m_eType = ELAYER_MSG_BOX_TYPE_OK;
    gx::Node* m_pFrameNode = nullptr;
    gx::Scale9Sprite* m_pOuterFrame = nullptr;
    gx::Sprite* m_pPicture = nullptr;
    gx::Scale9Sprite* m_pInnerPanel = nullptr;
    gx::Sprite* m_pLeftOrnament = nullptr;
    gx::Sprite* m_pRightOrnament = nullptr;
    gx::Label* m_pTitleLabel = nullptr;
    gx::Label* m_pLine1 = nullptr;
    gx::Label* m_pLine2 = nullptr;
    gx::Label* m_pLine3 = nullptr;
    gx::ControlButton* m_pButton1 = nullptr;
    gx::ControlButton* m_pButton2 = nullptr;
};
