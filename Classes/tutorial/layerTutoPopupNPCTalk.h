#pragma once
// The tutorials' talk popup: a speech box with the guide's small picture,
// placed over the game's screens in one of ten layouts, either with a button
// (the big box) or with a full-window tap area and a blinking marker (the
// other boxes). UpdateText shows the text of the first-run step
// (TutoTalkTexts), UpdatePageText that of the page step. During the first
// boss battle it also watches two drags on the battle's unit area and
// reports them to the tutorial driver.
//
// Made by a tutorial driver, which wires the button and the tap area and
// attaches the popup to the running scene (moving it when the scene
// changes); owns its nodes as children. The unit node is not retained: the
// battle that owns it outlives the drags. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class layerTutoPopupNPCTalk : public ZRLayer {
public:
    static constexpr int kLayoutCount = 10;
    static constexpr int kZOrder = 99;
    static constexpr float kDragDistance = 20;

    static layerTutoPopupNPCTalk* create();
    bool init() override;

    // One of the ten layouts (EPOPUP_NPCTALK_KIND); another value only logs.
    void ChangeGUIMode(int layout);
    // The text (and the layout and button caption it comes with) of the
    // current first-run step, or page step; a step without one changes nothing.
    void UpdateText();
    void UpdatePageText();
    // (0, 0), or minus half the window.
    void SetCenter(bool centred);
    // Restarts the marker's blink.
    void StartAction();
    // On: the tap area off and, at steps 34 and 39, the drags watched. Off:
    // the drags no longer watched and the tap area on.
    void EnableInputTouch(bool on);
    void setUnitNode(gx::Node* node) { m_pUnitNode = node; }

    bool onTouchBegan(gx::Touch* touch) override;
    void onTouchMoved(gx::Touch* touch) override;

    int GetLayout() const { return m_nLayout; }
    gx::ControlButton* GetButton() const { return m_pButton; }
    gx::ControlButton* GetTapArea() const { return m_pTapArea; }
    gx::Label* GetLabel() const { return m_pLabel; }
    gx::Sprite* GetMarker() const { return m_pMarker; }
    gx::Sprite* GetBox(int i) const { return i >= 0 && i < 3 ? m_pBox[i] : nullptr; }
    gx::Node* GetUnitNode() const { return m_pUnitNode; }

protected:
    layerTutoPopupNPCTalk() = default;

private:
    void ShowText(int text, int layout, int button);

    gx::Node* m_pFrame = nullptr;
    // "nbox_007" (the big box), "nbox_006", "nbox_005".
    gx::Sprite* m_pBox[3] = {};
    gx::Sprite* m_pPicture = nullptr;
    gx::Label* m_pLabel = nullptr;
    gx::ControlButton* m_pButton = nullptr;
    gx::Sprite* m_pMarker = nullptr;
    gx::ControlButton* m_pTapArea = nullptr;
    gx::Node* m_pUnitNode = nullptr;
    int m_nLayout = 0;
    bool m_bDragArmed = false;
    gx::Point m_DragStart;
};
