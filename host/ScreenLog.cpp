#include "ScreenLog.h"

#include "SceneText.h"

#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/Scene.h"
#include "gx/scene/TransitionScene.h"
#include "gx/ui/Control.h"
#include "gx/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>

namespace {

// A screen: a layer of the game's own (or one given a name) that is not a
// control or a list; the engine's plain layers (a dark sheet) are parts.
bool isScreen(const gx::Node* node) {
    return dynamic_cast<const gx::Layer*>(node) && !dynamic_cast<const gx::Control*>(node) &&
           !dynamic_cast<const gx::ScrollView*>(node) &&
           (!host::isEngineClass(node) || !node->getName().empty());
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

// The screens under node (visible ones, at any depth, lists left out), each
// followed by those under it; holder.skip gets the nearest ones.
void screensUnder(gx::Node* node, Watched& holder, std::vector<Watched>& out) {
    for (gx::Node* inner : node->getChildren()) {
        if (dynamic_cast<gx::ScrollView*>(inner))
            continue;
        if (!isScreen(inner)) {
            if (inner->isVisible())
                screensUnder(inner, holder, out);
            continue;
        }
        holder.skip.push_back(inner);
        if (!inner->isVisible())
            continue;
        const size_t at = out.size();
        out.push_back({inner, inner->describe() + " (in " + holder.node->describe() + ")", {}});
        Watched screen = out[at];
        screensUnder(inner, screen, out);
        out[at].skip = screen.skip;
    }
}

// What the player can see: visible nodes only. Every child of the scene,
// then the screens it holds (pages inside pages too).
std::vector<Watched> watchedOf(gx::Scene* scene) {
    std::vector<Watched> out;
    for (gx::Node* child : scene->getChildren()) {
        if (!child->isVisible())
            continue;
        const size_t at = out.size();
        out.push_back({child, child->describe(), {}});
        Watched holder = out[at];
        screensUnder(child, holder, out);
        out[at].skip = holder.skip;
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
    // By place, name and life: a new screen made where a freed one lay is new.
    auto same = [](const Shown& s, const Watched& w) {
        return *s.alive && w.node == s.node && w.name == s.name;
    };
    auto isNow = [&](const Shown& s) {
        return std::any_of(now.begin(), now.end(), [&](const Watched& w) { return same(s, w); });
    };
    auto wasShown = [&](const Watched& w) {
        return std::any_of(m_shown.begin(), m_shown.end(), [&](const Shown& s) { return same(s, w); });
    };
    for (const Shown& old : m_shown)
        if (!isNow(old))
            say(std::string(when) + "  - " + old.name);
    std::vector<Shown> next;
    for (const Watched& w : now) {
        next.push_back({w.node, w.name, w.node->aliveCell()});
        if (wasShown(w))
            continue;
        std::string line = std::string(when) + "  + " + w.name;
        std::vector<std::string> texts = host::labelTexts(w.node, 8, w.skip);
        for (size_t i = 0; i < texts.size(); ++i)
            line += (i == 0 ? ": \"" : " | \"") + oneLine(texts[i]) + "\"";
        say(line);
    }
    m_shown = next;
}

std::string ScreenLog::lastScreen() const {
    return m_shown.empty() ? std::string() : m_shown.back().name;
}
