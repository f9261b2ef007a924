#pragma once
// The picture that stands in for a missing one, so that a screen without its
// art still reads: a box filled with a colour taken from the file name (the
// same file name, in whatever folder, always gets the same colour), a darker
// frame, and the file's base
// name (no folders, no extension) written in it, wrapped and made smaller
// until it fits, cut off when even the smallest size does not. Boxes too
// small for text get none, and so do the boxes of 9-slices, whose middle is
// stretched (text there would be smeared; their title or caption reads
// instead). Main thread only (it draws with the font cache).

#include "gx/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gx {

class PlaceholderArt {
public:
    // Text sizes tried, largest first, in pixels.
    static constexpr int kLargestText = 16;
    static constexpr int kSmallestText = 7;

    // width x height RGBA pixels, rows from the top, every one opaque.
    static std::vector<uint8_t> draw(const std::string& name, int width, int height, bool written = true);

    static Color3B fillColour(const std::string& name);
    static Color3B frameColour(const std::string& name);
    static Color3B textColour(const std::string& name);
    // Frame thickness in pixels: 2, or 1 for boxes under 16 pixels a side.
    static int frameWidth(int width, int height);
    // "ui/btn_ok.png" -> "btn_ok".
    static std::string baseName(const std::string& name);
};

} // namespace gx
