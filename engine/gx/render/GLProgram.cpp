/*
 * Holds a shader program's sources, attribute bindings and uniform values without making any GL
 * call itself. The GL object's id is stored from outside through setProgramId(), and a non-zero id
 * at destruction is reported through one hook shared by all programs.
 */
#include "gx/render/GLProgram.h"

namespace gx {

namespace {
GLProgram::GLObjectHook& glObjectHook() {
    // Built on first use, so the hook can be set or read during static initialisation too.
    static GLProgram::GLObjectHook hook;
    return hook;
}
} // namespace

GLProgram::~GLProgram() {
    // After reset() the id is 0 and the hook stays silent. The members are still intact when it
    // runs, so it can read the id, but it must not keep the pointer. Calling an empty
    // std::function would throw, hence the second test.
    if (m_programId != 0 && glObjectHook())
        glObjectHook()(this);
}

void GLProgram::setGLObjectHook(GLObjectHook hook) {
    glObjectHook() = std::move(hook);
}

GLProgram* GLProgram::create(const std::string& name, const std::string& vertexSource,
                             const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty())
        return nullptr;
    auto* p = new GLProgram();
    p->m_name = name;
    p->m_vertex = vertexSource;
    p->m_fragment = fragmentSource;
    // The autorelease pool takes over the first reference, so a caller that keeps the program must
    // retain it.
    p->autorelease();
    return p;
}

void GLProgram::addAttribute(const std::string& attribute, unsigned index) {
    for (auto& a : m_attributes)
        if (a.first == attribute) {
            a.second = index;
            return;
        }
    m_attributes.emplace_back(attribute, index);
}

int GLProgram::attributeIndex(const std::string& attribute) const {
    for (const auto& a : m_attributes)
        if (a.first == attribute)
            return static_cast<int>(a.second);
    return -1;
}

void GLProgram::setUniformFloat(const std::string& name, float v) {
    // A fresh Uniform leaves nothing behind from an earlier value of another type; unused floats
    // are zero.
    Uniform u;
    u.type = UniformType::Float;
    u.floats[0] = v;
    m_uniforms[name] = u;
}

void GLProgram::setUniformVec2(const std::string& name, float x, float y) {
    Uniform u;
    u.type = UniformType::Vec2;
    u.floats[0] = x;
    u.floats[1] = y;
    m_uniforms[name] = u;
}

void GLProgram::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    Uniform u;
    u.type = UniformType::Vec4;
    u.floats[0] = x;
    u.floats[1] = y;
    u.floats[2] = z;
    u.floats[3] = w;
    m_uniforms[name] = u;
}

void GLProgram::setUniformInt(const std::string& name, int v) {
    Uniform u;
    u.type = UniformType::Int;
    u.intValue = v;
    m_uniforms[name] = u;
}

void GLProgram::setUniformMat4(const std::string& name, const std::array<float, 16>& m) {
    Uniform u;
    u.type = UniformType::Mat4;
    u.floats = m;
    m_uniforms[name] = u;
}

// Map nodes do not move, so the pointer outlasts the adding of other uniforms and sees later
// values set under the same name.
const GLProgram::Uniform* GLProgram::getUniform(const std::string& name) const {
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? nullptr : &it->second;
}

bool GLProgram::link() {
    m_linked = !m_vertex.empty() && !m_fragment.empty();
    return m_linked;
}

} // namespace gx
