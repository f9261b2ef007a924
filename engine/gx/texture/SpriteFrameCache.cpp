/*
 * Loads sprite sheets into a map from name to frame and hands the frames out by name or alias. The
 * loaders that take a path settle on a texture, parse the sheet and pass both to
 * addSpriteFramesWithDictionary, which turns the entries into frames through readFrame and only
 * then fills the maps. The path is noted in m_loadedSheets after that succeeds, so a sheet that
 * failed can be tried again. Each entry of m_frames owns one reference, taken in addSpriteFrame
 * and given back on replacement or removal.
 */
#include "gx/texture/SpriteFrameCache.h"

#include "gx/core/Log.h"
#include "gx/platform/PlistParser.h"
#include "gx/platform/PlistValue.h"
#include "gx/scene/Director.h"
#include "gx/texture/SpriteFrame.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <cmath>
#include <vector>

namespace gx {

namespace {

// Keeps the trailing slash so that a file name can be appended directly: "ui/a.plist" gives "ui/",
// and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withExtension(const std::string& path, const std::string& ext) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, not to an extension: "v1.2/sheet" becomes
    // "v1.2/sheet.png", while "ui/a.plist" becomes "ui/a.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ext;
    return path.substr(0, dot) + ext;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // The cache is created on the first call and not deleted, so the pointer captured by the reset
    // hook stays valid. The hook is registered once, together with the creation.
    static SpriteFrameCache* s_instance = [] {
        auto* cache = new SpriteFrameCache();
        Director::getInstance()->addResetHook([cache] { cache->removeSpriteFrames(); });
        return cache;
    }();
    return s_instance;
}

SpriteFrameCache::SpriteFrameCache() = default;

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (m_loadedSheets.count(plist))
        return true;
    PlistValue sheet;
    if (!PlistParser::parseFile(plist, sheet))
        return false;
    const PlistValue& meta = sheet["metadata"];
    // textureFileName is only the default for realTextureFileName. Either is taken relative to the
    // sheet's folder.
    std::string texture = meta["realTextureFileName"].asString(meta["textureFileName"].asString());
    texture = texture.empty() ? withExtension(plist, ".png") : folderOf(plist) + texture;
    Texture2D* t = TextureCache::getInstance()->addImage(texture);
    if (!t) {
        log("SpriteFrameCache: no texture %s for %s", texture.c_str(), plist.c_str());
        return false;
    }
    if (!addSpriteFramesWithDictionary(sheet, t, plist))
        return false;
    m_loadedSheets.insert(plist);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    Texture2D* t = TextureCache::getInstance()->addImage(textureFile);
    if (!t) {
        log("SpriteFrameCache: no texture %s for %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, t);
}

// Does not consult m_loadedSheets: a repeated call parses the sheet again and replaces the frames
// of the same names, now bound to the given texture.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    PlistValue sheet;
    if (!texture || !PlistParser::parseFile(plist, sheet))
        return false;
    if (!addSpriteFramesWithDictionary(sheet, texture, plist))
        return false;
    m_loadedSheets.insert(plist);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const PlistValue& sheet, Texture2D* texture,
                                                     const std::string& source) {
    const PlistValue& frames = sheet["frames"];
    if (!texture || !frames.isDict()) {
        log("SpriteFrameCache: %s has no frames", source.c_str());
        return false;
    }
    int format = sheet["metadata"]["format"].asInt(0);
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: %s: sheet format %d is not supported", source.c_str(), format);
        return false;
    }
    // Every frame is read before any is added, so a bad sheet adds nothing.
    std::vector<std::pair<std::string, SpriteFrame*>> made;
    std::vector<std::pair<std::string, std::string>> aliases;
    for (const auto& [name, desc] : frames.entries()) {
        SpriteFrame* frame = desc.isDict() ? readFrame(name, desc, format, texture, aliases) : nullptr;
        if (!frame) {
            log("SpriteFrameCache: %s: frame %s is malformed", source.c_str(), name.c_str());
            return false;
        }
        // These pointers are autoreleased and not owned here, so the early return above has
        // nothing to free. The cache takes its own reference in addSpriteFrame.
        made.emplace_back(name, frame);
    }
    for (const auto& [name, frame] : made)
        addSpriteFrame(frame, name);
    // An alias that is already known is redirected to the frame of the sheet added last.
    for (const auto& [alias, name] : aliases)
        m_aliases[alias] = name;
    return true;
}

