#pragma once
// The GL programs behind the engine's shader programs: compiled and linked
// from their sources on first use, with their attributes bound to the
// indices they name (a_position 0, a_color 1, a_texCoord 2) before linking,
// and the places of their uniforms looked up once. A program that does not
// compile or link is logged once, with the driver's message, and draws
// nothing. It knows every program it built, so that a destroyed program's
// object is freed and, after a context loss, every program is built again on
// next use. Owned by the GL renderer; needs its context current. Main thread
// only.

#include <string>
#include <unordered_map>

namespace gx {

class GLProgram;

class GLProgramStore {
public:
    struct Linked {
        unsigned id = 0;
        int mvp = -1;     // u_MVPMatrix
        int sampler = -1; // u_texture
        std::unordered_map<std::string, int> uniforms;
    };

    // The id slot of a program that failed to build (so that it is not tried
    // again every draw, and the destruction hook still hears of it).
    static constexpr unsigned kFailedId = ~0u;

    GLProgramStore() = default;
    ~GLProgramStore();
    GLProgramStore(const GLProgramStore&) = delete;
    GLProgramStore& operator=(const GLProgramStore&) = delete;

    // Makes the program current (building it when needed) and sets the
    // uniform values it holds; null when it cannot be built.
    const Linked* use(GLProgram* program);
    void forget(GLProgram* program);
    void contextLost();

    // Driver messages of programs that failed, by program name.
    const std::unordered_map<std::string, std::string>& failures() const { return m_failures; }

private:
    bool build(GLProgram* program, Linked& out);

    std::unordered_map<GLProgram*, Linked> m_programs;
    std::unordered_map<std::string, std::string> m_failures;
};

} // namespace gx
