/*
 * Parses the font map text and turns a font name into a Latin and a CJK file. The map is read on
 * the first resolve, unless one was loaded before that, and a reset makes the next resolve read it
 * again. Each successful load and each reset raises the generation, which tells holders of
 * resolved fonts that their results are stale.
 */
#include "gx/text/FontMap.h"

#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"
#include "gx/scene/Director.h"

#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace gx {

namespace {

bool exists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// The hook keeps a plain pointer to the map, so the instance has to outlive the director's use of
// it.
FontMap* FontMap::getInstance() {
    static FontMap* s_instance = [] {
        auto* map = new FontMap();
        Director::getInstance()->addResetHook([map] { map->reset(); });
        return map;
    }();
    return s_instance;
}

void FontMap::reset() {
    m_entries.clear();
    m_loaded = false;
    m_generation++;
}

// A relative name that the search paths do not know comes back unchanged, so the result is not
// proof that the file exists.
std::string FontMap::locate(const std::string& file) {
    if (file.empty())
        return "";
    if (file[0] == '/')
        return file;
    std::string found = FileUtils::getInstance()->fullPathForFilename(file);
    return found.empty() ? file : found;
}

// Lines are parsed into a local table that is swapped in only at the end, which is what leaves the
// current map intact on an error.
bool FontMap::loadFromString(const std::string& text, std::string& error) {
    std::unordered_map<std::string, FontChoice> entries;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        if (w.size() < 3 || w.size() > 4 || (w[1] != "latin" && w[1] != "cjk")) {
            error = "line " + std::to_string(number) + ": expected: name latin|cjk file [index]";
            return false;
        }
        FontFile f;
        f.path = w[2];
        if (w.size() == 4) {
            char* end = nullptr;
            long index = std::strtol(w[3].c_str(), &end, 10);
            // The whole word must be a number: "1x" stops at the x and is refused, and a value too
            // large for long is clamped by strtol and then fails the upper bound.
            if (!end || *end || index < 0 || index > 255) {
                error = "line " + std::to_string(number) + ": bad face index";
                return false;
            }
            // Each line fills one half of its name's entry, so a name needs two lines to set both
            // scripts. A repeated name and script takes the later line.
            f.index = static_cast<int>(index);
        }
        (w[1] == "latin" ? entries[w[0]].latin : entries[w[0]].cjk) = f;
    }
    m_entries.swap(entries);
    m_loaded = true;
    m_generation++;
    return true;
}

bool FontMap::loadFile(const std::string& path) {
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    std::string error;
    // An empty file cannot be told from an unreadable one, so both count as failure.
    if (text.empty()) {
        log("FontMap: cannot read %s", path.c_str());
        return false;
    }
    if (!loadFromString(text, error)) {
        log("FontMap: %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void FontMap::ensureLoaded() {
    if (m_loaded)
        return;
    // Set before loading so that a failed load is not repeated, and logged, on every resolve; only
    // a reset allows another try.
    m_loaded = true;
    std::string path = FileUtils::getInstance()->fullPathForFilename("fonts.map");
    if (path.empty())
        path = std::string(GX_DATA_DIR) + "/fonts.map";
    if (!loadFile(path))
        log("FontMap: no font map; text uses fixed metrics");
    m_loaded = true;
}

FontChoice FontMap::resolve(const std::string& fontName) {
    ensureLoaded();
    FontChoice def;
    if (auto it = m_entries.find("default"); it != m_entries.end())
        def = it->second;
    FontChoice choice;
    if (auto it = m_entries.find(fontName); it != m_entries.end()) {
        choice = it->second;
    } else {
        // Only a name without an entry is tried as a file, and only its Latin half comes from that
        // file.
        std::string own = locate(fontName);
        if (!fontName.empty() && exists(own))
            choice.latin = FontFile{own, 0};
    }
    // Each half falls back by itself and takes path and index together, so a name mapped only for
    // Latin still gets the default CJK face.
    if (choice.latin.path.empty())
        choice.latin = def.latin;
    if (choice.cjk.path.empty())
        choice.cjk = def.cjk;
    choice.latin.path = locate(choice.latin.path);
    choice.cjk.path = locate(choice.cjk.path);
    return choice;
}

} // namespace gx
