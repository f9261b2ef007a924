#pragma once
// A scene that runs between two others. Half-way through, the covered scene
// exits (and is cleaned up) and the incoming scene enters; at the end the
// director replaces the transition with the incoming scene, which is not
// entered a second time. Main thread only.

#include "gx/scene/Scene.h"

namespace gx {

class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    // Called by the director with the scene that was running (may be null).
    void setOutScene(Scene* scene);
    float getDuration() const { return m_duration; }
    bool isSwapped() const { return m_swapped; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* in);
    // t from 0 to 1 over the duration.
    virtual void progress(float t) { (void)t; }

private:
    void swap();
    void finish();

    Scene* m_inScene = nullptr;  // retained
    Scene* m_outScene = nullptr; // retained
    float m_duration = 0;
    float m_elapsed = 0;
    bool m_swapped = false;
    bool m_finished = false;
};

} // namespace gx
