/*
 * Builds a panel of option buttons from a fixed table for the requested type and takes it down
 * again after a press. create() runs initWithType(), which looks the type up with LayoutOf(),
 * places the buttons in a grid and binds BtnClickRequest() to them; only a popup that got through
 * this is stored in s_playerMsgBox and put into the running scene. Callers then add their own
 * handler with SetEvent() and tell the options apart by the button's tag. A press goes through
 * VisibleAction(false) and the closing animation to RemovePopup().
 */
#include "ui/layerPopupSort.h"

#include "RVP.h"
#include "data/ZRGameData.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

#include <vector>

layerPopupSort* layerPopupSort::s_playerMsgBox = nullptr;

namespace {

constexpr int kThai = 3;
constexpr int kTitleText = 1120;
constexpr int kColumns = 3;

// Where each type's panel, title and grid sit, relative to the frame node.
struct SortLayout {
    std::vector<int> options; // display texts, in tag order
    gx::Size outerSize;
    gx::Point outerPosition;
    gx::Size innerSize;
    gx::Point innerPosition;
    gx::Point barPosition;
    gx::Point titlePosition;
    gx::Point firstButton;
    float stepRight;
    float stepDown; // after every third button
};

// The result points at static storage, so it stays valid after the call; the tables are built
// once, on the first call. A value outside the four types gives null, which initWithType() turns
// into a failure. The place of a text in `options` becomes its button's tag, so inserting or
// reordering texts changes the index that callers' handlers receive.
const SortLayout* LayoutOf(EPOPUP_SORT_TYPE type) {
    static const SortLayout kGeneral{{7025, 7027, 7212, 7213, 7028, 7214, 7215, 7217, 7219},
                                     gx::Size(583, 321),
                                     gx::Point(0, 10.5f),
                                     gx::Size(465, 256),
                                     gx::Point(-3.5f, 7),
                                     gx::Point(0.5f, 171.5f),
                                     gx::Point(0, 170.5f),
                                     gx::Point(-156.5f, 94.5f),
                                     154,
                                     86};
    static const SortLayout kMakeTreasure{{7032, 7212, 7221, 7222, 7223, 7224},
                                          gx::Size(583, 200),
                                          gx::Point(0, 36),
                                          gx::Size(465, 177),
                                          gx::Point(-3.5f, 43.5f),
                                          gx::Point(0.5f, 136.5f),
                                          gx::Point(0, 135.5f),
                                          gx::Point(-156.5f, 68.5f),
                                          154,
                                          74};
    // Two buttons side by side: the row never wraps.
    static const SortLayout kEquipment{{7212, 7213},
                                       gx::Size(583, 162),
                                       gx::Point(0, 55),
                                       gx::Size(465, 134),
                                       gx::Point(-3.5f, 65),
                                       gx::Point(0.5f, 136.5f),
                                       gx::Point(0, 135.5f),
                                       gx::Point(-109.5f, 58.5f),
                                       220,
                                       0};
    static const SortLayout kMaterial{{7212, 7225},
                                      gx::Size(583, 162),
                                      gx::Point(0, 55),
                                      gx::Size(465, 134),
                                      gx::Point(-3.5f, 65),
                                      gx::Point(0.5f, 136.5f),
                                      gx::Point(0, 135.5f),
                                      gx::Point(-109.5f, 58.5f),
                                      220,
                                      0};
    switch (type) {
    case EPOPUP_SORT_TYPE_GENERAL:
        return &kGeneral;
    case EPOPUP_SORT_TYPE_MAKE_TREASURE:
        return &kMakeTreasure;
    case EPOPUP_SORT_TYPE_EQUIPMENT:
        return &kEquipment;
    case EPOPUP_SORT_TYPE_MATERIAL:
        return &kMaterial;
    }
    return nullptr;
}

} // namespace

layerPopupSort* layerPopupSort::create(EPOPUP_SORT_TYPE type) {
    auto* popup = gx::initialised(new layerPopupSort(), &layerPopupSort::initWithType, type);
    if (!popup)
        return nullptr;
    // Set only after a successful build, so a failed call leaves the pointer to an earlier popup
    // as it was.
    s_playerMsgBox = popup;
    if (gx::Scene* scene = gx::Director::getInstance()->getRunningScene())
        scene->addChild(popup, 0);
    else
        gx::log("layerPopupSort::create: no running scene to show it on");
    return popup;
}

