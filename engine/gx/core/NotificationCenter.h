#pragma once
// Named notifications. Observers are not retained but held by weak links: an
// observer may remove itself (removeAllObservers(this)), and one destroyed
// without doing so is dropped, never called. Posting while observers are
// added or removed is safe. Main thread only.

#include "gx/core/Selectors.h"
#include "gx/core/WeakLink.h"

#include <string>
#include <vector>

namespace gx {

class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    // `sender` filters: when set, only posts with that object reach the observer.
    void addObserver(Ref* target, ObjectFn fn, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void removeAllObservers();
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t observerCount(const std::string& name) const;

private:
    struct Observer {
        WeakLink<Ref> target;
        ObjectFn fn;
        std::string name;
        WeakLink<Ref> sender; // with `filtered`: only its posts (none once it is gone)
        bool filtered;
        bool removed;
    };
    std::vector<Observer> m_observers;
    int m_posting = 0;
    void compact();
};

} // namespace gx
