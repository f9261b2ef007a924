#include "SdlWindow.h"

#include "SdlInput.h"

#include "gx/ui/ImeDispatcher.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

std::unique_ptr<SdlWindow> SdlWindow::open(int width, int height, const std::string& title,
                                           std::string& error) {
    // GLES through EGL, as on the phone.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a window
    // nobody can see is not what was asked for (unless asked for by name).
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display (SDL found only its " + name + " driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!w->m_window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context) {
        error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->m_window, static_cast<SDL_GLContext>(w->m_context));
    // The host paces frames itself.
    SDL_GL_SetSwapInterval(0);
    // Text input only while a field has the keyboard.
    SDL_StopTextInput();
    gx::ImeDispatcher::getInstance()->setKeyboardListener([](bool shown) {
        if (shown)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    return w;
}

SdlWindow::~SdlWindow() {
    gx::ImeDispatcher::getInstance()->setKeyboardListener(nullptr);
    if (m_context)
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last SDL user also lets go of what SDL set up for itself (its
    // desktop-bus connection among it).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

void SdlWindow::pumpEvents(SdlInput& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        input.handle(e);
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(m_window);
}

std::string SdlWindow::describe() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " | " + (version ? version : "?");
}
