/*
 * Compares the player's card count with its limit and, when there is no room, lays a panel with
 * four buttons over the running scene. ShowIfFull is the way in: it asks IsFull, then creates,
 * centres and adds the layer. The panel is built from the kButtons table around the layer's own
 * origin, so SetCenter has to put that origin mid-screen. The four button handlers all end in
 * LeaveTo, which closes the warning once and may then open a hub layer.
 */
#include "story/WarningMaxCardsLayer.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "story/StoryPopupPanel.h"
#include "town/gsSelectOffice.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

namespace {

// The layer claims each touch it is given, so the buttons need a priority of their own to be asked
// before it.
constexpr int kButtonPriority = -1;

struct ButtonRow {
    const char* picture;
    gx::Size size;
    gx::Point at;
    int textId;
    int textSize;
    float textBox;
    const char* name;
    gx::ControlFn handler;
};

// The order is the index that GetButton takes. Positions count from the layer's origin: (-198,
// -137) lies 198 left of the centre and 137 below it. A textBox of 0 means a label without a box;
// the last caption gets one 180 wide.
const ButtonRow kButtons[4] = {
    {"popup_004", gx::Size(104, 50), gx::Point(-198, -137), 3556, 27, 0, "btn.cardlimit.ok",
     GX_CONTROL(WarningMaxCardsLayer::OKButton)},
    {"popup_003", gx::Size(110, 50), gx::Point(-85, -137), 606, 27, 0, "btn.cardlimit.powerup",
     GX_CONTROL(WarningMaxCardsLayer::UpgradeCardButton)},
    {"popup_003", gx::Size(110, 50), gx::Point(30, -137), 717, 27, 0, "btn.cardlimit.delete",
     GX_CONTROL(WarningMaxCardsLayer::DeleteCardButton)},
    {"popup_003", gx::Size(160, 50), gx::Point(170, -137), 3609, 24, 180, "btn.cardlimit.upgrade",
     GX_CONTROL(WarningMaxCardsLayer::UpgradeBarrackButton)},
};

} // namespace

bool WarningMaxCardsLayer::IsFull() {
    const ZRGameData* data = ZRGameData::GetInst();
    // Reaching the limit is already full: 100 cards of 100 give true, 99 give false. The cast
    // makes the unsigned size a signed number before it is compared.
    return static_cast<long long>(data->m_pCardList->size()) >= data->card_limit_cnt;
}

bool WarningMaxCardsLayer::ShowIfFull() {
    if (!IsFull())
        return false;
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    // Without a running scene there is nothing to hold the layer, so none is made; that case and a
    // failed create both end in the log line.
    WarningMaxCardsLayer* warning = scene ? create() : nullptr;
    if (warning) {
        warning->SetCenter();
        scene->addChild(warning, kSceneZ);
    } else {
        gx::log("WarningMaxCardsLayer: the warning cannot be shown");
    }
    // Full either way: the battle does not start.
    return true;
}

WarningMaxCardsLayer* WarningMaxCardsLayer::create() {
    return gx::initialised(new WarningMaxCardsLayer());
}

bool WarningMaxCardsLayer::init() {
    if (!gx::Layer::init())
        return false;
    setContentSize(gx::Size());
    setTouchEnabled(true);
    Init_Controls();
    return true;
}

void WarningMaxCardsLayer::SetCenter() {
    gx::Director* director = gx::Director::getInstance();
    const gx::Size size = director->getVisibleSize();
    const gx::Point origin = director->getVisibleOrigin();
    // The visible origin is added because the visible area need not start at (0, 0): a 960 x 560
    // area starting at (0, 40) has its centre at (480, 320).
    setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
}

void WarningMaxCardsLayer::Init_Controls() {
    StoryPopupPanel::Build(this, gx::Size(550, 360), gx::Size(500, 220), 10, 145);
    Defaults::MakeLabelTTF(this, 3554, ZRTextStyle{.size = 34}, gx::Point(0, 147), 1);
    Defaults::MakeLabelTTF(this, 3625, ZRTextStyle{.size = 30}, gx::Point(0, 50), 1);
    Defaults::MakeLabelTTF(this, 3626, ZRTextStyle{.size = 26, .colour = gx::Color3B(255, 0, 0)},
                           gx::Point(0, -40), gx::Size(500, 0));
    for (int i = 0; i < 4; ++i) {
        const ButtonRow& row = kButtons[i];
        gx::ControlButton* button = ControlUtil::CreateButton(ZRUTIL::GetResDir(11, row.picture).c_str(),
                                                              row.at, row.size, this, row.handler, 0);
        // A button that cannot be made is left out together with its caption, and its slot in
        // m_pButtons stays null.
        if (!button)
            continue;
        button->setName(row.name);
        button->setTouchPriority(kButtonPriority);
        addChild(button, 1);
        m_pButtons[i] = button;
        const gx::Point label(row.at.x, row.at.y + 2);
        const ZRTextStyle style{.size = row.textSize};
        if (row.textBox > 0)
            Defaults::MakeLabelTTF(this, row.textId, style, label, gx::Size(row.textBox, 0));
        else
            Defaults::MakeLabelTTF(this, row.textId, style, label, 2);
    }
}

bool WarningMaxCardsLayer::onTouchBegan(gx::Touch*) {
    return true;
}

void WarningMaxCardsLayer::LeaveTo(int hubLayer) {
    if (m_bClosed)
        return;
    m_bClosed = true;
    // Removal may drop the last reference while a button's handler is still running on this
    // object; the guard keeps it alive until the function returns.
    gx::RefGuard keep(this);
    removeFromParentAndCleanup(true);
    // OK passes -1, which only closes the warning.
    if (hubLayer < 0)
        return;
    if (gsSelectOffice* hub = gsSelectOffice::GetRunningHub())
        hub->NewLayer(static_cast<ESELECT_OFFICE_LAYER_NAME>(hubLayer), -1);
    else
        gx::log("WarningMaxCardsLayer: no hub to open layer %d in", hubLayer);
}

void WarningMaxCardsLayer::OKButton(gx::Ref*, unsigned) {
    LeaveTo(-1);
}

void WarningMaxCardsLayer::DeleteCardButton(gx::Ref*, unsigned) {
    LeaveTo(ESELECT_OFFICE_LAYER_STREET_GENERAL_LIST);
}

void WarningMaxCardsLayer::UpgradeCardButton(gx::Ref*, unsigned) {
    LeaveTo(ESELECT_OFFICE_LAYER_STREET_GENERAL_LIST_MODE5);
}

void WarningMaxCardsLayer::UpgradeBarrackButton(gx::Ref*, unsigned) {
    LeaveTo(ESELECT_OFFICE_LAYER_STREET_COMMANDER_UPGRADE);
}
