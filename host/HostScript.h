#pragma once
// Timed input for the host: one command per line (or ";" between them; a
// line beginning with "#" is a comment), run in order, each when the one
// before it has finished:
//   wait S               let S seconds of game time pass
//   tap X Y              touch down and up at a design point
//   tap-text TEXT        tap the visible text (a button's caption, a label)
//   tap-id N             the same for the display text N of the app package
//   tap-node NAME        tap the first visible node of that class or name
//   type TEXT            type into the text field that has the keyboard
//                        (waits up to 30 s for one to take it)
//   back                 the device's back key
//   wait-screen CLASS [S] until a node of that class shows (default 30 s)
//   shot FILE            a PNG of the frame just drawn
//   dump                 print the scene tree
//   quit                 end the run
// Main thread only.

#include "gx/core/Point.h"

#include <functional>
#include <string>
#include <vector>

class HostScript {
public:
    // False (with a message) when a line does not parse.
    bool load(const std::string& text, std::string& error);
    // Runs before each frame; dt is the frame's time.
    void beforeFrame(float dt);
    bool finished() const { return m_next >= m_commands.size(); }
    bool failed() const { return m_failed; }
    bool quitRequested() const { return m_quit; }
    // Whether a line takes a screenshot (the run must then draw pixels).
    bool takesShots() const;
    // Writes a PNG of the last frame; false with a reason. Without one, shot fails.
    using Shooter = std::function<bool(const std::string& file, std::string& error)>;
    void setShooter(Shooter shooter) { m_shooter = std::move(shooter); }
    const std::string& failure() const { return m_failure; }

private:
    struct Command {
        std::string verb;
        std::string text;
        // tap-id: the forms its text may show in.
        std::vector<std::string> texts;
        float x = 0, y = 0, seconds = 0;
        // drag: where the finger lifts.
        float x2 = 0, y2 = 0;
    };
    bool start(const Command& c);
    void fail(const std::string& why);
    void tapAt(const gx::Point& design);

    std::vector<Command> m_commands;
    size_t m_next = 0;
    bool m_running = false;
    float m_elapsed = 0;
    int m_tapPhase = 0;
    float m_tapX = 0, m_tapY = 0;
    // A drag's end point; its moves are phases 3 .. 3 + kDragSteps - 1.
    float m_dragX = 0, m_dragY = 0;
    static constexpr int kDragSteps = 8;
    bool m_failed = false;
    bool m_quit = false;
    std::string m_failure;
    Shooter m_shooter;
};
