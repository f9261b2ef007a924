#include "gx/render/GLProgram.h"

namespace gx {

GLProgram* GLProgram::create(const std::string& name, const std::string& vertexSource,
                             const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty())
        return nullptr;
    auto* p = new GLProgram();
    p->m_name = name;
    p->m_vertex = vertexSource;
    p->m_fragment = fragmentSource;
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

bool GLProgram::link() {
    m_linked = !m_vertex.empty() && !m_fragment.empty();
    return m_linked;
}

} // namespace gx
