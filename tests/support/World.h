#pragma once
// A fresh world for one test: the director reset (empty texture, frame and
// animation caches), a 640x960 show-all view, the virtual clock at zero,
// placeholder pictures on (tests of failure paths turn them off), a seeded
// random generator and an empty temporary writable folder (removed
// afterwards). Main thread only.

#include "gx/scene/Scene.h"

#include <string>

namespace zrtest {

class World {
public:
    static constexpr float kFrame = 1.0f / 60;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::string& writableDir() const { return m_dir; }

    // Runs `scene` (a plain scene when null) and steps one frame so it is up.
    gx::Scene* runScene(gx::Scene* scene = nullptr);
    // One frame of dt seconds.
    void step(float dt = kFrame);
    // Whole frames of 1/60 s covering `seconds`.
    void advance(float seconds);
    // Frames until pred() holds or `seconds` of virtual time passed; whether it held.
    template <class Pred> bool advanceUntil(Pred pred, float seconds) {
        for (int i = 0; i * kFrame <= seconds; ++i) {
            if (pred())
                return true;
            step();
        }
        return pred();
    }

private:
    std::string m_dir;
};

} // namespace zrtest
