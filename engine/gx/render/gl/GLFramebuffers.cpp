/*
 * Makes and keeps the framebuffers that drawing goes into when it does not go to the window. One
 * frame-sized framebuffer is kept until another size is asked for, and one pass per render texture
 * is kept in a map until the texture is forgotten. Both paths build or choose a colour texture,
 * attach it and ask the driver whether the result is complete; only complete ones are remembered,
 * so a refused one is tried again on the next call.
 */
#include "gx/render/gl/GLFramebuffers.h"

#include "gx/core/Log.h"
#include "gx/render/gl/GLTextureStore.h"
#include "gx/texture/Texture2D.h"

#include <GLES2/gl2.h>

#include <vector>

namespace gx {

namespace {

// An RGBA8888 texture attached to a new framebuffer; false when incomplete.
bool makeAttached(GLuint texture, GLuint& fbo) {
    // The new framebuffer stays bound, and fbo holds its name even when the result is false, so
    // the caller has to delete it.
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// With null pixels the storage is allocated but its contents are undefined. Clamping and a filter
// without mipmaps are what OpenGL ES 2 requires to sample a texture whose sides are not powers of
// two.
GLuint makeRGBATexture(int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

} // namespace

GLFramebuffers::~GLFramebuffers() {
    for (auto& [texture, pass] : m_passes)
        release(pass);
    if (m_frameFbo)
        glDeleteFramebuffers(1, &m_frameFbo);
    if (m_frameTexture)
        glDeleteTextures(1, &m_frameTexture);
}

unsigned GLFramebuffers::frame(int width, int height) {
    if (m_frameFbo && width == m_frameWidth && height == m_frameHeight)
        return m_frameFbo;
    if (m_frameFbo)
        glDeleteFramebuffers(1, &m_frameFbo);
    if (m_frameTexture)
        glDeleteTextures(1, &m_frameTexture);
    // Zeroed before the attempt, so that after a refusal the size test above cannot return a
    // deleted framebuffer.
    m_frameFbo = 0;
    m_frameTexture = makeRGBATexture(width, height, nullptr);
    GLuint fbo = 0;
    if (!makeAttached(m_frameTexture, fbo)) {
        log("GLRenderer: no off-screen frame of %d x %d", width, height);
        glDeleteFramebuffers(1, &fbo);
        return 0;
    }
    m_frameFbo = fbo;
    m_frameWidth = width;
    m_frameHeight = height;
    return m_frameFbo;
}

GLFramebuffers::Pass GLFramebuffers::pass(Texture2D* target, GLTextureStore& textures) {
    auto it = m_passes.find(target);
    if (it != m_passes.end())
        return it->second;
    Pass pass;
    GLuint attach = 0;
    if (target->getPixelFormat() == PixelFormat::RGBA8888) {
        // Drawing lands in the target's own GL texture, so work stays 0 and nothing has to be
        // copied back to it.
        attach = textures.bind(target);
    } else {
        // Start from what the picture holds, widened to RGBA.
        const int w = target->getPixelsWide(), h = target->getPixelsHigh();
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t p = target->pixelAt(x, y);
                uint8_t* d =
                    &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                // pixelAt packs red in the top byte: 0xFF8040C0 becomes the bytes FF, 80, 40, C0.
                d[0] = static_cast<uint8_t>(p >> 24);
                d[1] = static_cast<uint8_t>(p >> 16);
                d[2] = static_cast<uint8_t>(p >> 8);
                d[3] = static_cast<uint8_t>(p);
            }
        pass.work = makeRGBATexture(w, h, rgba.data());
        attach = pass.work;
        textures.bind(target); // so that the target has a name and is forgotten with it
    }
    GLuint fbo = 0;
    if (!makeAttached(attach, fbo)) {
        log("GLRenderer: cannot draw into %s", target->getName().c_str());
        glDeleteFramebuffers(1, &fbo);
        // The work picture exists just for this pass; a target's own texture belongs to the
        // texture store and is left alone.
        if (pass.work)
            glDeleteTextures(1, &pass.work);
        return Pass();
    }
    pass.fbo = fbo;
    m_passes.emplace(target, pass);
    return pass;
}

void GLFramebuffers::release(Pass& pass) {
    if (pass.fbo)
        glDeleteFramebuffers(1, &pass.fbo);
    if (pass.work)
        glDeleteTextures(1, &pass.work);
    pass = Pass();
}

void GLFramebuffers::forget(Texture2D* target) {
    auto it = m_passes.find(target);
    if (it == m_passes.end())
        return;
    release(it->second);
    m_passes.erase(it);
}

// The names died with the old context, so they are dropped without glDelete calls, which could hit
// new objects that were given the same numbers.
void GLFramebuffers::contextLost() {
    m_passes.clear();
    m_frameFbo = 0;
    m_frameTexture = 0;
    m_frameWidth = m_frameHeight = 0;
}

} // namespace gx
