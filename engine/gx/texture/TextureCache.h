#pragma once
// The shared texture cache. Textures are kept under the full path of their
// file (a placeholder under the name it was asked for) and retained by the
// cache until removed. Synchronous loads decode at once; asynchronous loads
// decode on the loader thread and call their target back on the main thread,
// during a frame and in the order they were asked, with the texture (made
// then, in the default pixel format of that moment) or null. The target is
// retained until its callback has run. The director's reset empties the
// cache, stops the loader and drops the callbacks still pending. Main thread
// only.

#include "gx/core/Selectors.h"
#include "gx/core/Size.h"
#include "gx/texture/PixelFormat.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace gx {

class Image;
class ImageLoader;
class Ref;
class Scheduler;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture of the file, loading it when needed. A missing file
    // gives a placeholder in placeholder mode, else null; a file that does not
    // decode gives null (and a log line) in both modes.
    Texture2D* addImage(const std::string& name);
    // Calls (target->*callback)(texture or null) during a later frame.
    void addImageAsync(const std::string& name, Ref* target, ObjectFn callback);

    // The cached texture for a name (or full path), null when not cached.
    Texture2D* textureForKey(const std::string& name) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops every texture that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

    // The format of textures made from now on (RGBA8888 at start).
    void setDefaultPixelFormat(PixelFormat format) { m_defaultFormat = format; }
    PixelFormat getDefaultPixelFormat() const { return m_defaultFormat; }

    // The placeholder for a missing picture at the size a caller asks (a
    // sprite's rectangle, the room a 9-slice's insets need), with its name
    // written in it or not; kept under the name when that is the placeholder
    // size and written, else under "name@WxH" (plus "@plain" when not written).
    Texture2D* placeholderFor(const std::string& name, const Size& size, bool written = true);

    // Asynchronous requests whose callback has not run yet.
    size_t getPendingAsyncCount() const { return m_pending.size(); }
    // Blocks until the loader thread has decoded everything asked of it (the
    // callbacks then run in the next frame), at most `seconds`. For tests and
    // headless runs that must wait for real file I/O.
    bool waitForLoader(double seconds);

private:
    struct Pending {
        uint64_t seq = 0;
        std::string name;
        std::string key;
        Ref* target = nullptr; // retained
        ObjectFn callback = nullptr;
        bool ready = false;   // nothing more to wait for
        bool decode = false;  // the loader was asked for it
        bool missing = false; // no such file when it was asked
        std::unique_ptr<Image> image;
    };

    TextureCache();
    void reset();
    void dispatchAsync();
    void requestDispatch();
    Texture2D* insert(const std::string& key, Texture2D* texture);
    Texture2D* placeholderFor(const std::string& name);
    Texture2D* deliver(Pending& p);

    std::unordered_map<std::string, Texture2D*> m_textures; // retained
    PixelFormat m_defaultFormat = PixelFormat::RGBA8888;
    std::deque<Pending> m_pending;
    uint64_t m_nextSeq = 1;
    bool m_dispatching = false;
    std::unique_ptr<ImageLoader> m_loader;
    Scheduler* m_scheduler = nullptr;
};

} // namespace gx
