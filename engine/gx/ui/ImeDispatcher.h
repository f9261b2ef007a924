#pragma once
// The process-wide link between the keyboard and the one text field attached
// to it. The host (or a test) types through insertText and deleteBackward,
// which go to the attached field; with none attached they do nothing. The
// keyboard listener hears when the keyboard should show (a field attached) or
// hide, so that the host can start or stop text input. Director reset detaches
// the field and drops the listener.
//
// Does not own the field: a field detaches itself when it leaves the scene or
// is destroyed. Main thread only.

#include <functional>
#include <string>

namespace gx {

class TextField;

class ImeDispatcher {
public:
    static ImeDispatcher* getInstance();

    bool hasAttachedField() const { return m_field != nullptr; }
    TextField* getAttachedField() const { return m_field; }

    // UTF-8; a line break ends the entry (the field detaches).
    void insertText(const std::string& utf8);
    void deleteBackward();

    void setKeyboardListener(std::function<void(bool shown)> listener) { m_listener = std::move(listener); }
    bool isKeyboardShown() const { return m_field != nullptr; }

    // The text field's side.
    void attach(TextField* field);
    void detach(TextField* field);

    void reset();

private:
    ImeDispatcher() = default;

    TextField* m_field = nullptr;
    std::function<void(bool)> m_listener;
};

} // namespace gx
