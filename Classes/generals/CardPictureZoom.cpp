/*
 * Runs a three-state tap cycle for a card picture, from REST to ZOOMED to BARE and back. Set works
 * out both hit areas once from the picture's current position and scale, so the picture has to be
 * placed and scaled before it. Tap tests the area of the current state, changes the state and
 * starts the moves. The zoom-in ends in the target's callback.
 */
#include "generals/CardPictureZoom.h"

#include "town/objInfoUser.h"
#include "town/objMainButton5.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/scene/Sprite.h"

namespace {

// The rectangle a picture of `size` covers around `centre` at the scales.
gx::Rect Around(const gx::Point& centre, const gx::Size& size, float sx, float sy) {
    // A 100 x 200 picture at scale 0.5 around (300, 400) gives a 50 x 100 rectangle with its
    // origin at (275, 350).
    const float w = size.width * sx;
    const float h = size.height * sy;
    return gx::Rect(centre.x - w / 2, centre.y - h / 2, w, h);
}

} // namespace

void CardPictureZoom::Set(gx::Sprite* picture, gx::Node* nameBox, gx::Node* nameLabel, gx::Node* overlay,
                          const gx::Point& viewCentre, gx::Ref* target, gx::CallFn done) {
    m_pPicture = picture;
    m_pNameBox = nameBox;
    m_pNameLabel = nameLabel;
    m_pOverlay = overlay;
    m_pTarget = target;
    m_pfnDone = done;
    m_Centre = viewCentre;
    m_nState = REST;
    // Without a picture the areas keep their old values, but Tap returns NONE before it looks at
    // them.
    if (!picture)
        return;
    m_RestPos = picture->getPosition();
    m_fRestScaleX = picture->getScaleX();
    m_fRestScaleY = picture->getScaleY();
    const gx::Size size = picture->getContentSize();
    // The rest position is relative to the view's centre, so the centre is added to reach design
    // space, where taps arrive. Zoomed, the picture sits at (0, 0), which is the centre itself.
    m_RestArea = Around(viewCentre + m_RestPos, size, m_fRestScaleX, m_fRestScaleY);
    m_ZoomedArea = Around(viewCentre, size, m_fRestScaleX * kScale, m_fRestScaleY * kScale);
}

CardPictureZoom::EStep CardPictureZoom::Tap(const gx::Point& design) {
    if (!m_pPicture)
        return NONE;
    switch (m_nState) {
    case REST:
        if (!m_RestArea.containsPoint(design))
            return NONE;
        // The state changes at once, not when the move ends, so a second tap within the 0.1 s
        // already counts as one on the zoomed picture.
        m_nState = ZOOMED;
        if (m_pNameBox)
            m_pNameBox->setZOrder(0);
        if (m_pNameLabel)
            m_pNameLabel->setZOrder(0);
        // Stops a zoom-out that is still running, which would otherwise work against the new move.
        m_pPicture->stopAllActions();
        m_pPicture->setZOrder(5);
        m_pPicture->runAction(gx::Sequence::create(
            {gx::Spawn::create({gx::MoveTo::create(kTime, gx::Point(0, 0)),
                                gx::ScaleTo::create(kTime, m_fRestScaleX * kScale, m_fRestScaleY * kScale)}),
             gx::CallFunc::create(m_pTarget, m_pfnDone)}));
        return ZOOM_IN;
    case ZOOMED:
        if (!m_ZoomedArea.containsPoint(design))
            return NONE;
        m_nState = BARE;
        if (m_pOverlay)
            m_pOverlay->setVisible(false);
        return HIDE_OVERLAY;
    default:
        if (!m_ZoomedArea.containsPoint(design))
            return NONE;
        m_nState = REST;
        if (m_pOverlay)
            m_pOverlay->setVisible(false);
        if (m_pNameBox)
            m_pNameBox->setZOrder(2);
        if (m_pNameLabel)
            m_pNameLabel->setZOrder(3);
        // Also drops an unfinished zoom-in together with its callback, so that does not fire after
        // the return to rest.
        m_pPicture->stopAllActions();
        m_pPicture->setZOrder(1);
        m_pPicture->runAction(gx::Spawn::create({gx::MoveTo::create(kTime, m_RestPos),
                                                 gx::ScaleTo::create(kTime, m_fRestScaleX, m_fRestScaleY)}));
        return ZOOM_OUT;
    }
}

void CardPictureZoom::ShowOverlay() {
    // A quick second tap may have moved the state to BARE before the zoom-in ended; the overlay
    // then stays hidden.
    if (m_pOverlay && m_nState == ZOOMED)
        m_pOverlay->setVisible(true);
}

void CardPictureZoom::SlideHubBars(bool show) {
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableAction(show);
    if (g_pObjMainButton5)
        g_pObjMainButton5->EnableAction(show);
}
