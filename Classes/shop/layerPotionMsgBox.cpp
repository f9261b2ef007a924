/*
 * Runs the potion box for both kinds, taking whatever differs between them from m_Kind. init
 * builds the box hidden, InitData asks for the stocks, and finish_Info fills the three slots and
 * opens it. Picking a slot sets m_nSelected, Use sends that potion's id, and finish_set stores the
 * new points and takes one off the count. Closing ends in RemoveBox once the animation is done.
 * Everything per slot shares one index, 0 to 2, across the positions, the buttons' tags and the
 * stock arrays.
 */
#include "shop/layerPotionMsgBox.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/objInfoUser.h"
#include "ui/BoxParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

// The tables are indexed by slot and belong together: each badge lies 25 right and 24 below its
// slot's centre, and each count 32 right and 35.5 below. Moving a slot means moving its entry in
// all of them.
const gx::Point kSlot[layerPotionMsgBox::kSlots] = {{-144, 53}, {0, 53}, {142, 53}};
const gx::Point kBadge[layerPotionMsgBox::kSlots] = {{-119, 29}, {25, 29}, {167, 29}};
const gx::Point kCount[layerPotionMsgBox::kSlots] = {{-112, 17.5f}, {32, 17.5f}, {174, 17.5f}};
const gx::Point kPlate[layerPotionMsgBox::kSlots] = {{-143.5f, -19}, {0, -19}, {142.5f, -19}};
const gx::Point kName[layerPotionMsgBox::kSlots] = {{-144, -17}, {-1, -17}, {141, -17}};
const float kMarkX[layerPotionMsgBox::kSlots] = {-155, -12, 131};
const gx::Size kSlotSize(100, 100);
const gx::Size kButtonSize(98, 53);
constexpr float kButtonY = -93.5f;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

} // namespace

layerPotionMsgBox::~layerPotionMsgBox() = default;

bool layerPotionMsgBox::init() {
    if (!layerPopup::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    ZRUI::MakeBackdrop(this);
    m_pFrame = Defaults::MakeNodeFrame(this, centre, 101);
    layerPopup::Init(centre);
    m_pPanel = Defaults::MakeScale9Sprite(m_pFrame, Common("popup_002").c_str(), gx::Size(520, 362),
                                          gx::Point(0, 25), 0);
    Defaults::MakeScale9Sprite(m_pFrame, Common("popup_001").c_str(), gx::Size(484, 192), gx::Point(0, 39),
                               0);
    Defaults::MakeLabelTTF(m_pFrame, m_Kind.titleText, {.size = 36}, gx::Point(0, 162.5f));
    for (int i = 0; i < kSlots; ++i) {
        // The button gets no picture of its own, only an empty rectangle. The potion's picture is
        // a separate sprite at the same place and size, which lets ShowCount fade it alone.
        m_pSlotButton[i] = ZR_Default::MakeIconButton(m_pFrame, gx::Rect(), kSlotSize, kSlot[i]);
        if (m_pSlotButton[i]) {
            // BtnClickPotion reads the slot back from this tag.
            m_pSlotButton[i]->setTag(i);
            m_pSlotButton[i]->setTouchPriority(kButtonPriority);
            m_pSlotButton[i]->addHandler(this, GX_CONTROL(layerPotionMsgBox::BtnClickPotion),
                                         gx::ControlEvent::TouchDown);
        }
        m_pPicture[i] =
            Defaults::MakeSprite(m_pFrame, Common(m_Kind.pictures[i]).c_str(), kSlot[i], kSlotSize);
        Defaults::MakeSprite(m_pFrame, Common("icon 023").c_str(), kBadge[i]);
        m_pCountLabel[i] =
            Defaults::MakeLabelTTF(m_pFrame, "0", {.font = EFONT_ROLE_NUMBER, .size = 20}, kCount[i]);
        Defaults::MakeScale9Sprite(m_pFrame, Common("box 001").c_str(), gx::Size(117, 36), kPlate[i], 0);
        Defaults::MakeLabelTTF(m_pFrame, m_Kind.nameTexts[i], {.size = 20}, kName[i]);
    }
    // One mark serves all slots; choosing a slot changes only its x, so the height of 63.5 is
    // fixed here.
    m_pSelectMark = Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(12, "icon_036").c_str(),
                                         gx::Point(kMarkX[0], 63.5f));
    if (m_pSelectMark)
        m_pSelectMark->setVisible(false);

    const ZRTextStyle caption{.effect = EFONT_EFF_SHADOW};
    m_pCloseButton = ZR_Default::MakeScale9CButton(m_pFrame, Common("popup_003").c_str(), kButtonSize, 1056,
                                                   gx::Point(-144, kButtonY), caption, kButtonPriority);
    m_pMiddleButton = ZR_Default::MakeScale9CButton(m_pFrame, Common("popup_004").c_str(), kButtonSize, 3790,
                                                    gx::Point(0, kButtonY), caption, kButtonPriority);
    m_pUseButton = ZR_Default::MakeScale9CButton(m_pFrame, Common("popup_004").c_str(), kButtonSize, 42,
                                                 gx::Point(142, kButtonY), caption, kButtonPriority);
    // Close and the middle button both just close the box. The middle one can also carry a
    // caller's handler, added by SetEvent.
    for (gx::ControlButton* button : {m_pCloseButton, m_pMiddleButton})
        if (button)
            button->addHandler(this, GX_CONTROL(layerPotionMsgBox::BtnClickRequest),
                               gx::ControlEvent::TouchDown);
    if (m_pUseButton) {
        if (gx::Scale9Sprite* off = gx::Scale9Sprite::create(Common("popup_013")))
            m_pUseButton->setBackgroundForState(off, gx::ControlState::Disabled);
        m_pUseButton->addHandler(this, GX_CONTROL(layerPotionMsgBox::BtnClickUse),
                                 gx::ControlEvent::TouchDown);
        // Off until a slot with stock is picked; UpdateUseButton decides from then on.
        m_pUseButton->setEnabled(false);
    }
    // Shown once the stocks came.
    setVisible(false);
    // The block goes off together with the visibility, and finish_Info turns both on again.
    EnableBlock(false);
    return true;
}

