/*
 * Makes an OpenGL ES 2 context that needs neither window nor surface, for drawing into framebuffer
 * objects. create takes the process-wide display from sharedDisplay, checks that contexts can be
 * current without a surface, picks a configuration if one is required, and returns the context
 * already current. Each failure gives null and a reason in error. The destructor ends the context
 * but leaves the display open for others.
 */
#include "gx/render/gl/OffscreenGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace gx {

namespace {

// Matches whole words only: a name that is merely the start of a longer one is followed by '_'
// rather than a space or the end, and the search goes on behind it.
bool hasExtension(const char* list, const char* name) {
    if (!list)
        return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}

// eglGetError also resets the error, so this has to be called once, straight after the call that
// failed.
std::string eglErrorText() {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(eglGetError()));
    return buf;
}

// The process's EGL display, opened on first use and kept: terminating it
// while another part still holds a context is not worth the trouble.
EGLDisplay sharedDisplay(std::string& error) {
    static EGLDisplay s_display = EGL_NO_DISPLAY;
    static std::string s_error;
    static bool s_tried = false;
    // A failure is remembered as well: later callers get the same text and no second attempt is
    // made.
    if (s_tried) {
        error = s_error;
        return s_display;
    }
    s_tried = true;
    // Queried without a display, this lists the client extensions, or gives null where EGL does
    // not support that; hasExtension takes null as an empty list.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = EGL_NO_DISPLAY;
    if (getPlatformDisplay && hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        s_error = "no surfaceless EGL platform (Mesa's EGL and DRI drivers are needed)";
        error = s_error;
        return EGL_NO_DISPLAY;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        s_error = "eglInitialize failed (" + eglErrorText() + ")";
        error = s_error;
        return EGL_NO_DISPLAY;
    }
    // Stored only after eglInitialize succeeds, so later calls never receive a display that failed
    // to start.
    s_display = display;
    return s_display;
}

} // namespace

std::unique_ptr<OffscreenGLContext> OffscreenGLContext::create(std::string& error) {
    EGLDisplay display = sharedDisplay(error);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    // The bound API decides what kind of context eglCreateContext makes, and it is set per thread.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "no OpenGL ES through EGL";
        return nullptr;
    }
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!hasExtension(extensions, "EGL_KHR_surfaceless_context")) {
        error = "EGL cannot make a context current without a surface";
        return nullptr;
    }
    // A null configuration is valid only with the no-config extension; otherwise one has to be
    // chosen.
    EGLConfig config = nullptr;
    if (!hasExtension(extensions, "EGL_KHR_no_config_context")) {
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                 EGL_NONE};
        EGLint count = 0;
        // eglChooseConfig can succeed and still match nothing, hence the test of count.
        if (!eglChooseConfig(display, wanted, &config, 1, &count) || count == 0) {
            error = "no EGL configuration for OpenGL ES 2";
            return nullptr;
        }
    }
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        error = "eglCreateContext failed (" + eglErrorText() + ")";
        return nullptr;
    }
    // Owned from here on, so a failed makeCurrent destroys the context on return, after the error
    // text has been read.
    std::unique_ptr<OffscreenGLContext> out(new OffscreenGLContext());
    out->m_display = display;
    out->m_context = context;
    if (!out->makeCurrent()) {
        error = "eglMakeCurrent failed (" + eglErrorText() + ")";
        return nullptr;
    }
    return out;
}

OffscreenGLContext::~OffscreenGLContext() {
    if (!m_context)
        return;
    // EGL delays destroying a context while it is current, so it is released first. Another
    // context current on this thread is left alone.
    if (eglGetCurrentContext() == static_cast<EGLContext>(m_context))
        eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(static_cast<EGLDisplay>(m_display), static_cast<EGLContext>(m_context));
}

// With no surface there is no default framebuffer to draw into; a framebuffer object has to be
// bound first.
bool OffscreenGLContext::makeCurrent() {
    return eglMakeCurrent(static_cast<EGLDisplay>(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                          static_cast<EGLContext>(m_context)) == EGL_TRUE;
}

// Describes whichever context is current, so this one should be made current first.
std::string OffscreenGLContext::describe() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " | " + (version ? version : "?");
}

} // namespace gx
