#pragma once
// Typing as the host's keyboard does: into whichever text field is attached
// (nothing happens when none is). Main thread only.

#include <string>

namespace zrtest {

// UTF-8; a line break ends the entry.
void typeText(const std::string& text);
void pressBackspace(int times = 1);
bool keyboardOpen();

} // namespace zrtest
