/*
 * Ties the platform's application hooks to the game. Launch picks a design resolution from the
 * frame size, records the layout values and creates CGameMain; the background and foreground hooks
 * pause and resume animation, music and effects.
 */
#include "ZRApplication.h"

#include "CGameMain.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZR_Random.h"

#include "gx/audio/AudioEngine.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"

ZRApplication::~ZRApplication() {
    if (m_pGameMain) {
        // Released before the audio engine ends, since dropping the last reference runs
        // gameRelease, which takes down the sound players.
        m_pGameMain->release();
        m_pGameMain = nullptr;
    }
    gx::AudioEngine::getInstance()->end();
}

bool ZRApplication::applicationDidFinishLaunching() {
    gx::Director* director = gx::Director::getInstance();
    gx::GLView* view = director->getOpenGLView();
    gx::Size frame = view->getFrameSize();
    int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
    // ExactFit fills these screens by stretching each axis on its own: at 480x800 the factors are
    // 0.75 across and about 0.83 down.
    if ((w == 480 && h == 800) || (w == 800 && h == 1280))
        view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ExactFit);
    else if (w == 640 && h == 1136)
        view->setDesignResolutionSize(640, 1136, gx::ResolutionPolicy::ShowAll);
    else
        view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
    // Must follow the design resolution, which determines the window size it reads, and precede
    // gameCreate, which starts the first scene.
    RVP::SetRatio();

    m_pGameMain = new CGameMain();
    m_pGameMain->gameCreate();
    return true;
}

void ZRApplication::applicationDidEnterBackground() {
    SoundEffect::Player().PlayVoice(ZR_Random::Range(16, 14));
    gx::Director::getInstance()->stopAnimation();
    gx::AudioEngine::getInstance()->pauseMusic();
    gx::AudioEngine::getInstance()->pauseAllEffects();
    if (m_pGameMain)
        m_pGameMain->gameSuspend();
}

void ZRApplication::applicationWillEnterForeground() {
    SoundEffect::Player().PlayVoice(ZR_Random::Range(1, 15));
    gx::Director::getInstance()->startAnimation();
    gx::AudioEngine::getInstance()->resumeMusic();
    gx::AudioEngine::getInstance()->resumeAllEffects();
    if (m_pGameMain)
        m_pGameMain->gameResume();
}
