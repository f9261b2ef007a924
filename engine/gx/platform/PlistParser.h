#pragma once
// Reads XML property lists (sprite sheets, particle descriptions). Strict
// about structure, forgiving about whitespace; a malformed file gives false
// and a message naming the problem and its line, never a partial value.
// Nesting is limited so a hostile file cannot exhaust the stack. Any thread.

#include "gx/platform/PlistValue.h"

#include <string>

namespace gx {

class PlistParser {
public:
    static bool parse(const std::string& text, PlistValue& out, std::string& error);
    // Through FileUtils; logs and gives false when missing or malformed.
    static bool parseFile(const std::string& name, PlistValue& out);

    static constexpr int kMaxDepth = 64;
};

} // namespace gx
