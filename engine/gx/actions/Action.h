#pragma once
// Base of every action. An action is data stepped by the clock: the action
// manager calls step(dt) each frame until isDone(). Actions are started on one
// target; run a clone() to use the same recipe on several nodes. Main thread.

#include "gx/core/Ref.h"

namespace gx {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, unstarted copy of the recipe, autoreleased.
    virtual Action* clone() const = 0;
    // The reversed recipe, autoreleased, or null when the action has no reverse.
    virtual Action* reverse() const = 0;

    virtual void startWithTarget(Node* target);
    // Ends the run (the manager calls it when the action finishes or is
    // removed); the action no longer touches its target afterwards.
    virtual void stop();
    virtual bool isDone() const { return true; }
    virtual void step(float dt);
    // t runs from 0 to 1 over the action's duration.
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

} // namespace gx
