#pragma once
// The pool of objects whose creator handed over its reference. The director
// drains it once at the end of every frame. Main thread only.

#include <cstddef>
#include <vector>

namespace gx {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* ref);
    // Releases every object added so far; objects autoreleased while draining
    // wait for the next drain.
    void drain();
    bool contains(const Ref* ref) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace gx
