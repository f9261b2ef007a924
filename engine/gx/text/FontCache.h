#pragma once
// FreeType and every face opened so far (by file and index), and the font of
// each font name (dropped when the font map changes). Faces stay open for the
// life of the process. Main thread only.

#include "gx/text/Font.h"
#include "gx/text/FontMap.h"

#include <memory>
#include <string>
#include <unordered_map>

struct FT_LibraryRec_;

namespace gx {

class FontFace;

class FontCache {
public:
    static FontCache* getInstance();

    // Never null; faces that cannot be opened are left out (fixed metrics).
    const Font& fontForName(const std::string& fontName);
    // Null when the file is missing or not a font (remembered, and logged once).
    FontFace* face(const FontFile& file);

private:
    FontCache();

    FT_LibraryRec_* m_library = nullptr;
    std::unordered_map<std::string, std::unique_ptr<FontFace>> m_faces; // null entries: failed
    std::unordered_map<std::string, std::unique_ptr<Font>> m_fonts;
    unsigned m_mapGeneration = 0;
};

} // namespace gx
