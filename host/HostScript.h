#pragma once
// Timed input for the host: one command per line (or ";" between them; a
// line beginning with "#" is a comment, ";" in it separating nothing), run
// in order, each when the one before it has finished. Points are in the
// design space (640x960, or 640x1136 for a tall window) with the origin at
// the top left, as in the screenshots:
//   wait S               let S seconds of game time pass
//   tap X Y              touch down and up at a point
//   drag X1 Y1 X2 Y2 [S] touch down at the first point, move to the second
//                        over S seconds (default 0.3), lift
//   swipe DIR [S]        a drag of 400 points through the middle of the
//                        screen towards left, right, up or down
//   tap-text TEXT        tap the control that shows the text (a button whose
//                        caption it is), or the label when no control owns it
//   tap-id N             the same for the display text N of the app package
//   tap-node NAME        tap the topmost visible node of that name or class
//                        (one that takes touches first)
//   type TEXT            type into the text field that has the keyboard
//   back                 the device's back key
//   wait-screen NAME [S] until a node of that class or name shows (default 30 s)
//   shot FILE            a PNG of the frame just drawn
//   dump                 print the scene tree (SceneText.h)
//   quit                 end the run
// tap-text, tap-id, tap-node and type wait up to 30 s of game time for what
// they look for, then fail the script. Main thread only.

#include "Finger.h"

#include "gx/core/Point.h"

#include <functional>
#include <string>
#include <vector>

class HostScript {
public:
    static constexpr float kLookSeconds = 30;

    // The design space the points must lie in (default 640x960).
    void setDesignSize(float width, float height);
    // Adds the commands of text after those loaded before; false (with a
    // message naming the line) when a line does not parse.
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
        gx::Point from, to; // script points
        float seconds = 0;
    };
    bool parse(const std::string& line, Command& c, std::string& error) const;
    bool start(const Command& c);
    void fail(const std::string& why);

    float m_width = 640, m_height = 960;
    std::vector<Command> m_commands;
    size_t m_next = 0;
    bool m_running = false;
    float m_elapsed = 0;
    bool m_touching = false; // the finger of the command is on the screen
    Finger m_finger;
    bool m_failed = false;
    bool m_quit = false;
    std::string m_failure;
    Shooter m_shooter;
};