void layerPotionMsgBox::InitData() {
    // No stock request goes out from a box that is closing or already has a request running.
    if (m_bClosing || IsRequesting())
        return;
    SendRequest(m_Kind.stockPath, {}, GX_CALLO(layerPotionMsgBox::finish_Info));
}

// The box holds one caller handler at most. The former one is dropped before the arguments are
// checked, so a null target or selector simply clears it. Target, selector and events are all
// remembered because removeHandler needs the same three to undo addHandler.
void layerPotionMsgBox::SetEvent(gx::Ref* target, unsigned events, gx::ControlFn selector) {
    DropCallerHandler();
    if (!m_pMiddleButton || !target || !selector)
        return;
    m_pMiddleButton->addHandler(target, selector, events);
    m_pCallerTarget = target;
    m_pfnCaller = selector;
    m_nCallerEvents = events;
}

// Clearing the target makes a repeated call harmless, which matters because both SetEvent and
// RemoveBox come here.
void layerPotionMsgBox::DropCallerHandler() {
    if (m_pMiddleButton && m_pCallerTarget)
        m_pMiddleButton->removeHandler(m_pCallerTarget, m_pfnCaller, m_nCallerEvents);
    m_pCallerTarget = nullptr;
    m_pfnCaller = nullptr;
    m_nCallerEvents = 0;
}

void layerPotionMsgBox::finish_Info(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender);
    if (!reply) {
        // Nothing to show: the next caller builds a fresh box.
        Forget();
        // Removed directly, without the closing animation that Close would play.
        RemoveBox();
        return;
    }
    // Three stocks are expected; a slot the reply leaves out holds none.
    const ZRReply::Rows stocks = reply.List("portion_data").First(kSlots);
    // A reply with two stocks leaves slot 2 reading from an empty ZRReply: its count is 0, its
    // picture is faded and it cannot be picked. Counts are held to 0 through 999999.
    for (int i = 0; i < kSlots; ++i) {
        const ZRReply stock =
            static_cast<size_t>(i) < stocks.Count() ? stocks.At(static_cast<size_t>(i)) : ZRReply();
        m_nPotion[i] = stock.Int("ptn_sq");
        m_nCount[i] = static_cast<int>(stock.Clamped("ptn_cnt", 0, 999999, 0));
        ShowCount(i);
    }
    // The counts are new, so an earlier choice may no longer have stock behind it; the player
    // picks again.
    m_nSelected = -1;
    if (m_pSelectMark)
        m_pSelectMark->setVisible(false);
    UpdateUseButton();
    setVisible(true);
    EnableBlock(true);
    VisibleAction(true);
}

void layerPotionMsgBox::ShowCount(int slot) {
    if (m_pCountLabel[slot])
        m_pCountLabel[slot]->setString(ZRUTIL::FillText("%d", {m_nCount[slot]}));
    if (m_pPicture[slot])
        m_pPicture[slot]->setOpacity(m_nCount[slot] > 0 ? 255 : kEmptyOpacity);
}

void layerPotionMsgBox::UpdateUseButton() {
    // InSlots must be tested first: with nothing picked m_nSelected is -1 and must not index
    // m_nCount.
    if (m_pUseButton)
        m_pUseButton->setEnabled(InSlots(m_nSelected) && m_nCount[m_nSelected] > 0);
}

void layerPotionMsgBox::VisibleAction(bool open) {
    if (open) {
        ZRUI::OpenBox(m_pFrame, m_pPanel);
        return;
    }
    // RemoveBox is handed over as the callback, so the box stays in the scene while it closes.
    ZRUI::CloseBox(m_pFrame, m_pPanel, this, GX_CALL(layerPotionMsgBox::RemoveBox));
}

