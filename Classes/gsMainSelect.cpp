/*
 * Builds a scene around one layer and fills that layer according to the kind asked for. The call
 * runs from scene through create to initWithKind, which sets up the music and the background
 * before NewLayer adds the story or the tutorial driver. NewLayer first drops the intro it holds.
 * The driver is also published in g_pLayerTutoMgr.
 */
#include "gsMainSelect.h"

#include "RVP.h"
#include "SoundBgm.h"
#include "ZRUTIL.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoIntro.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"

gx::Scene* gsMainSelect::scene(EMAIN_SELECT_LAYER_KIND kind) {
    gx::Scene* scene = gx::Scene::create();
    if (!scene)
        return nullptr;
    // If the layer fails, the scene is still returned, only empty; the caller sees null only when
    // the scene itself could not be made.
    if (gsMainSelect* layer = gsMainSelect::create(kind))
        scene->addChild(layer, 0, 1);
    return scene;
}

gsMainSelect* gsMainSelect::create(EMAIN_SELECT_LAYER_KIND kind) {
    return gx::initialised(new gsMainSelect(), &gsMainSelect::initWithKind, kind);
}

bool gsMainSelect::initWithKind(EMAIN_SELECT_LAYER_KIND kind) {
    if (!ZRSLayer::init())
        return false;
    SoundBgm::Player().LoopBgm();
    SoundBgm::Player().DefRun(0, true);
    ZRSLayer::gBeforeBgmOn = true;
    // An exact match: a window of any other height gets no tiles. The lower tile is the same
    // picture turned half round.
    if (gx::Director::getInstance()->getWinSize().height == 1136) {
        gx::Node* frame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 2);
        const std::string tile = ZRUTIL::GetResDir(11, "tile");
        Defaults::MakeSprite(frame, tile.c_str(), gx::Point(0, 524));
        if (gx::Sprite* lower = Defaults::MakeSprite(frame, tile.c_str(), gx::Point(0, -524)))
            lower->setRotation(180);
    }
    NewLayer(kind);
    ZRTutorialMgr::Create();
    return true;
}

void gsMainSelect::NewLayer(EMAIN_SELECT_LAYER_KIND kind) {
    FreeLayer();
    // Kind 3 is stored as kind 0, so GetKind never reports INTRO_NEW after this.
    m_eKind = kind == EMAIN_SELECT_LAYER_INTRO_NEW ? EMAIN_SELECT_LAYER_INTRO : kind;
    switch (m_eKind) {
    case EMAIN_SELECT_LAYER_INTRO:
        m_pIntro = layerTutoIntro::create();
        if (m_pIntro)
            addChild(m_pIntro);
        break;
    case EMAIN_SELECT_LAYER_TUTORIAL:
    case EMAIN_SELECT_LAYER_TUTORIAL_PASS_NICK: {
        layerTutoMgr* driver = layerTutoMgr::create();
        if (!driver)
            break;
        // Set before the driver is added and started, so code that runs from those calls already
        // finds it.
        g_pLayerTutoMgr = driver;
        addChild(driver);
        if (m_eKind == EMAIN_SELECT_LAYER_TUTORIAL)
            driver->Start();
        else
            driver->StartPassNick();
        break;
    }
    default:
        break;
    }
}

void gsMainSelect::FreeLayer() {
    if (m_pIntro) {
        m_pIntro->removeFromParent();
        // Nulled so that a second call does not remove the same child twice.
        m_pIntro = nullptr;
    }
}
