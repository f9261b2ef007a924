/*
 * Steps a node through a table of offsets from a scheduler timer that rests paused between shakes.
 * Start sets the time left and resumes the timer, updateShake counts down and calls Stop, and Stop
 * pauses it again. Offsets are set as absolute positions, so the node's resting place has to be
 * (0, 0) in its parent.
 */
#include "battle/ShockShake.h"

#include "gx/core/Create.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

ShockShake* ShockShake::create(gx::Node* node, float amplitude, float interval) {
    return gx::initialised(new ShockShake(), &ShockShake::initWith, node, amplitude, interval);
}

bool ShockShake::initWith(gx::Node* node, float amplitude, float interval) {
    if (!node)
        return false;
    m_pNode = node;
    static const float kUnit[8][2] = {{-1, 0.5f}, {1, 0.5f},   {-1, -0.5f}, {1, -0.5f},
                                      {-0.5f, 1}, {-0.5f, -1}, {0.5f, 1},   {0.5f, -1}};
    // Scaled once here, so later ticks only look up: amplitude 4 makes the first offset (-4, 2).
    for (int i = 0; i < 8; ++i)
        m_ptOffset[i] = gx::Point(kUnit[i][0] * amplitude, kUnit[i][1] * amplitude);
    gx::Director::getInstance()->getScheduler()->schedule(GX_TIMER(ShockShake::updateShake), this, interval,
                                                          true);
    return true;
}

void ShockShake::Start(float seconds) {
    if (!m_pNode)
        return;
    // A call during a running shake replaces the time left; it does not add to it.
    m_fTimeLeft = seconds;
    gx::Scheduler* scheduler = gx::Director::getInstance()->getScheduler();
    if (scheduler->isTargetPaused(this))
        scheduler->resumeTarget(this);
}

void ShockShake::Stop() {
    if (!m_pNode)
        return;
    m_pNode->setPosition(0, 0);
    gx::Director::getInstance()->getScheduler()->pauseTarget(this);
}

void ShockShake::Release() {
    if (gx::Director* director = gx::Director::existingInstance())
        director->getScheduler()->unscheduleAllForTarget(this);
    m_pNode = nullptr;
}

void ShockShake::updateShake(float dt) {
    if (!m_pNode)
        return;
    // Time comes off before the move: 0.1 seconds with ticks of 0.05 gives one offset, then the
    // second tick stops.
    m_fTimeLeft -= dt;
    if (m_fTimeLeft <= 0) {
        Stop();
        return;
    }
    m_pNode->setPosition(m_ptOffset[m_nStep]);
    m_nStep = (m_nStep + 1) % 8;
}
