/*
 * Decodes JPEG bytes to RGBA with libjpeg, whose fatal errors leave by a long jump rather than a
 * return value. decodeInto installs the callbacks, sets the jump target and makes the libjpeg
 * calls in the order they require, while decode turns its fixed message buffer into the error
 * string. Width and height reach the caller only on success.
 */
#include "gx/texture/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace gx {

namespace {

struct ErrorJump {
    // Must stay the first member: libjpeg holds a pointer to it, which the callbacks cast back to
    // the whole struct.
    jpeg_error_mgr mgr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorJump*>(info->err);
    (*info->err->format_message)(info, err->message);
    // libjpeg requires that error_exit does not return to it.
    longjmp(err->jump, 1);
}

// Replaces the default output_message, which prints to stderr.
void quiet(j_common_ptr) {}

// libjpeg pads a cut-off file with grey and calls it a warning; a picture
// that lost its end is a failed load here.
void onMessage(j_common_ptr info, int level) {
    auto* err = reinterpret_cast<ErrorJump*>(info->err);
    // Warnings arrive with level -1, trace messages with 0 or more.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        err->truncated = true;
}

// Plain C-style body: nothing with a destructor lives across the long jump.
bool decodeInto(const uint8_t* data, size_t size, int* width, int* height, std::vector<uint8_t>* rgba,
                char* message) {
    jpeg_decompress_struct info;
    ErrorJump err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = onError;
    err.mgr.output_message = quiet;
    err.mgr.emit_message = onMessage;
    err.message[0] = 0;
    err.truncated = false;
    // Set before the first libjpeg call that can fail; onError comes back here with 1.
    if (setjmp(err.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // libjpeg has no conversion from CMYK to RGB, so these are turned away before decompression
    // starts.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        std::snprintf(message, JMSG_LENGTH_MAX, "CMYK pictures are not supported");
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Must follow jpeg_read_header, which sets the default output, and precede
    // jpeg_start_decompress. This libjpeg-turbo format writes alpha as 255.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > 16384 ||
        info.output_height > 16384) {
        std::snprintf(message, JMSG_LENGTH_MAX, "picture size out of range");
        jpeg_destroy_decompress(&info);
        return false;
    }
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    const size_t stride = static_cast<size_t>(info.output_width) * 4;
    rgba->resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline as it delivers rows, so it both places the row and ends
        // the loop.
        JSAMPROW row = rgba->data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // Looked at last, because the warning can come at any point while rows are read.
    if (err.truncated) {
        std::snprintf(message, JMSG_LENGTH_MAX, "file ends before the picture does");
        return false;
    }
    return true;
}

} // namespace

bool JpegDecoder::decode(const uint8_t* data, size_t size, int& width, int& height,
                         std::vector<uint8_t>& rgba, std::string& error) {
    char message[JMSG_LENGTH_MAX] = {0};
    int w = 0, h = 0;
    if (!decodeInto(data, size, &w, &h, &rgba, message)) {
        error = message;
        rgba.clear();
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace gx
