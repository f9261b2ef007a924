#include "gx/texture/PngDecoder.h"

#include <png.h>

namespace gx {

bool PngDecoder::decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string& error) {
    // The simplified interface reports errors through the returned flag and
    // the message, so no long jumps cross this code.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        error = "picture size out of range";
        png_image_free(&image);
        return false;
    }
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        rgba.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace gx
