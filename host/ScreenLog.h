#pragma once
// Prints a line when the running scene changes and when a layer, box or
// screen comes onto or leaves the scene the player is being shown, with the
// texts it shows: the running scene, or, while a transition runs, the scene
// it brings in (so what that scene shows under the fade is seen too).
// Watched are the scene's children and the screens they hold (their direct
// children that are layers but not controls: the start-up screens over the
// title, say); a screen's texts are not repeated on its holder's line.
// Called once per frame after the frame ran. Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace gx {
class Node;
}

class ScreenLog {
public:
    explicit ScreenLog(bool quiet) : m_quiet(quiet) {}
    void afterFrame();
    // Every line printed so far (also when quiet).
    const std::vector<std::string>& lines() const { return m_lines; }
    // The screen that came last and is still shown ("" before any).
    std::string lastScreen() const;

private:
    void say(const std::string& line);

    bool m_quiet;
    const gx::Node* m_scene = nullptr;   // running
    const gx::Node* m_watched = nullptr; // whose layers are followed
    struct Shown {
        const gx::Node* node;
        std::string name;
        // False once the node is gone: a new one made at its address is new.
        std::shared_ptr<const bool> alive;
    };
    std::vector<Shown> m_shown;
    std::vector<std::string> m_lines;
};
