#pragma once
// A one-line text-entry box: a background picture with the engine's text
// field on it. A touch that comes down inside the box (a rectangle of the
// box's size centred on its position, and inside the view of every clipping
// scroll view it sits in) opens the keyboard on the field; with
// open-on-release set, a touch released inside opens it too. A cancelled
// touch closes it, and so does a touch the box sees but does not take (one
// outside it, or any while it is hidden or disabled), which then goes on to
// what lies below. The box takes touches at priority 0, swallowing those it
// claims, from the time it enters the running scene until it leaves it.
// Callers read and write the text through getTextFieldTTF().
//
// Owns the background and the text field as children. Main thread only.

#include "gx/core/Size.h"
#include "gx/input/TouchHandler.h"
#include "gx/scene/Node.h"
#include "gx/text/TextAlignment.h"

#include <string>

namespace gx {
class TextField;
class Touch;
} // namespace gx

class GdIMEEditBox : public gx::Node, public gx::TouchHandler {
public:
    static constexpr int kTouchPriority = 0;

    // The box on the background (its size is the box's size) with a white
    // text field of the field size at (0, 0); null without a background or
    // when the field cannot be made.
    static GdIMEEditBox* create(gx::Node* background, const char* placeholder, const gx::Size& fieldSize,
                                gx::TextHAlignment alignment, const std::string& font, float fontSize);

    virtual gx::Node* getNormalImage() const { return m_pBackground; }
    // The node replaces the background (z-order 0) and gives the box its
    // size; one that already has a parent is refused.
    virtual void setNormalImage(gx::Node* node);
    // Registers the box for touches, or unregisters it.
    virtual void setTouchEnabled(bool enable);
    bool isTouchEnabled() const { return m_bTouchRegistered; }

    // Enabling opens the keyboard at once, disabling closes it.
    void setEnabled(bool enable);
    bool isEnabled() const { return m_bEnabled; }
    void setOpenOnRelease(bool open) { m_bOpenOnRelease = open; }
    bool isOpenOnRelease() const { return m_bOpenOnRelease; }
    gx::TextField* getTextFieldTTF() const { return m_pTextField; }

    bool onTouchBegan(gx::Touch* touch) override;
    void onTouchMoved(gx::Touch* touch) override;
    void onTouchEnded(gx::Touch* touch) override;
    void onTouchCancelled(gx::Touch* touch) override;

    void onEnter() override;
    void onExit() override;

protected:
    GdIMEEditBox() = default;
    ~GdIMEEditBox() override;

private:
    bool IsTouchInside(const gx::Touch* touch) const;
    bool TakesTouches() const;
    void OpenKeyboard();
    void CloseKeyboard();

    gx::Node* m_pBackground = nullptr;     // child
    gx::TextField* m_pTextField = nullptr; // child
    bool m_bEnabled = true;
    bool m_bOpenOnRelease = false;
    bool m_bTouchRegistered = false;
};
