/*
 * Translates SDL events into the engine's touches, keys and text edits. Touches and the back key
 * are queued, while text edits and the director's end are called directly from here. m_down pairs
 * each press with one release or cancel, and the last position is kept for both moves and cancels.
 */
#include "SdlInput.h"

#include "gx/input/KeypadDispatcher.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/ui/ImeDispatcher.h"

// The stored position lets handle drop motion events that change nothing and gives a cancel, which
// has no coordinates, a place.
void SdlInput::touch(gx::TouchPhase phase, int x, int y) {
    m_lastX = x;
    m_lastY = y;
    gx::TouchDispatcher::getInstance()->queueTouch(phase, 0, static_cast<float>(x), static_cast<float>(y));
}

void SdlInput::key(const SDL_KeyboardEvent& k) {
    gx::ImeDispatcher* ime = gx::ImeDispatcher::getInstance();
    switch (k.keysym.sym) {
    case SDLK_ESCAPE:
        if (!k.repeat)
            gx::KeypadDispatcher::getInstance()->queueKey(gx::KeyCode::Back);
        break;
    case SDLK_BACKSPACE:
        // Holding the key keeps deleting in a field, but without a field only the first press
        // counts, so one long press does not go back several times.
        if (ime->hasAttachedField())
            ime->deleteBackward();
        else if (!k.repeat)
            gx::KeypadDispatcher::getInstance()->queueKey(gx::KeyCode::Back);
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (ime->hasAttachedField())
            ime->insertText("\n");
        break;
    default:
        break;
    }
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // The m_down test keeps a second Began from being sent before the first touch has ended.
        if (e.button.button == SDL_BUTTON_LEFT && !m_down) {
            m_down = true;
            touch(gx::TouchPhase::Began, e.button.x, e.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_down && (e.motion.x != m_lastX || e.motion.y != m_lastY))
            touch(gx::TouchPhase::Moved, e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && m_down) {
            m_down = false;
            touch(gx::TouchPhase::Ended, e.button.x, e.button.y);
        }
        break;
    case SDL_WINDOWEVENT:
        // A finger cannot stay down on a window that lost the pointer.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_down) {
            m_down = false;
            touch(gx::TouchPhase::Cancelled, m_lastX, m_lastY);
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && !m_closed) {
            m_closed = true;
            gx::Director::getInstance()->end();
        }
        break;
    case SDL_QUIT:
        // SDL sends a quit as well when the last window is closed, so m_closed makes sure the
        // director is ended once.
        if (!m_closed) {
            m_closed = true;
            gx::Director::getInstance()->end();
        }
        break;
    case SDL_KEYDOWN:
        key(e.key);
        break;
    case SDL_TEXTINPUT:
        // Text typed while no field is attached is dropped.
        if (gx::ImeDispatcher::getInstance()->hasAttachedField())
            gx::ImeDispatcher::getInstance()->insertText(e.text.text);
        break;
    default:
        break;
    }
}
