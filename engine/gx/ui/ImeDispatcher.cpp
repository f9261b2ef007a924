/*
 * Passes typed text and backspaces to the attached text field, whose pointer is the whole keyboard
 * state: attach and detach change it before they tell the listener, so the listener reads the new
 * state.
 */
#include "gx/ui/ImeDispatcher.h"

#include "gx/scene/Director.h"
#include "gx/ui/TextField.h"

namespace gx {

namespace {
ImeDispatcher* s_instance = nullptr;
} // namespace

ImeDispatcher* ImeDispatcher::getInstance() {
    if (!s_instance) {
        s_instance = new ImeDispatcher();
        Director::getInstance()->addResetHook([] { s_instance->reset(); });
    }
    return s_instance;
}

void ImeDispatcher::insertText(const std::string& utf8) {
    if (TextField* field = m_field) {
        // A line break makes the field detach while this call runs, so it is held until the call
        // returns.
        RefGuard keep(field);
        field->insertText(utf8);
    }
}

void ImeDispatcher::deleteBackward() {
    if (TextField* field = m_field) {
        RefGuard keep(field);
        field->deleteBackward();
    }
}

void ImeDispatcher::attach(TextField* field) {
    if (!field || field == m_field)
        return;
    const bool wasShown = m_field != nullptr;
    m_field = field;
    // Switching fields keeps the keyboard up and tells nothing; the old field's later detach is
    // ignored.
    if (!wasShown && m_listener)
        m_listener(true);
}

void ImeDispatcher::detach(TextField* field) {
    if (!field || field != m_field)
        return;
    m_field = nullptr;
    if (m_listener)
        m_listener(false);
}

void ImeDispatcher::reset() {
    m_field = nullptr;
    m_listener = nullptr;
}

} // namespace gx
