/*
 * Keeps one entry per target, held both in m_entries, which sets the stepping order, and in
 * m_index for lookup. Removing an action only nulls its slot, and an entry left without actions is
 * only marked removed, because loops further up the call stack may be indexing both lists.
 * compact() later closes the gaps and deletes the marked entries, once m_updating is false.
 * Call-backs may therefore add or remove actions in the middle of an update.
 */
#include "gx/actions/ActionManager.h"

#include "gx/actions/Action.h"
#include "gx/scene/Node.h"

#include <algorithm>

namespace gx {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::findEntry(Node* target) const {
    auto it = m_index.find(target);
    // An entry marked removed counts as absent even though m_index still holds it until compact()
    // runs.
    if (it == m_index.end() || it->second->removed)
        return nullptr;
    return it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    // The paused argument matters only for a new or revived entry; a target that already has
    // actions keeps its current state.
    Entry* e = findEntry(target);
    if (!e) {
        auto it = m_index.find(target);
        if (it != m_index.end()) {
            e = it->second; // emptied in this update, not yet compacted
            e->removed = false;
            e->paused = paused;
        } else {
            e = new Entry;
            e->target = target;
            e->stepping = 0;
            e->paused = paused;
            m_entries.push_back(e);
            m_index[target] = e;
        }
        // An entry holds one reference to its target, however many actions it has. A revived entry
        // gave its reference up when it emptied, so it takes a new one here.
        target->retain();
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry* e, size_t index) {
    Action* a = e->actions[index];
    if (!a)
        return;
    // Cleared first: stop() may remove more actions of this target.
    e->actions[index] = nullptr;
    a->stop();
    a->release();
    dropIfEmpty(e);
}

void ActionManager::dropIfEmpty(Entry* e) {
    for (Action* a : e->actions)
        if (a)
            return;
    e->removed = true;
    // Gives back the entry's reference to the node, deferred so that callers still using the node
    // in this frame do not lose it at once.
    e->target->autorelease();
    // During an update or a bulk removal the entry must outlive the loop that is reading it, so
    // compacting is left to the outermost caller.
    if (!m_updating)
        compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    // The original target is used because stop() clears the current one.
    Entry* e = findEntry(action->getOriginalTarget());
    if (!e)
        return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] == action) {
            removeAt(e, i);
            return;
        }
    }
}

// Removes the first match only; other actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = findEntry(target);
    if (!e)
        return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            removeAt(e, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = findEntry(target);
    if (!e)
        return;
    bool wasUpdating = m_updating;
    // Raising the flag stops removeAt() from compacting, which would delete e while this loop
    // still reads it. The old value is put back afterwards, so a call made inside update() leaves
    // compacting to update().
    m_updating = true;
    for (size_t i = 0; i < e->actions.size(); ++i)
        removeAt(e, i);
    m_updating = wasUpdating;
    if (!m_updating)
        compact();
}

void ActionManager::removeAllActions() {
    bool wasUpdating = m_updating;
    m_updating = true;
    for (size_t n = 0; n < m_entries.size(); ++n)
        if (!m_entries[n]->removed)
            removeAllActionsFromTarget(m_entries[n]->target);
    m_updating = wasUpdating;
    if (!m_updating)
        compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    Entry* e = findEntry(target);
    if (!e)
        return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag)
            return a;
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Entry* e = findEntry(target);
    if (!e)
        return 0;
    return static_cast<unsigned>(
        std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

// Has no effect on a target without actions, and nothing is remembered for actions added later.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = findEntry(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = findEntry(target))
        e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    Entry* e = findEntry(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Only the actions present when this update began step now; entries and
    // actions added by a call-back wait for the next update.
    size_t entries = m_entries.size();
    for (size_t n = 0; n < entries; ++n)
        m_entries[n]->stepping = m_entries[n]->actions.size();
    // Goes by index because a call-back may append to m_entries and invalidate iterators.
    for (size_t n = 0; n < entries; ++n) {
        Entry* e = m_entries[n];
        if (e->removed || e->paused)
            continue;
        Node* target = e->target;
        target->retain();
        for (size_t i = 0; i < e->stepping; ++i) {
            // Checked before each action, since the previous one may have paused the target or
            // removed everything from it.
            if (e->removed || e->paused)
                break;
            Action* a = e->actions[i];
            if (!a)
                continue;
            // The step may remove this very action and drop the manager's reference, yet isDone()
            // may still be asked afterwards.
            a->retain();
            a->step(dt);
            // If the step removed the action, its slot is already null and must not be removed a
            // second time.
            if (e->actions[i] == a && a->isDone())
                removeAt(e, i);
            a->release();
        }
        target->release();
    }
    m_updating = false;
    compact();
}

// Shifts slots and deletes entries, so it must not run while a loop holds an index or an Entry
// pointer. The surviving entries and actions keep their order.
void ActionManager::compact() {
    std::vector<Entry*> kept;
    kept.reserve(m_entries.size());
    for (Entry* e : m_entries) {
        if (e->removed) {
            m_index.erase(e->target);
            delete e;
            continue;
        }
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        kept.push_back(e);
    }
    m_entries.swap(kept);
}

} // namespace gx
