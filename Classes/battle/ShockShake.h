#pragma once
// Shakes a node through eight fixed offsets, one per scheduler interval, for
// a given time. The shaker is scheduled (paused) when created and resumed by
// Start; it keeps cycling from where the last shake ended.
//
// The shaker does not own its node. The scheduler holds the shaker while it
// is scheduled, so its owner calls Release when the node goes: that stops
// the shaking and drops the scheduler's hold. Main thread only.

#include "gx/core/Point.h"
#include "gx/scene/Node.h"

class ShockShake : public gx::Node {
public:
    // Autoreleased; the caller retains it.
    static ShockShake* create(gx::Node* node, float amplitude, float interval);

    void Start(float seconds);
    // The node back at (0, 0); the shaker paused.
    void Stop();
    // Unschedules the shaker and forgets the node; later calls do nothing.
    void Release();

    float GetTimeLeft() const { return m_fTimeLeft; }
    int GetStep() const { return m_nStep; }

private:
    ShockShake() = default;
    bool initWith(gx::Node* node, float amplitude, float interval);
    void updateShake(float dt);

    gx::Node* m_pNode = nullptr; // not owned
    gx::Point m_ptOffset[8];
    int m_nStep = 0;
    float m_fTimeLeft = 0;
};
