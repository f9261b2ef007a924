#pragma once
// The large card picture of the detail views and its zoom: a tap on the
// picture at rest moves it to the screen centre at scale 1.6666666 in 0.1 s
// and then shows the name overlay; a tap on the zoomed picture hides the
// overlay; a further tap brings it back to rest. The views own the nodes
// (their children); this holds pointers, the state and the two hit areas
// (design space, origin bottom-left as touches come). Main thread only.

#include "gx/core/Point.h"
#include "gx/core/Rect.h"
#include "gx/core/Selectors.h"

namespace gx {
class Node;
class Ref;
class Sprite;
} // namespace gx

class CardPictureZoom {
public:
    enum EState { REST = 0, ZOOMED = 1, BARE = 2 };
    static constexpr float kScale = 1.6666666f;
    static constexpr float kTime = 0.1f;

    // What a tap did.
    enum EStep { NONE, ZOOM_IN, HIDE_OVERLAY, ZOOM_OUT };

    // The picture (sized already), its name box and label (z-orders 2 and 3
    // at rest), the overlay group (hidden) and the view's centre in design
    // space; `done` runs on `target` when the zoom-in move ends.
    void Set(gx::Sprite* picture, gx::Node* nameBox, gx::Node* nameLabel, gx::Node* overlay,
             const gx::Point& viewCentre, gx::Ref* target, gx::CallFn done);
    // A tap at the design point: the state's step, with its moves started.
    EStep Tap(const gx::Point& design);
    // Shows the overlay (the end of the zoom-in move).
    void ShowOverlay();
    // The hub's top and bottom bars slide back (true) or away, when there.
    static void SlideHubBars(bool show);
    int GetState() const { return m_nState; }
    const gx::Rect& RestArea() const { return m_RestArea; }
    const gx::Rect& ZoomedArea() const { return m_ZoomedArea; }

private:
    gx::Sprite* m_pPicture = nullptr;
    gx::Node* m_pNameBox = nullptr;
    gx::Node* m_pNameLabel = nullptr;
    gx::Node* m_pOverlay = nullptr;
    gx::Ref* m_pTarget = nullptr;
    gx::CallFn m_pfnDone = nullptr;
    gx::Point m_RestPos;
    float m_fRestScaleX = 1;
    float m_fRestScaleY = 1;
    gx::Point m_Centre;
    gx::Rect m_RestArea;
    gx::Rect m_ZoomedArea;
    int m_nState = REST;
};
