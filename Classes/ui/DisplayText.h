#pragma once
// Display texts for the toolkit's labels, copied out of the text table's
// shared buffers (a second look-up would overwrite the first). A missing
// text is the table's fallback text; without an open data database, "".
// Main thread only.

#include <string>

namespace ZRUI {

std::string DisplayText(int textId);
// Each backslash-n a line break.
std::string DisplayTextLF(int textId);
// The text of an id that game data gave (a card's or a skill's name): ""
// rather than the fallback when the id has no text, and `found` says which.
std::string DisplayTextIfAny(int textId, bool& found);
// The text with its line-break marks (backslash-n) and line breaks taken out.
std::string WithoutLineBreaks(std::string text);

} // namespace ZRUI
