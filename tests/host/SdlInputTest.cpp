/*
 * Feeds hand-made SDL events to SdlInput and checks what reaches the game: touches in design
 * points, back key presses, text in a field and the request to end. Small builders fill in the
 * events, and InputWorld passes them to the input and then steps one frame. A Pad layer in the
 * running scene writes the touches and back keys it receives to a log shared with the world, which
 * the tests compare with the expected lines. Text is checked on the field itself, closing on the
 * director.
 */
#include "World.h"

#include "SdlInput.h"

#include "gx/input/KeypadDispatcher.h"
#include "gx/input/Touch.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/ui/ImeDispatcher.h"
#include "gx/ui/TextField.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Claims every touch and logs where (design points) and the back key.
struct Pad : gx::Layer {
    // The layer is initialised before touch and keypad are switched on, and autoreleased at the
    // end, so the scene it is added to keeps it alive. The log is borrowed and must outlive the
    // layer.
    static Pad* make(Log* log) {
        auto* p = new Pad();
        p->init();
        p->m_log = log;
        p->setTouchEnabled(true);
        p->setKeypadEnabled(true);
        p->autorelease();
        return p;
    }
    // Coordinates are rounded to whole points, so a small float error from the scaling cannot
    // change a log line.
    std::string at(gx::Touch* t) {
        gx::Point p = t->getLocation();
        return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
               std::to_string(static_cast<int>(std::lround(p.y)));
    }
    // Returning true claims the touch; without that its later moves and its end would not be
    // delivered here.
    bool onTouchBegan(gx::Touch* t) override {
        m_log->push_back("began " + at(t));
        return true;
    }
    void onTouchMoved(gx::Touch* t) override { m_log->push_back("moved " + at(t)); }
    void onTouchEnded(gx::Touch* t) override { m_log->push_back("ended " + at(t)); }
    void onTouchCancelled(gx::Touch* t) override { m_log->push_back("cancelled " + at(t)); }
    void keyBackClicked() override { m_log->push_back("back"); }
    Log* m_log = nullptr;
};

// SDL_Event is a union, so the type decides whether the motion or the button member is filled. The
// button argument is ignored for a motion.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event keyDown(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text array has a fixed size; snprintf cuts longer input to fit and always ends it with
    // a zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct InputWorld : zrtest::World {
    // A half-size window: 320 x 480 pixels over the 640 x 960 design area.
    InputWorld() {
        gx::GLView* view = gx::Director::getInstance()->getOpenGLView();
        view->setFrameSize(320, 480);
        // Both axes scale by the same half, 320/640 and 480/960, so ShowAll leaves no bars and one
        // window pixel is two design points.
        view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
        scene = runScene();
        scene->addChild(Pad::make(&log));
    }
    // The events of one call are handled in order before a single step, so they share a frame;
    // separate calls put them in separate frames.
    void feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events)
            input.handle(e);
        step();
    }
    gx::Scene* scene = nullptr;
    SdlInput input;
    Log log;
};

TEST(SdlInput, TheLeftButtonIsAFingerInWindowPixels) {
    InputWorld world;
    // Window (100, 400) from the top left is design (200, 160) from the bottom left.
    world.feed({mouse(SDL_MOUSEMOTION, 10, 10)}); // no finger down: nothing
    world.feed({mouse(SDL_MOUSEBUTTONDOWN, 100, 400, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(world.log, Log{});
    world.feed({mouse(SDL_MOUSEBUTTONDOWN, 100, 400)});
    world.feed({mouse(SDL_MOUSEMOTION, 110, 390)});
    world.feed({mouse(SDL_MOUSEMOTION, 110, 390)}); // the same place again is no move
    world.feed({mouse(SDL_MOUSEBUTTONUP, 120, 380)});
    world.feed({mouse(SDL_MOUSEBUTTONUP, 120, 380)}); // released once only
    // Design y is 960 minus twice the window y: the move to (110, 390) gives 220 and 960 - 780 =
    // 180, the release at (120, 380) gives 240 and 200.
    EXPECT_EQ(world.log, (Log{"began 200,160", "moved 220,180", "ended 240,200"}));
    EXPECT_FALSE(world.input.fingerDown());

    // Losing the window with the button down cancels the touch.
    world.log.clear();
    world.feed({mouse(SDL_MOUSEBUTTONDOWN, 50, 50), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(world.log, (Log{"began 100,860", "cancelled 100,860"}));
    // The cancel already ended the touch, so this late release adds no third line.
    world.feed({mouse(SDL_MOUSEBUTTONUP, 50, 50)});
    EXPECT_EQ(world.log.size(), 2u);
}

TEST(SdlInput, EscapeAndBackspaceAreTheBackKeyUnlessAFieldHasTheKeyboard) {
    InputWorld world;
    world.feed({keyDown(SDLK_ESCAPE)});
    world.feed({keyDown(SDLK_ESCAPE, true)}); // a held key is one press
    world.feed({keyDown(SDLK_BACKSPACE)});
    world.feed({keyDown(SDLK_a)});
    // Escape and the first Backspace count; the repeated Escape and the letter key add nothing.
    EXPECT_EQ(world.log, (Log{"back", "back"}));

    gx::TextField* field = gx::TextField::create("name", "gothic.ttf", 20);
    world.scene->addChild(field);
    ASSERT_TRUE(field->attachWithIME());
    world.log.clear();
    // The text grows to Lee한, Backspace removes the whole multi-byte character, and n makes Leen.
    // The two repeats below cut that to Le, and ia completes Leia.
    world.feed({text("Lee"), text("한"), keyDown(SDLK_BACKSPACE), text("n")});
    world.feed({keyDown(SDLK_BACKSPACE, true), keyDown(SDLK_BACKSPACE, true)}); // held: deletes on
    world.feed({text("ia")});
    EXPECT_EQ(field->getString(), "Leia");
    EXPECT_EQ(world.log, Log{}); // no back key while typing

    // Return ends the entry; then Backspace is the back key again.
    world.feed({keyDown(SDLK_RETURN)});
    EXPECT_FALSE(gx::ImeDispatcher::getInstance()->hasAttachedField());
    EXPECT_EQ(field->getString(), "Leia");
    // With no field attached the x goes nowhere, and the Backspace gives the only line since the
    // log was cleared.
    world.feed({text("x"), keyDown(SDLK_BACKSPACE)});
    EXPECT_EQ(field->getString(), "Leia");
    EXPECT_EQ(world.log, Log{"back"});
}

TEST(SdlInput, ClosingTheWindowEndsTheApplication) {
    // Quitting and closing the window arrive as different SDL events; each is tried in a fresh
    // world because the first one ends the director.
    for (Uint32 how : {Uint32(SDL_QUIT), Uint32(SDL_WINDOWEVENT)}) {
        InputWorld world;
        SDL_Event e = how == SDL_QUIT ? SDL_Event{} : windowEvent(SDL_WINDOWEVENT_CLOSE);
        if (how == SDL_QUIT)
            e.type = SDL_QUIT;
        world.input.handle(e);
        EXPECT_TRUE(world.input.closeRequested());
        EXPECT_TRUE(gx::Director::getInstance()->isEndRequested());
        // Handling the event only requests the end; this step carries it out and drops the running
        // scene.
        world.step();
        EXPECT_TRUE(gx::Director::getInstance()->hasEnded());
        EXPECT_EQ(gx::Director::getInstance()->getRunningScene(), nullptr);
    }
}

} // namespace
