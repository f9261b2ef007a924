/*
 * Turns the screen log's lines into PNGs of the frame. A change reported to afterFrame becomes the
 * one pending screen, whose latest frame is read back until it falls due, the next change arrives
 * or finish is called; writePending then writes it unless it looks like the last one written. The
 * single end PNG and the PNGs from shoot go their own way and take no number. Without a renderer
 * nothing is written, and finish must come after the last afterFrame to flush what is left.
 */
#include "Screenshots.h"

#include "gx/render/gl/GLRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Layer.h"
#include "gx/scene/Scene.h"
#include "gx/scene/TransitionScene.h"
#include "gx/texture/PngEncoder.h"
#include "gx/ui/Control.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

Screenshots::Screenshots(const Settings& settings, gx::GLRenderer* renderer)
    : m_settings(settings), m_renderer(renderer) {
    if (!m_settings.folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_settings.folder, ec);
        // Opening with trunc empties the list of an earlier run; writeImage only appends to it.
        std::ofstream(std::filesystem::path(m_settings.folder) / "screens.txt", std::ios::trunc);
    }
}

// For "[   1.25]   + ZRMessageBox: ..." the text after the bracket loses its leading blanks and
// plus, and the copy stops at the colon, leaving "ZRMessageBox". A bare name with no bracket, as
// passed in showing, is used from its start.
std::string Screenshots::nameFor(const std::string& line) {
    // "[   1.25] screen ZRTitleScene" or "[   1.25]   + ZRMessageBox: ..."
    size_t at = line.find(']');
    std::string rest = at == std::string::npos ? line : line.substr(at + 1);
    size_t start = rest.find_first_not_of(" +");
    rest = start == std::string::npos ? std::string() : rest.substr(start);
    if (rest.rfind("screen ", 0) == 0)
        rest = rest.substr(7);
    std::string out;
    for (char c : rest) {
        if (c == ':' || c == ' ')
            break;
        // The cast matters: isalnum is undefined for negative char values, which bytes beyond
        // ASCII can be.
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    }
    return out.empty() ? "screen" : out;
}

bool Screenshots::writeImage(const gx::Image& image, const std::string& file, const std::string& line) {
    if (image.empty())
        return false;
    std::string error;
    if (!gx::PngEncoder::writeFile(file, image.getData(), image.getWidth(), image.getHeight(), error)) {
        std::fprintf(stderr, "zr-host: screenshot %s: %s\n", file.c_str(), error.c_str());
        m_failed = true;
        return false;
    }
    m_written.push_back(file);
    std::printf("host: screenshot %s\n", file.c_str());
    // The end PNG passes an empty line and so stays out of screens.txt.
    if (!m_settings.folder.empty() && !line.empty()) {
        std::ofstream index(std::filesystem::path(m_settings.folder) / "screens.txt", std::ios::app);
        index << std::filesystem::path(file).filename().string() << "\t" << line << "\n";
    }
    return true;
}

void Screenshots::writePending() {
    // Cleared first, so a look that is dropped or fails to write is not tried again.
    m_havePending = false;
    // A change that shows nothing new (a box that draws nothing) is no new screen.
    if (m_lastLook.empty() || (m_lastLook.getWidth() == m_lastWritten.getWidth() &&
                               m_lastLook.getHeight() == m_lastWritten.getHeight() &&
                               m_lastLook.getData() == m_lastWritten.getData()))
        return;
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", m_count + 1);
    const std::string file =
        (std::filesystem::path(m_settings.folder) / (prefix + m_pending.name + ".png")).string();
    // Number and comparison frame move on only after a successful write, so a dropped or failed
    // PNG leaves no gap in the numbering.
    if (writeImage(m_lastLook, file, m_pending.line)) {
        m_count++;
        m_lastWritten = m_lastLook;
    }
}

// A failure is handed back through error and does not set m_failed, which only writeImage does.
bool Screenshots::shoot(const std::string& file, std::string& error) {
    if (!m_renderer) {
        error = "no frame is drawn in this run";
        return false;
    }
    if (!m_renderer->writeScreenshot(file, error))
        return false;
    m_written.push_back(file);
    std::printf("host: screenshot %s\n", file.c_str());
    return true;
}

