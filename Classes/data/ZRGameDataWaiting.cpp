// ZRGameData: the waiting layer around a request.

#include "data/ZRGameData.h"

#include "ui/WaitingLayer.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

namespace {

constexpr int kWaitingZOrder = 200;

} // namespace

// Shows at most one layer; a second call only logs. Calls are not counted, so a single removal
// ends the waiting for all of them.
void ZRGameData::CreateWatingLayer(gx::Node* parent) {
    m_bWaiting = true;
    if (m_pWaitingLayer) {
        gx::log("m_pWaitingLayer != nullptr");
        return;
    }
    WaitingLayer* layer = WaitingLayer::Create(false, gx::Point());
    if (!layer)
        return;
    layer->SetCenter();
    // This reference belongs to m_pWaitingLayer and is given back by whichever removal method
    // runs.
    layer->retain();
    m_pWaitingLayer = layer;
    if (!parent)
        parent = gx::Director::getInstance()->getRunningScene();
    if (parent)
        parent->addChild(layer, kWaitingZOrder);
    else
        gx::log("CreateWatingLayer: no scene to show it on");
}

void ZRGameData::RemoveWatingLayer() {
    if (!m_bWaiting || !m_pWaitingLayer)
        return;
    WaitingLayer* layer = m_pWaitingLayer;
    // The member is emptied before the layer is detached, so code that runs during the removal
    // finds no layer.
    m_pWaitingLayer = nullptr;
    m_bWaiting = false;
    layer->removeFromParent();
    layer->release();
}

// Also resets m_bWaiting when there is no layer, for example after its creation failed;
// RemoveWatingLayer returns early in that case.
void ZRGameData::ForceRemoveWaitingLayer() {
    m_bWaiting = false;
    if (!m_pWaitingLayer)
        return;
    WaitingLayer* layer = m_pWaitingLayer;
    m_pWaitingLayer = nullptr;
    layer->removeFromParent();
    layer->release();
}
