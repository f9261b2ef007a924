/*
 * Compares the player's card count with the limit and puts up a small popup when a caller asks for
 * it. The two functions are independent: ShowWarning does not test the limit, so callers ask
 * IsFull first.
 */
#include "story/StoryCardLimit.h"

#include "data/ZRGameData.h"
#include "town/layerStandIn.h"
#include "ui/BoxParts.h"
#include "ui/layerPopup.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

namespace {

// The warning until its screen exists: its name and an OK button.
class WarningStandIn : public layerPopup {
public:
    bool init() override {
        if (!layerPopup::init())
            return false;
        setName(StoryCardLimit::kWarningName);
        gx::Node* frame = layerStandIn::BuildPopup(this, StoryCardLimit::kWarningName);
        layerStandIn::AddPopupButton(frame, 3503, nullptr, gx::Point(0, -120), this,
                                     GX_CONTROL(WarningStandIn::BtnOK), gx::ControlEvent::TouchUpInside);
        return true;
    }
    void BtnOK(gx::Ref*, unsigned) {
        ZRUI::PlayButtonSound();
        layerStandIn::ClosePopup(this);
    }
};

} // namespace

namespace StoryCardLimit {

bool IsFull() {
    ZRGameData* data = ZRGameData::GetInst();
    // Reaching the limit already counts as full: with a limit of 100, 99 cards pass and 100 do
    // not. The cast makes the unsigned size signed before the comparison.
    return static_cast<long long>(data->m_pCardList->size()) >= data->card_limit_cnt;
}

gx::Node* ShowWarning() {
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    // Null also comes back when the popup itself could not be built; nothing is added to the scene
    // then.
    WarningStandIn* warning = gx::initialised(new WarningStandIn(), &WarningStandIn::init);
    if (warning)
        scene->addChild(warning, kWarningZOrder);
    return warning;
}

} // namespace StoryCardLimit
