#pragma once
// The desktop window: an SDL window of the frame size with an OpenGL ES 2
// context current on the main thread, the keyboard's text input switched on
// only while a text field has it, and the window's events handed to the
// input. Needs a display (or Xvfb). Main thread only; one at a time.

#include <memory>
#include <string>

struct SDL_Window;
class SdlInput;

class SdlWindow {
public:
    // Null (with the reason in `error`) when there is no display or no GLES 2.
    static std::unique_ptr<SdlWindow> open(int width, int height, const std::string& title,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every event that is waiting.
    void pumpEvents(SdlInput& input);
    // Shows the frame just drawn.
    void swap();
    // "renderer | version" of the context.
    std::string describe() const;

private:
    SdlWindow() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};
