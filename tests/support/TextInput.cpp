/*
 * Passes typed text, deletions and the open-keyboard query to the engine's shared input
 * dispatcher.
 */
#include "TextInput.h"

#include "gx/ui/ImeDispatcher.h"

namespace zrtest {

void typeText(const std::string& text) {
    gx::ImeDispatcher::getInstance()->insertText(text);
}

void pressBackspace(int times) {
    // A zero or negative count deletes nothing.
    for (int i = 0; i < times; ++i)
        gx::ImeDispatcher::getInstance()->deleteBackward();
}

bool keyboardOpen() {
    return gx::ImeDispatcher::getInstance()->hasAttachedField();
}

} // namespace zrtest
