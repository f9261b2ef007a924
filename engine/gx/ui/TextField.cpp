/*
 * Keeps typed text apart from what the label draws, and links the field to the keyboard and to
 * touches. Every change of text, placeholder or colour ends in refresh, which picks what the label
 * shows. Typing arrives through insertText and deleteBackward, which act only while m_attached is
 * set; that flag changes only in attachWithIME, which may be refused, and forceDetach, which may
 * not. Entering and leaving the running scene adds and removes the touch handler.
 */
#include "gx/ui/TextField.h"

#include "gx/input/Touch.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/text/Utf8.h"
#include "gx/ui/ImeDispatcher.h"
#include "gx/ui/TextFieldDelegate.h"

namespace gx {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while
// the lead byte 0xC3 gives 0xC0.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    return create(placeholder, Size(), TextHAlignment::Left, fontName, fontSize);
}

TextField* TextField::create(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize) {
    auto* f = new TextField();
    if (f->initWithPlaceholder(placeholder, dimensions, alignment, fontName, fontSize)) {
        f->autorelease();
        return f;
    }
    delete f;
    return nullptr;
}

bool TextField::initWithPlaceholder(const std::string& placeholder, const Size& dimensions,
                                    TextHAlignment alignment, const std::string& fontName, float fontSize) {
    if (!initWithString(placeholder, fontName, fontSize, dimensions, alignment, TextVAlignment::Center))
        return false;
    m_placeholder = placeholder;
    refresh();
    return true;
}

// Uses existingInstance so that teardown does not create a dispatcher, and detaches directly,
// without telling the delegate.
TextField::~TextField() {
    if (TouchDispatcher* d = TouchDispatcher::existingInstance())
        d->removeHandler(this);
    if (m_attached)
        ImeDispatcher::getInstance()->detach(this);
}

// --- text -------------------------------------------------------------------

void TextField::refresh() {
    // The base class setters are named outright because the field's own setString would replace
    // m_input and its setColor would call refresh again without end.
    if (m_input.empty()) {
        Label::setString(m_placeholder);
        Node::setColor(m_placeholderColor);
    } else {
        Label::setString(m_input);
        Node::setColor(m_textColor);
    }
}

void TextField::setString(const std::string& text) {
    // The round trip through code points keeps m_input valid UTF-8, which deleteBackward relies on
    // to find character boundaries, and gives the count in characters.
    std::u32string chars = Utf8::decode(text);
    m_input = Utf8::encode(chars);
    m_count = chars.size();
    refresh();
}

void TextField::setPlaceholder(const std::string& placeholder) {
    m_placeholder = placeholder;
    refresh();
}

void TextField::setColor(const Color3B& color) {
    m_textColor = color;
    refresh();
}

void TextField::setPlaceholderColor(const Color3B& color) {
    m_placeholderColor = color;
    refresh();
}

void TextField::setInsertCallback(Ref* target, CallFn fn) {
    // Both are set or both are null, so insertText need only check the target before it calls the
    // function.
    m_insertTarget = fn ? target : nullptr;
    m_insertFn = target ? fn : nullptr;
}

void TextField::insertText(const std::string& utf8) {
    if (!m_attached)
        return;
    // The delegate or the callback may release the field while this runs.
    RefGuard keep(this);
    // Text after the first line break is dropped: "ab\ncd" inserts "ab", then asks to detach. A
    // lone break inserts nothing and does not ask textFieldWillInsert.
    size_t cut = utf8.find_first_of("\r\n");
    const bool ends = cut != std::string::npos;
    std::u32string chars = Utf8::decode(ends ? utf8.substr(0, cut) : utf8);
    if (m_limit > 0) {
        // With limit 10 and count 8, five typed characters are cut to two. A count already past
        // the limit, possible after setString, gives room 0 instead of wrapping round.
        size_t room = m_limit > m_count ? m_limit - m_count : 0;
        if (chars.size() > room)
            chars.resize(room);
    }
    if (!chars.empty()) {
        std::string piece = Utf8::encode(chars);
        if (!m_delegate || m_delegate->textFieldWillInsert(this, piece)) {
            m_input += piece;
            m_count += chars.size();
            refresh();
            if (Ref* target = m_insertTarget.get()) {
                RefGuard keepTarget(target);
                (target->*m_insertFn)();
            }
        }
    }
    if (ends)
        detachWithIME();
}

void TextField::deleteBackward() {
    if (!m_attached || m_input.empty())
        return;
    // Steps back from the last byte to the lead byte of its character: for "aé" (61 C3 A9) start
    // goes from 2 to 1, so both bytes of the é go and m_count drops by one.
    size_t start = m_input.size() - 1;
    while (start > 0 && isContinuation(m_input[start]))
        --start;
    std::string last = m_input.substr(start);
    if (m_delegate && !m_delegate->textFieldWillDeleteBackward(this, last))
        return;
    m_input.erase(start);
    m_count--;
    refresh();
}

// --- keyboard ---------------------------------------------------------------

bool TextField::attachWithIME() {
    if (m_attached)
        return true;
    RefGuard keep(this);
    ImeDispatcher* ime = ImeDispatcher::getInstance();
    // Only one field holds the keyboard, so a refusal by the other field's delegate also stops
    // this one.
    if (TextField* other = ime->getAttachedField())
        if (!other->detachWithIME())
            return false;
    if (m_delegate && !m_delegate->textFieldWillAttach(this))
        return false;
    m_attached = true;
    ime->attach(this);
    if (m_delegate)
        m_delegate->textFieldAttached(this);
    return true;
}

bool TextField::detachWithIME() {
    if (!m_attached)
        return true;
    if (m_delegate && !m_delegate->textFieldWillDetach(this))
        return false;
    forceDetach();
    return true;
}

void TextField::forceDetach() {
    if (!m_attached)
        return;
    // Cleared before the calls below, so a detach made from within them returns at once.
    m_attached = false;
    ImeDispatcher::getInstance()->detach(this);
    if (m_delegate)
        m_delegate->textFieldDetached(this);
}

// --- touch ------------------------------------------------------------------

void TextField::setTouchToAttach(bool on) {
    if (on == m_touchToAttach)
        return;
    // Outside the running scene only the flag changes; onEnter registers the handler later.
    m_touchToAttach = on;
    if (!isRunning())
        return;
    if (on)
        registerTouch();
    else
        unregisterTouch();
}

void TextField::setTouchPriority(int priority) {
    m_touchPriority = priority;
    if (m_touchToAttach && isRunning())
        TouchDispatcher::getInstance()->setPriority(this, priority);
}

void TextField::registerTouch() {
    TouchDispatcher::getInstance()->addTargetedHandler(this, m_touchPriority, true);
}

void TextField::unregisterTouch() {
    if (TouchDispatcher* d = TouchDispatcher::existingInstance())
        d->removeHandler(this);
}

bool TextField::onTouchBegan(Touch* touch) {
    if (!isVisibleInTree())
        return false;
    // The bounding box is in the parent's space, so the touch is converted to that space too.
    Point p = m_parent ? m_parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!boundingBox().containsPoint(p))
        return false;
    // The result is ignored: the touch is claimed even when a delegate refuses the keyboard.
    attachWithIME();
    return true;
}

void TextField::onEnter() {
    Label::onEnter();
    if (m_touchToAttach)
        registerTouch();
}

void TextField::onExit() {
    unregisterTouch();
    // The keyboard must not type into a field that is gone from the screen.
    forceDetach();
    Label::onExit();
}

} // namespace gx
