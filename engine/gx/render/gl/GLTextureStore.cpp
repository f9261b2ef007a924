/*
 * Gives each engine texture a GL object of its own and keeps the two in step. bind does most of
 * the work: on first use it creates the name, uploads the pixels, applies the sampling settings
 * and writes the name into the texture's slot; later it only binds and reapplies settings that
 * differ. The name in that slot must match the one in m_textures, otherwise the pixels are
 * uploaded again. The map holds plain pointers that are written through on cleanup, so forget has
 * to be called before a texture dies.
 */
#include "gx/render/gl/GLTextureStore.h"

#include "gx/core/Log.h"

#include <GLES2/gl2.h>

#include <cstring>

namespace gx {

namespace {

// A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

GLint filterOf(TexFilter f) {
    return f == TexFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

GLint wrapOf(TexWrap w) {
    return w == TexWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

} // namespace

GLTextureStore::~GLTextureStore() {
    for (auto& [texture, entry] : m_textures) {
        GLuint name = entry.name;
        glDeleteTextures(1, &name);
        texture->setGLName(0);
    }
}

void GLTextureStore::checkDriver() {
    if (m_checked)
        return;
    // Asked from bind rather than at construction, because glGetString needs a current context.
    m_checked = true;
    // Version 3 drivers and the npot extension repeat any size.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool es3 = version && std::strncmp(version, "OpenGL ES 3", 11) == 0;
    m_npotRepeat = es3 || (extensions && std::strstr(extensions, "GL_OES_texture_npot"));
}

unsigned GLTextureStore::bind(Texture2D* texture) {
    if (!texture)
        return 0;
    checkDriver();
    auto it = m_textures.find(texture);
    // A slot holding another value than the entry's name counts as not uploaded. The entry's GL
    // name is then reused, so no second object is made.
    if (it == m_textures.end() || texture->getGLName() != it->second.name) {
        Entry& entry = m_textures[texture];
        if (entry.name == 0) {
            GLuint name = 0;
            glGenTextures(1, &name);
            entry.name = name;
        }
        // Binding comes before upload and applyParams, since both act on whatever texture is
        // bound.
        glBindTexture(GL_TEXTURE_2D, entry.name);
        upload(texture, entry);
        applyParams(texture, entry);
        texture->setGLName(entry.name);
        return entry.name;
    }
    Entry& entry = it->second;
    glBindTexture(GL_TEXTURE_2D, entry.name);
    // Comparing with the settings last applied saves four GL calls on an ordinary bind.
    if (!(entry.params == texture->getTexParameters()))
        applyParams(texture, entry);
    return entry.name;
}

void GLTextureStore::upload(Texture2D* texture, Entry&) {
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // With a null pointer glTexImage2D still allocates the storage, but its contents are
    // undefined.
    const void* pixels = texture->getData().empty() ? nullptr : texture->getData().data();
    // Rows are tightly packed. With GL's default alignment of 4, an A8 texture 5 pixels wide would
    // be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    switch (texture->getPixelFormat()) {
    case PixelFormat::RGBA8888:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        break;
    case PixelFormat::RGBA4444:
        // Stored as little-endian 16-bit values with red in the high bits,
        // which is GL's packed layout on this byte order.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, pixels);
        break;
    case PixelFormat::A8:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
        break;
    }
    m_uploads++;
}

void GLTextureStore::applyParams(Texture2D* texture, Entry& entry) {
    const TexParams& p = texture->getTexParameters();
    const bool repeats = p.wrapS == TexWrap::Repeat || p.wrapT == TexWrap::Repeat;
    // For example 96 x 64 is reported on such a driver and 128 x 64 is not. The settings are
    // applied either way.
    if (repeats && !m_npotRepeat &&
        !(isPowerOfTwo(texture->getPixelsWide()) && isPowerOfTwo(texture->getPixelsHigh())) &&
        !m_reportedNpot) {
        m_reportedNpot = true;
        log("GLRenderer: %s repeats but is %d x %d; this driver repeats only power-of-two sizes",
            texture->getName().c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterOf(p.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterOf(p.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapOf(p.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapOf(p.wrapT));
    entry.params = p;
}

// The sampling settings are left alone here; the next bind catches any change. The texture stays
// bound afterwards.
void GLTextureStore::refresh(Texture2D* texture) {
    auto it = m_textures.find(texture);
    if (it == m_textures.end() || texture->getGLName() != it->second.name) {
        bind(texture);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    upload(texture, it->second);
}

// A texture never uploaded here keeps its slot untouched, including a mark set by the atlas.
void GLTextureStore::forget(Texture2D* texture) {
    auto it = m_textures.find(texture);
    if (it == m_textures.end())
        return;
    GLuint name = it->second.name;
    glDeleteTextures(1, &name);
    texture->setGLName(0);
    m_textures.erase(it);
}

void GLTextureStore::contextLost() {
    for (auto& [texture, entry] : m_textures)
        texture->setGLName(0);
    m_textures.clear();
    // The next context may come from a different driver, so its abilities are asked again.
    m_checked = false;
}

} // namespace gx
