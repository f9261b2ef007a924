#pragma once
// The engine's programs by name: position-texture-colour (sprites and
// pictures), position-texture-A8-colour (label glyph textures),
// position-colour (solid rectangles), position-texture-grey (the texel's
// luminance with its own alpha, weights 0.299, 0.587, 0.114; the vertex
// colour is not applied, so tint and opacity leave it unchanged) and
// position-texture-offset (position-texture-colour with the vec2 uniform
// u_texOffset added to every texture coordinate; it starts at (0, 0) and is
// shared by every node drawing with the cached program, so a node that
// scrolls on its own makes its own program from these sources), plus any
// program added under a key. Attributes: a_position 0, a_color 1,
// a_texCoord 2. Programs added by callers stay until removed. Main thread
// only.

#include <string>
#include <unordered_map>

namespace gx {

class GLProgram;

class ShaderCache {
public:
    static constexpr const char* kPositionTextureColor = "position-texture-colour";
    static constexpr const char* kPositionTextureA8Color = "position-texture-a8-colour";
    static constexpr const char* kPositionColor = "position-colour";
    static constexpr const char* kPositionTextureGrey = "position-texture-grey";
    static constexpr const char* kPositionTextureOffset = "position-texture-offset";
    static constexpr const char* kTextureOffsetUniform = "u_texOffset";

    static ShaderCache* getInstance();

    GLProgram* programForKey(const std::string& key) const;
    void addProgram(GLProgram* program, const std::string& key);
    void removeProgram(const std::string& key);
    // After a context loss: every program is built again on next use.
    void reloadDefaultShaders();

    // Sources of the built-in programs, for programs that reuse one half.
    static const char* positionTextureColorVertexSource();
    static const char* positionTextureColorFragmentSource();
    static const char* greyFragmentSource();
    static const char* textureOffsetVertexSource();

private:
    ShaderCache();
    void addBuiltIn(const char* key, const char* vertex, const char* fragment, bool textured);

    std::unordered_map<std::string, GLProgram*> m_programs; // retained
};

} // namespace gx