namespace {

// The screen a scene shows: its first layer that is not a control (the
// module's screen class), else the scene itself.
std::string screenOf(const gx::Scene* scene) {
    if (!scene)
        return "screen";
    for (const gx::Node* child : scene->getChildren())
        if (dynamic_cast<const gx::Layer*>(child) && !dynamic_cast<const gx::Control*>(child))
            return child->describe();
    return scene->describe();
}

} // namespace

void Screenshots::afterFrame(double gameTime, const std::vector<std::string>& newLines,
                             const std::string& showing) {
    if (!m_renderer)
        return;
    // The small tolerance lets a game time that summed up to just under the mark, such as
    // 1.9999999 for 2, count as reached. m_endTaken is set before the read, so there is one
    // attempt per run.
    if (!m_settings.file.empty() && !m_endTaken && m_settings.at >= 0 && gameTime + 1e-6 >= m_settings.at) {
        m_endTaken = true;
        gx::Image now;
        if (m_renderer->readFrame(now))
            writeImage(now, m_settings.file, "");
    }
    if (m_settings.folder.empty())
        return;

    gx::Scene* running = gx::Director::getInstance()->getRunningScene();
    auto* transition = dynamic_cast<gx::TransitionScene*>(running);
    gx::Scene* shown = transition ? transition->getInScene() : running;
    // The scene a fade brought in now runs by itself: the same screen, settled from now.
    const bool fadeEnded = !transition && m_fadingInto && m_fadingInto == running;
    // Updated only after fadeEnded has been worked out from the previous frame's value. The
    // pointer is just compared, never followed.
    m_fadingInto = transition ? transition->getInScene() : nullptr;

    // The change this frame: a scene, a screen coming (named after the first
    // that comes onto another one, else the first), or one leaving.
    std::string scene, inner, plus, left;
    for (const std::string& l : newLines) {
        // These patterns follow the screen log's line format. At a fade's end the log reports the
        // scene again, and that line is passed over so that it does not start a second PNG.
        if (l.find("] screen ") != std::string::npos) {
            if (!fadeEnded && scene.empty())
                scene = l;
        } else if (l.find("  + ") != std::string::npos) {
            if (inner.empty() && l.find(" (in ") != std::string::npos)
                inner = l;
            if (plus.empty())
                plus = l;
        } else if (l.find("  - ") != std::string::npos && left.empty()) {
            left = l;
        }
    }
    const std::string came = !inner.empty() ? inner : plus;
    // An arriving screen outranks a scene change, and a leaving screen counts only when nothing
    // else happened.
    const std::string line = !came.empty() ? came : !scene.empty() ? scene : left;
    if (!line.empty()) {
        // The screen before this change looked, last, like the frame before.
        if (m_havePending)
            writePending();
        const std::string screen = screenOf(shown);
        const std::string layer = !came.empty()      ? nameFor(came)
                                  : !showing.empty() ? nameFor(showing)
                                                     : screen;
        // A box ZRMessageBox over ZRTitleScene is named "ZRTitleScene+ZRMessageBox"; when both
        // names agree it appears once. With a settle of 0.5, a change at 1.25 is due at 1.75.
        m_pending = Pending{screen + (layer == screen ? std::string() : "+" + layer), line,
                            gameTime + m_settings.settle};
        m_havePending = true;
    } else if (fadeEnded && m_havePending) {
        // The wait set when the screen came in may have run out during the fade, so it starts
        // afresh here.
        m_pending.due = gameTime + m_settings.settle;
    }
    if (!m_havePending)
        return;
    // Read after the change check above: when a new change flushes the old screen, m_lastLook
    // still holds the frame before it. Reading earlier would save the new look under the old name.
    m_renderer->readFrame(m_lastLook);
    if (!transition && gameTime + 1e-6 >= m_pending.due)
        writePending();
}

void Screenshots::finish() {
    if (!m_renderer)
        return;
    // The pending screen is written before the end PNG, which is also taken here if its game time
    // was never reached.
    if (m_havePending)
        writePending();
    if (!m_settings.file.empty() && !m_endTaken) {
        m_endTaken = true;
        gx::Image now;
        if (m_renderer->readFrame(now))
            writeImage(now, m_settings.file, "");
    }
}
