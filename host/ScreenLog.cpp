#include "ScreenLog.h"

#include "SceneText.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

#include <algorithm>
#include <cstdio>

void ScreenLog::say(const std::string& line) {
    m_lines.push_back(line);
    if (!m_quiet) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

void ScreenLog::afterFrame() {
    gx::Director* director = gx::Director::getInstance();
    gx::Scene* scene = director->getRunningScene();
    char when[32];
    std::snprintf(when, sizeof(when), "[%7.2f] ", director->getTotalTime());
    if (scene != m_scene) {
        m_scene = scene;
        m_children.clear();
        if (scene)
            say(std::string(when) + "screen " + scene->describe());
    }
    if (!scene)
        return;
    const auto& now = scene->getChildren();
    auto wasShown = [&](const gx::Node* n) {
        return std::any_of(m_children.begin(), m_children.end(), [&](const Shown& s) { return s.node == n; });
    };
    for (const Shown& old : m_children)
        if (std::find(now.begin(), now.end(), old.node) == now.end())
            say(std::string(when) + "  - " + old.name);
    std::vector<Shown> next;
    for (gx::Node* child : now) {
        next.push_back({child, child->describe()});
        if (wasShown(child))
            continue;
        std::string line = std::string(when) + "  + " + child->describe();
        std::vector<std::string> texts = host::labelTexts(child);
        for (size_t i = 0; i < texts.size(); ++i)
            line += (i == 0 ? ": \"" : " | \"") + texts[i] + "\"";
        say(line);
    }
    m_children = next;
}
