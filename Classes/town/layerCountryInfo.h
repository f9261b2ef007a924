#pragma once
// The country information screen of the ETC menu: the town's picture behind
// the title bar and the list holding the player's sheet (listCountryInfo).
// The title frame slides in from the left and the list frame from the right
// when it opens. Its opener binds the back button (GetBackButton) and takes
// the screen away again.
//
// Ownership: owns the list (one reference, released by the destructor, which
// takes the table view out of the list frame) and its nodes as children. A
// save still out when the screen leaves the scene is forgotten by the list
// (listCountryInfo::LetGo): its waiting layer goes, its reply reaches nobody.
// Main thread only.

#include "ui/ZRLayer.h"

#include "gx/core/Selectors.h"

namespace gx {
class ControlButton;
}

class listCountryInfo;

class layerCountryInfo : public ZRLayer {
public:
    static constexpr float kOpenTime = 0.2f;
    static constexpr float kOpenRate = 3.0f;
    static constexpr float kCloseRate = 1.0f;
    static constexpr float kTitleSlide = 640;
    static constexpr float kListSlide = 1280;

    // Autoreleased; null when it cannot be made.
    static layerCountryInfo* create();
    bool init() override;

    // The title frame from kTitleSlide to the left and the list frame from
    // kListSlide to the right, in `seconds` (ease-out).
    void OpenAction(float seconds);
    // The title frame kTitleSlide to the left, then target->selector() (when
    // given); the list frame kListSlide to the right.
    void CloseAction(float seconds, gx::Ref* target, gx::CallFn selector);

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    listCountryInfo* GetList() const { return m_pList; }
    gx::Node* GetTitleFrame() const { return m_pTitleFrame; }
    gx::Node* GetListFrame() const { return m_pListFrame; }

    void onExit() override;

protected:
    layerCountryInfo() = default;
    ~layerCountryInfo() override;

private:
    gx::Node* m_pBackgroundFrame = nullptr;
    gx::Node* m_pTitleFrame = nullptr;
    gx::Node* m_pListFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr; // child of the title frame
    listCountryInfo* m_pList = nullptr;         // owned
};
