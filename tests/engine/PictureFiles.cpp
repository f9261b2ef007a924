/*
 * Makes RGBA pixel buffers, compresses them to PNG or JPEG in memory and writes bytes or text to
 * disk for tests to load. Buffers are packed four bytes to a pixel, top row first, so pixel (x, y)
 * starts at (y * w + x) * 4. writeSolidPng chains the steps: pixels, then PNG bytes, then a file.
 * PNG and file errors are reported as gtest failures, while the JPEG path relies on libjpeg's
 * standard error handler.
 */
#include "PictureFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>

#include <jpeglib.h>

namespace zrtest {

std::vector<uint8_t> patternPixels(int w, int h, unsigned seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    uint32_t s = seed * 2654435761u + 1;
    for (size_t i = 0; i < px.size(); ++i) {
        // Unsigned arithmetic wraps, so a seed gives the same bytes on every run. The byte is
        // taken from bits 16 to 23 because the lowest bits of such a generator repeat after very
        // few steps.
        s = s * 1103515245u + 12345u;
        px[i] = static_cast<uint8_t>(s >> 16);
    }
    return px;
}

std::vector<uint8_t> solidPixels(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return px;
}

std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int w, int h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer the call only reports the bytes needed in size; the second call does the
    // writing. A row stride of 0 means tightly packed rows.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
    std::vector<uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
    out.resize(size);
    return out;
}

std::vector<uint8_t> encodeJpeg(const std::vector<uint8_t>& rgba, int w, int h, int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // Given a null buffer, libjpeg allocates one and grows it as needed. It belongs to the caller,
    // hence the free once the bytes are copied.
    jpeg_mem_dest(&info, &mem, &memSize);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 4;
    // Must be set before jpeg_set_defaults, which chooses the file's colour space from it. JPEG
    // has no alpha, so the fourth byte is dropped.
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(&rgba[static_cast<size_t>(info.next_scanline) * static_cast<size_t>(w) * 4]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The pointer and size are final only after jpeg_finish_compress has flushed the last bytes.
    std::vector<uint8_t> out(mem, mem + memSize);
    jpeg_destroy_compress(&info);
    std::free(mem);
    return out;
}

// XOR undoes itself, so a second pass with the same key and mask restores the input. With mask
// 0x0f, key byte 0x6b turns 0x41 into 0x4a. The key needs at least one character, as its length is
// the divisor.
std::vector<uint8_t> scramble(std::vector<uint8_t> bytes, const std::string& key, uint8_t mask) {
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(bytes[i] ^ (static_cast<uint8_t>(key[i % key.size()]) & mask));
    return bytes;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE returns from this function only; the calling test records the failure and runs
    // on.
    ASSERT_TRUE(out.good()) << path;
}

void writeText(const std::string& path, const std::string& text) {
    writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void writeSolidPng(const std::string& dir, const std::string& name, int w, int h, uint8_t r, uint8_t g,
                   uint8_t b, uint8_t a) {
    // The two strings are simply joined, so dir has to end with a separator.
    writeBytes(dir + name, encodePng(solidPixels(w, h, r, g, b, a), w, h));
}

} // namespace zrtest
