#pragma once
// The director: owns the scheduler, the action manager, the scene stack and
// the view, and runs one frame per step(dt) on a clock it is given (virtual
// in tests and headless runs, measured by the host's real-time loop).
// Frame order: input stages, timers and updates, actions, pending scene
// change, visit and draw, autorelease drain. Main thread only.

#include "gx/core/RefVector.h"
#include "gx/core/Size.h"
#include "gx/core/Point.h"

#include <functional>
#include <memory>
#include <vector>

namespace gx {

class ActionManager;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();
    // Null when no director was made yet (for destructors at process end).
    static Director* existingInstance();

    // Back to a fresh state: scenes exited and released, timers and actions
    // gone, the pool drained, no view, time scale 1, reset hooks run.
    void reset();

    // The view; the director owns it. Null until the start-up code sets one.
    GLView* getOpenGLView() const { return m_view.get(); }
    void setOpenGLView(GLView* view);
    // Design size (640x960 while there is no view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;

    // Scene changes are applied at one point of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return m_runningScene; }
    Scene* getNextScene() const { return m_nextScene; }
    bool isSendCleanupToScene() const { return m_sendCleanupToScene; }
    size_t getSceneCount() const { return m_scenes.size(); }

    // Ends the run at the next frame: scenes exited and cleaned up.
    void end();
    bool isEndRequested() const { return m_endRequested; }
    bool hasEnded() const { return m_ended; }

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    float getAnimationInterval() const { return m_animationInterval; }
    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    // The renderer is not owned; null restores the one that draws nothing.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return m_renderer; }
    // Tells the renderer that the GL context was re-created.
    void setGLDefaultValues();

    // One frame of dt seconds.
    void step(float dt);
    double getTotalTime() const { return m_totalTime; }
    unsigned long getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }

    // Engine subsystems hook in here once, when they are first made.
    void addInputStage(std::function<void()> stage);
    void addResetHook(std::function<void()> hook);

private:
    Director();
    ~Director() = delete;
    void setNextScene();
    void purge();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<GLView> m_view;
    std::unique_ptr<Renderer> m_nullRenderer;
    Renderer* m_renderer = nullptr;

    RefVector<Scene> m_scenes;
    Scene* m_runningScene = nullptr; // retained
    Scene* m_nextScene = nullptr;    // not retained; the stack holds it
    bool m_sendCleanupToScene = false;

    bool m_animating = true;
    bool m_endRequested = false;
    bool m_ended = false;
    float m_animationInterval = 1.0f / 60;
    double m_totalTime = 0;
    unsigned long m_totalFrames = 0;
    float m_deltaTime = 0;

    std::vector<std::function<void()>> m_inputStages;
    std::vector<std::function<void()>> m_resetHooks;
};

} // namespace gx
