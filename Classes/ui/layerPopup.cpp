/*
 * Gives each popup its tap blocker and keeps the list of live popups. Constructor and destructor
 * enter and strike the popup, so the raw pointers in the list stay valid; ForgetTarget walks that
 * list and each popup's node tree to unbind a target.
 */
#include "ui/layerPopup.h"

#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <algorithm>
#include <vector>

namespace {

// Every popup alive, in the order made.
std::vector<layerPopup*>& LivePopups() {
    // Built on first use, whatever the order in which static objects are set up.
    static std::vector<layerPopup*> popups;
    return popups;
}

// Goes through the whole subtree: a node that is not a control is passed over, but its children
// are still visited.
void Unbind(gx::Node* node, gx::Ref* target) {
    if (auto* control = dynamic_cast<gx::Control*>(node))
        control->removeHandler(target, nullptr, gx::ControlEvent::All);
    for (gx::Node* child : node->getChildren())
        Unbind(child, target);
}

} // namespace

layerPopup::layerPopup() {
    LivePopups().push_back(this);
}

layerPopup::~layerPopup() {
    std::vector<layerPopup*>& popups = LivePopups();
    popups.erase(std::remove(popups.begin(), popups.end(), this), popups.end());
}

void layerPopup::ForgetTarget(gx::Ref* target) {
    if (!target)
        return;
    // A copy: nothing is made or destroyed by unbinding, but stay safe.
    const std::vector<layerPopup*> popups = LivePopups();
    for (layerPopup* popup : popups)
        Unbind(popup, target);
}

size_t layerPopup::LiveCount() {
    return LivePopups().size();
}

// Call it once per popup: a second call would add another block node and lose the pointers to the
// first.
void layerPopup::Init(const gx::Point& centre) {
    m_pBlockNode = Defaults::MakeNodeFrame(this, centre, kBlockZOrder);
    m_pBlockButton = ZR_Default::MakeIconButton(m_pBlockNode, gx::Rect(0, 0, 1, 1),
                                                gx::Director::getInstance()->getWinSize(), gx::Point(0, 0));
    if (m_pBlockButton) {
        m_pBlockButton->setTouchPriority(kBlockPriority);
        m_pBlockButton->addHandler(this, GX_CONTROL(layerPopup::BtnBlockTouchInsideUp),
                                   gx::ControlEvent::TouchDown);
    }
    gx::log("Block Add");
}

void layerPopup::EnableBlock(bool enable) {
    if (m_pBlockButton)
        m_pBlockButton->setEnabled(enable);
}

// Does nothing: the button is there to take the tap, not to act on it.
void layerPopup::BtnBlockTouchInsideUp(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
}

void layerPopup::AddToRunningScene(gx::Node* box, int zOrder, const char* who) {
    if (gx::Scene* scene = gx::Director::getInstance()->getRunningScene())
        scene->addChild(box, zOrder);
    else
        gx::log("%s: no running scene to show it on", who);
}
