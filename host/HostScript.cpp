/*
 * Turns script text into a list of commands and plays them against the running scene, frame by
 * frame. load splits the text and has parse check each part, so mistakes in the script's form are
 * reported before anything runs. beforeFrame then works on the command at m_next: start does the
 * instant ones or looks for their target, while touches are handed to m_finger and stepped until
 * it is no longer busy. A failure moves m_next to the end, which makes finished() true and stops
 * the playing.
 */
#include "HostScript.h"

#include "HostTexts.h"
#include "SceneText.h"

#include "gx/input/KeypadDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ImeDispatcher.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kDragSeconds = 0.3f;
constexpr float kSwipeLength = 400;

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// A finite number that is the whole word.
bool number(const std::string& word, float& out) {
    // Needed because strtod reads nothing from an empty word and leaves end at the terminator,
    // which would pass below as 0.
    if (word.empty())
        return false;
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "12px" is refused; strtod also takes "inf" and "nan",
    // which are no use as points or seconds.
    if (*end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e9)
        return false;
    out = static_cast<float>(v);
    return true;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

} // namespace

// Call this before load: parse checks points and works out swipes with the size of that moment,
// and commands already loaded keep their points.
void HostScript::setDesignSize(float width, float height) {
    m_width = width;
    m_height = height;
}

bool HostScript::parse(const std::string& line, Command& c, std::string& error) const {
    std::istringstream in(line);
    in >> c.verb;
    std::string rest;
    std::getline(in, rest);
    // Trimmed at the ends only, so a text keeps its inner blanks; w holds the same rest cut into
    // words for the verbs that take numbers.
    rest = trimmed(rest);
    const std::vector<std::string> w = words(rest);
    // Returns false so that a branch can set the message and leave parse in one statement.
    auto bad = [&](const std::string& why) {
        error = why + ": " + line;
        return false;
    };
    // Reads w[at] and w[at + 1] unchecked, so callers test the word count first. The edges count
    // as inside: 640 960 is a valid point on the default screen.
    auto point = [&](size_t at, gx::Point& p) {
        if (!number(w[at], p.x) || !number(w[at + 1], p.y))
            return bad(c.verb + " wants numbers");
        if (p.x < 0 || p.x > m_width || p.y < 0 || p.y > m_height) {
            char bounds[64];
            std::snprintf(bounds, sizeof bounds, "0..%.0f, 0..%.0f", m_width, m_height);
            return bad(c.verb + ": the point lies outside the screen (x, y in " + bounds +
                       ", origin at the top left)");
        }
        return true;
    };
    if (c.verb == "wait") {
        if (w.size() != 1 || !number(w[0], c.seconds) || c.seconds < 0)
            return bad("wait wants seconds of 0 or more");
    } else if (c.verb == "tap") {
        if (w.size() != 2)
            return bad("tap wants X Y");
        return point(0, c.from);
    } else if (c.verb == "drag") {
        // The default goes in first; number writes to it only when a fifth word is there and
        // parses.
        c.seconds = kDragSeconds;
        if (w.size() != 4 && w.size() != 5)
            return bad("drag wants X1 Y1 X2 Y2 [S]");
        if (!point(0, c.from) || !point(2, c.to))
            return false;
        if (w.size() == 5 && (!number(w[4], c.seconds) || c.seconds <= 0 || c.seconds > 60))
            return bad("drag wants seconds above 0 (at most 60)");
    } else if (c.verb == "swipe") {
        c.seconds = kDragSeconds;
        if (w.empty() || w.size() > 2 || (w.size() == 2 && (!number(w[1], c.seconds) || c.seconds <= 0)))
            return bad("swipe wants left, right, up or down [S]");
        // On 640x960 the middle is 320, 480, so "swipe left" runs from 520, 480 to 120, 480.
        const gx::Point mid(m_width / 2, m_height / 2);
        const float half = kSwipeLength / 2;
        if (w[0] == "left")
            c.from = mid + gx::Point(half, 0), c.to = mid - gx::Point(half, 0);
        else if (w[0] == "right")
            c.from = mid - gx::Point(half, 0), c.to = mid + gx::Point(half, 0);
        else if (w[0] == "up")
            c.from = mid + gx::Point(0, half), c.to = mid - gx::Point(0, half);
        else if (w[0] == "down")
            c.from = mid - gx::Point(0, half), c.to = mid + gx::Point(0, half);
        else
            return bad("swipe wants left, right, up or down");
        // Stored as a drag, so start needs no case for swipes.
        c.verb = "drag";
    } else if (c.verb == "tap-text" || c.verb == "type" || c.verb == "tap-node") {
        c.text = rest;
        if (c.text.empty())
            return bad(c.verb + " wants a text");
    } else if (c.verb == "shot") {
        if (rest.empty())
            return bad("shot wants a file");
        c.text = rest;
    } else if (c.verb == "tap-id") {
        char* end = nullptr;
        long id = std::strtol(rest.c_str(), &end, 10);
        if (rest.empty() || *end != '\0')
            return bad("tap-id wants a text id");
        c.text = rest;
        // Looked up while loading, so an id without a text fails the load instead of timing out
        // during the run.
        c.texts = host::textForms(static_cast<int>(id));
        if (c.texts.empty())
            return bad("tap-id: no text " + rest + " in the app package");
    } else if (c.verb == "wait-screen") {
        c.seconds = 30;
        if (w.empty() || w.size() > 2 || (w.size() == 2 && (!number(w[1], c.seconds) || c.seconds < 0)))
            return bad("wait-screen wants NAME [S]");
        // The name is a single word, since a second word is read as the seconds.
        c.text = w[0];
    } else if (c.verb == "back" || c.verb == "dump" || c.verb == "quit") {
        if (!rest.empty())
            return bad(c.verb + " takes nothing");
    } else {
        return bad("unknown script command");
    }
    return true;
}

