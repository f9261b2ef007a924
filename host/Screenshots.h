#pragma once
// The host's PNGs of the frame: one at the end of the run (or at a given
// game time), and one of every screen reached. A screen is reached when the
// screen log reports a new scene or a layer or box coming onto it; its PNG
// is the frame `settle` seconds later, or the last frame before the next
// change when that comes sooner (so fades have mostly finished). Screen PNGs
// are named NN-Scene.png or NN-Scene+Layer.png in the folder, and each is
// listed with its screen-log line in the folder's screens.txt. Frames are
// read back only while a PNG is due. Main thread only.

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
    // with the game time and the screen-log lines printed by this frame.
    void afterFrame(double gameTime, const std::vector<std::string>& newLines);
    // The run is over: the end PNG and any screen PNG still due.
    void finish();
    // A PNG of the last frame now (the script's shot command).
    bool shoot(const std::string& file, std::string& error);

    const std::vector<std::string>& written() const { return m_written; }
    bool failed() const { return m_failed; }

private:
    struct Pending {
        std::string file;
        std::string line;
        double due = 0;
    };
    void writeImage(const gx::Image& image, const std::string& file, const std::string& line);
    static std::string nameFor(const std::string& line);

    Settings m_settings;
    gx::GLRenderer* m_renderer;
    bool m_endTaken = false;
    bool m_havePending = false;
    Pending m_pending;
    gx::Image m_lastLook; // the pending screen's latest frame
    int m_count = 0;
    std::string m_scene;
    std::vector<std::string> m_written;
    bool m_failed = false;
};
