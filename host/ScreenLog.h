#pragma once
// Prints a line when the running scene changes and when a layer or box
// comes onto or leaves the running scene, with the texts it shows. Called
// once per frame after the frame ran. Main thread only.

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

private:
    void say(const std::string& line);

    bool m_quiet;
    const gx::Node* m_scene = nullptr;
    struct Shown {
        const gx::Node* node;
        std::string name;
    };
    std::vector<Shown> m_children;
    std::vector<std::string> m_lines;
};