// An older popup may still be playing its closing animation when create() has already stored a
// newer one. The comparison keeps the end of the older one from clearing the pointer to the newer
// one.
layerPopupSort::~layerPopupSort() {
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
}

bool layerPopupSort::initWithType(EPOPUP_SORT_TYPE type) {
    // Looked up before the base class is initialised, so an unknown type fails before any node has
    // been made.
    const SortLayout* layout = LayoutOf(type);
    if (!layout) {
        gx::log("layerPopupSort: no options for type %d", static_cast<int>(type));
        return false;
    }
    if (!layerPopup::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();

    ZRUI::MakeBackdrop(this);
    m_pFrameNode = Defaults::MakeNodeFrame(this, centre, 100);
    layerPopup::Init(centre);

    using ZRUI::CommonImage;
    m_pOuterFrame = Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("nbox_011").c_str(),
                                               layout->outerSize, layout->outerPosition, 0);
    Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("nbox_012").c_str(), layout->innerSize,
                               layout->innerPosition, 0);
    Defaults::MakeSprite(m_pFrameNode, CommonImage("bar_019").c_str(), layout->barPosition);
    Defaults::MakeLabelTTF(m_pFrameNode, kTitleText, {.size = 36}, layout->titlePosition);

    const bool thai = ZRGameData::GetInst()->m_eLanguage == kThai;
    // Thai captions are set at 26 instead of 32, because the button keeps its 131 by 53 size in
    // each language.
    const ZRTextStyle caption{.size = thai ? 26 : 32, .colour = gx::Color3B(80, 16, 5)};
    const std::string buttonImage = CommonImage("button 002");
    gx::Point at = layout->firstButton;
    for (size_t i = 0; i < layout->options.size(); ++i) {
        gx::ControlButton* button =
            ZR_Default::MakeScale9CButton(m_pFrameNode, buttonImage.c_str(), gx::Size(131, 53),
                                          layout->options[i], at, caption, ZRUI::kBoxButtonPriority);
        // One missing button fails the whole popup. In a finished popup a button's tag is
        // therefore also its index in m_aButtons.
        if (!button)
            return false;
        button->addHandler(this, GX_CONTROL(layerPopupSort::BtnClickRequest), gx::ControlEvent::TouchDown);
        button->setTag(static_cast<int>(i));
        m_aButtons.pushBack(button);
        at.x += layout->stepRight;
        // Wraps after each third button: x returns to the first column and y drops by stepDown. In
        // the general layout buttons 0 to 2 sit at x -156.5, -2.5 and 151.5 with y 94.5; after i =
        // 2 the test (2 + 1) % 3 == 0 holds, so button 3 starts at (-156.5, 8.5) and button 6 at
        // (-156.5, -77.5). A stepDown of 0 keeps a layout on a single row.
        if (layout->stepDown != 0 && (i + 1) % kColumns == 0) {
            at.x = layout->firstButton.x;
            at.y -= layout->stepDown;
        }
    }
    return true;
}

// Reaches only the buttons in m_aButtons, which create() has filled by the time it returns. The
// handler is added next to BtnClickRequest(), so the popup still closes itself.
void layerPopupSort::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler) {
    if (!handler)
        return;
    for (gx::ControlButton* button : m_aButtons)
        button->addHandler(target, handler, events);
}

void layerPopupSort::VisibleAction(bool open) {
    if (open)
        ZRUI::OpenBox(m_pFrameNode, m_pOuterFrame);
    else
        ZRUI::CloseBox(m_pFrameNode, m_pOuterFrame, this, GX_CALL(layerPopupSort::RemovePopup));
}

// Called at the end of the closing animation. Leaving the scene can drop the last reference to the
// popup, so nothing may use its members after this call.
void layerPopupSort::RemovePopup() {
    removeFromParent();
}

// Does not look at which option was pressed; that is left to the handler bound through SetEvent(),
// which reads the sender's tag.
void layerPopupSort::BtnClickRequest(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
    ZRUI::PlayButtonSound();
    VisibleAction(false);
}
