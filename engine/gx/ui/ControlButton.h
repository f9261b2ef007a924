#pragma once
// A push button: a 9-slice background and a title label per state (normal,
// highlighted, disabled, selected; a state without its own falls back to the
// normal one), centred on each other. Its size is the preferred size when one
// is set, else the title's size plus the margins. With zoom on touch-down
// (the default) it grows by kZoomFactor while the finger is on it.
//
// Events (see Control.h for handlers, touch rules and scroll views):
// touch-down on a claimed touch; while it moves, drag inside or outside, and
// drag enter or exit when it crosses the edge; at the end, touch-up inside
// followed by tap-without-drag when the finger never went more than
// ControlEvent::kTapSlop points from where it came down, or touch-up outside;
// touch cancel when the platform cancels it.
//
// Owns (as children) its backgrounds and titles. Main thread only.

#include "gx/core/Color.h"
#include "gx/ui/Control.h"

#include <map>
#include <string>

namespace gx {

class Label;
class Scale9Sprite;

class ControlButton : public Control {
public:
    static constexpr float kZoomFactor = 1.1f;
    static constexpr float kMarginH = 12;
    static constexpr float kMarginV = 2;
    // A caption is kept within the button's width less this a side.
    static constexpr float kCaptionInset = 6;

    // A button on the background with no title.
    static ControlButton* create(Scale9Sprite* background);
    // A button with a title label (may be null) on a background (may be null).
    static ControlButton* create(Label* title, Scale9Sprite* background);
    // A button whose title is a new label of the text, font and size.
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);

    bool initWithTitleAndBackground(Label* title, Scale9Sprite* background);

    // Per state (ControlState; one state per call).
    void setBackgroundForState(Scale9Sprite* background, unsigned state);
    Scale9Sprite* getBackgroundForState(unsigned state) const;
    void setTitleLabelForState(Label* title, unsigned state);
    Label* getTitleLabelForState(unsigned state) const;
    // Changes the text of the state's title (a copy of the normal title's
    // font and size when the state has none yet).
    void setTitleForState(const std::string& text, unsigned state);
    std::string getTitleForState(unsigned state) const;
    void setTitleColorForState(const Color3B& color, unsigned state);
    Color3B getTitleColorForState(unsigned state) const;

    // What shows now.
    Scale9Sprite* getBackground() const { return m_currentBackground; }
    Label* getTitleLabel() const { return m_currentTitle; }

    // Zero: sized by the title.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_preferredSize; }

    void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    // While a claimed touch is on it.
    bool isPushed() const { return m_pushed; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;

protected:
    ControlButton() = default;
    ~ControlButton() override;
    void needsLayout() override;

private:
    void letGo();
    void trackDistance(const Touch* touch);
    Scale9Sprite* backgroundFor(unsigned state) const;
    Label* titleFor(unsigned state) const;

    std::map<unsigned, Scale9Sprite*> m_backgrounds; // children
    std::map<unsigned, Label*> m_titles;             // children
    std::map<unsigned, Color3B> m_titleColors;
    Scale9Sprite* m_currentBackground = nullptr;
    Label* m_currentTitle = nullptr;
    Size m_preferredSize;
    bool m_zoomOnTouchDown = true;

    bool m_pushed = false;
    const Touch* m_touch = nullptr; // the one claimed, while pushed
    bool m_zoomed = false;
    float m_baseScaleX = 1, m_baseScaleY = 1; // before the zoom
    Point m_downLocation;
    float m_farthest = 0; // from m_downLocation, over the touch
};

} // namespace gx