SpriteFrame* SpriteFrameCache::readFrame(const std::string& name, const PlistValue& d, int format,
                                         Texture2D* texture,
                                         std::vector<std::pair<std::string, std::string>>& aliases) {
    Rect rect;
    Point offset;
    Size original;
    bool rotated = false;
    // Format 0 spreads its numbers over separate keys, 1 and 2 share one set of keys, and 3 has
    // its own. The rotated flag is honoured for 2 and 3 only.
    switch (format) {
    case 0:
        rect = Rect(d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(), d["height"].asFloat());
        offset = Point(d["offsetX"].asFloat(), d["offsetY"].asFloat());
        original = Size(std::fabs(d["originalWidth"].asFloat()), std::fabs(d["originalHeight"].asFloat()));
        break;
    case 1:
    case 2:
        rect = d["frame"].asRect();
        offset = d["offset"].asPoint();
        original = d["sourceSize"].asSize();
        rotated = format == 2 && d["rotated"].asBool();
        break;
    case 3:
        // Only the origin of textureRect is used; the size comes from spriteSize.
        rect = Rect(d["textureRect"].asRect().origin, d["spriteSize"].asSize());
        offset = d["spriteOffset"].asPoint();
        original = d["spriteSourceSize"].asSize();
        rotated = d["textureRotated"].asBool();
        for (const PlistValue& alias : d["aliases"].items())
            if (!alias.asString().empty())
                aliases.emplace_back(alias.asString(), name);
        break;
    }
    if (rect.size.width <= 0 || rect.size.height <= 0)
        return nullptr;
    // Without a usable source size the frame counts as untrimmed: a 32 x 20 rectangle gets an
    // original size of 32 x 20.
    if (original.width <= 0 || original.height <= 0)
        original = rect.size;
    return SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame)
        return;
    // Retained before the old entry is released: adding the same frame again under its name could
    // otherwise destroy it when the cache holds the last reference.
    frame->retain();
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    // A real frame name wins over an alias. An alias is followed one step only, and gives null
    // when its target is no longer in m_frames. The caller gets the pointer without a reference of
    // its own.
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        auto alias = m_aliases.find(name);
        if (alias != m_aliases.end())
            it = m_frames.find(alias->second);
    }
    return it == m_frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end())
        return;
    it->second->release();
    m_frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    PlistValue sheet;
    if (!PlistParser::parseFile(plist, sheet))
        return;
    // The names come from parsing the file again, not from a record made at loading, so a frame is
    // removed by name whichever sheet supplied it.
    for (const auto& [name, desc] : sheet["frames"].entries())
        removeSpriteFrameByName(name);
    m_loadedSheets.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<SpriteFrame*> unused;
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        // A count of one means that the cache's own reference is the last. Such frames leave the
        // map first and are released after the loop, so no destructor runs during the iteration.
        if (it->second->retainCount() == 1) {
            unused.push_back(it->second);
            it = m_frames.erase(it);
        } else {
            ++it;
        }
    }
    for (SpriteFrame* f : unused)
        f->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    std::unordered_map<std::string, SpriteFrame*> old;
    // Swapping first leaves m_frames empty before any frame is released, so the map never exposes
    // a pointer that was already given up.
    old.swap(m_frames);
    for (auto& [name, frame] : old)
        frame->release();
    m_aliases.clear();
    m_loadedSheets.clear();
}

} // namespace gx
