/*
 * Builds a text box from a background node and a text field, and turns touches into opening or
 * closing the field's keyboard. The background's size becomes the content size, which in turn is
 * the touch area. A touch passes two tests, whether the box can take touches now and whether the
 * point is inside, before the keyboard opens. m_bTouchRegistered mirrors the registration with the
 * dispatcher, which follows entering and leaving the scene.
 */
#include "ui/GdIMEEditBox.h"

#include "gx/core/Log.h"
#include "gx/core/Rect.h"
#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/ui/ScrollView.h"
#include "gx/ui/TextField.h"

GdIMEEditBox* GdIMEEditBox::create(gx::Node* background, const char* placeholder, const gx::Size& fieldSize,
                                   gx::TextHAlignment alignment, const std::string& font, float fontSize) {
    if (!background) {
        // Without a size the box could never be touched.
        gx::log("GdIMEEditBox::create: no background");
        return nullptr;
    }
    // Until autorelease() at the end the box belongs to this function alone, so each failure path
    // deletes it directly.
    auto* box = new GdIMEEditBox();
    if (!box->init()) {
        delete box;
        return nullptr;
    }
    box->setNormalImage(background);
    gx::TextField* field =
        gx::TextField::create(placeholder ? placeholder : "", fieldSize, alignment, font, fontSize);
    // setNormalImage returns nothing, so a refused background (one that already has a parent)
    // shows only in m_pBackground not having changed.
    if (!field || box->m_pBackground != background) {
        gx::log("GdIMEEditBox::create: the box cannot be built");
        delete box;
        return nullptr;
    }
    field->setColor(gx::Color3B::white());
    field->setPlaceholderColor(gx::Color3B::white());
    box->addChild(field);
    box->m_pTextField = field;
    box->autorelease();
    return box;
}

GdIMEEditBox::~GdIMEEditBox() {
    // A box registered while out of the scene must not be left in the dispatcher.
    if (gx::TouchDispatcher* d = gx::TouchDispatcher::existingInstance())
        d->removeHandler(this);
}

void GdIMEEditBox::setNormalImage(gx::Node* node) {
    if (node == m_pBackground)
        return;
    if (node && node->getParent()) {
        gx::log("GdIMEEditBox::setNormalImage: the picture already has a parent");
        return;
    }
    if (node)
        addChild(node, 0);
    if (m_pBackground)
        removeChild(m_pBackground, true);
    m_pBackground = node;
    // A null node leaves the box with size zero, and so with no area to touch.
    setContentSize(node ? node->getContentSize() : gx::Size());
}

void GdIMEEditBox::setTouchEnabled(bool enable) {
    if (enable == m_bTouchRegistered)
        return;
    m_bTouchRegistered = enable;
    if (enable)
        gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
    else if (gx::TouchDispatcher* d = gx::TouchDispatcher::existingInstance())
        d->removeHandler(this);
}

void GdIMEEditBox::setEnabled(bool enable) {
    if (enable == m_bEnabled)
        return;
    // The dispatcher registration stays as it is: a disabled box still sees touches, but
    // TakesTouches turns them down.
    m_bEnabled = enable;
    if (enable)
        OpenKeyboard();
    else
        CloseKeyboard();
}

void GdIMEEditBox::onEnter() {
    gx::Node::onEnter();
    // Entering registers the box whatever setTouchEnabled was told before, so switching touches
    // off lasts only until the next entry.
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
    m_bTouchRegistered = true;
}

void GdIMEEditBox::onExit() {
    if (gx::TouchDispatcher* d = gx::TouchDispatcher::existingInstance())
        d->removeHandler(this);
    m_bTouchRegistered = false;
    gx::Node::onExit();
}

bool GdIMEEditBox::IsTouchInside(const gx::Touch* touch) const {
    const gx::Point p = convertToNodeSpace(touch->getLocation());
    const gx::Size& size = getContentSize();
    // The origin of the node space is the middle of the box: a size of 200 x 40 accepts x from
    // -100 to 100 and y from -20 to 20.
    if (!gx::Rect(-size.width / 2, -size.height / 2, size.width, size.height).containsPoint(p))
        return false;
    // A box in a list row that has scrolled out of sight is not there to be touched.
    for (gx::Node* n = getParent(); n; n = n->getParent()) {
        auto* view = dynamic_cast<gx::ScrollView*>(n);
        if (view && view->isClippingToBounds() && !view->isPointInView(touch->getLocation()))
            return false;
    }
    return true;
}

bool GdIMEEditBox::TakesTouches() const {
    // Off the screen or under a hidden parent the box is not there to be touched.
    return m_bEnabled && isRunning() && isVisibleInTree();
}

bool GdIMEEditBox::onTouchBegan(gx::Touch* touch) {
    if (!TakesTouches() || !IsTouchInside(touch)) {
        // The player has gone elsewhere: the keyboard must not keep typing here.
        CloseKeyboard();
        return false;
    }
    OpenKeyboard();
    return true;
}

void GdIMEEditBox::onTouchMoved(gx::Touch* touch) {
    (void)touch;
}

void GdIMEEditBox::onTouchEnded(gx::Touch* touch) {
    // The tests run again because the finger may have slid off, or the box been hidden or
    // disabled, since the touch began.
    if (m_bOpenOnRelease && TakesTouches() && IsTouchInside(touch))
        OpenKeyboard();
}

void GdIMEEditBox::onTouchCancelled(gx::Touch* touch) {
    (void)touch;
    CloseKeyboard();
}

void GdIMEEditBox::OpenKeyboard() {
    if (m_pTextField)
        m_pTextField->attachWithIME();
}

void GdIMEEditBox::CloseKeyboard() {
    // Touches outside the box end up here too, so a field that is not attached is left alone.
    if (m_pTextField && m_pTextField->isAttached())
        m_pTextField->detachWithIME();
}
