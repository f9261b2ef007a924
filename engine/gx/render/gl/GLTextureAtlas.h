#pragma once
// Small pictures and label glyph textures copied into shared RGBA pages, so
// that a run of different pictures drawn with the default programs is one
// draw call instead of one per picture. A texture goes into a page when it
// is small enough, is sampled linearly with clamped edges, and is not the
// target of render passes (its pixels would change); its edge pixels are
// repeated one pixel outwards so that filtering at its border reads what
// clamping would. An A8 texture becomes white with its coverage as alpha,
// which the colour program tints exactly as the A8 program does. Space is
// not reused while a page lives: when every page is full, the oldest page is
// emptied (after the `beforeEmpty` callback has let the renderer draw what
// refers to it) and its pictures come back on next use. A texture in a page
// that has no GL object of its own carries kInPage in its GL name slot, so
// that the destruction hook still reports it. Owned by the GL renderer;
// needs its context current. Main thread only.

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace gx {

class Texture2D;

class GLTextureAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;
    static constexpr int kMaxWidth = 512;
    static constexpr int kMaxHeight = 256;
    static constexpr unsigned kInPage = 0xfffffffeu;

    // Where a texture lies: page texture name, and u' = u0 + u * du (v alike).
    struct Place {
        unsigned page = 0;
        float u0 = 0, v0 = 0, du = 1, dv = 1;
    };

    explicit GLTextureAtlas(std::function<void()> beforeEmpty) : m_beforeEmpty(std::move(beforeEmpty)) {}
    ~GLTextureAtlas();
    GLTextureAtlas(const GLTextureAtlas&) = delete;
    GLTextureAtlas& operator=(const GLTextureAtlas&) = delete;

    // The texture's place, copying it into a page first when needed; null
    // when it is drawn on its own.
    const Place* placeOf(Texture2D* texture);
    // From now on the texture is drawn on its own (render-pass targets).
    void exclude(Texture2D* texture);
    void forget(Texture2D* texture);
    void contextLost();

    size_t pageCount() const { return m_pages.size(); }
    size_t copies() const { return m_copies; }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        unsigned name = 0;
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool eligible(const Texture2D* texture) const;
    bool allocate(Page& page, int w, int h, int& x, int& y);
    void empty(size_t pageIndex);
    void upload(const Page& page, Texture2D* texture, int x, int y);

    std::function<void()> m_beforeEmpty;
    std::vector<Page> m_pages;
    size_t m_nextToEmpty = 0;
    struct Entry {
        size_t pageIndex = 0;
        Place place;
    };
    std::unordered_map<Texture2D*, Entry> m_entries;
    std::unordered_set<Texture2D*> m_excluded;
    size_t m_copies = 0;
};

} // namespace gx
