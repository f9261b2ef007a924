/*
 * Finds or builds the font for a name, keeping faces by file and fonts by name. Fonts are dropped
 * when the font map's generation changes; faces stay open, so rebuilt fonts share them.
 */
#include "gx/text/FontCache.h"

#include "gx/core/Log.h"
#include "gx/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace gx {

FontCache* FontCache::getInstance() {
    static FontCache* s_instance = new FontCache();
    return s_instance;
}

FontCache::FontCache() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        log("FontCache: FreeType did not start; text uses fixed metrics");
        lib = nullptr;
    }
    m_library = lib;
}

FontFace* FontCache::face(const FontFile& file) {
    if (file.path.empty())
        return nullptr;
    std::string key = file.path + "@" + std::to_string(file.index);
    auto it = m_faces.find(key);
    if (it != m_faces.end())
        return it->second.get();
    std::unique_ptr<FontFace> f = FontFace::open(m_library, file.path, file.index);
    if (!f)
        log("FontCache: cannot open font %s (face %d); fixed metrics instead", file.path.c_str(), file.index);
    FontFace* raw = f.get();
    // A failed open is stored as null too, so the same file and index are tried and logged only
    // once.
    m_faces.emplace(key, std::move(f));
    return raw;
}

const Font& FontCache::fontForName(const std::string& fontName) {
    FontMap* map = FontMap::getInstance();
    auto it = m_fonts.find(fontName);
    if (it != m_fonts.end() && m_mapGeneration == map->getGeneration())
        return *it->second;
    FontChoice choice = map->resolve(fontName); // may read the map
    // Compared after resolve, as reading the map may change the generation. Clearing destroys the
    // old fonts, so references returned earlier must not be used after this.
    if (m_mapGeneration != map->getGeneration()) {
        m_fonts.clear();
        m_mapGeneration = map->getGeneration();
    }
    auto font = std::make_unique<Font>(face(choice.latin), face(choice.cjk));
    const Font& ref = *font;
    m_fonts[fontName] = std::move(font);
    return ref;
}

} // namespace gx
