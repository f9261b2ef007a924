/*
 * Turns the current multi-selection into a confirmation box with a card grid, a price total and
 * two buttons. init() reads the selected cards once, picks one of two layouts by their number, and
 * adds up the prices in the same loop that places the pictures and names. Both buttons share a
 * handler that only plays the sound and closes the box; the sale itself belongs to the handler a
 * caller adds with SetEvent(). Closing runs through VisibleAction(false) to RemoveBox(), and the
 * destructor then clears s_playerMsgBox.
 */
#include "ui/layerSellGeneralMsgBox.h"

#include "RVP.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "ui/BoxLabels.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Scene.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

layerSellGeneralMsgBox* layerSellGeneralMsgBox::s_playerMsgBox = nullptr;

namespace {

constexpr int kThai = 3;

// Places of the two layouts: [small, large].
struct Layout {
    gx::Size frame;
    float frameY;
    float ornamentY;
    gx::Size panel;
    float panelY;
    float titleY, questionY, warningY;
    float cardY, nameBoxY, nameY;
    float receiveY, totalY, buttonY;
};
constexpr Layout kLayouts[2] = {
    {{584, 514}, 9, 236, {540, 355}, 32.5f, 239.5f, 172, 130, 51, -13, -12, -53, -98, -190.5f},
    {{584, 646}, 0, 293, {540, 488}, 23, 296.5f, 229, 187, 108, 44, 45, -132, -177, -269.5f},
};
// With a step of 101 the five columns sit at x -202, -101, 0, 101 and 202, centred on the frame.
// The pictures are 100 wide, which leaves one point between neighbours; a change to the step needs
// a new first x to stay centred.
constexpr float kFirstCardX = -202;
constexpr float kCardStep = 101;
constexpr float kRowStep = 139;
constexpr size_t kCardsPerRow = 5;

} // namespace

layerSellGeneralMsgBox* layerSellGeneralMsgBox::create() {
    return gx::initialised(new layerSellGeneralMsgBox(), &layerSellGeneralMsgBox::init);
}

layerSellGeneralMsgBox* layerSellGeneralMsgBox::sharedSellGeneralMsgBox() {
    // The selection must be filled before this call, since init() copies what it shows into labels
    // and sprites. Later changes to the selection do not alter a box that is already built.
    return Shared(s_playerMsgBox, &layerSellGeneralMsgBox::create, 0, "sharedSellGeneralMsgBox");
}

layerSellGeneralMsgBox::~layerSellGeneralMsgBox() {
    // Keeps s_playerMsgBox from pointing at a destroyed box, and leaves it alone when it refers to
    // another one.
    if (s_playerMsgBox == this)
        s_playerMsgBox = nullptr;
}

