#pragma once
// One row (or column) of a table view. The table view sets its index when it
// places it and keeps it in its queue of free cells while it is not shown;
// the identifier lets a data source with several kinds of cell dequeue the
// right kind. Subclasses add their own nodes. Main thread only.

#include "gx/scene/Node.h"

#include <cstddef>
#include <string>

namespace gx {

class TableViewCell : public Node {
public:
    static constexpr size_t kInvalidIndex = static_cast<size_t>(-1);

    // Autoreleased.
    static TableViewCell* create(const std::string& identifier = std::string());
    // For subclasses made with new (then autoreleased by their maker).
    explicit TableViewCell(const std::string& identifier = std::string()) : m_identifier(identifier) {}

    size_t getIdx() const { return m_idx; }
    void setIdx(size_t idx) { m_idx = idx; }
    // Back to no index (done when the cell goes to the free queue).
    void reset() { m_idx = kInvalidIndex; }

    const std::string& getIdentifier() const { return m_identifier; }
    void setIdentifier(const std::string& identifier) { m_identifier = identifier; }

private:
    size_t m_idx = kInvalidIndex;
    std::string m_identifier;
};

} // namespace gx
