#pragma once
// Runs actions on their targets. The manager retains each running action and
// its target; both stay alive through a step even when the step removes the
// target from the scene. An action is stopped when it is removed, finished or
// not, so a sequence whose call-back removes its own node goes no further.
// Actions added during an update first step in the next one. Main thread only.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace gx {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, Node* target) const;
    unsigned numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions; // retained; null once removed
        size_t stepping = 0;          // how many of them the current update steps
        bool paused = false;
        bool removed = false;
    };

    Entry* findEntry(Node* target) const;
    void removeAt(Entry* e, size_t index);
    void dropIfEmpty(Entry* e);
    void compact();

    std::vector<Entry*> m_entries;
    std::unordered_map<Node*, Entry*> m_index;
    bool m_updating = false;
};

} // namespace gx
