#pragma once
// An OpenGL ES 2 context with no window, through EGL on Mesa's surfaceless
// platform (its software rasteriser where there is no GPU), so that render
// tests, benchmarks and headless screenshots run on a machine without a
// display. It has no default framebuffer: the GL renderer draws into one of
// its own. The EGL display is opened once per process and kept. Main thread
// only; the context is current from create() until it is destroyed or
// another context is made current.

#include <memory>
#include <string>

namespace gx {

class OffscreenGLContext {
public:
    // Null (with the reason in `error`) when EGL or GLES 2 cannot be had.
    static std::unique_ptr<OffscreenGLContext> create(std::string& error);
    ~OffscreenGLContext();
    OffscreenGLContext(const OffscreenGLContext&) = delete;
    OffscreenGLContext& operator=(const OffscreenGLContext&) = delete;

    bool makeCurrent();
    // "renderer | version" as the driver names itself.
    std::string describe() const;

private:
    OffscreenGLContext() = default;

    void* m_display = nullptr;
    void* m_context = nullptr;
};

} // namespace gx