bool HostScript::load(const std::string& text, std::string& error) {
    // Line by line: a comment ends at its line, whatever it holds.
    std::istringstream lines(text);
    // Commands gather here and join m_commands after the last line has parsed, so a failed load
    // adds none of them.
    std::vector<Command> loaded;
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 tests just the start of the line. This comes before the split so
        // that a ";" in a comment does not begin a new command.
        if (trimmed(line).rfind('#', 0) == 0)
            continue;
        std::istringstream parts(line);
        // Splitting comes before parsing, so a text to type or tap cannot contain ";". In "tap 1
        // 2; # note; wait 1" the tap is loaded and the wait belongs to the comment. A "#" further
        // inside a part stays in it, as in "type a#b".
        for (std::string part; std::getline(parts, part, ';');) {
            part = trimmed(part);
            if (part.empty())
                continue;
            if (part[0] == '#')
                break; // the rest of the line is a comment
            Command c;
            if (!parse(part, c, error))
                return false;
            loaded.push_back(c);
        }
    }
    m_commands.insert(m_commands.end(), loaded.begin(), loaded.end());
    return true;
}

// Looks at the whole list, so it can be asked as soon as the script is loaded, before the first
// frame.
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

// Returns true when the command is finished within this call. On false beforeFrame calls it again
// next frame, unless m_touching was set, in which case the finger carries on alone. Anything done
// here before a false return without m_touching would therefore be repeated every frame.
bool HostScript::start(const Command& c) {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    if (c.verb == "tap") {
        m_finger.tap(host::fromScript(c.from.x, c.from.y));
        m_touching = true;
        return false;
    }
    if (c.verb == "drag") {
        m_finger.drag(host::fromScript(c.from.x, c.from.y), host::fromScript(c.to.x, c.to.y), c.seconds,
                      kFrame);
        m_touching = true;
        return false;
    }
    if (c.verb == "tap-text" || c.verb == "tap-id" || c.verb == "tap-node") {
        gx::Node* hit = nullptr;
        if (c.verb == "tap-node")
            hit = host::findToTap(scene, c.text);
        else if (c.verb == "tap-text")
            hit = host::findByText(scene, c.text);
        // texts is filled for tap-id alone, so the other verbs skip this loop. The text as written
        // is tried before the one with expanded line breaks.
        for (size_t i = 0; !hit && i < c.texts.size(); ++i)
            hit = host::findByText(scene, c.texts[i]);
        if (!hit)
            return false; // not shown yet: keep looking
        m_finger.tap(host::centreOf(hit));
        m_touching = true;
        return false;
    }
    if (c.verb == "back") {
        gx::KeypadDispatcher::getInstance()->queueKey(gx::KeyCode::Back);
        return true;
    }
    if (c.verb == "dump") {
        std::printf("%s", host::dumpTree(scene).c_str());
        // Flushed so that the tree appears at once even when the output goes to a pipe or file.
        std::fflush(stdout);
        return true;
    }
    if (c.verb == "quit") {
        // Just raises a flag; the caller must read quitRequested() to end the run, as later
        // commands would otherwise go on.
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
        // This reason stands when there is no shooter; a shooter that fails can replace it with
        // its own.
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
        // The first frame counts as time 0, so its dt is not added and "wait 0" ends in that same
        // frame.
        m_elapsed = 0;
        m_touching = false;
    } else {
        m_elapsed += dt;
    }
    bool done = false;
    // Once the finger is down start must not be called again, or the gesture would begin anew each
    // frame.
    if (m_touching) {
        m_finger.beforeFrame();
        done = !m_finger.busy();
    } else if (c.verb == "wait") {
        // The small allowance absorbs rounding: six steps of 1/60 may add up to slightly less than
        // 0.1, and the wait would last one frame more.
        done = m_elapsed + 1e-5f >= c.seconds;
    } else {
        // A touch begun here gets its first finger step in this same frame.
        done = start(c);
        if (m_touching)
            m_finger.beforeFrame();
        // A target found on this very frame has set m_touching, so the time limit no longer
        // applies to it.
        const bool looks = c.verb == "tap-text" || c.verb == "tap-id" || c.verb == "tap-node";
        if (!done && looks && !m_touching && m_elapsed > kLookSeconds)
            fail(c.verb + ": \"" + c.text + "\" never showed");
        if (!done && c.verb == "type" && m_elapsed > kLookSeconds)
            fail("type: no text field took the keyboard");
        // Uses the command's own limit. With 0 seconds the screen gets one look at time 0 and the
        // script fails on the next frame that adds time.
        if (!done && c.verb == "wait-screen" && m_elapsed > c.seconds)
            fail("wait-screen: " + c.text + " did not show within " + std::to_string(c.seconds) + " s");
    }
    // At most one command ends per frame, so even instant ones such as back and dump take a frame
    // each. After a failed shot m_next steps past the end, which finished() still accepts because
    // it tests with >=.
    if (done) {
        m_running = false;
        m_next++;
    }
}
