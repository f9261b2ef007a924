/*
 * Checks the built-in shader programs and the values stored on them. The cache hands out programs
 * by key; the tests compare their attribute slots, run their sources through an external GLSL
 * compiler if it is installed, and follow one program from a sprite to the recorded draw command.
 * Uniform values are only stored and read back here, so these tests need no graphics context.
 */
#include "PictureFiles.h"
#include "World.h"

#include "gx/platform/FileUtils.h"
#include "gx/render/GLProgram.h"
#include "gx/render/NullRenderer.h"
#include "gx/render/ShaderCache.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// A program key and whether the program samples a picture, which decides if it has a texture
// coordinate attribute.
struct Named {
    const char* key;
    bool textured;
};
const Named kNamed[] = {
    {gx::ShaderCache::kPositionTextureColor, true},  {gx::ShaderCache::kPositionTextureA8Color, true},
    {gx::ShaderCache::kPositionColor, false},        {gx::ShaderCache::kPositionTextureGrey, true},
    {gx::ShaderCache::kPositionTextureOffset, true},
};

TEST(ShaderCache, NamedProgramsBindTheSameAttributeSlots) {
    for (const Named& n : kNamed) {
        gx::GLProgram* p = gx::ShaderCache::getInstance()->programForKey(n.key);
        ASSERT_NE(p, nullptr) << n.key;
        EXPECT_EQ(p->getName(), n.key);
        EXPECT_TRUE(p->isLinked()) << n.key;
        EXPECT_EQ(p->attributeIndex("a_position"), 0) << n.key;
        EXPECT_EQ(p->attributeIndex("a_color"), 1) << n.key;
        // Shared slots let one vertex layout feed all of these programs. The colour-only program
        // has no texture coordinates, so its lookup gives -1.
        EXPECT_EQ(p->attributeIndex("a_texCoord"), n.textured ? 2 : -1) << n.key;
    }
    const gx::GLProgram::Uniform* offset = gx::ShaderCache::getInstance()
                                               ->programForKey(gx::ShaderCache::kPositionTextureOffset)
                                               ->getUniform(gx::ShaderCache::kTextureOffsetUniform);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->type, gx::GLProgram::UniformType::Vec2);
    // The offset is already set to (0, 0) in the cached program, so drawing with it before anyone
    // sets a value doesn't shift the picture.
    EXPECT_EQ(offset->floats[0], 0);
    EXPECT_EQ(offset->floats[1], 0);
}

// The sources are GLSL ES 1.00, where the version line is implied.
TEST(ShaderCache, EveryNamedProgramCompilesAsGlslEs100) {
    // The shell's exit status tells whether the compiler can be found. Without it the test is
    // skipped and doesn't fail.
    if (std::system("command -v glslangValidator >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "glslangValidator is not installed (scripts/install-deps installs it)";
    zrtest::World world;
    for (const Named& n : kNamed) {
        gx::GLProgram* p = gx::ShaderCache::getInstance()->programForKey(n.key);
        ASSERT_NE(p, nullptr);
        struct Stage {
            const char* ext;
            const std::string& source;
        } stages[] = {{"vert", p->getVertexSource()}, {"frag", p->getFragmentSource()}};
        for (const Stage& s : stages) {
            // The validator picks the shader stage from the file extension, so "vert" and "frag"
            // have to stay as they are.
            std::string file = world.writableDir() + "shader." + s.ext;
            zrtest::writeText(file, "#version 100\n" + s.source);
            // Both output streams go to a file, which is read back so that a failure can show the
            // compiler's own messages.
            std::string command = "glslangValidator " + file + " > " + world.writableDir() + "out.txt 2>&1";
            int rc = std::system(command.c_str());
            std::vector<unsigned char> out;
            gx::FileUtils::getInstance()->getFileData(world.writableDir() + "out.txt", out);
            // The result of system is a wait status and not an exit code. It has to show a normal
            // exit before the code can be taken from it.
            EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << n.key << " " << s.ext << ":\n"
                                                               << std::string(out.begin(), out.end());
        }
    }
}

TEST(GLProgram, UniformValuesAreKeptByNameAndALaterTypeReplacesTheEarlier) {
    zrtest::World world;
    gx::GLProgram* p = gx::GLProgram::create("scroll", gx::ShaderCache::textureOffsetVertexSource(),
                                             gx::ShaderCache::positionTextureColorFragmentSource());
    ASSERT_NE(p, nullptr);
    // A program made directly knows no value for a name until one is set, even if its source is
    // the offset shader.
    EXPECT_EQ(p->getUniform("u_texOffset"), nullptr);
    p->setUniformVec2("u_texOffset", 0.25f, -1);
    p->setUniformFloat("u_time", 2.5f);
    p->setUniformVec4("u_tint", 1, 0.5f, 0.25f, 0);
    p->setUniformInt("u_mode", 3);
    std::array<float, 16> m{};
    // Sixteen different values, so a lost or misplaced matrix element would show in the
    // comparison.
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<float>(i);
    p->setUniformMat4("u_extra", m);

    using T = gx::GLProgram::UniformType;
    ASSERT_EQ(p->getUniforms().size(), 5u);
    EXPECT_EQ(p->getUniform("u_texOffset")->type, T::Vec2);
    EXPECT_EQ(p->getUniform("u_texOffset")->floats[1], -1);
    EXPECT_EQ(p->getUniform("u_time")->floats[0], 2.5f);
    EXPECT_EQ(p->getUniform("u_tint")->floats[2], 0.25f);
    EXPECT_EQ(p->getUniform("u_mode")->intValue, 3);
    EXPECT_EQ(p->getUniform("u_extra")->floats, m);
    // Values are keyed by name, so the integer takes the place of the float and the count stays at
    // 5.
    p->setUniformInt("u_time", 7);
    EXPECT_EQ(p->getUniform("u_time")->type, T::Int);
    EXPECT_EQ(p->getUniform("u_time")->intValue, 7);
    EXPECT_EQ(p->getUniforms().size(), 5u);
    // A program without vertex source isn't created at all.
    EXPECT_EQ(gx::GLProgram::create("empty", "", "x"), nullptr);
}

TEST(ShaderCache, ASpriteDrawsWithTheGreyProgramItIsGiven) {
    zrtest::World world;
    gx::NullRenderer renderer;
    gx::Director::getInstance()->setRenderer(&renderer);
    gx::FileUtils::getInstance()->addSearchPath(world.writableDir());
    zrtest::writeSolidPng(world.writableDir(), "card.png", 20, 30);
    gx::Scene* scene = world.runScene();
    gx::Sprite* card = gx::Sprite::create("card.png");
    card->setShaderProgram(
        gx::ShaderCache::getInstance()->programForKey(gx::ShaderCache::kPositionTextureGrey));
    scene->addChild(card);
    world.step();
    auto drawn = renderer.getDrawList().withTexture("card.png");
    ASSERT_EQ(drawn.size(), 1u);
    // The draw command carries the name of the program, which shows that the sprite's choice
    // reached the renderer.
    EXPECT_EQ(drawn[0]->program, "position-texture-grey");
}

} // namespace
