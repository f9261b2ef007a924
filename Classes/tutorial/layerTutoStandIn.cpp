/*
 * Adds a window-sized tap area and a line of text to the base layer, and passes a tap on to a
 * target and member function given at creation. Show sets what the layer names and makes it
 * visible, and BtnReport forwards taps only while it is visible.
 */
#include "tutorial/layerTutoStandIn.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Director.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

layerTutoStandIn* layerTutoStandIn::create(const std::string& screen, gx::Ref* target, gx::CallFn report) {
    // InitReport runs only on a layer that MakeOpened returned; a null from it is passed on to the
    // caller.
    layerTutoStandIn* layer = MakeOpened(new layerTutoStandIn(), screen);
    if (layer && !layer->InitReport(target, report))
        return nullptr;
    return layer;
}

bool layerTutoStandIn::InitReport(gx::Ref* target, gx::CallFn report) {
    m_pTarget = target;
    m_pfnReport = report;
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    m_pTapArea = ZR_Default::MakeIconButton(this, gx::Rect(0, 0, 1, 1), win, RVP::GetGameCenter());
    if (m_pTapArea) {
        m_pTapArea->setName("btn.tutostandin.report");
        m_pTapArea->setTouchPriority(kTapPriority);
        m_pTapArea->addHandler(this, GX_CONTROL(layerTutoStandIn::BtnReport),
                               gx::ControlEvent::TouchUpInside);
    }
    gx::Point below = RVP::GetGameCenter();
    below.y -= 60;
    m_pActionLabel =
        Defaults::MakeLabelTTF(this, "", ZR_Default::s_FontName, static_cast<float>(ZR_Default::s_Font26),
                               gx::Color3B::white(), below, 0x11, EFONT_EFF_SHADOW);
    return true;
}

// Can be called again for each step: the name is set only when it differs, while the action is
// stored even if its label is missing.
void layerTutoStandIn::Show(const std::string& screen, const std::string& action) {
    if (GetName() != screen)
        SetName(screen);
    m_strAction = action;
    if (m_pActionLabel)
        m_pActionLabel->setString(action);
    setVisible(true);
}

void layerTutoStandIn::BtnReport(gx::Ref*, unsigned) {
    if (!isVisible())
        return;
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(0, false);
    // Both halves are needed to call through a member pointer. The report comes last because the
    // target may take this layer away in response.
    if (m_pTarget && m_pfnReport)
        (m_pTarget->*m_pfnReport)();
}
