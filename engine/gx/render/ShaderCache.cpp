/*
 * Holds the GLSL text of the built-in programs and a map from key to program in which the cache
 * keeps one reference per entry. The constructor pairs the sources below, names their attribute
 * slots, links each pair and stores it under its key. Callers look programs up, put in their own
 * or take them out through that same map, so a built-in key can be replaced or removed like any
 * other. The sources are also handed out as plain text, for programs that reuse one half.
 */
#include "gx/render/ShaderCache.h"

#include "gx/render/GLProgram.h"

namespace gx {

namespace {

const char* kTextureColorVert = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kTextureColorFrag = R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The texel gives coverage alone and the colour comes from the vertex: vertex alpha 0.5 with texel
// alpha 0.5 yields 0.25, rgb unchanged.
const char* kTextureA8Frag = R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(u_texture, v_texCoord).a);
}
)";

// Luminance with the texel's own alpha; the vertex colour is left out on
// purpose so that a tinted or faded sprite still shows plain grey.
const char* kGreyFrag = R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texel.a);
}
)";

// The shift is added per vertex, before interpolation, so the ordinary texture-colour fragment
// source serves as the other half; the varyings must keep matching its names and types.
const char* kTextureOffsetVert = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
uniform vec2 u_texOffset;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord + u_texOffset;
}
)";

const char* kColorVert = R"(attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* kColorFrag = R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

} // namespace

ShaderCache* ShaderCache::getInstance() {
    // Built on the first call and not deleted, so the cache does not release its programs at exit.
    static ShaderCache* s_instance = new ShaderCache();
    return s_instance;
}

ShaderCache::ShaderCache() {
    addBuiltIn(kPositionTextureColor, kTextureColorVert, kTextureColorFrag, true);
    addBuiltIn(kPositionTextureA8Color, kTextureColorVert, kTextureA8Frag, true);
    addBuiltIn(kPositionColor, kColorVert, kColorFrag, false);
    addBuiltIn(kPositionTextureGrey, kTextureColorVert, kGreyFrag, true);
    addBuiltIn(kPositionTextureOffset, kTextureOffsetVert, kTextureColorFrag, true);
    // Has to follow the addBuiltIn call for this key: operator[] on a missing key would insert a
    // null program and then call through it.
    m_programs[kPositionTextureOffset]->setUniformVec2(kTextureOffsetUniform, 0, 0);
}

void ShaderCache::addBuiltIn(const char* key, const char* vertex, const char* fragment, bool textured) {
    GLProgram* p = GLProgram::create(key, vertex, fragment);
    p->addAttribute(GLProgram::kAttributeNamePosition, GLProgram::kVertexAttribPosition);
    p->addAttribute(GLProgram::kAttributeNameColor, GLProgram::kVertexAttribColor);
    // kColorVert declares no a_texCoord, so the untextured program leaves that slot out.
    if (textured)
        p->addAttribute(GLProgram::kAttributeNameTexCoord, GLProgram::kVertexAttribTexCoord);
    p->link();
    // The cache's own reference, given back when the entry is replaced or removed.
    p->retain();
    m_programs[key] = p;
}

// Null for an unknown key. The caller gets no reference of its own and must retain the program to
// outlive its removal from the cache.
GLProgram* ShaderCache::programForKey(const std::string& key) const {
    auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second;
}

void ShaderCache::addProgram(GLProgram* program, const std::string& key) {
    if (!program)
        return;
    // Retain comes before the release below: if the same program is added again under its key,
    // releasing first could drop its last reference.
    program->retain();
    auto it = m_programs.find(key);
    if (it != m_programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        m_programs.emplace(key, program);
    }
}

void ShaderCache::removeProgram(const std::string& key) {
    auto it = m_programs.find(key);
    if (it == m_programs.end())
        return;
    it->second->release();
    m_programs.erase(it);
}

// Resets the whole map, programs added by callers included, not just the built-in ones.
void ShaderCache::reloadDefaultShaders() {
    for (auto& [key, program] : m_programs)
        program->reset();
}

const char* ShaderCache::positionTextureColorVertexSource() {
    return kTextureColorVert;
}

const char* ShaderCache::positionTextureColorFragmentSource() {
    return kTextureColorFrag;
}

const char* ShaderCache::greyFragmentSource() {
    return kGreyFrag;
}

const char* ShaderCache::textureOffsetVertexSource() {
    return kTextureOffsetVert;
}

} // namespace gx
