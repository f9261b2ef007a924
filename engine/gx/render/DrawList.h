#pragma once
// The commands of one frame in drawing order, as the null back-end records
// them. Holds a reference to every texture it names until cleared. Main
// thread only.

#include "gx/render/DrawCommand.h"

#include <string>
#include <vector>

namespace gx {

class DrawList {
public:
    DrawList() = default;
    ~DrawList() { clear(); }
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void add(DrawCommand command);
    // Moves every command of `other` to the end of this list (their texture
    // references move with them); `other` is left empty.
    void append(DrawList& other);
    void clear();

    const std::vector<DrawCommand>& commands() const { return m_commands; }
    size_t size() const { return m_commands.size(); }
    bool empty() const { return m_commands.empty(); }
    const DrawCommand& operator[](size_t i) const { return m_commands[i]; }
    // Commands whose texture name (or, for solid rectangles, source) matches.
    std::vector<const DrawCommand*> withTexture(const std::string& name) const;
    std::vector<const DrawCommand*> fromSource(const std::string& source) const;
    // One line per command, see DrawCommand::describe.
    std::string dump() const;

private:
    std::vector<DrawCommand> m_commands;
};

} // namespace gx
