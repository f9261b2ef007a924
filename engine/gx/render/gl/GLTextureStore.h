#pragma once
// The GL textures behind the engine's textures: uploaded from the pixels a
// texture keeps (RGBA8888, RGBA4444 and A8) when first drawn, with its
// filter and wrap settings applied whenever they change. It knows every
// texture it uploaded, so that a destroyed texture's name is freed and, after
// a context loss, every texture is uploaded again on next use. Owned by the
// GL renderer; needs its context current. Main thread only.

#include "gx/texture/Texture2D.h"

#include <cstddef>
#include <unordered_map>

namespace gx {

class GLTextureStore {
public:
    GLTextureStore() = default;
    // Frees every name (the context must still be current).
    ~GLTextureStore();
    GLTextureStore(const GLTextureStore&) = delete;
    GLTextureStore& operator=(const GLTextureStore&) = delete;

    // Binds the texture to unit 0, uploading it first when needed; its GL name.
    unsigned bind(Texture2D* texture);
    // Uploads the texture's pixels again (they were changed in memory).
    void refresh(Texture2D* texture);
    // The texture is being destroyed: its name is freed.
    void forget(Texture2D* texture);
    // The context is gone: names are dropped without freeing them.
    void contextLost();

    size_t getUploadCount() const { return m_uploads; }
    size_t size() const { return m_textures.size(); }
    // False when a repeating texture whose sides are not powers of two
    // cannot repeat on this driver (logged once).
    bool canRepeatAnySize() const { return m_npotRepeat; }

private:
    struct Entry {
        unsigned name = 0;
        TexParams params;
    };
    void upload(Texture2D* texture, Entry& entry);
    void applyParams(Texture2D* texture, Entry& entry);
    void checkDriver();

    std::unordered_map<Texture2D*, Entry> m_textures;
    size_t m_uploads = 0;
    bool m_checked = false;
    bool m_npotRepeat = true;
    bool m_reportedNpot = false;
};

} // namespace gx
