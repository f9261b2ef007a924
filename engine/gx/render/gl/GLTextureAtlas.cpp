/*
 * Packs padded copies of textures into page textures, in rows called shelves, and remembers where
 * each copy lies. placeOf is the way in: it answers from m_entries or, for a new texture, checks
 * eligible, finds room through allocate (adding or emptying a page when none has any), uploads the
 * pixels and records the coordinates. The shelves and m_entries describe what the GL pages hold,
 * so they have to change together with them. A returned Place points into m_entries and is good
 * until that entry is erased.
 */
#include "gx/render/gl/GLTextureAtlas.h"

#include "gx/texture/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace gx {

GLTextureAtlas::~GLTextureAtlas() {
    for (Page& p : m_pages)
        glDeleteTextures(1, &p.name);
    // The pages are already deleted, so this only clears the kInPage marks from textures that
    // outlive the atlas.
    contextLost();
}

bool GLTextureAtlas::eligible(const Texture2D* t) const {
    const TexParams& p = t->getTexParameters();
    // The size limits also guarantee that a padded picture, at most 514 x 258, fits an empty page.
    return p.minFilter == TexFilter::Linear && p.magFilter == TexFilter::Linear &&
           p.wrapS == TexWrap::ClampToEdge && p.wrapT == TexWrap::ClampToEdge && t->getPixelsWide() > 0 &&
           t->getPixelsHigh() > 0 && t->getPixelsWide() <= kMaxWidth && t->getPixelsHigh() <= kMaxHeight &&
           !m_excluded.count(const_cast<Texture2D*>(t));
}

bool GLTextureAtlas::allocate(Page& page, int w, int h, int& x, int& y) {
    // The first shelf that fits wins. A picture of h = 20 accepts shelves 20 to 34 high; taller
    // ones are left for taller pictures, so little height is wasted.
    for (Shelf& s : page.shelves)
        // A shelf not much taller than the picture, with room left on it.
        if (h <= s.height && s.height <= h + h / 2 + 4 && s.x + w <= kPageSize) {
            x = s.x;
            y = s.y;
            s.x += w;
            return true;
        }
    // No shelf fits, so a new one is opened below the last, exactly as tall as the picture. With
    // nextY = 1000 and h = 30 the sum is 1030, past 1024, and the page refuses.
    if (page.nextY + h > kPageSize || w > kPageSize)
        return false;
    page.shelves.push_back(Shelf{page.nextY, h, w});
    x = 0;
    y = page.nextY;
    page.nextY += h;
    return true;
}

void GLTextureAtlas::upload(const Page& page, Texture2D* t, int x, int y) {
    // The picture with its edges repeated one pixel outwards, as RGBA.
    const int w = t->getPixelsWide(), h = t->getPixelsHigh(), W = w + 2, H = h + 2;
    std::vector<uint8_t> px(static_cast<size_t>(W) * static_cast<size_t>(H) * 4);
    const bool coverageOnly = t->getPixelFormat() == PixelFormat::A8;
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            // The clamp makes the border: columns 0 and 1 both read source column 0, and the last
            // column, w + 1, reads w - 1. The value has red in its top byte and alpha in its
            // lowest.
            const uint32_t p = t->pixelAt(std::clamp(i - 1, 0, w - 1), std::clamp(j - 1, 0, h - 1));
            uint8_t* d = &px[(static_cast<size_t>(j) * static_cast<size_t>(W) + static_cast<size_t>(i)) * 4];
            d[0] = coverageOnly ? 255 : static_cast<uint8_t>(p >> 24);
            d[1] = coverageOnly ? 255 : static_cast<uint8_t>(p >> 16);
            d[2] = coverageOnly ? 255 : static_cast<uint8_t>(p >> 8);
            d[3] = static_cast<uint8_t>(p);
        }
    glBindTexture(GL_TEXTURE_2D, page.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    m_copies++;
}

const GLTextureAtlas::Place* GLTextureAtlas::placeOf(Texture2D* t) {
    if (!t)
        return nullptr;
    auto it = m_entries.find(t);
    if (it != m_entries.end())
        return &it->second.place;
    if (!eligible(t))
        return nullptr;
    const int w = t->getPixelsWide() + 2, h = t->getPixelsHigh() + 2;
    int x = 0, y = 0;
    size_t index = 0;
    bool placed = false;
    for (; index < m_pages.size() && !placed; ++index)
        placed = allocate(m_pages[index], w, h, x, y);
    if (placed) {
        // The loop's increment runs once more after a success, before the condition stops it: a
        // picture placed in page 0 leaves index at 1.
        --index;
    } else if (m_pages.size() < static_cast<size_t>(kMaxPages)) {
        Page page;
        glGenTextures(1, &page.name);
        glBindTexture(GL_TEXTURE_2D, page.name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        m_pages.push_back(page);
        index = m_pages.size() - 1;
        placed = allocate(m_pages[index], w, h, x, y);
    } else {
        // Pages are emptied in turn, 0 to 3 and round again, which is the order they were created
        // in.
        index = m_nextToEmpty;
        m_nextToEmpty = (m_nextToEmpty + 1) % m_pages.size();
        empty(index);
        placed = allocate(m_pages[index], w, h, x, y);
    }
    if (!placed)
        return nullptr;
    upload(m_pages[index], t, x, y);
    // Only an empty slot is marked, so a texture that also has its own GL object keeps that name.
    if (t->getGLName() == 0)
        t->setGLName(kInPage);
    const float size = static_cast<float>(kPageSize);
    Entry e;
    e.pageIndex = index;
    e.place.page = m_pages[index].name;
    // The 1 steps over the repeated border. A 62 pixel wide picture allocated at x = 64 gets u0 =
    // 65/1024 and du = 62/1024.
    e.place.u0 = static_cast<float>(x + 1) / size;
    e.place.v0 = static_cast<float>(y + 1) / size;
    e.place.du = static_cast<float>(t->getPixelsWide()) / size;
    e.place.dv = static_cast<float>(t->getPixelsHigh()) / size;
    return &m_entries.emplace(t, e).first->second.place;
}

void GLTextureAtlas::empty(size_t pageIndex) {
    // This must come first: quads still waiting to be drawn use coordinates into this page, and
    // later uploads overwrite those pixels.
    if (m_beforeEmpty)
        m_beforeEmpty();
    for (auto it = m_entries.begin(); it != m_entries.end();)
        it = it->second.pageIndex == pageIndex ? m_entries.erase(it) : std::next(it);
    m_pages[pageIndex].shelves.clear();
    m_pages[pageIndex].nextY = 0;
}

// The entry goes too, because placeOf looks there before it asks eligible. The space in the page
// stays taken until the page is emptied.
void GLTextureAtlas::exclude(Texture2D* t) {
    m_entries.erase(t);
    m_excluded.insert(t);
}

// Both containers are keyed by address, so a leftover entry would be applied to a new texture
// allocated at the same place.
void GLTextureAtlas::forget(Texture2D* t) {
    m_entries.erase(t);
    m_excluded.erase(t);
}

// Nothing is deleted in GL here. Real names in the slots are left alone, and m_excluded is kept
// because it concerns the textures, not the context.
void GLTextureAtlas::contextLost() {
    for (auto& [texture, entry] : m_entries)
        if (texture->getGLName() == kInPage)
            texture->setGLName(0);
    m_pages.clear();
    m_entries.clear();
    m_nextToEmpty = 0;
}

} // namespace gx
