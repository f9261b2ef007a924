#pragma once
// A one-line text entry drawn as a label: the typed text in the text colour,
// or, while it is empty, the placeholder in the placeholder colour, laid out
// in the dimensions (zero: as big as the text) by the horizontal alignment
// and centred vertically.
//
// Keyboard: attachWithIME makes it the field the ImeDispatcher types into
// (detaching any other first), detachWithIME lets go; the delegate may refuse
// either, and may refuse each insertion and deletion. Typed text is UTF-8; a
// line break in it ends the entry (the field detaches). The character limit
// (0: none) counts characters, not bytes; an insertion that would pass it is
// cut to what fits. It applies to typing only: setString takes any text. The
// text is always valid UTF-8 (bytes that are not become U+FFFD). After each
// accepted insertion the insertion callback (target + function) runs.
//
// Touch (off unless asked): with touch-to-attach on, the field registers a
// targeted handler at its touch priority (default 0) while it is in the
// running scene, and a touch that comes down on it while it and its ancestors
// are visible attaches it (and is swallowed).
//
// The field detaches when it leaves the running scene or is destroyed. It
// does not own its delegate or its callback's target, and holds both by weak
// links: one that is destroyed first is no longer asked or called. Main
// thread only.

#include "gx/core/Selectors.h"
#include "gx/core/WeakLink.h"
#include "gx/input/TouchHandler.h"
#include "gx/text/Label.h"

#include "gx/ui/TextFieldDelegate.h"

#include <string>

namespace gx {

class TextField : public Label, public TouchHandler {
public:
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    static TextField* create(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);
    bool initWithPlaceholder(const std::string& placeholder, const Size& dimensions, TextHAlignment alignment,
                             const std::string& fontName, float fontSize);

    // The typed text (hides the label's own, which is what is shown).
    void setString(const std::string& text);
    const std::string& getString() const { return m_input; }
    size_t getCharacterCount() const { return m_count; }

    void setPlaceholder(const std::string& placeholder);
    const std::string& getPlaceholder() const { return m_placeholder; }
    // The text colour.
    void setColor(const Color3B& color) override;
    const Color3B& getTextColor() const { return m_textColor; }
    void setPlaceholderColor(const Color3B& color);
    const Color3B& getPlaceholderColor() const { return m_placeholderColor; }

    void setCharacterLimit(size_t limit) { m_limit = limit; }
    size_t getCharacterLimit() const { return m_limit; }

    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return m_delegate.get(); }
    void setInsertCallback(Ref* target, CallFn fn);

    // True when the field is (or already was) attached / detached.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttached() const { return m_attached; }

    // From the keyboard (ImeDispatcher); nothing while detached.
    void insertText(const std::string& utf8);
    void deleteBackward();

    void setTouchToAttach(bool on);
    bool isTouchToAttach() const { return m_touchToAttach; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    bool onTouchBegan(Touch* touch) override;

    void onEnter() override;
    void onExit() override;

protected:
    TextField() = default;
    ~TextField() override;

private:
    void refresh();
    void forceDetach();
    void registerTouch();
    void unregisterTouch();

    std::string m_input;
    size_t m_count = 0; // characters in m_input
    std::string m_placeholder;
    Color3B m_textColor = Color3B::white();
    Color3B m_placeholderColor = Color3B::white();
    size_t m_limit = 0;
    WeakLink<TextFieldDelegate> m_delegate;
    WeakLink<Ref> m_insertTarget;
    CallFn m_insertFn = nullptr;
    bool m_attached = false;
    bool m_touchToAttach = false;
    int m_touchPriority = 0;
};

} // namespace gx
