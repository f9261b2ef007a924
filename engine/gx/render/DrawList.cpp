/*
 * Stores commands and owns one reference for each texture pointer in them: add() takes it, clear()
 * gives it back, and append() hands it over with the counts untouched. The searches return
 * pointers into the storage, valid only until the list changes.
 */
#include "gx/render/DrawList.h"

#include "gx/texture/Texture2D.h"

namespace gx {

void DrawList::add(DrawCommand command) {
    if (command.texture)
        command.texture->retain();
    m_commands.push_back(std::move(command));
}

void DrawList::append(DrawList& other) {
    // Appending to itself would grow the vector while it is being walked.
    if (&other == this)
        return;
    for (DrawCommand& c : other.m_commands)
        m_commands.push_back(std::move(c));
    // Empties the vector directly: moving a command only copies its raw texture pointer, so
    // other.clear() would release references this list now owns.
    other.m_commands.clear();
}

void DrawList::clear() {
    // The storage is kept: the next frame records about as many commands.
    // Releasing a texture never records a command, so the walk is safe.
    for (DrawCommand& c : m_commands)
        if (c.texture) {
            c.texture->release();
            c.texture = nullptr;
        }
    m_commands.clear();
}

std::vector<const DrawCommand*> DrawList::withTexture(const std::string& name) const {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : m_commands)
        if (c.textureName == name)
            out.push_back(&c);
    return out;
}

std::vector<const DrawCommand*> DrawList::fromSource(const std::string& source) const {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : m_commands)
        if (c.source == source)
            out.push_back(&c);
    return out;
}

std::string DrawList::dump() const {
    std::string out;
    for (const DrawCommand& c : m_commands) {
        out += c.describe();
        out += "\n";
    }
    return out;
}

} // namespace gx
