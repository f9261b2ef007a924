#pragma once
// A world for popup tests: the databases (for the display texts), the font
// table, the ratio helper, a running scene drawn into a null renderer, the
// game data (for the player's sound switch) and an effect player.

#include "DatabaseWorld.h"
#include "FontTable.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "ui/DisplayText.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/render/NullRenderer.h"
#include "gx/scene/Director.h"

#include <string>
#include <vector>

namespace zrtest {

// Handlers a screen would bind, recording what ran in order.
struct HandlerLog : gx::Ref {
    std::vector<std::string> calls;
    std::vector<unsigned> events;
    void A(gx::Ref*, unsigned e) { note("A", e); }
    void B(gx::Ref*, unsigned e) { note("B", e); }
    void note(const char* name, unsigned e) {
        calls.push_back(name);
        events.push_back(e);
    }
};

class BoxWorld : public DatabaseWorld {
public:
    BoxWorld() {
        RVP::SetRatio();
        m_scene = runScene();
        gx::Director::getInstance()->setRenderer(&m_renderer);
        ZRGameData::GetInst()->m_UserLocal = USERLOCAL_DATA();
        m_effects = new SoundEffect();
        g_pSoundEffect = m_effects;
        m_log = new HandlerLog();
    }
    ~BoxWorld() {
        m_log->release();
        g_pSoundEffect = nullptr;
        m_effects->release();
        gx::Director::getInstance()->reset();
        ZRGameData::Release();
    }

    gx::Scene* scene() const { return m_scene; }
    HandlerLog* handlers() const { return m_log; }
    const gx::DrawList& drawn() const { return m_renderer.getDrawList(); }
    // The draw commands of a common picture in the last frame (the stand-in
    // pictures carry a mark after their name).
    std::vector<const gx::DrawCommand*> drawnWith(const char* commonImage) const {
        return drawn().withTexture(ZRUTIL::GetResDir(11, commonImage) + "(placeholder)");
    }
    // What the common picture was drawn over in the last frame (zero when not drawn).
    gx::Rect drawnRect(const char* commonImage) const {
        gx::Rect out;
        bool first = true;
        for (const gx::DrawCommand* c : drawnWith(commonImage)) {
            gx::Rect r = c->worldRect();
            if (first) {
                out = r;
                first = false;
                continue;
            }
            float x0 = std::min(out.origin.x, r.origin.x), y0 = std::min(out.origin.y, r.origin.y);
            float x1 = std::max(out.origin.x + out.size.width, r.origin.x + r.size.width);
            float y1 = std::max(out.origin.y + out.size.height, r.origin.y + r.size.height);
            out = gx::Rect(x0, y0, x1 - x0, y1 - y0);
        }
        return out;
    }
    static std::string T(int id) { return ZRUI::DisplayText(id); }
    // Effect plays recorded so far.
    static size_t effectPlays(int effect) {
        auto* rec = dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
        size_t n = 0;
        for (const auto& r : rec->recordsOf(gx::AudioRecord::Kind::PlayEffect))
            n += r.name == SoundEffect::EffectPath(effect);
        return n;
    }

private:
    GameFonts m_fonts;
    gx::NullRenderer m_renderer;
    gx::Scene* m_scene = nullptr;
    SoundEffect* m_effects = nullptr;
    HandlerLog* m_log = nullptr;
};

} // namespace zrtest
