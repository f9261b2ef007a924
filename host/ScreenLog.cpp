#include "ScreenLog.h"

#include "SceneText.h"

#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/Scene.h"
#include "gx/scene/TransitionScene.h"
#include "gx/ui/Control.h"

#include <algorithm>
#include <cstdio>

namespace {

bool isScreen(const gx::Node* node) {
    return dynamic_cast<const gx::Layer*>(node) && !dynamic_cast<const gx::Control*>(node);
}

struct Watched {
    gx::Node* node;
    std::string name;
    std::vector<const gx::Node*> skip; // its screens, logged on their own lines
};

// One short line a text: line breaks show as " / ", a long text is cut
// (at a character boundary) and ends in "...".
std::string oneLine(std::string text) {
    constexpr size_t kMost = 80;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, " / ");
    if (text.size() <= kMost)
        return text;
    size_t cut = kMost - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

// What the player can see: visible nodes only.
std::vector<Watched> watchedOf(gx::Scene* scene) {
    std::vector<Watched> out;
    for (gx::Node* child : scene->getChildren()) {
        if (!child->isVisible())
            continue;
        Watched holder{child, child->describe(), {}};
        std::vector<Watched> screens;
        for (gx::Node* inner : child->getChildren())
            if (isScreen(inner)) {
                holder.skip.push_back(inner);
                if (inner->isVisible())
                    screens.push_back({inner, inner->describe() + " (in " + child->describe() + ")", {}});
            }
        out.push_back(holder);
        out.insert(out.end(), screens.begin(), screens.end());
    }
    return out;
}

} // namespace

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
        if (scene)
            say(std::string(when) + "screen " + scene->describe());
    }
    gx::Scene* watched = scene;
    if (auto* transition = dynamic_cast<gx::TransitionScene*>(scene))
        watched = transition->getInScene();
    if (watched != m_watched) {
        m_watched = watched;
        m_shown.clear();
    }
    if (!watched)
        return;
    std::vector<Watched> now = watchedOf(watched);
    auto isNow = [&](const gx::Node* n) {
        return std::any_of(now.begin(), now.end(), [&](const Watched& w) { return w.node == n; });
    };
    auto wasShown = [&](const gx::Node* n) {
        return std::any_of(m_shown.begin(), m_shown.end(), [&](const Shown& s) { return s.node == n; });
    };
    for (const Shown& old : m_shown)
        if (!isNow(old.node))
            say(std::string(when) + "  - " + old.name);
    std::vector<Shown> next;
    for (const Watched& w : now) {
        next.push_back({w.node, w.name});
        if (wasShown(w.node))
            continue;
        std::string line = std::string(when) + "  + " + w.name;
        std::vector<std::string> texts = host::labelTexts(w.node, 8, w.skip);
        for (size_t i = 0; i < texts.size(); ++i)
            line += (i == 0 ? ": \"" : " | \"") + oneLine(texts[i]) + "\"";
        say(line);
    }
    m_shown = next;
}
