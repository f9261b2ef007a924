#pragma once
// The host's PNGs of the frame: one at the end of the run (or at a given
// game time), and one of every screen reached. A screen is reached when the
// screen log reports a new scene, a layer or box coming onto it, or one
// leaving it (what remains is a new look). Its PNG is the frame `settle`
// seconds later, or the last frame before the next change when that comes
// sooner. While a transition runs nothing is due: a screen that comes in
// under a fade is shot `settle` seconds after the fade, and the fade's end
// (the scene it brought in running on its own) is no new screen. A PNG the
// same as the one written before it is left out. Screen PNGs are named
// NN-Screen.png or NN-Screen+Layer.png in the folder, the screen being the
// scene's first layer (the module's screen class), and each is listed with
// its screen-log line in the folder's screens.txt. Frames are read back only
// while a PNG is due. Main thread only.

#include "gx/texture/Image.h"

#include <string>
#include <vector>

namespace gx {
class GLRenderer;
}

class Screenshots {
public:
    struct Settings {
        std::string file; // at the end, or at `at`
        float at = -1;    // game seconds; < 0: at the end
        std::string folder;
        float settle = 0.5f;
    };

    Screenshots(const Settings& settings, gx::GLRenderer* renderer);

    // After each frame is drawn (in a window before the buffers are swapped)
    // with the game time and the screen-log lines printed by this frame;
    // showing: the screen log's last screen still shown, which names the
    // look left when a screen goes ("" names it after the scene's screen).
    void afterFrame(double gameTime, const std::vector<std::string>& newLines,
                    const std::string& showing = "");
    // The run is over: the end PNG and any screen PNG still due.
    void finish();
    // A PNG of the last frame now (the script's shot command).
    bool shoot(const std::string& file, std::string& error);

    const std::vector<std::string>& written() const { return m_written; }
    bool failed() const { return m_failed; }

private:
    struct Pending {
        std::string name; // "Screen" or "Screen+Layer"
        std::string line;
        double due = 0;
    };
    bool writeImage(const gx::Image& image, const std::string& file, const std::string& line);
    void writePending();
    static std::string nameFor(const std::string& line);

    Settings m_settings;
    gx::GLRenderer* m_renderer;
    bool m_endTaken = false;
    bool m_havePending = false;
    Pending m_pending;
    gx::Image m_lastLook;    // the pending screen's latest frame
    gx::Image m_lastWritten; // the last screen PNG's frame
    int m_count = 0;
    const void* m_fadingInto = nullptr; // the scene the running transition brings in
    std::vector<std::string> m_written;
    bool m_failed = false;
};
