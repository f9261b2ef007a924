#pragma once
// A picture ready to draw. Its pixels stay in memory in the texture's pixel
// format: the null back-end reads them in tests and the GL back-end uploads
// them (and uploads them again after a context loss) into the GL name slot.
// Sizes are in pixels, which are points here. Placeholders stand for a
// picture that was missing and keep its name; they show a framed box in a
// colour of their own with the file's base name written in it (see
// PlaceholderArt). When a texture that has a GL name is destroyed, the GL
// name hook (set by the drawing back-end) hears of it so that the name is
// freed. Main thread only.

#include "gx/core/Ref.h"
#include "gx/core/Size.h"
#include "gx/texture/PixelFormat.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gx {

class Image;

enum class TexFilter { Linear, Nearest };
enum class TexWrap { ClampToEdge, Repeat };

struct TexParams {
    TexFilter minFilter = TexFilter::Linear;
    TexFilter magFilter = TexFilter::Linear;
    TexWrap wrapS = TexWrap::ClampToEdge;
    TexWrap wrapT = TexWrap::ClampToEdge;
    bool operator==(const TexParams& o) const {
        return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT;
    }
};

class Texture2D : public Ref {
public:
    // Autoreleased; null when the image is empty.
    static Texture2D* createWithImage(const Image& image, PixelFormat format, const std::string& name);
    // The same, taking the image's pixels over when no conversion is needed
    // (no copy: the texture cache's background loads end here); the image
    // is left empty.
    static Texture2D* createWithImage(Image&& image, PixelFormat format, const std::string& name);
    // Raw pixels already in `format` (width * height * bytesPerPixel bytes).
    static Texture2D* createWithData(const void* pixels, PixelFormat format, int width, int height,
                                     const std::string& name);
    // The stand-in for a missing picture, of the given size; `written`: with
    // its name in it.
    static Texture2D* createPlaceholder(const std::string& name, const Size& size, bool written = true);
    ~Texture2D() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    PixelFormat getPixelFormat() const { return m_format; }
    const std::vector<uint8_t>& getData() const { return m_data; }
    // The pixel at (x, y), y from the top, widened to 8-bit RGBA (r in the
    // high byte); A8 gives white with the coverage as alpha.
    uint32_t pixelAt(int x, int y) const;

    // The name it was asked for by (file name, or what a label shows).
    const std::string& getName() const { return m_name; }
    bool isPlaceholder() const { return m_placeholder; }
    bool hasPremultipliedAlpha() const { return false; }

    void setTexParameters(const TexParams& params) { m_params = params; }
    const TexParams& getTexParameters() const { return m_params; }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Replaces the pixels with `rgba` (width x height x 4 bytes, rows from
    // the top), kept in the texture's own format. A drawing back-end copies
    // what a render pass drew back here, so that the picture survives a
    // context loss and tests can read it.
    void updateFromRGBA(const uint8_t* rgba);

    // The GL back-end's object for this texture (0: not uploaded; the
    // back-end may keep a marker of its own here, such as "copied into a
    // shared page").
    unsigned getGLName() const { return m_glName; }
    void setGLName(unsigned name) { m_glName = name; }
    // Called with a texture that still has a GL name as it is destroyed;
    // empty: nobody listens. One listener at a time.
    using GLNameHook = std::function<void(Texture2D*)>;
    static void setGLNameHook(GLNameHook hook);

private:
    Texture2D() = default;

    int m_width = 0;
    int m_height = 0;
    PixelFormat m_format = PixelFormat::RGBA8888;
    std::vector<uint8_t> m_data;
    std::string m_name;
    bool m_placeholder = false;
    TexParams m_params;
    unsigned m_glName = 0;
};

} // namespace gx
