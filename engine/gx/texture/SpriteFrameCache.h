#pragma once
// Sprite frames by name, mostly read from sprite sheets: XML property lists
// of the formats 0 to 3 that sheet tools write ("frames" with the frame
// rectangle, offset, rotated flag and source size, "metadata" with the
// format and the texture file, which is looked up next to the sheet). Frames
// retain their textures; the cache retains its frames. The director's reset
// empties it. Main thread only.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace gx {

class PlistValue;
class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // The sheet's texture from its metadata (or the sheet's name with ".png").
    // False, with a log line, when the sheet or its texture cannot be read.
    // A sheet already read is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // The frames of an already parsed sheet.
    bool addSpriteFramesWithDictionary(const PlistValue& sheet, Texture2D* texture,
                                       const std::string& source);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when there is no such frame (aliases of format 3 sheets resolve).
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getFrameCount() const { return m_frames.size(); }

private:
    SpriteFrameCache();
    // An autoreleased frame, or null when the description has no size.
    SpriteFrame* readFrame(const std::string& name, const PlistValue& desc, int format, Texture2D* texture,
                           std::vector<std::pair<std::string, std::string>>& aliases);

    std::unordered_map<std::string, SpriteFrame*> m_frames; // retained
    std::unordered_map<std::string, std::string> m_aliases;
    std::unordered_set<std::string> m_loadedSheets;
};

} // namespace gx
