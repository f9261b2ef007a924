#pragma once
// Something others point at without owning it: a delegate, a data source, a
// callback's target, an observer. A WeakLink to it reads null from the moment
// it is destroyed, so a field, view, control or centre that outlives what it
// points at finds nothing to call instead of freed memory, whatever order the
// owners go away in. Every Ref is one; the engine's delegate interfaces are
// too. The shared cell is made on the first link. Main thread only (links are
// made, read and cut there).

#include <memory>

namespace gx {

class WeakTarget {
public:
    WeakTarget() = default;
    // A copy is another object: links to the original do not follow it.
    WeakTarget(const WeakTarget&) {}
    WeakTarget& operator=(const WeakTarget&) { return *this; }
    virtual ~WeakTarget();

    // True while this object lives; cleared by its destructor.
    std::shared_ptr<const bool> aliveCell() const;

private:
    mutable std::shared_ptr<bool> m_alive;
};

} // namespace gx
