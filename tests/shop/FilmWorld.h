#pragma once
// A world for the scout film and reveal on the virtual clock: the databases,
// a running plain scene, effects on and recorded, and helpers that read what
// played and when. Pictures are placeholders unless a test writes real ones
// with WriteFrame. Main thread only.

#include "DatabaseWorld.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/PngEncoder.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace zrtest {

class FilmWorld : public DatabaseWorld {
public:
    FilmWorld() {
        ZRUTIL::g_sWriteDir = writableDir();
        m_scene = runScene();
        ZRGameData::GetInst()->m_UserLocal.user_effect = true;
        m_effects = new SoundEffect();
        g_pSoundEffect = m_effects;
        step();
    }
    ~FilmWorld() {
        g_pSoundEffect = nullptr;
        m_effects->release();
        gx::PictureSettings::getInstance()->reset();
        gx::Director::getInstance()->reset();
        ZRGameData::Release();
        ZRUTIL::g_sWriteDir.clear();
    }
    gx::Scene* scene() const { return m_scene; }
    static double Now() { return gx::Director::getInstance()->getTotalTime(); }

    // Times (from `since`) at which the effect played.
    static std::vector<double> PlaysOf(int effect, double since) {
        auto* rec = dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
        std::vector<double> out;
        if (!rec)
            return out;
        for (const auto& r : rec->recordsOf(gx::AudioRecord::Kind::PlayEffect))
            if (r.time >= since - 1e-6 && r.name == SoundEffect::EffectPath(effect))
                out.push_back(r.time - since);
        return out;
    }
    // The name of the picture a sprite shows, "" for none.
    static std::string Shown(const gx::Sprite* s) {
        return s && s->getTexture() ? s->getTexture()->getName() : "";
    }
    // A real 4x4 PNG at the path, so that the loader thread decodes a file.
    static bool WriteFrame(const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<uint8_t> rgba(4 * 4 * 4, 200);
        std::string error;
        return gx::PngEncoder::writeFile(path, rgba, 4, 4, error);
    }
    // A small particle description at the path (a short burst).
    static bool WriteParticle(const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (!f)
            return false;
        std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                   "<key>maxParticles</key><integer>40</integer>\n<key>duration</key><real>0.6</real>\n"
                   "<key>particleLifespan</key><real>0.8</real>\n<key>speed</key><real>90</real>\n"
                   "<key>angleVariance</key><real>360</real>\n<key>startParticleSize</key><real>16</real>\n"
                   "<key>textureFileName</key><string>spark.png</string>\n</dict>\n</plist>\n",
                   f);
        return std::fclose(f) == 0;
    }
    // Steps frames until pred holds, letting the loader thread work between
    // them; false after `frames` frames.
    template <class Pred> bool stepUntilLoaded(Pred pred, int frames = 600) {
        for (int i = 0; i < frames && !pred(); ++i) {
            gx::TextureCache::getInstance()->waitForLoader(5.0);
            step();
        }
        return pred();
    }

private:
    gx::Scene* m_scene = nullptr;
    SoundEffect* m_effects = nullptr;
};

} // namespace zrtest
