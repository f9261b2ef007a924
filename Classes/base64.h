#pragma once
// Base64 decoding (alphabet A-Z a-z 0-9 + /, "=" padding). No state; any thread.

#include <string>
#include <vector>

// Groups of four characters give three bytes. Decoding stops at the first "="
// or at the first character outside the alphabet; a last group of two or
// three characters gives one or two bytes, a lone character nothing.
std::vector<unsigned char> base64_dec(const std::string& text);
