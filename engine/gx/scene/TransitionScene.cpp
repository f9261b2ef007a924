/*
 * Drives two scenes from inside a third. Each update adds up time, swaps the scenes from half-way
 * on, reports progress to the subclass and at the end hands over through the director, while visit
 * draws the scene that is up and then the transition itself over it. The swapped and finished
 * flags tell onExit which scene, if any, it must still take down.
 */
#include "gx/scene/TransitionScene.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

#include <algorithm>

namespace gx {

TransitionScene::~TransitionScene() {
    GX_SAFE_RELEASE(m_inScene);
    GX_SAFE_RELEASE(m_outScene);
}

bool TransitionScene::initWithDuration(float duration, Scene* in) {
    if (!in || !Scene::init())
        return false;
    m_duration = std::max(0.0f, duration);
    m_inScene = in;
    m_inScene->retain();
    return true;
}

void TransitionScene::setOutScene(Scene* scene) {
    if (scene)
        scene->retain();
    GX_SAFE_RELEASE(m_outScene);
    m_outScene = scene;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (m_outScene)
        m_outScene->onExitTransitionDidStart();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    m_elapsed += dt;
    float t = m_duration > 0 ? std::min(1.0f, m_elapsed / m_duration) : 1.0f;
    // The tolerance ends the transition when the summed steps fall short of the duration by
    // rounding alone.
    if (m_elapsed + Scheduler::kTimeEpsilon >= m_duration)
        t = 1.0f;
    // Tested before finish, so one long step past the end still enters the incoming scene before
    // the director gets it.
    if (!m_swapped && t >= 0.5f)
        swap();
    progress(t);
    if (t >= 1.0f && !m_finished)
        finish();
}

void TransitionScene::swap() {
    m_swapped = true;
    if (m_outScene && m_outScene->isRunning()) {
        m_outScene->onExit();
        m_outScene->cleanup();
    }
    m_inScene->onEnter();
}

void TransitionScene::finish() {
    // Set before replaceScene, so that an onExit it brings about leaves the incoming scene
    // running.
    m_finished = true;
    unscheduleUpdate();
    Director::getInstance()->replaceScene(m_inScene);
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Cut short by another scene change: take down whichever scene is up.
    if (!m_swapped && m_outScene && m_outScene->isRunning()) {
        m_outScene->onExit();
        m_outScene->cleanup();
    }
    if (m_swapped && !m_finished && m_inScene->isRunning()) {
        m_inScene->onExit();
        m_inScene->cleanup();
    }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = m_swapped ? m_inScene : m_outScene;
    if (shown)
        shown->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

} // namespace gx