bool layerSellGeneralMsgBox::init() {
    if (!layerPopup::init())
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    const std::vector<ZRCardData*>& cards = data->m_vecMultiSelect;
    // Five cards still use the small layout, six the large one. Null entries count here too,
    // although the loop below draws nothing for them.
    const Layout& at = kLayouts[cards.size() > kSmallLayoutCards ? 1 : 0];
    const gx::Point centre = RVP::GetGameCenter();
    using ZRUI::CommonImage;

    ZRUI::MakeBackdrop(this);
    m_pFrameNode = Defaults::MakeNodeFrame(this, centre, 100);
    layerPopup::Init(centre);

    m_pOuterFrame = Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_002").c_str(), at.frame,
                                               gx::Point(0, at.frameY), 0);
    Defaults::MakeSprite(m_pFrameNode, CommonImage("popup_005").c_str(), gx::Point(-101.5f, at.ornamentY));
    Defaults::MakeSprite(m_pFrameNode, CommonImage("popup_006").c_str(), gx::Point(100.5f, at.ornamentY));
    Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("popup_001").c_str(), at.panel,
                               gx::Point(0, at.panelY), 0);
    Defaults::MakeLabelTTF(m_pFrameNode, 3556, {.size = 36}, gx::Point(0, at.titleY));
    Defaults::MakeLabelTTF(m_pFrameNode, 3766, {}, gx::Point(0, at.questionY));
    Defaults::MakeLabelTTF(m_pFrameNode, 3582, {.size = 24, .colour = gx::Color3B(255, 0, 0)},
                           gx::Point(0, at.warningY));

    const int nameLength = data->m_eLanguage == kThai ? 15 : 9;
    long long total = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        const ZRCardData* card = cards[i];
        // A null entry adds no price, picture or name label, but its index is used up: its cell in
        // the grid stays empty, and the labels after it move up by one in m_vecNameLabels.
        if (!card)
            continue;
        // Summed as long long, so the total of many prices is not bound to the range of an int.
        total += card->dismiss_price;
        // The remainder gives the column and the whole-number quotient the row. For i = 6 that is
        // column 1 and row 1: x = -202 + 101 = -101 and dy = -139, so in the large layout the
        // picture moves from y 108 to -31. The division has to happen before the cast to float, or
        // rows would become fractions.
        const float x = kFirstCardX + kCardStep * static_cast<float>(i % kCardsPerRow);
        const float dy = -kRowStep * static_cast<float>(i / kCardsPerRow);
        Defaults::MakeSprite(m_pFrameNode, ZRUTIL::GetResDir(2, card->card_img).c_str(),
                             gx::Point(x, at.cardY + dy), gx::Size(100, 100));
        Defaults::MakeScale9Sprite(m_pFrameNode, CommonImage("box 001").c_str(), gx::Size(100, 30),
                                   gx::Point(x, at.nameBoxY + dy), 0);
        const std::string name =
            ZRUTIL::StringEllipsis(ZRUI::DisplayText(card->card_nm_sq).c_str(), nameLength);
        m_vecNameLabels.push_back(
            Defaults::MakeLabelTTF(m_pFrameNode, name.c_str(), {.size = 18}, gx::Point(x, at.nameY + dy)));
    }

    Defaults::MakeLabelTTF(m_pFrameNode, 3581, {.size = 24}, gx::Point(0, at.receiveY));
    const std::string totalText = ZRUTIL::FillText(ZRUI::DisplayText(3767), {total});
    m_pTotalLabel = Defaults::MakeLabelTTF(m_pFrameNode, totalText.c_str(),
                                           {.colour = gx::Color3B(255, 255, 0)}, gx::Point(0, at.totalY));

    m_pConfirmButton = ZRUI::MakeBoxButton(m_pFrameNode, "popup_004", gx::Size(192, 53), 700,
                                           gx::Point(128, at.buttonY), 36);
    m_pCancelButton = ZRUI::MakeBoxButton(m_pFrameNode, "popup_003", gx::Size(192, 53), 701,
                                          gx::Point(-128, at.buttonY), 36);
    // Confirm and cancel close the box in the same way. What sets confirm apart is the caller's
    // handler, which SetEvent() adds to that button alone.
    for (gx::ControlButton* button : {m_pConfirmButton, m_pCancelButton})
        ZRUI::RebindDefault(button, this, GX_CONTROL(layerSellGeneralMsgBox::BtnClickRequestTouchInsideUp));
    return true;
}

void layerSellGeneralMsgBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn handler) {
    if (m_pConfirmButton && handler)
        m_pConfirmButton->addHandler(target, handler, events);
}

void layerSellGeneralMsgBox::VisibleAction(bool open) {
    if (open)
        ZRUI::OpenBox(m_pFrameNode, m_pOuterFrame);
    else
        ZRUI::CloseBox(m_pFrameNode, m_pOuterFrame, this, GX_CALL(layerSellGeneralMsgBox::RemoveBox));
}

// Runs when the closing animation is over; the box may be destroyed by this call, so it has to
// come last.
void layerSellGeneralMsgBox::RemoveBox() {
    removeFromParent();
}

void layerSellGeneralMsgBox::BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent) {
    (void)sender;
    (void)controlEvent;
    ZRUI::PlayButtonSound();
    VisibleAction(false);
}
