#pragma once
// A shader program as data: its name, GLSL ES 1.00 sources, attribute
// bindings and the values of its uniforms. The GL back-end compiles and
// links it when it first draws with it (and again after a context loss),
// keeps its object in the id slot and sets the uniforms held here before
// each draw (the projection matrix and the texture unit are its own); the
// null back-end only records which program drew what. Uniform values belong
// to the program, so every node drawing with it shares them. When a program
// that has a GL object is destroyed, the GL object hook (set by the drawing
// back-end) hears of it. Main thread only.

#include "gx/core/Ref.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gx {

class GLProgram : public Ref {
public:
    enum class UniformType { Float, Vec2, Vec4, Int, Mat4 };
    struct Uniform {
        UniformType type = UniformType::Float;
        std::array<float, 16> floats{}; // the first 1, 2, 4 or 16 are used
        int intValue = 0;
    };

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
    // The index bound to an attribute, -1 when it has none.
    int attributeIndex(const std::string& attribute) const;

    // A later value of another type replaces the earlier one.
    void setUniformFloat(const std::string& name, float v);
    void setUniformVec2(const std::string& name, float x, float y);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformInt(const std::string& name, int v);
    // Column-major, as GLSL reads it.
    void setUniformMat4(const std::string& name, const std::array<float, 16>& m);
    // Null when the uniform was never set.
    const Uniform* getUniform(const std::string& name) const;
    const std::map<std::string, Uniform>& getUniforms() const { return m_uniforms; }

    unsigned getProgramId() const { return m_programId; }
    void setProgramId(unsigned id) { m_programId = id; }
    // Called with a program that still has a GL object as it is destroyed;
    // empty: nobody listens. One listener at a time.
    using GLObjectHook = std::function<void(GLProgram*)>;
    static void setGLObjectHook(GLObjectHook hook);

    ~GLProgram() override;

private:
    GLProgram() = default;

    std::string m_name;
    std::string m_vertex;
    std::string m_fragment;
    std::vector<std::pair<std::string, unsigned>> m_attributes;
    std::map<std::string, Uniform> m_uniforms;
    bool m_linked = false;
    unsigned m_programId = 0;
};

} // namespace gx
