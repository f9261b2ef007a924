/*
 * Shows the logo and then fades to the title, after a delay or at a touch. init runs the delay and
 * its callback as one action sequence; a touch stops that sequence and calls the same closing
 * method directly. The leaving flag set there lets the scene change start only once, whichever
 * comes first.
 */
#include "gsLogo.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "gsMainMenu.h"
#include "ui/Defaults.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/scene/TransitionFade.h"

gx::Scene* gsLogo::scene() {
    gx::Scene* scene = gx::Scene::create();
    if (!scene)
        return nullptr;
    if (gsLogo* logo = gsLogo::create())
        scene->addChild(logo);
    return scene;
}

gsLogo* gsLogo::create() {
    return gx::initialised(new gsLogo(), &gsLogo::init);
}

bool gsLogo::init() {
    if (!ZRSLayer::init())
        return false;
    scheduleUpdate();
    setTouchEnabled(true);
    gx::Node* frame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    // The taller screen gets a strip above and below the picture, the lower one being the same
    // image turned upside down.
    if (gx::Director::getInstance()->getWinSize().height == 1136) {
        const std::string tile = ZRUTIL::GetResDir(11, "tile");
        Defaults::MakeSprite(frame, tile.c_str(), gx::Point(0, 523));
        if (gx::Sprite* lower = Defaults::MakeSprite(frame, tile.c_str(), gx::Point(0, -523)))
            lower->setRotation(180);
    }
    m_pLogo = Defaults::MakeSprite(frame, ZRUTIL::GetResDir(19, "logo1").c_str(), gx::Point(0, 0));
    // Without its picture the logo still gives way to the title.
    gx::Node* timer = m_pLogo ? static_cast<gx::Node*>(m_pLogo) : frame;
    timer->runAction(
        gx::Sequence::create({gx::DelayTime::create(kShowSeconds),
                              gx::CallFunc::create(this, GX_CALL(gsLogo::LogoFadeoutFinished))}));
    return true;
}

bool gsLogo::onTouchBegan(gx::Touch*) {
    if (m_bLeaving)
        return false;
    // When the delay runs on the frame instead, it is not stopped here; its late call then ends at
    // the leaving flag.
    if (m_pLogo)
        m_pLogo->stopAllActions();
    LogoFadeoutFinished();
    return true;
}

void gsLogo::LogoFadeoutFinished() {
    if (m_bLeaving)
        return;
    // Set before the title is built, so no second call can build another.
    m_bLeaving = true;
    setTouchEnabled(false);
    if (gx::Scene* title = gsMainMenu::scene())
        gx::Director::getInstance()->replaceScene(gx::TransitionFade::create(kFadeSeconds, title));
}
