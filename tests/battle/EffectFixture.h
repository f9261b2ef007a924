#pragma once
// A running scene for the battle effects: the sound player on the recording
// back-end, a call-back target that notes when it is called, and readers of
// the texture cache and the sounds played since a mark.

#include "SceneQuery.h"
#include "World.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"

#include "gx/actions/CallFunc.h"
#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/scene/Director.h"
#include "gx/texture/TextureCache.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zrtest {

// Notes the director's time of every call-back; says when it is destroyed.
class Calls : public gx::Node {
public:
    static Calls* create(std::shared_ptr<bool> gone = nullptr) {
        auto* c = new Calls();
        c->init();
        c->m_gone = std::move(gone);
        c->autorelease();
        return c;
    }
    ~Calls() override {
        if (m_gone)
            *m_gone = true;
    }
    void Done() { times.push_back(gx::Director::getInstance()->getTotalTime()); }
    gx::FiniteTimeAction* Action() { return gx::CallFunc::create(this, GX_CALL(Calls::Done)); }
    std::vector<double> times;

private:
    std::shared_ptr<bool> m_gone;
};

class EffectWorld : public ::testing::Test {
protected:
    void SetUp() override {
        scene = w.runScene();
        ZRGameData::GetInst()->m_UserLocal.user_effect = true;
        sounds = new SoundEffect();
        g_pSoundEffect = sounds;
        calls = Calls::create();
        scene->addChild(calls);
        w.step();
    }
    void TearDown() override {
        g_pSoundEffect = nullptr;
        sounds->release();
    }
    static double Now() { return gx::Director::getInstance()->getTotalTime(); }
    static gx::RecordingAudioBackend* Recorder() {
        return dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
    }
    // (effect number, seconds after `since`) of every effect played since then.
    static std::vector<std::pair<int, double>> SoundsSince(double since) {
        std::vector<std::pair<int, double>> out;
        for (const auto& r : Recorder()->recordsOf(gx::AudioRecord::Kind::PlayEffect)) {
            if (r.time < since - 1e-6)
                continue;
            for (int e = 0; e < SoundEffect::kEffectCount; ++e)
                if (SoundEffect::EffectPath(e) == r.name)
                    out.push_back({e, r.time - since});
        }
        return out;
    }
    static bool Cached(const std::string& path) {
        return gx::TextureCache::getInstance()->textureForKey(path) != nullptr;
    }
    static std::string Frame(int kind, const char* pattern, int n) {
        char name[256];
        std::snprintf(name, sizeof name, pattern, n);
        return ZRUTIL::GetResDir(kind, name);
    }
    bool InTree(gx::Node* node) const {
        for (gx::Node* n = node; n; n = n->getParent())
            if (n == scene)
                return true;
        return false;
    }

    World w;
    gx::Scene* scene = nullptr;
    SoundEffect* sounds = nullptr;
    Calls* calls = nullptr;
};

} // namespace zrtest
