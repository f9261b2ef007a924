#include "Screenshots.h"

#include "gx/render/gl/GLRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/texture/PngEncoder.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

Screenshots::Screenshots(const Settings& settings, gx::GLRenderer* renderer)
    : m_settings(settings), m_renderer(renderer) {
    if (!m_settings.folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_settings.folder, ec);
        std::ofstream(std::filesystem::path(m_settings.folder) / "screens.txt", std::ios::trunc);
    }
}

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
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '_';
    }
    return out.empty() ? "screen" : out;
}

void Screenshots::writeImage(const gx::Image& image, const std::string& file, const std::string& line) {
    if (image.empty())
        return;
    std::string error;
    if (!gx::PngEncoder::writeFile(file, image.getData(), image.getWidth(), image.getHeight(), error)) {
        std::fprintf(stderr, "zr-host: screenshot %s: %s\n", file.c_str(), error.c_str());
        m_failed = true;
        return;
    }
    m_written.push_back(file);
    std::printf("host: screenshot %s\n", file.c_str());
    if (!m_settings.folder.empty() && !line.empty()) {
        std::ofstream index(std::filesystem::path(m_settings.folder) / "screens.txt", std::ios::app);
        index << std::filesystem::path(file).filename().string() << "\t" << line << "\n";
    }
}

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

void Screenshots::afterFrame(double gameTime, const std::vector<std::string>& newLines) {
    if (!m_renderer)
        return;
    if (!m_settings.file.empty() && !m_endTaken && m_settings.at >= 0 && gameTime + 1e-6 >= m_settings.at) {
        m_endTaken = true;
        gx::Image now;
        if (m_renderer->readFrame(now))
            writeImage(now, m_settings.file, "");
    }
    if (m_settings.folder.empty())
        return;
    bool changed = false;
    std::string line;
    for (const std::string& l : newLines) {
        // Screens and what comes onto them; what leaves is not a new screen.
        if (l.find("] screen ") != std::string::npos) {
            m_scene = nameFor(l);
            changed = true;
            line = l;
        } else if (l.find("  + ") != std::string::npos) {
            changed = true;
            line = l;
        }
    }
    if (changed) {
        // The screen before this change looked, last, like the frame before.
        if (m_havePending)
            writeImage(m_lastLook, m_pending.file, m_pending.line);
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d-", ++m_count);
        std::string name = nameFor(line);
        std::string base = prefix + m_scene + (name == m_scene ? std::string() : "+" + name);
        m_pending = Pending{(std::filesystem::path(m_settings.folder) / (base + ".png")).string(), line,
                            gameTime + m_settings.settle};
        m_havePending = true;
    }
    if (!m_havePending)
        return;
    m_renderer->readFrame(m_lastLook);
    if (gameTime + 1e-6 >= m_pending.due) {
        writeImage(m_lastLook, m_pending.file, m_pending.line);
        m_havePending = false;
    }
}

void Screenshots::finish() {
    if (!m_renderer)
        return;
    if (m_havePending) {
        writeImage(m_lastLook, m_pending.file, m_pending.line);
        m_havePending = false;
    }
    if (!m_settings.file.empty() && !m_endTaken) {
        m_endTaken = true;
        gx::Image now;
        if (m_renderer->readFrame(now))
            writeImage(now, m_settings.file, "");
    }
}
