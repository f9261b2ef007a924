/*
 * Builds the engine state that a test runs in and takes it down again. The constructor resets the
 * director before giving it a view, then points the file utilities at a new temporary folder; the
 * destructor resets both before deleting that folder. Between the two, all time passes through
 * step.
 */
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/texture/PictureSettings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace zrtest {

World::World() {
    gx::Director* d = gx::Director::getInstance();
    d->reset();
    auto* view = new gx::GLView();
    view->setFrameSize(640, 960);
    view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    // No game art ships with the sources: missing pictures become placeholders.
    gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    // The two generators keep separate state, so each needs its own seed.
    srand48(20261227);
    std::srand(20261227);

    std::string pattern = (std::filesystem::temp_directory_path() / "zrtest-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, hence the mutable buffer.
    if (char* made = mkdtemp(pattern.data()))
        m_dir = made;
    else
        ADD_FAILURE() << "cannot make a temporary folder";
    // Callers append file names directly to this path, so it must end in a slash.
    if (!m_dir.empty() && m_dir.back() != '/')
        m_dir += '/';
    gx::FileUtils::getInstance()->reset();
    gx::FileUtils::getInstance()->setWritablePath(m_dir);
}

World::~World() {
    gx::Director::getInstance()->reset();
    gx::FileUtils::getInstance()->reset();
    if (!m_dir.empty()) {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
}

gx::Scene* World::runScene(gx::Scene* scene) {
    if (!scene)
        scene = gx::Scene::create();
    gx::Director::getInstance()->runWithScene(scene);
    step();
    return scene;
}

void World::step(float dt) { gx::Director::getInstance()->step(dt); }

void World::advance(float seconds) {
    // Rounds to the nearest frame, so a quotient just under a whole number loses none: 0.1 s gives
    // 6 frames.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i)
        step();
}

} // namespace zrtest
