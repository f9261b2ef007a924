#pragma once
// The framebuffers the GL renderer draws into besides the window: the
// off-screen frame (a colour texture of the frame size), and one per render
// texture drawn into. A render texture kept as RGBA8888 is drawn into
// directly; one kept in another format is drawn into an RGBA8888 picture of
// its own, which then holds the latest contents, and copied back after each
// pass. Owned by the GL renderer; needs its context current. Main thread only.

#include <unordered_map>

namespace gx {

class GLTextureStore;
class Texture2D;

class GLFramebuffers {
public:
    struct Pass {
        unsigned fbo = 0;
        unsigned work = 0; // 0: the target's own texture is attached
    };

    GLFramebuffers() = default;
    ~GLFramebuffers();
    GLFramebuffers(const GLFramebuffers&) = delete;
    GLFramebuffers& operator=(const GLFramebuffers&) = delete;

    // The off-screen frame's framebuffer, made (again) for the size; 0 when
    // the driver refuses it (logged).
    unsigned frame(int width, int height);
    // The framebuffer of a render texture; fbo 0 when the driver refuses it.
    Pass pass(Texture2D* target, GLTextureStore& textures);
    void forget(Texture2D* target);
    void contextLost();

private:
    void release(Pass& pass);

    unsigned m_frameFbo = 0;
    unsigned m_frameTexture = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    std::unordered_map<Texture2D*, Pass> m_passes;
};

} // namespace gx
