/*
 * Keeps the stack of scenes and does the per-frame work for the one that is running. The scene
 * calls edit the stack at once but only note the successor in m_nextScene; step() later has
 * setNextScene() exit the old scene and enter the new one, after timers and actions have been
 * walked. The stack and the running pointer each hold their own reference, so a scene taken off
 * the stack lives until the swap. end() just sets a flag: the next step() purges instead of
 * drawing, and further steps do nothing until reset().
 */
#include "gx/scene/Director.h"

#include "gx/actions/ActionManager.h"
#include "gx/core/AffineTransform.h"
#include "gx/core/AutoreleasePool.h"
#include "gx/core/NotificationCenter.h"
#include "gx/core/Scheduler.h"
#include "gx/platform/GLView.h"
#include "gx/render/Renderer.h"
#include "gx/scene/Scene.h"
#include "gx/scene/TransitionScene.h"

namespace gx {

namespace {
Director* s_director = nullptr;
}

Director* Director::getInstance() {
    if (!s_director)
        s_director = new Director();
    return s_director;
}

Director* Director::existingInstance() { return s_director; }

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>()),
      m_nullRenderer(std::make_unique<Renderer>()), m_renderer(m_nullRenderer.get()) {}

void Director::setOpenGLView(GLView* view) { m_view.reset(view); }

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : Size(640, 960); }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : getWinSize(); }

Point Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Point(); }

void Director::runWithScene(Scene* scene) {
    // Only the first scene starts the loop here; once a scene is running or stacked, the call
    // becomes a replacement, and null is dropped there.
    if (!scene || m_runningScene || !m_scenes.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    if (m_scenes.empty()) {
        pushScene(scene);
        return;
    }
    // The outgoing scene will not be returned to, so it is to be cleaned up at the swap.
    // pushScene() clears the flag because the scene below keeps its timers and actions for its
    // return.
    m_sendCleanupToScene = true;
    m_scenes.erase(m_scenes.size() - 1);
    m_scenes.pushBack(scene);
    m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene)
        return;
    m_sendCleanupToScene = false;
    m_scenes.pushBack(scene);
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_scenes.empty())
        return;
    m_scenes.erase(m_scenes.size() - 1);
    // With no scene left to go back to, the run ends; the running scene keeps its own reference
    // until purge() exits it.
    if (m_scenes.empty()) {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    m_nextScene = m_scenes.back();
}

void Director::end() { m_endRequested = true; }

void Director::setRenderer(Renderer* renderer) { m_renderer = renderer ? renderer : m_nullRenderer.get(); }

void Director::setGLDefaultValues() { m_renderer->contextRecreated(); }

void Director::addInputStage(std::function<void()> stage) { m_inputStages.push_back(std::move(stage)); }

void Director::addResetHook(std::function<void()> hook) { m_resetHooks.push_back(std::move(hook)); }

void Director::setNextScene() {
    Scene* next = m_nextScene;
    m_nextScene = nullptr;
    auto* runningTransition = dynamic_cast<TransitionScene*>(m_runningScene);
    auto* nextTransition = dynamic_cast<TransitionScene*>(next);
    // Taken before the old scene is released; this becomes the reference that m_runningScene
    // holds.
    next->retain();
    if (nextTransition)
        nextTransition->setOutScene(m_runningScene);
    if (m_runningScene) {
        // A transition exits the scene it covers itself, half-way through.
        if (!nextTransition) {
            m_runningScene->onExitTransitionDidStart();
            m_runningScene->onExit();
            // A transition that is leaving gets its cleanup even when pushScene() has cleared the
            // flag.
            if (m_sendCleanupToScene || runningTransition)
                m_runningScene->cleanup();
        }
        m_runningScene->release();
    }
    m_runningScene = next;
    // The transition has already entered its incoming scene, so a second onEnter() is skipped and
    // only the end of the transition is reported.
    if (runningTransition && !nextTransition && runningTransition->getInScene() == next) {
        next->onEnterTransitionDidFinish();
        return;
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::step(float dt) {
    if (m_ended)
        return;
    if (m_endRequested) {
        purge();
        m_ended = true;
        AutoreleasePool::instance().drain();
        return;
    }
    m_deltaTime = dt;
    if (m_animating) {
        for (size_t i = 0; i < m_inputStages.size(); ++i)
            m_inputStages[i]();
        m_scheduler->update(dt);
        // Actions follow the scheduler's time scale: a dt of 0.02 at scale 0.5 moves them on by
        // 0.01, while m_totalTime still adds the full 0.02.
        m_actionManager->update(dt * m_scheduler->getTimeScale());
        if (m_nextScene)
            setNextScene();
        m_renderer->beginFrame(getWinSize());
        if (m_runningScene)
            m_runningScene->visit(*m_renderer, AffineTransform::identity());
        m_renderer->endFrame();
        m_totalTime += dt;
        m_totalFrames++;
    }
    AutoreleasePool::instance().drain();
}

void Director::purge() {
    if (m_runningScene) {
        // The member is cleared first, so getRunningScene() gives null to the exit callbacks; the
        // local pointer carries the reference that is released last.
        Scene* running = m_runningScene;
        m_runningScene = nullptr;
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
    m_nextScene = nullptr;
    m_scenes.clear();
    m_scheduler->unscheduleAll();
    m_actionManager->removeAllActions();
}

// Order matters: the hooks and the pool drains come before the view is destroyed, so destructors
// run by them can still reach it. Input stages and hooks stay registered, because subsystems add
// them only once.
void Director::reset() {
    purge();
    // A hook may release an object whose destructor makes the first use of
    // some subsystem, which then adds its own hook: walk a copy.
    std::vector<std::function<void()>> hooks = m_resetHooks;
    for (auto& hook : hooks)
        hook();
    NotificationCenter::getInstance()->removeAllObservers();
    // Releasing one object may autorelease others; drain until quiet.
    for (int i = 0; i < 16 && AutoreleasePool::instance().size() > 0; ++i)
        AutoreleasePool::instance().drain();
    m_scheduler->setTimeScale(1.0f);
    m_view.reset();
    m_renderer = m_nullRenderer.get();
    m_sendCleanupToScene = false;
    m_animating = true;
    m_endRequested = false;
    m_ended = false;
    m_totalTime = 0;
    m_totalFrames = 0;
    m_deltaTime = 0;
}

} // namespace gx
