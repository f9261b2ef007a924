/*
 * Plays the game with random input and watches whether the screen still reacts. Each frame
 * beforeFrame first compares the screen with the last one to time a standstill, then steps the
 * finger, and when the pause has run out lets act choose the next input. All choices draw from the
 * one seeded generator, so adding, removing or reordering a draw changes how every later choice of
 * a seed turns out.
 */
#include "Monkey.h"

#include "SceneText.h"

#include "gx/input/KeypadDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ImeDispatcher.h"
#include "gx/ui/ScrollView.h"

#include <zrserver/Fault.h>
#include <zrserver/Server.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr size_t kActionsKept = 8;

// Prints script coordinates, so a noted tap or drag can be copied into a host script.
std::string pointText(const gx::Point& design) {
    const gx::Point p = host::toScript(design);
    char text[48];
    std::snprintf(text, sizeof text, "%.0f %.0f", p.x, p.y);
    return text;
}

// What can be touched, as a number that changes when that does.
size_t lookOf(gx::Node* scene) {
    size_t h = 0;
    for (gx::Node* n : host::touchables(scene)) {
        gx::Point at;
        gx::Size size;
        host::scriptBox(n, at, size);
        // Built from description and position, the latter rounded to whole points, so a shift too
        // small to change the rounded figures does not count. fromScript is there because
        // pointText converts back.
        const std::string key = n->describe() + "@" + pointText(host::fromScript(at.x, at.y));
        // Multiplying before mixing makes the order count: the same nodes in another order give
        // another number.
        h = h * 1000003u ^ std::hash<std::string>()(key);
    }
    return h;
}

} // namespace

Monkey::Monkey(uint64_t seed, zrserver::Server* server) : m_seed(seed), m_server(server), m_random(seed) {}

float Monkey::uniform(float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(m_random);
}

int Monkey::below(int n) {
    // Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing from the generator.
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_random);
}

void Monkey::note(const std::string& what) {
    char when[24];
    std::snprintf(when, sizeof when, "[%7.2f] ", gx::Director::getInstance()->getTotalTime());
    m_actions.push_back(when + what);
    if (m_actions.size() > kActionsKept)
        m_actions.erase(m_actions.begin());
}

void Monkey::beforeFrame(float dt, size_t screenLines, bool requestOut) {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    const size_t look = scene ? lookOf(scene) : 0;
    // An outstanding request restarts the clock as a change does, so waiting for the server is not
    // taken for being stuck.
    if (screenLines != m_lines || look != m_look || requestOut) {
        m_lines = screenLines;
        m_look = look;
        m_still = 0;
    } else if ((m_still += dt) >= kStuckSeconds) {
        // Stays set for good, even if the screen changes later.
        m_stuck = true;
    }
    // While the finger reports a gesture under way the pause below does not run down, so it is
    // counted from the gesture's end.
    if (m_finger.beforeFrame())
        return;
    if ((m_untilNext -= dt) > 0)
        return;
    m_untilNext = uniform(0.15f, 0.6f);
    act();
}

void Monkey::act() {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    const float width = gx::Director::getInstance()->getWinSize().width;
    const float height = host::designHeight();
    const std::vector<gx::Node*> nodes = host::touchables(scene);
    auto anywhere = [&] { return gx::Point(uniform(0, width), uniform(0, height)); };
    // The clamp matters for nodes partly off the screen: with a width of 640, a box at x 600 that
    // is 200 wide gives 640 to 760, which becomes 640.
    auto inside = [&](gx::Node* n) {
        gx::Point at;
        gx::Size size;
        host::scriptBox(n, at, size);
        // Within the middle of the box, so that the touch lands on it.
        const float x = std::clamp(at.x + size.width * uniform(0.2f, 0.8f), 0.0f, width);
        const float y = std::clamp(at.y + size.height * uniform(0.2f, 0.8f), 0.0f, height);
        return host::fromScript(x, y);
    };
    // Out of 100: 62 tap a node, 16 drag, 8 press back, 6 tap anywhere, 4 type and 4 set a fault.
    // With nothing touchable the first 62 fall through to the drag.
    const int roll = below(100);
    if (roll < 62 && !nodes.empty()) {
        gx::Node* n = nodes[static_cast<size_t>(below(static_cast<int>(nodes.size())))];
        const gx::Point p = inside(n);
        note("tap " + n->describe() + " at " + pointText(p));
        m_finger.tap(p);
    } else if (roll < 78) {
        // Lists first: a drag is what moves them.
        std::vector<gx::Node*> views;
        for (gx::Node* n : nodes)
            if (dynamic_cast<gx::ScrollView*>(n))
                views.push_back(n);
        // With a list in view, half of the drags start on one; the others start anywhere.
        gx::Node* on = !views.empty() && below(2) == 0
                           ? views[static_cast<size_t>(below(static_cast<int>(views.size())))]
                           : nullptr;
        const gx::Point from = on ? inside(on) : anywhere();
        const float dx = below(2) ? uniform(-300, 300) : 0;
        // A drag is either purely vertical, up to 300 points, or sideways with a drift of at most
        // 40.
        const float dy = dx == 0 ? uniform(-300, 300) : uniform(-40, 40);
        const gx::Point to(std::clamp(from.x + dx, 0.0f, width), std::clamp(from.y + dy, 0.0f, height));
        note("drag " + pointText(from) + " " + pointText(to) + (on ? " on " + on->describe() : ""));
        m_finger.drag(from, to, uniform(0.1f, 0.6f), kFrame);
    } else if (roll < 86) {
        note("back");
        gx::KeypadDispatcher::getInstance()->queueKey(gx::KeyCode::Back);
    } else if (roll < 92) {
        const gx::Point p = anywhere();
        note("tap " + pointText(p));
        m_finger.tap(p);
    } else if (roll < 96) {
        gx::ImeDispatcher* keyboard = gx::ImeDispatcher::getInstance();
        // The turn is used up without an action or a note; the next comes after the usual pause.
        if (!keyboard->hasAttachedField())
            return;
        static const char* const kTexts[] = {"a", "hello", "RIVERFORD2026", "12345", "\xed\x95\x9c", "%s%d"};
        // The number must match the count of kTexts, as the result indexes it directly.
        const char* text = kTexts[below(6)];
        note(std::string("type ") + text);
        keyboard->insertText(text);
    } else if (m_server) {
        std::vector<zrserver::Request> seen = m_server->requests();
        if (seen.empty())
            return;
        // Repeated requests are not merged, so an endpoint called often is picked more often.
        const std::string path = seen[static_cast<size_t>(below(static_cast<int>(seen.size())))].path;
        static const char* const kKinds[] = {"500", "404", "not JSON", "cut short", "dropped"};
        const int kind = below(5);
        // The kinds follow the order of kKinds, which names them in the note; change both
        // together.
        zrserver::Fault fault = kind == 0   ? zrserver::Fault::httpStatus(500)
                                : kind == 1 ? zrserver::Fault::httpStatus(404)
                                : kind == 2 ? zrserver::Fault::notJson()
                                : kind == 3 ? zrserver::Fault::cutBody(8)
                                            : zrserver::Fault::drop();
        note(std::string("fault: the next ") + path + " is " + kKinds[kind]);
        m_server->injectFault(path, fault);
    }
}
