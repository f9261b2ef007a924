#pragma once
// A screen that is not built yet: a full-screen layer showing the screen's
// name under the title bar, with the title bar's back button. The hub and the
// street open one of these wherever the real screen will go, so that every
// way into and out of a screen already works; each real screen replaces its
// stand-in under the same class name and factory.
//
// The back button (touch-down) calls the given target and selector; with
// none given, a page of the street returns the street to its town select
// page, and any other screen asks the hub of the running scene to open its
// street (hub layer 0) and highlights the Town button. A screen made by
// MakeOpened has no back action of its own: its opener binds one to
// GetBackButton(), as the real screen's opener will. Owns its nodes as children; does
// not retain the back target (the street that passes itself is the
// stand-in's parent). Main thread only.

#include "ui/ZRLayer.h"
#include "ui/layerPopup.h"

#include "gx/core/Create.h"
#include "gx/core/Selectors.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class layerStandIn : public ZRLayer {
public:
    static layerStandIn* create(const std::string& name, gx::Ref* backTarget = nullptr,
                                gx::CallFn backSelector = nullptr);

    const std::string& GetName() const { return m_strName; }
    // Replaces the name shown (a screen that changes its mode says so).
    void SetName(const std::string& name);
    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::Label* GetNameLabel() const { return m_pNameLabel; }

    void BtnBack(gx::Ref* sender, unsigned controlEvent);

    // For popups that are not built yet: the popup's block, the dark sheet
    // and the name in a frame at the design centre; returns the frame.
    static gx::Node* BuildPopup(layerPopup* popup, const std::string& name, gx::Label** nameLabel = nullptr);
    // A popup button (touch priority -5) captioned with the display text of
    // the id, or with the caption when the id is 0, bound for the events.
    static gx::ControlButton* AddPopupButton(gx::Node* frame, int textId, const char* caption,
                                             const gx::Point& position, gx::Ref* target,
                                             gx::ControlFn handler, unsigned events);
    // Hides the popup now and takes it out of the scene in this frame's
    // action stage, so the other handlers of the press still run.
    static void ClosePopup(layerPopup* popup);

protected:
    layerStandIn() = default;
    bool InitStandIn(const std::string& name, gx::Ref* backTarget, gx::CallFn backSelector,
                     bool ownBack = true);
    // The subclasses' create.
    template <class T> static T* Make(T* layer, const std::string& name) { return Made(layer, name, true); }
    // For screens whose opener handles the back button.
    template <class T> static T* MakeOpened(T* layer, const std::string& name) {
        return Made(layer, name, false);
    }

private:
    template <class T> static T* Made(T* layer, const std::string& name, bool ownBack) {
        return gx::initialised(layer, &layerStandIn::InitStandIn, name, nullptr, nullptr, ownBack);
    }

    std::string m_strName;
    gx::Ref* m_pBackTarget = nullptr;
    gx::CallFn m_pfnBack = nullptr;
    gx::Label* m_pNameLabel = nullptr;          // child of the frame
    gx::ControlButton* m_pBackButton = nullptr; // child of the frame
};
