#pragma once
// The game's font names ("gothic.ttf", "number.ttf", ...) to font files, per
// script: a Latin face for everything that is not CJK and a CJK face for
// Hangul, kana and ideographs. Read from "fonts.map" through the search
// paths, else from the engine's data folder; see data/fonts.map for the
// format. A name not in the map is tried as a font file of its own (with the
// default CJK face), else it uses the default entry. A missing file is no
// error here: text measured with it falls back to fixed metrics. Main thread
// only.

#include <string>
#include <unordered_map>

namespace gx {

struct FontFile {
    std::string path; // empty: none
    int index = 0;    // face in a collection
    bool operator==(const FontFile& o) const { return path == o.path && index == o.index; }
};

struct FontChoice {
    FontFile latin;
    FontFile cjk;
};

class FontMap {
public:
    static FontMap* getInstance();

    FontChoice resolve(const std::string& fontName);

    // Replaces the map; false (and the map unchanged) when a line is malformed.
    bool loadFromString(const std::string& text, std::string& error);
    bool loadFile(const std::string& path);
    // Back to the default map, read again on next use (the director's reset does this).
    void reset();
    // Changes whenever the map does, so caches of resolved fonts know to drop them.
    unsigned getGeneration() const { return m_generation; }

private:
    FontMap() = default;
    void ensureLoaded();
    static std::string locate(const std::string& file);

    std::unordered_map<std::string, FontChoice> m_entries;
    bool m_loaded = false;
    unsigned m_generation = 1;
};

} // namespace gx
