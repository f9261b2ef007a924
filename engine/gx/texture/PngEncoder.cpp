/*
 * Checks the pixel buffer against the given size, lets libpng's simplified writer produce the PNG
 * under a temporary name, then renames it to the final path, so a write that fails midway leaves
 * whatever stood at that path untouched.
 */
#include "gx/texture/PngEncoder.h"

#include <cstdio>
#include <png.h>

namespace gx {

bool PngEncoder::writeFile(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                           std::string& error) {
    // The sign checks come first because a negative side cast to size_t would become a huge
    // number. A 2 x 3 picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "pixels do not match the size " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    const std::string partial = path + ".part";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, partial.c_str(), 0, rgba.data(), 0, nullptr)) {
        error = image.message[0] ? image.message : "cannot write " + partial;
        png_image_free(&image);
        std::remove(partial.c_str());
        return false;
    }
    png_image_free(&image);
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + partial + " to " + path;
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

} // namespace gx
