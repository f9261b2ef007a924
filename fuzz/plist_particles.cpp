// Arbitrary bytes as a particle description file: reading must either fail
// cleanly or give a definition that a system can run and draw without
// crashing, overflowing or growing past its cap.

#include "gx/core/AutoreleasePool.h"
#include "gx/core/Log.h"
#include "gx/platform/PlistParser.h"
#include "gx/platform/PlistValue.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"
#include "gx/scene/ParticleDefinition.h"
#include "gx/scene/ParticleSystem.h"
#include "gx/texture/Texture2D.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        gx::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;

    std::string text(reinterpret_cast<const char*>(data), size);
    gx::PlistValue dict;
    std::string error;
    if (!gx::PlistParser::parse(text, dict, error))
        return 0;
    gx::ParticleDefinition def;
    if (!gx::ParticleDefinition::fromPlist(dict, def, error)) {
        if (error.empty())
            std::abort(); // a failure must say why
        return 0;
    }
    if (def.totalParticles > gx::ParticleDefinition::kMaxParticles)
        std::abort();
    if (!def.textureFile.empty() && !gx::ParticleDefinition::isPlainTextureName(def.textureFile))
        std::abort();

    // Run what was read for a few frames with a picture made here, so that
    // no file is touched.
    static gx::Texture2D* picture = [] {
        const uint8_t white[4] = {255, 255, 255, 255};
        gx::Texture2D* t = gx::Texture2D::createWithData(white, gx::PixelFormat::RGBA8888, 1, 1, "dot");
        t->retain();
        return t;
    }();
    def.textureFile.clear();
    gx::ParticleSystem* system = gx::ParticleSystem::createWithTotalParticles(0);
    system->initWithDefinition(def, std::string());
    system->setTexture(picture);
    gx::NullRenderer renderer;
    for (int frame = 0; frame < 8; ++frame) {
        system->update(1.0f / 30);
        if (system->getParticleCount() > gx::ParticleDefinition::kMaxParticles)
            std::abort();
        renderer.beginFrame(gx::Size(640, 960));
        system->visit(renderer, gx::AffineTransform::identity());
        renderer.endFrame();
    }
    for (const auto& p : system->getParticles())
        if (!std::isfinite(p.size) || p.size < 0)
            std::abort();
    gx::AutoreleasePool::instance().drain();
    return 0;
}
