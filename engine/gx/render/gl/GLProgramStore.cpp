/*
 * Builds GL programs on demand and makes them current with their uniform values. The link between
 * an engine program and its GL object is held twice, in the map here and in the program's id slot,
 * and use compares the two to see whether the object is still the right one. A failed build puts
 * kFailedId in the slot and the driver's message in m_failures. Forgetting a program, losing the
 * context and destroying the store put the slots of the built programs back to 0.
 */
#include "gx/render/gl/GLProgramStore.h"

#include "gx/core/Log.h"
#include "gx/render/GLProgram.h"

#include <GLES2/gl2.h>

#include <vector>

namespace gx {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null, so 1 means an empty log.
    if (length <= 1)
        return std::string();
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure, with the stage and the driver's message in error; on success error is left
// untouched.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLProgramStore::~GLProgramStore() {
    for (auto& [program, linked] : m_programs) {
        glDeleteProgram(linked.id);
        program->setProgramId(0);
    }
}

bool GLProgramStore::build(GLProgram* program, Linked& out) {
    std::string error;
    GLuint vertex = compile(GL_VERTEX_SHADER, program->getVertexSource(), error);
    // Skipped when the vertex half failed, so error keeps the message of the first failure.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, program->getFragmentSource(), error) : 0;
    if (!vertex || !fragment) {
        if (vertex)
            glDeleteShader(vertex);
        m_failures[program->getName()] = error;
        log("GLRenderer: program %s does not compile: %s", program->getName().c_str(), error.c_str());
        return false;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    // Attribute bindings take effect at link time, so they have to be set before glLinkProgram.
    for (const auto& [name, index] : program->getAttributes())
        glBindAttribLocation(id, index, name.c_str());
    glLinkProgram(id);
    // Attached shaders are merely marked for deletion here; GL frees them together with the
    // program, whether or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = infoLog(id, true);
        glDeleteProgram(id);
        m_failures[program->getName()] = error;
        log("GLRenderer: program %s does not link: %s", program->getName().c_str(), error.c_str());
        return false;
    }
    out.id = id;
    out.mvp = glGetUniformLocation(id, "u_MVPMatrix");
    out.sampler = glGetUniformLocation(id, "u_texture");
    out.uniforms.clear();
    return true;
}

// The returned pointer stays good until this program's entry is erased, since an unordered_map
// does not move its elements.
const GLProgramStore::Linked* GLProgramStore::use(GLProgram* program) {
    if (!program || program->getProgramId() == kFailedId)
        return nullptr;
    auto it = m_programs.find(program);
    // A slot that no longer matches the stored id asks for a rebuild: with 7 stored here and 0 in
    // the slot, object 7 is deleted and the sources are compiled again.
    if (it == m_programs.end() || program->getProgramId() != it->second.id) {
        if (it != m_programs.end()) {
            glDeleteProgram(it->second.id);
            m_programs.erase(it);
        }
        Linked linked;
        if (!build(program, linked)) {
            program->setProgramId(kFailedId);
            return nullptr;
        }
        program->setProgramId(linked.id);
        it = m_programs.emplace(program, std::move(linked)).first;
    }
    Linked& linked = it->second;
    // glUniform calls act on the current program, so this comes before the loop.
    glUseProgram(linked.id);
    for (const auto& [name, value] : program->getUniforms()) {
        auto place = linked.uniforms.find(name);
        // A place of -1 is remembered too, so the driver is asked once per name even for uniforms
        // the shader does not have or that were optimised away.
        if (place == linked.uniforms.end())
            place = linked.uniforms.emplace(name, glGetUniformLocation(linked.id, name.c_str())).first;
        const GLint at = place->second;
        if (at < 0)
            continue;
        switch (value.type) {
        case GLProgram::UniformType::Float:
            glUniform1f(at, value.floats[0]);
            break;
        case GLProgram::UniformType::Vec2:
            glUniform2f(at, value.floats[0], value.floats[1]);
            break;
        case GLProgram::UniformType::Vec4:
            glUniform4f(at, value.floats[0], value.floats[1], value.floats[2], value.floats[3]);
            break;
        case GLProgram::UniformType::Int:
            glUniform1i(at, value.intValue);
            break;
        case GLProgram::UniformType::Mat4:
            // The sixteen floats are taken in column order; OpenGL ES 2 accepts no other value
            // than GL_FALSE for the transpose flag.
            glUniformMatrix4fv(at, 1, GL_FALSE, value.floats.data());
            break;
        }
    }
    return &linked;
}

void GLProgramStore::forget(GLProgram* program) {
    auto it = m_programs.find(program);
    if (it == m_programs.end())
        return;
    glDeleteProgram(it->second.id);
    program->setProgramId(0);
    m_programs.erase(it);
}

// Unlike forget, frees nothing: the objects vanished with their context. Slots at 0 match no
// stored id, so the next use builds again.
void GLProgramStore::contextLost() {
    for (auto& [program, linked] : m_programs)
        program->setProgramId(0);
    m_programs.clear();
}

} // namespace gx
