/*
 * A button with a background and a title per state, where the normal state's part stands in for a
 * missing one. Setters and state changes run needsLayout, which picks the current parts, sizes the
 * button and hides the rest. A touch is marked by m_pushed and m_touch from onTouchBegan until
 * letGo, which undoes highlight and zoom before the closing events go out. Moves, ends and cancels
 * go to the scroll view first, and m_pushed is checked again afterwards, because scrolling can
 * take the button off the scene and onExit then lets go.
 */
#include "gx/ui/ControlButton.h"

#include "gx/input/Touch.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"

#include <algorithm>

namespace gx {

namespace {
constexpr int kBackgroundZ = 0;
// Above the backgrounds, so a caption is not covered by its picture.
constexpr int kTitleZ = 1;
} // namespace

ControlButton* ControlButton::create(Scale9Sprite* background) {
    return create(nullptr, background);
}

ControlButton* ControlButton::create(Label* title, Scale9Sprite* background) {
    auto* b = new ControlButton();
    if (b->initWithTitleAndBackground(title, background)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    return create(Label::create(title, fontName, fontSize), nullptr);
}

ControlButton::~ControlButton() = default;

bool ControlButton::initWithTitleAndBackground(Label* title, Scale9Sprite* background) {
    if (!Control::init())
        return false;
    if (background)
        setBackgroundForState(background, ControlState::Normal);
    if (title)
        setTitleLabelForState(title, ControlState::Normal);
    // The setters above lay out by themselves; this call covers a button given neither part.
    needsLayout();
    return true;
}

// --- per-state parts --------------------------------------------------------

void ControlButton::setBackgroundForState(Scale9Sprite* background, unsigned state) {
    auto it = m_backgrounds.find(state);
    if (it != m_backgrounds.end()) {
        // Setting the same sprite again must not remove the child that is in use.
        if (it->second == background)
            return;
        Scale9Sprite* old = it->second;
        m_backgrounds.erase(it);
        removeChild(old, true);
    }
    // Null leaves the state without a background of its own, so it falls back to the normal one.
    if (background) {
        if (background->getParent())
            background->removeFromParentAndCleanup(false);
        addChild(background, kBackgroundZ);
        m_backgrounds[state] = background;
    }
    // Until this runs, m_currentBackground may still point to the sprite just removed.
    needsLayout();
}

Scale9Sprite* ControlButton::getBackgroundForState(unsigned state) const {
    auto it = m_backgrounds.find(state);
    return it == m_backgrounds.end() ? nullptr : it->second;
}

void ControlButton::setTitleLabelForState(Label* title, unsigned state) {
    auto it = m_titles.find(state);
    if (it != m_titles.end()) {
        if (it->second == title)
            return;
        Label* old = it->second;
        m_titles.erase(it);
        removeChild(old, true);
    }
    if (title) {
        if (title->getParent())
            title->removeFromParentAndCleanup(false);
        title->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(title, kTitleZ);
        m_titles[state] = title;
    }
    // As with backgrounds, m_currentTitle may name the removed label until the layout picks again.
    needsLayout();
}

Label* ControlButton::getTitleLabelForState(unsigned state) const {
    auto it = m_titles.find(state);
    return it == m_titles.end() ? nullptr : it->second;
}

void ControlButton::setTitleForState(const std::string& text, unsigned state) {
    // Asks for the state's own label, not the fallback of titleFor; otherwise setting the
    // highlighted text would rewrite the normal caption.
    if (Label* own = getTitleLabelForState(state)) {
        own->setString(text);
        needsLayout();
        return;
    }
    Label* normal = getTitleLabelForState(ControlState::Normal);
    // A new label copies the font and size of the normal one, so captions match across states.
    Label* label = normal ? Label::create(text, normal->getFontName(), normal->getFontSize())
                          : Label::create(text, "", 12);
    if (label)
        setTitleLabelForState(label, state);
}

std::string ControlButton::getTitleForState(unsigned state) const {
    Label* l = titleFor(state);
    return l ? l->getString() : std::string();
}

void ControlButton::setTitleColorForState(const Color3B& color, unsigned state) {
    m_titleColors[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(unsigned state) const {
    // Falls back from the state's colour to the normal one, then to the label's own. With no
    // colours set, needsLayout therefore gives the label back the colour it already has.
    auto it = m_titleColors.find(state);
    if (it == m_titleColors.end())
        it = m_titleColors.find(ControlState::Normal);
    if (it != m_titleColors.end())
        return it->second;
    Label* l = titleFor(state);
    return l ? l->getColor() : Color3B::white();
}

Scale9Sprite* ControlButton::backgroundFor(unsigned state) const {
    if (Scale9Sprite* s = getBackgroundForState(state))
        return s;
    return getBackgroundForState(ControlState::Normal);
}

Label* ControlButton::titleFor(unsigned state) const {
    if (Label* l = getTitleLabelForState(state))
        return l;
    return getTitleLabelForState(ControlState::Normal);
}

void ControlButton::setPreferredSize(const Size& size) {
    m_preferredSize = size;
    needsLayout();
}

void ControlButton::needsLayout() {
    const unsigned state = getState();
    m_currentBackground = backgroundFor(state);
    m_currentTitle = titleFor(state);

    Size size = m_preferredSize;
    // Each side of zero or less is fitted separately: a preferred size of 0 x 40 takes its width
    // from the title plus margins and keeps the height of 40. The background's original size
    // counts only when there is no title.
    if (size.width <= 0 || size.height <= 0) {
        Size fit;
        if (m_currentTitle)
            fit = Size(m_currentTitle->getContentSize().width + 2 * kMarginH,
                       m_currentTitle->getContentSize().height + 2 * kMarginV);
        else if (m_currentBackground)
            fit = m_currentBackground->getOriginalSize();
        if (size.width <= 0)
            size.width = fit.width;
        if (size.height <= 0)
            size.height = fit.height;
    }
    setContentSize(size);

    const Point centre(size.width / 2, size.height / 2);
    // A missing picture names itself only where no caption says what the button is.
    const bool captioned = m_currentTitle && !m_currentTitle->getString().empty();
    for (auto& [s, bg] : m_backgrounds) {
        bg->setPlaceholderNameShown(!captioned);
        bg->setPreferredSize(size);
        bg->setPosition(centre);
        bg->setVisible(bg == m_currentBackground);
    }
    // A caption wider than the button the layout gives shrinks to fit it
    // (to half its size at most), as a fixed box's caption should.
    const float room = size.width - 2 * kCaptionInset;
    for (auto& [s, title] : m_titles) {
        title->setPosition(centre);
        title->setVisible(title == m_currentTitle);
        const float wide = title->getContentSize().width;
        // With a room of 80, a caption 100 wide is scaled to 0.8; one 200 wide would need 0.4 but
        // stops at 0.5 and overhangs. A room of zero or less leaves the scale at 1.
        title->setScale(wide > room && room > 0 ? std::max(0.5f, room / wide) : 1.0f);
    }
    // One label may serve several states, so its colour is set again at each layout. Hidden titles
    // get theirs when their state comes up.
    if (m_currentTitle)
        m_currentTitle->setColor(getTitleColorForState(state));
}

// --- touches ----------------------------------------------------------------

bool ControlButton::onTouchBegan(Touch* touch) {
    // Only one touch is followed at a time; a second finger is refused while the first is down.
    if (m_pushed || !canTakeTouch(touch))
        return false;
    m_pushed = true;
    m_touch = touch;
    m_downLocation = touch->getLocation();
    m_farthest = 0;
    setHighlighted(true);
    if (m_zoomOnTouchDown) {
        // The scale is saved so that letGo returns to what the button had: one at 2 goes back to
        // 2, not to 1.
        m_baseScaleX = getScaleX();
        m_baseScaleY = getScaleY();
        setScaleX(m_baseScaleX * kZoomFactor);
        setScaleY(m_baseScaleY * kZoomFactor);
        m_zoomed = true;
    }
    // A handler may drop the last outside reference, and members are still read after sendEvents.
    RefGuard keep(this);
    sendEvents(ControlEvent::TouchDown);
    // A touch-down handler may have closed the screen.
    if (m_pushed && isRunning())
        shareTouchBegan(touch);
    // The touch stays claimed even if a handler took the button off the scene.
    return true;
}

void ControlButton::trackDistance(const Touch* touch) {
    // Keeps the greatest distance, not the last one: a finger that goes 30 away and comes back
    // still counts as having moved 30.
    m_farthest = std::max(m_farthest, touch->getLocation().distance(m_downLocation));
}

void ControlButton::onTouchMoved(Touch* touch) {
    // letGo clears m_touch, so later calls for a touch already let go end here too.
    if (touch != m_touch)
        return;
    RefGuard keep(this);
    shareTouchMoved(touch); // the content may move under the finger
    if (!m_pushed)
        return; // the scroll recycled this button's cell
    trackDistance(touch);
    // Comes after the distance is recorded, so a button disabled for part of the touch still knows
    // how far the finger went.
    if (!isEnabled())
        return;
    const bool inside = isTouchInside(touch) && isInsideClipping(touch->getLocation());
    // The highlight doubles as the memory of whether the finger was inside at the last move. A
    // change of side gives DragEnter or DragExit, no change gives DragInside or DragOutside.
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendEvents(ControlEvent::DragEnter);
    } else if (inside) {
        sendEvents(ControlEvent::DragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendEvents(ControlEvent::DragExit);
    } else {
        sendEvents(ControlEvent::DragOutside);
    }
}

void ControlButton::onTouchEnded(Touch* touch) {
    if (touch != m_touch)
        return;
    RefGuard keep(this);
    shareTouchEnded(touch);
    if (!m_pushed)
        return;
    trackDistance(touch);
    // Judged at the size the player sees, zoom included.
    const bool inside = isTouchInside(touch) && isInsideClipping(touch->getLocation());
    const bool enabled = isEnabled();
    // The button is reset before any event goes out, so handlers find it released and at its own
    // scale, and may close the screen. The results needed afterwards are read above.
    letGo();
    if (!enabled)
        return;
    if (!inside) {
        sendEvents(ControlEvent::TouchUpOutside);
        return;
    }
    unsigned events = ControlEvent::TouchUpInside;
    // A tap must end inside and have stayed within the slop throughout. Both events go out in one
    // sendEvents call, so if a handler of the lower bit takes the button off the scene, the other
    // event is not sent.
    if (m_farthest <= ControlEvent::kTapSlop)
        events |= ControlEvent::TapWithoutDrag;
    sendEvents(events);
}

void ControlButton::onTouchCancelled(Touch* touch) {
    if (touch != m_touch)
        return;
    RefGuard keep(this);
    shareTouchCancelled(touch);
    if (!m_pushed)
        return;
    letGo();
    // Unlike the events of a normal end, this one is sent to a disabled button's handlers as well.
    sendEvents(ControlEvent::TouchCancel);
}

void ControlButton::letGo() {
    m_pushed = false;
    m_touch = nullptr;
    // m_zoomed records that the zoom was really applied, so changing m_zoomOnTouchDown during a
    // touch cannot leave the button enlarged.
    if (m_zoomed) {
        setScaleX(m_baseScaleX);
        setScaleY(m_baseScaleY);
        m_zoomed = false;
    }
    setHighlighted(false);
}

void ControlButton::onExit() {
    // No event is sent here. Letting go comes first, so a call that returns to this button while
    // Control::onExit hands the touch over no longer matches m_touch.
    if (m_pushed)
        letGo();
    Control::onExit();
}

} // namespace gx
