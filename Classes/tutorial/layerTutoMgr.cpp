#include "tutorial/layerTutoMgr.h"

#include "RVP.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/text/Label.h"

layerTutoMgr* g_pLayerTutoMgr = nullptr;

layerTutoMgr* layerTutoMgr::create() {
    auto* layer = new layerTutoMgr();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool layerTutoMgr::init() {
    if (!ZRLayer::init())
        return false;
    m_pLabel = Defaults::MakeLabelTTF(this, "layerTutoMgr", ZR_Default::s_FontName,
                                      static_cast<float>(ZR_Default::s_Font28), gx::Color3B::white(),
                                      RVP::GetGameCenter(), 0x11, EFONT_EFF_NONE);
    return true;
}

layerTutoMgr::~layerTutoMgr() {
    if (g_pLayerTutoMgr == this)
        g_pLayerTutoMgr = nullptr;
}

void layerTutoMgr::Start() {
    m_eStart = START_FIRST;
    gx::log("layerTutoMgr: Start");
    if (m_pLabel)
        m_pLabel->setString("layerTutoMgr: the tutorial from its first step");
}

void layerTutoMgr::StartPassNick() {
    ZRTutorialMgr::Create();
    g_pTutorialMgr->JumpTutorial(12);
    m_eStart = START_PASS_NICK;
    gx::log("layerTutoMgr: StartPassNick");
    if (m_pLabel)
        m_pLabel->setString("layerTutoMgr: the tutorial past the nickname (step 12)");
}

void layerTutoMgr::NextStep() {
    if (!g_pTutorialMgr)
        return;
    ++g_pTutorialMgr->m_eTutorialSQ;
    gx::log("layerTutoMgr: step %d", g_pTutorialMgr->m_eTutorialSQ);
}
