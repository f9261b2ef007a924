#include "HostScript.h"

#include "HostTexts.h"
#include "SceneText.h"

#include "gx/input/KeypadDispatcher.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ImeDispatcher.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

gx::Point toView(float x, float y) {
    gx::GLView* view = gx::Director::getInstance()->getOpenGLView();
    return view ? view->convertDesignToFrame(gx::Point(x, y)) : gx::Point(x, y);
}
} // namespace

bool HostScript::load(const std::string& text, std::string& error) {
    // Comment lines go first: a ";" in a comment separates nothing.
    std::string normalised;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (trimmed(line).rfind("#", 0) != 0)
            normalised += line + "\n";
    for (char& c : normalised)
        if (c == ';')
            c = '\n';
    std::istringstream in(normalised);
    std::string line;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        Command c;
        words >> c.verb;
        std::string rest;
        std::getline(words, rest);
        rest = trimmed(rest);
        if (c.verb == "wait") {
            c.seconds = static_cast<float>(std::atof(rest.c_str()));
        } else if (c.verb == "tap") {
            if (std::sscanf(rest.c_str(), "%f %f", &c.x, &c.y) != 2) {
                error = "tap wants X Y: " + line;
                return false;
            }
        } else if (c.verb == "drag") {
            if (std::sscanf(rest.c_str(), "%f %f %f %f", &c.x, &c.y, &c.x2, &c.y2) != 4) {
                error = "drag wants X1 Y1 X2 Y2: " + line;
                return false;
            }
        } else if (c.verb == "tap-text" || c.verb == "type" || c.verb == "tap-node") {
            c.text = rest;
            if (c.text.empty()) {
                error = c.verb + " wants a text: " + line;
                return false;
            }
        } else if (c.verb == "shot") {
            if (rest.empty()) {
                error = "shot wants a file: " + line;
                return false;
            }
            c.text = rest;
        } else if (c.verb == "tap-id") {
            char* end = nullptr;
            long id = std::strtol(rest.c_str(), &end, 10);
            if (rest.empty() || *end != '\0') {
                error = "tap-id wants a text id: " + line;
                return false;
            }
            c.text = rest;
            c.texts = host::textForms(static_cast<int>(id));
            if (c.texts.empty()) {
                error = "tap-id: no text " + rest + " in the app package";
                return false;
            }
        } else if (c.verb == "wait-screen") {
            std::istringstream parts(rest);
            parts >> c.text;
            if (!(parts >> c.seconds))
                c.seconds = 30;
        } else if (c.verb != "back" && c.verb != "dump" && c.verb != "quit") {
            error = "unknown script command: " + line;
            return false;
        }
        m_commands.push_back(c);
    }
    return true;
}

bool HostScript::takesShots() const {
    for (const Command& c : m_commands)
        if (c.verb == "shot")
            return true;
    return false;
}

void HostScript::fail(const std::string& why) {
    m_failed = true;
    m_failure = why;
    m_next = m_commands.size();
}

void HostScript::tapAt(const gx::Point& design) {
    m_tapX = design.x;
    m_tapY = design.y;
    m_tapPhase = 1;
}

bool HostScript::start(const Command& c) {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    if (c.verb == "tap") {
        tapAt(gx::Point(c.x, c.y));
        return false;
    }
    if (c.verb == "drag") {
        tapAt(gx::Point(c.x, c.y));
        m_dragX = c.x2;
        m_dragY = c.y2;
        return false;
    }
    if (c.verb == "tap-text" || c.verb == "tap-id" || c.verb == "tap-node") {
        gx::Node* hit = nullptr;
        if (c.verb == "tap-node")
            hit = host::findByClass(scene, c.text);
        else if (c.verb == "tap-text")
            hit = host::findByText(scene, c.text);
        for (size_t i = 0; !hit && i < c.texts.size(); ++i)
            hit = host::findByText(scene, c.texts[i]);
        if (!hit)
            return false; // not shown yet: keep looking
        tapAt(host::centreOf(hit));
        return false;
    }
    if (c.verb == "back") {
        gx::KeypadDispatcher::getInstance()->queueKey(gx::KeyCode::Back);
        return true;
    }
    if (c.verb == "dump") {
        std::printf("%s", host::dumpTree(scene).c_str());
        return true;
    }
    if (c.verb == "quit") {
        m_quit = true;
        return true;
    }
    if (c.verb == "wait-screen")
        return host::findByClass(scene, c.text) != nullptr;
    if (c.verb == "type") {
        gx::ImeDispatcher* keyboard = gx::ImeDispatcher::getInstance();
        if (!keyboard->hasAttachedField())
            return false; // no field has the keyboard yet: keep waiting
        keyboard->insertText(c.text);
        return true;
    }
    if (c.verb == "shot") {
        std::string why = "no frame is drawn in this run";
        if (!m_shooter || !m_shooter(c.text, why))
            fail("shot " + c.text + ": " + why);
        return true;
    }
    return false; // wait
}

void HostScript::beforeFrame(float dt) {
    if (finished())
        return;
    const Command& c = m_commands[m_next];
    if (!m_running) {
        m_running = true;
        m_elapsed = 0;
        m_tapPhase = 0;
    } else {
        m_elapsed += dt;
    }
    bool done = false;
    if (m_tapPhase == 1) {
        gx::Point v = toView(m_tapX, m_tapY);
        gx::TouchDispatcher::getInstance()->queueTouch(gx::TouchPhase::Began, 0, v.x, v.y);
        m_tapPhase = 2;
    } else if (m_tapPhase == 2 && c.verb == "drag") {
        m_tapPhase = 3;
    } else if (m_tapPhase >= 3 && m_tapPhase < 3 + kDragSteps) {
        // A drag moves the finger in even steps, one a frame, then lifts it.
        const float f = static_cast<float>(m_tapPhase - 2) / kDragSteps;
        gx::Point v = toView(m_tapX + (m_dragX - m_tapX) * f, m_tapY + (m_dragY - m_tapY) * f);
        gx::TouchDispatcher::getInstance()->queueTouch(gx::TouchPhase::Moved, 0, v.x, v.y);
        ++m_tapPhase;
    } else if (m_tapPhase == 3 + kDragSteps) {
        gx::Point v = toView(m_dragX, m_dragY);
        gx::TouchDispatcher::getInstance()->queueTouch(gx::TouchPhase::Ended, 0, v.x, v.y);
        done = true;
    } else if (m_tapPhase == 2) {
        gx::Point v = toView(m_tapX, m_tapY);
        gx::TouchDispatcher::getInstance()->queueTouch(gx::TouchPhase::Ended, 0, v.x, v.y);
        done = true;
    } else if (c.verb == "wait") {
        done = m_elapsed + 1e-5f >= c.seconds;
    } else {
        done = start(c);
        const bool looks = c.verb == "tap-text" || c.verb == "tap-id" || c.verb == "tap-node";
        if (!done && looks && m_tapPhase == 0 && m_elapsed > 30)
            fail(c.verb + ": \"" + c.text + "\" never showed");
        if (!done && c.verb == "type" && m_elapsed > 30)
            fail("type: no text field took the keyboard");
        if (!done && c.verb == "wait-screen" && m_elapsed > c.seconds)
            fail("wait-screen: " + c.text + " did not show within " + std::to_string(c.seconds) + " s");
    }
    if (done) {
        m_running = false;
        m_next++;
    }
}
