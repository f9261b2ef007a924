#pragma once
// The engine's programs by name: position-texture-colour (sprites and
// pictures), position-texture-A8-colour (label glyph textures) and
// position-colour (solid rectangles), plus any program added under a key.
// Programs added by callers stay until removed. Main thread only.

#include <string>
#include <unordered_map>

namespace gx {

class GLProgram;

class ShaderCache {
public:
    static constexpr const char* kPositionTextureColor = "position-texture-colour";
    static constexpr const char* kPositionTextureA8Color = "position-texture-a8-colour";
    static constexpr const char* kPositionColor = "position-colour";

    static ShaderCache* getInstance();

    GLProgram* programForKey(const std::string& key) const;
    void addProgram(GLProgram* program, const std::string& key);
    void removeProgram(const std::string& key);
    // After a context loss: every program is built again on next use.
    void reloadDefaultShaders();

    // Sources of the built-in programs, for programs that reuse one half.
    static const char* positionTextureColorVertexSource();
    static const char* positionTextureColorFragmentSource();

private:
    ShaderCache();
    void addBuiltIn(const char* key, const char* vertex, const char* fragment, bool textured);

    std::unordered_map<std::string, GLProgram*> m_programs; // retained
};

} // namespace gx