void layerPotionMsgBox::BtnClickPotion(gx::Ref* sender, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    auto* button = dynamic_cast<gx::Node*>(sender);
    // A sender that is no node gives -1, which InSlots turns away below.
    const int slot = button ? button->getTag() : -1;
    // An empty potion cannot be picked: the choice before stays.
    if (!InSlots(slot) || m_nCount[slot] <= 0)
        return;
    m_nSelected = slot;
    if (m_pSelectMark) {
        m_pSelectMark->setPositionX(kMarkX[slot]);
        m_pSelectMark->setVisible(true);
    }
    UpdateUseButton();
}

void layerPotionMsgBox::BtnClickRequest(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    Close();
}

// m_bClosing goes up first, so a second press, a Use or a new InitData during the animation does
// nothing. Forget comes before the animation too, so that a caller can have a new box while this
// one is still fading out.
void layerPotionMsgBox::Close() {
    if (m_bClosing)
        return;
    m_bClosing = true;
    Forget();
    EnableBlock(false);
    VisibleAction(false);
}

void layerPotionMsgBox::RemoveBox() {
    // The caller's handler goes first, while the button is still there to remove it from.
    DropCallerHandler();
    removeFromParent();
}

bool layerPotionMsgBox::IsFull() const {
    ZRGameData* data = ZRGameData::GetInst();
    // Points above the limit count as full as well, for example 120 AP with a max_ap of 100. The
    // AP limit comes from the player's data, the BP limit is a constant.
    return m_Kind.actionPoints ? data->GetAP() >= data->max_ap : data->GetBP() >= ZRGameData::kMaxBP;
}

void layerPotionMsgBox::BtnClickUse(gx::Ref*, unsigned) {
    if (!InSlots(m_nSelected) || m_nCount[m_nSelected] <= 0 || m_bClosing)
        return;
    // Asked before the request goes out, so no potion is spent on a player who is already full.
    if (IsFull()) {
        if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
            box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(3554).c_str(),
                      ZRUI::DisplayText(3636).c_str(), ZRUI::DisplayText(3503).c_str(), nullptr);
        return;
    }
    SoundEffect::Player().PlaySE(0, false);
    // The slot is remembered only if the request was sent. The player may pick another slot before
    // the reply, so finish_set must rely on m_nUsing and not on m_nSelected.
    if (SendRequest(kUsePath, ZRFormBody().add("fm_ptn_sq", m_nPotion[m_nSelected]),
                    GX_CALLO(layerPotionMsgBox::finish_set)))
        m_nUsing = m_nSelected;
}

// Writes into the shared game data, not into the box. The AP kind also refreshes the user bar, if
// there is one; the BP kind only stores its values.
void layerPotionMsgBox::StorePoints(const ZRReply& reply) const {
    ZRGameData* data = ZRGameData::GetInst();
    if (m_Kind.actionPoints) {
        reply.Read("mem_ap", data->mem_ap);
        reply.Read("ap_time", data->ap_time);
        reply.Read("ap_dttm", data->ap_dttm);
        if (g_pObjInfoUser) {
            g_pObjInfoUser->UpdateAP();
            g_pObjInfoUser->PlayAnimationAP();
        }
        return;
    }
    reply.Read("mem_bp", data->mem_bp);
    reply.Read("bp_time", data->bp_time);
    reply.Read("bp_dttm", data->bp_dttm);
}

void layerPotionMsgBox::finish_set(gx::Ref* sender) {
    const int slot = m_nUsing;
    // Cleared before the reply is looked at, so a failure leaves no slot pending. In that case the
    // points, the count and the choice stay as they were.
    m_nUsing = -1;
    const ZRReply reply = TakeReply(sender);
    if (!reply || !InSlots(slot))
        return;
    StorePoints(reply);
    // One potion fewer, as the next opening will show.
    if (m_nCount[slot] > 0)
        --m_nCount[slot];
    ShowCount(slot);
    // Using the last potion, 1 to 0, drops the choice, hides the mark and turns Use off; going
    // from 3 to 2 keeps the slot picked for another press. If the player has moved to a different
    // slot meanwhile, that choice stays.
    if (m_nCount[slot] == 0 && m_nSelected == slot) {
        m_nSelected = -1;
        if (m_pSelectMark)
            m_pSelectMark->setVisible(false);
    }
    UpdateUseButton();
    // The message names the potion that was used, which need not be the one picked now.
    if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
        box->Init(
            ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(3554).c_str(),
            ZRUTIL::FillText(ZRUI::DisplayText(3783), {ZRUI::DisplayText(m_Kind.nameTexts[slot])}).c_str(),
            ZRUI::DisplayText(19).c_str(), nullptr);
}
