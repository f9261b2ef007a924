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

} // namespace ZRUI
