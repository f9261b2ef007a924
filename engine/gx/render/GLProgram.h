#pragma once
// A shader program as data: its name, GLSL ES sources and attribute
// bindings. The GL back-end compiles and links it when it first draws with
// it (and again after a context loss) and keeps its object in the id slot;
// the null back-end only records which program drew what. Main thread only.

#include "gx/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace gx {

class GLProgram : public Ref {
public:
    static constexpr unsigned kVertexAttribPosition = 0;
    static constexpr unsigned kVertexAttribColor = 1;
    static constexpr unsigned kVertexAttribTexCoord = 2;
    static constexpr const char* kAttributeNamePosition = "a_position";
    static constexpr const char* kAttributeNameColor = "a_color";
    static constexpr const char* kAttributeNameTexCoord = "a_texCoord";

    // Autoreleased; null when a source is empty.
    static GLProgram* create(const std::string& name, const std::string& vertexSource,
                             const std::string& fragmentSource);

    void addAttribute(const std::string& attribute, unsigned index);
    // Marks the program ready to be built; false when it has no sources.
    bool link();
    bool isLinked() const { return m_linked; }
    // After a context loss the GL object is gone: built again on next use.
    void reset() { m_programId = 0; }

    const std::string& getName() const { return m_name; }
    const std::string& getVertexSource() const { return m_vertex; }
    const std::string& getFragmentSource() const { return m_fragment; }
    const std::vector<std::pair<std::string, unsigned>>& getAttributes() const { return m_attributes; }

    unsigned getProgramId() const { return m_programId; }
    void setProgramId(unsigned id) { m_programId = id; }

private:
    GLProgram() = default;

    std::string m_name;
    std::string m_vertex;
    std::string m_fragment;
    std::vector<std::pair<std::string, unsigned>> m_attributes;
    bool m_linked = false;
    unsigned m_programId = 0;
};

} // namespace gx
