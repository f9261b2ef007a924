#pragma once
// A decoded picture: 8-bit RGBA pixels, rows from the top. PNG and JPEG are
// told apart by their signatures; files named ".dat" are unscrambled first
// (see Unscrambler). A failure logs one line naming the file and leaves the
// image empty. A plain value, owned by whoever made it; any thread may decode
// (the texture cache's loader thread does).

#include "gx/texture/PictureSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gx {

class Image {
public:
    Image() = default;

    // Reads the file through FileUtils (name or full path). ".dat" names are
    // unscrambled with `key` before decoding.
    bool initWithFile(const std::string& name, const ScrambleKey& key);
    // The contents of a file named `name` (the name picks the ".dat" rule and
    // labels log lines). The buffer is unscrambled in place for ".dat".
    bool initWithFileData(std::vector<uint8_t>& data, const std::string& name, const ScrambleKey& key);
    // PNG or JPEG bytes as they are.
    bool initWithEncodedData(const uint8_t* data, size_t size, const std::string& name);
    // Raw RGBA pixels (width * height * 4 bytes).
    bool initWithRGBA(const uint8_t* pixels, int width, int height);

    bool empty() const { return m_width == 0 || m_height == 0; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<uint8_t>& getData() const { return m_rgba; }
    // Hands the pixels over and leaves the image empty.
    std::vector<uint8_t> takeData();
    // The pixel at (x, y), y from the top; zero outside the picture.
    uint32_t pixelAt(int x, int y) const;

    static bool isPng(const uint8_t* data, size_t size);
    static bool isJpeg(const uint8_t* data, size_t size);

private:
    void clear();

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgba;
};

} // namespace gx
