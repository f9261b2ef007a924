#include "shop/layerSelectGacha.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "data/ZRGameData.h"
#include "generals/layerGeneralDetailView.h"
#include "shop/GachaReveal.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <string>

layerSelectGacha* layerSelectGacha::create(ESELECT_GACHA_RUN_TYPE run) {
    auto* layer = new layerSelectGacha();
    layer->m_eRun = run;
    return Make(layer, "layerSelectGacha (run " + std::to_string(static_cast<int>(run)) + ")");
}

void layerSelectGacha::StartAnimation() {
    if (!m_pReveal) {
        m_pReveal = GachaReveal::create(this, GX_CALL(layerSelectGacha::GachaResultGeneralDetailViewLoad));
        if (!m_pReveal)
            return;
        m_pReveal->setPosition(RVP::GetGameCenter());
        addChild(m_pReveal);
        gx::Node* frame = GetNameLabel() ? GetNameLabel()->getParent() : nullptr;
        m_pReveal->SetScreenParts(GetBackButton(), nullptr, frame, nullptr);
    }
    m_pReveal->StartAnimation();
}

void layerSelectGacha::ReleaseTextures() {
    if (m_pReveal)
        m_pReveal->ReleaseTextures();
}

void layerSelectGacha::GachaResultGeneralDetailViewLoad() {
    if (m_pDetailView)
        return;
    // A walk starts at the first card; a single card shows slot 0.
    layerGeneralDetailView::s_nGachaCardIndex = ZRGameData::GetInst()->m_nSelectCardCount > 1 ? 0 : -1;
    layerGeneralDetailView::SetType(ELAYER_GENERAL_DETAIL_KIND_GACHA);
    layerGeneralDetailView* view = layerGeneralDetailView::create();
    if (!view) {
        // No card to show: the result ends here.
        CloseGeneralDetailView();
        return;
    }
    addChild(view, kDetailViewZOrder);
    m_pDetailView = view;
}

void layerSelectGacha::CloseGeneralDetailView() {
    if (m_pDetailView) {
        m_pDetailView->removeFromParent();
        m_pDetailView = nullptr;
    }
    if (gx::Label* name = GetNameLabel(); name && name->getParent())
        name->getParent()->setVisible(true);
    if (m_pReveal) {
        m_pReveal->DisableFilm();
        m_pReveal->ReleaseTextures();
    }
    // The stand-in keeps the hub's bars: they come back with the screen.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(true);
}

void layerSelectGacha::ReStartGacha(int count) {
    (void)count;
    ++m_nRestarts;
    if (m_pDetailView) {
        m_pDetailView->setVisible(false);
        m_pDetailView->removeFromParent();
        m_pDetailView = nullptr;
    }
    StartAnimation();
}
