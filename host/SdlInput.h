#pragma once
// The desktop's input as a phone's: the left mouse button is one finger
// (touches in window pixels, which are the frame's), Escape is the back key,
// Backspace deletes in the text field that has the keyboard or else is the
// back key too, typed text and Return go to that field, and closing the
// window ends the application through the director's end (the host then
// runs the module's end path). Events are queued to the engine's
// dispatchers and handled at the next frame. Main thread only.

#include "gx/input/TouchDispatcher.h"

#include <SDL2/SDL_events.h>

class SdlInput {
public:
    void handle(const SDL_Event& event);
    // The window was closed.
    bool closeRequested() const { return m_closed; }
    bool fingerDown() const { return m_down; }

private:
    void touch(gx::TouchPhase phase, int x, int y);
    void key(const SDL_KeyboardEvent& key);

    bool m_down = false;
    int m_lastX = 0, m_lastY = 0;
    bool m_closed = false;
};
