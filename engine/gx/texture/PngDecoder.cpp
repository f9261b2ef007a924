#include "gx/texture/PngDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace gx {

namespace {

constexpr png_uint_32 kMaxSide = 16384;

// 16-bit pictures that say nothing of their colour space (no gAMA, sRGB or
// iCCP chunk), as many tools write them, hold the same encoded samples as an
// 8-bit picture, only finer: they are scaled to 8 bits, as other readers do.
// libpng's simplified reader would take them as linear light and re-encode
// them, which shows them far too bright. This reader runs libpng's full
// interface; its errors long-jump back into PlainSixteen only, whose frame
// holds nothing with a destructor.
struct Source {
    const uint8_t* data;
    size_t size;
    size_t at;
    char error[160];
};

void ReadBytes(png_structp png, png_bytep out, size_t n) {
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    if (n > s->size - s->at)
        png_error(png, "PNG data cut short");
    std::memcpy(out, s->data + s->at, n);
    s->at += n;
}

void OnError(png_structp png, png_const_charp message) {
    auto* s = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(s->error, sizeof s->error, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

enum class Plain { NotIt, Decoded, Failed };

Plain PlainSixteen(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                   std::string& error) {
    Source source{data, size, 0, {0}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
    if (!png)
        return Plain::NotIt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Plain::NotIt;
    }
    volatile Plain result = Plain::NotIt;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (result == Plain::NotIt)
            return Plain::NotIt; // the simplified reader reports it
        error = source.error;
        rgba.clear();
        return Plain::Failed;
    }
    png_set_read_fn(png, &source, ReadBytes);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    const bool sixteen = png_get_bit_depth(png, info) == 16;
    const bool described = png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP) != 0;
    if (!sixteen || described || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Plain::NotIt;
    }
    result = Plain::Failed;
    png_set_scale_16(png);
    png_set_expand(png); // a 16-bit tRNS colour becomes alpha
    const png_byte colour = png_get_color_type(png, info);
    if (!(colour & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
        png_error(png, "unexpected row size");
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, rgba.data() + static_cast<size_t>(y) * w * 4, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return Plain::Decoded;
}

} // namespace

bool PngDecoder::decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                        std::string& error) {
    switch (PlainSixteen(data, size, width, height, rgba, error)) {
    case Plain::Decoded:
        return true;
    case Plain::Failed:
        return false;
    case Plain::NotIt:
        break;
    }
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
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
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
