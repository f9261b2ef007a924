#pragma once
// Pictures written by tests: PNG and JPEG encoding with the libraries
// themselves, the ".dat" scrambling rule written out on its own (so a fault
// in the engine's unscrambler cannot cancel itself), and files in a folder.

#include <cstdint>
#include <string>
#include <vector>

namespace zrtest {

// w x h RGBA pixels, every one different (seeded), alpha varying too.
std::vector<uint8_t> patternPixels(int w, int h, unsigned seed);
// One colour everywhere.
std::vector<uint8_t> solidPixels(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int w, int h);
std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgba, int w, int h, int quality);

// byte i ^= key[i % key length] & mask.
std::vector<uint8_t> scramble(std::vector<uint8_t> bytes, const std::string& key, uint8_t mask);

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void writeText(const std::string& path, const std::string& text);
// A PNG of w x h in one colour at dir + name (folders made as needed).
void writeSolidPng(const std::string& dir, const std::string& name, int w, int h, uint8_t r = 200,
                   uint8_t g = 100, uint8_t b = 50, uint8_t a = 255);

} // namespace zrtest
