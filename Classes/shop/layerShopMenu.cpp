/*
 * Shows the shop's four tabs, loads the open tab's packs from the server and takes a tapped pack
 * through to its purchase. RefreshData empties the content and sends the tab's request; the reply
 * fills m_aItems, from which the packs are drawn. A tap leaves the pack's index in m_nTapped.
 * Silver, potion and seal packs then pass a balance check and a confirmation box, after which Buy
 * reads the index again, while gold packs go to the platform's store. ZRPurchaseState follows the
 * store order and its notification updates the pending line. Tab tags and per-tab arrays share the
 * order of ESHOP_TAB.
 */
#include "shop/layerShopMenu.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRPurchaseState.h"
#include "network/ZRFormBody.h"
#include "platform/IFBridge.h"
#include "shop/ST_GoldIcon.h"
#include "shop/ST_PotionIcon.h"
#include "shop/ST_SealIcon.h"
#include "shop/ST_SilverIcon.h"
#include "shop/ShopBuyRequest.h"
#include "shop/ShopRules.h"
#include "town/layerEventOneTimePopup.h"
#include "town/objMainButton5.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/core/NotificationCenter.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <string>

namespace {

// Text numbers, turned into strings where a box is built. kPendingLine is handed to MakeLabelTTF
// as the number itself.
constexpr int kTitle = 3554;
constexpr int kOk = 3503;
constexpr int kBuy = 205;
constexpr int kCancel = 1056;
constexpr int kGoToGold = 2003;
constexpr int kGoldShortfall = 3601;
constexpr int kHonorShortfall = 3659;
constexpr int kHonorShortfallButton = 3559;
constexpr int kSilverConfirm = 3798;
constexpr int kSealConfirm = 3804;
constexpr int kPurchasePending = 3871;
constexpr int kPendingLine = 3872;
constexpr int kNoStore = 3875;
constexpr int kBuySound = 10;

// The tabs stand 151 apart but are 168 wide, so neighbours overlap by 17. RefreshData therefore
// raises the selected one.
const float kTabX[layerShopMenu::kTabCount] = {-224, -73, 78, 229};
constexpr float kTabY = 247.5f;
const gx::Size kTabSize(168, 55);
const gx::Size kPackSize(300, 175);
// Column and row steps are the pack size plus a small gap: 303 against a width of 300, 177 against
// a height of 175.
constexpr float kColumn = 303;
constexpr float kRow = 177;
// Base of the pack buttons' tags: the pack at index 2 carries 0x5002. Tapped subtracts it again to
// find the index.
constexpr int kPackTag = 0x5000;
const gx::Point kPendingPoint(0, -335);

std::string Picture(const std::string& name) {
    return ZRUTIL::GetResDir(27, name.c_str());
}

std::string Money(long long value) {
    return Defaults::GetMoneyNumString(value, 15);
}

} // namespace

layerShopMenu* layerShopMenu::create(int tab) {
    return gx::initialised(new layerShopMenu(), &layerShopMenu::init, tab);
}

layerShopMenu::~layerShopMenu() {
    // init registers this layer as an observer. Without the removal, a later purchase change would
    // be sent to a destroyed object.
    gx::NotificationCenter::getInstance()->removeAllObservers(this);
}

// Builds the fixed parts first and loads the tab last, because RefreshData uses the tab buttons
// and the content node.
bool layerShopMenu::init(int tab) {
    if (!ZRLayer::init())
        return false;
    // The argument is kept as it came, while m_eTab is checked: -1 or 4, for example, opens the
    // gold tab. The arrays indexed by m_eTab rely on that check.
    m_nTabArg = tab;
    m_eTab = tab >= 0 && tab < kTabCount ? static_cast<ESHOP_TAB>(tab) : ESHOP_TAB_GOLD;
    // No pack has been tapped yet, and Buy refuses a negative index.
    m_nTapped = -1;
    // The Shop button's highlight, before the tab's load blocks the bar and
    // with it the opener's own highlighting.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_SHOP);
    ZRGameData* data = ZRGameData::GetInst();
    if (data->m_pPopupInfo && data->m_pPopupInfo->store_pop && !layerEventOneTimePopup::m_bIsShopOpened)
        if (layerEventOneTimePopup* banner = layerEventOneTimePopup::sharedlayerEventOneTimePopup())
            banner->Init(EEVENT_ONETIME_POPUP_SHOP, this);

    const gx::Point centre = RVP::GetGameCenter();
    m_pFrame = Defaults::MakeNodeFrame(this, centre);
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "bg_001").c_str(), gx::Point(0, 0));
    ZR_Default::MakeTitleName(m_pFrame, ZRUTIL::GetResDir(12, "icon_090").c_str());
    Defaults::MakeScale9Sprite(m_pFrame, Picture("shop_box_01").c_str(), gx::Size(621, 550),
                               gx::Point(2.5f, -42), 0);
    for (int i = 0; i < kTabCount; ++i) {
        // Counts from one: index 0 gives tab01, with tab01_1 as its selected picture.
        const std::string name = ZRUTIL::FillText("tab%02d", {i + 1});
        gx::ControlButton* button =
            ZR_Default::MakeScale9CButton(m_pFrame, ZRUTIL::GetResDir(12, name.c_str()).c_str(), kTabSize, 0,
                                          gx::Point(kTabX[i], kTabY), {});
        // A tab without a button is passed over here, and RefreshData checks each entry before
        // using it.
        if (!button)
            continue;
        if (gx::Scale9Sprite* selected =
                gx::Scale9Sprite::create(ZRUTIL::GetResDir(12, (name + "_1").c_str())))
            button->setBackgroundForState(selected, gx::ControlState::Selected);
        // The tag is the tab's index, which ChangeLayer casts back to ESHOP_TAB.
        button->setTag(i);
        button->setZoomOnTouchDown(false);
        button->addHandler(this, GX_CONTROL(layerShopMenu::ChangeLayer), gx::ControlEvent::TouchUpInside);
        m_pTabs[i] = button;
    }
    // The packs get a node of their own, so that RefreshData can remove all its children without
    // touching the background or the tabs.
    m_pContent = Defaults::MakeNodeFrame(this, centre, 1);
    gx::NotificationCenter::getInstance()->addObserver(this, GX_CALLO(layerShopMenu::PurchaseChanged),
                                                       ZRPurchaseState::kChanged);
    RefreshData();
    return true;
}

gx::ControlButton* layerShopMenu::GetTabButton(int tab) const {
    return tab >= 0 && tab < kTabCount ? m_pTabs[tab] : nullptr;
}

// Finds the button by its tag. The result is null before the packs are drawn and for a pack beyond
// kMaxPacks, which has no button.
gx::ControlButton* layerShopMenu::GetPackButton(size_t index) const {
    return m_pContent ? dynamic_cast<gx::ControlButton*>(
                            m_pContent->getChildByTag(kPackTag + static_cast<int>(index)))
                      : nullptr;
}

const char* layerShopMenu::TabPath() const {
    switch (m_eTab) {
    case ESHOP_TAB_GOLD:
        return kGoldPath;
    case ESHOP_TAB_SILVER:
        return kSilverPath;
    case ESHOP_TAB_POTION:
        return kPotionPath;
    case ESHOP_TAB_SEAL:
        return kSealPath;
    }
    // Reached only by a value outside the four cases; the compiler wants a return here as well.
    return kGoldPath;
}

// --- the tabs ---------------------------------------------------------------

void layerShopMenu::RefreshData() {
    m_pContent->removeAllChildrenWithCleanup(true);
    // The pending label was a child of the content and has just been removed with it, so the
    // pointer must be cleared or ShowPending would use it again.
    m_pPendingLabel = nullptr;
    m_aItems.clear();
    for (int i = 0; i < kTabCount; ++i) {
        if (!m_pTabs[i])
            continue;
        // Selects the open tab and deselects the others in one pass.
        m_pTabs[i]->setSelected(i == m_eTab);
        m_pTabs[i]->setZOrder(i == m_eTab ? 1 : 0);
    }
    // A purchase whose report was not answered is reported again first.
    if (m_eTab == ESHOP_TAB_GOLD && !ZRPurchaseState::InStore() && ZRPurchaseState::ReportKept())
        ZRGameData::GetInst()->ResendPendingPayments();
    // The main buttons stay disabled while the request runs. Each way out enables them again: a
    // request that could not be sent just below, a dropped one in RequestDropped, and an answered
    // one in finish_RefreshData.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_NONE);
    if (!SendRequest(TabPath(), {}, GX_CALLO(layerShopMenu::finish_RefreshData)) && g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
}

void layerShopMenu::RequestDropped() {
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
}

void layerShopMenu::finish_RefreshData(gx::Ref* sender) {
    // Done before the reply is looked at, so that a failed reply does not leave the main buttons
    // disabled.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
    const ZRReply reply = TakeReply(sender);
    if (!reply)
        return; // the box is up; the tab stays empty until it is opened again
    ReadPacks(reply);
    DrawContent();
}

// Turns the rows of the reply into pack objects. The class matters later: each buy handler casts
// the tapped pack to its own tab's class and does nothing if the cast fails.
void layerShopMenu::ReadPacks(const ZRReply& reply) {
    // Keys of the reply in the order of ESHOP_TAB. The spelling "portion_data" is part of the
    // reply's format here, although the tab is called potion elsewhere.
    static const char* const kKeys[kTabCount] = {"gold_data", "silver_data", "portion_data", "seal_data"};
    for (const ZRReply pack : reply.List(kKeys[m_eTab])) {
        switch (m_eTab) {
        case ESHOP_TAB_GOLD:
            m_aItems.pushBack(new ST_GoldIcon(pack));
            break;
        case ESHOP_TAB_SILVER:
            m_aItems.pushBack(new ST_SilverIcon(pack));
            break;
        case ESHOP_TAB_POTION:
            m_aItems.pushBack(new ST_PotionIcon(pack));
            break;
        case ESHOP_TAB_SEAL:
            m_aItems.pushBack(new ST_SealIcon(pack));
            break;
        }
    }
}

// Draws up to kMaxPacks packs. Those beyond stay in m_aItems without a button, so they cannot be
// tapped.
void layerShopMenu::DrawContent() {
    if (m_aItems.size() > static_cast<size_t>(kMaxPacks))
        gx::log("layerShopMenu: %zu packs on tab %d; the first %d are shown", m_aItems.size(),
                static_cast<int>(m_eTab), kMaxPacks);
    for (size_t i = 0; i < m_aItems.size() && i < static_cast<size_t>(kMaxPacks); ++i)
        DrawPack(i);
    // RefreshData removed the line together with the old content, so it has to be put back once
    // the request is over.
    ShowPending();
}

// Lays the packs out in two columns, filled row by row. Index 3 gives x = 303 and r = 177, which
// puts its box at (154, -44.5).
void layerShopMenu::DrawPack(size_t index) {
    ST_ShopIcon* pack = m_aItems.at(index);
    const float x = index % 2 == 0 ? 0 : kColumn;
    const float r = kRow * static_cast<float>(index / 2);
    static const char* const kPictures[kTabCount] = {"gold_%03d", "silver_%03d", "potion_%03d", "seal_%03d"};
    // Indexed by m_eTab like kPictures, so both arrays must keep the order of the tabs.
    static const gx::ControlFn kBuys[kTabCount] = {
        GX_CONTROL(layerShopMenu::GoldBuyBtn), GX_CONTROL(layerShopMenu::SilverBuyBtn),
        GX_CONTROL(layerShopMenu::PotionBuyBtn), GX_CONTROL(layerShopMenu::SealBuyBtn)};

    gx::ControlButton* box = ZR_Default::MakeScale9CButton(
        m_pContent, Picture(pack->event_yn ? "shop_box_002" : "shop_box_001").c_str(), kPackSize, 0,
        gx::Point(x - 149, 132.5f - r), {});
    if (box) {
        box->setTag(kPackTag + static_cast<int>(index));
        box->setZoomOnTouchDown(false);
        box->addHandler(this, kBuys[m_eTab], gx::ControlEvent::TouchUpInside);
    }
    // The picture follows the pack's seq, not its place in the list: a gold pack with seq 2 shows
    // gold_002.
    gx::Sprite* picture =
        Defaults::MakeSprite(m_pContent, Picture(ZRUTIL::FillText(kPictures[m_eTab], {pack->seq})).c_str(),
                             gx::Point(x - 206, 134 - r));
    // Null on the other three tabs. The code below uses it both to reach the potion's fields and
    // to tell whether there are any.
    const auto* potion = dynamic_cast<const ST_PotionIcon*>(pack);
    if (potion && picture) {
        // The overlay is null for a kind that has none. Otherwise it becomes a child of the
        // picture, so its position is in the picture's own coordinates and half the size is the
        // centre.
        if (const char* overlay = ShopRules::PotionKindOf(potion->ptn_sq).overlay) {
            const gx::Size size = picture->getContentSize();
            Defaults::MakeSprite(picture, Picture(overlay).c_str(),
                                 gx::Point(size.width / 2, size.height / 2));
        }
    }
    if (pack->event_yn) {
        // Zero means that no badge is drawn. The event pack then shows its plain amount above the
        // delivered one.
        if (const int badge = ShopRules::BadgeNumber(pack->amount, pack->give_amount))
            Defaults::MakeSprite(m_pContent, Picture(ZRUTIL::FillText("%dpercent", {badge})).c_str(),
                                 gx::Point(x - 208.5f, 199.5f - r));
        Defaults::MakeLabelTTF(m_pContent, Money(pack->amount).c_str(), {.size = 32},
                               gx::Point(x - 67, 197 - r));
        Defaults::MakeSprite(m_pContent, Picture("shop_icon_002").c_str(), gx::Point(x - 68, 185 - r));
    }
    Defaults::MakeLabelTTF(m_pContent, Money(pack->Delivered()).c_str(),
                           {.size = m_eTab == ESHOP_TAB_SILVER ? 24 : 28, .alignment = 0x12},
                           gx::Point(x - 14.5f, 140.5f - r));
    // Small icon beside the delivered amount. The size is given because these files can also serve
    // as the full-size picture of a pack: seq 1 on the gold tab gives gold_001 too.
    switch (m_eTab) {
    case ESHOP_TAB_GOLD:
        Defaults::MakeSprite(m_pContent, Picture("gold_001").c_str(), gx::Point(x - 110.5f, 143 - r),
                             gx::Size(33, 34));
        break;
    case ESHOP_TAB_SILVER:
        Defaults::MakeSprite(m_pContent, Picture("silver_001").c_str(), gx::Point(x - 110.5f, 143 - r),
                             gx::Size(33, 34));
        break;
    case ESHOP_TAB_SEAL:
        Defaults::MakeSprite(m_pContent, Picture("seal_001").c_str(), gx::Point(x - 112.5f, 143 - r),
                             gx::Size(29, 34));
        break;
    case ESHOP_TAB_POTION:
        // The cast has succeeded for the packs ReadPacks makes on this tab; 0 merely covers a null
        // pointer.
        Defaults::MakeSprite(m_pContent,
                             Picture(ShopRules::PotionKindOf(potion ? potion->ptn_sq : 0).small).c_str(),
                             gx::Point(x - 115.5f, 143 - r), gx::Size(23, 34));
        break;
    }
    // Gold packs are paid for in the store, so their price has its own text form and gets no
    // currency icon below.
    const std::string price = m_eTab == ESHOP_TAB_GOLD ? ShopRules::GoldPriceText(pack->Price())
                                                       : ShopRules::PriceText(pack->Price());
    Defaults::MakeLabelTTF(m_pContent, price.c_str(), {.size = 30, .alignment = 0x12},
                           gx::Point(x - 14.5f, 87 - r));
    if (m_eTab != ESHOP_TAB_GOLD) {
        // Some potion kinds cost honor instead of gold, and the icon beside the price has to show
        // which.
        const bool honor = potion && ShopRules::PaidWithHonor(potion->ptn_sq);
        Defaults::MakeSprite(m_pContent, Picture(honor ? "FRpoint" : "gold_001").c_str(),
                             gx::Point(x - 110.5f, 88 - r), gx::Size(33, 34));
    }
}

void layerShopMenu::ChangeLayer(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    if (!button)
        return;
    SoundEffect::Player().PlaySE(1, false);
    const int tab = button->getTag();
    // Tapping the open tab plays the sound but does not load it again.
    if (tab == m_eTab || tab < 0 || tab >= kTabCount)
        return;
    SwitchToTab(static_cast<ESHOP_TAB>(tab));
}

void layerShopMenu::SwitchToTab(ESHOP_TAB tab) {
    // Set before the refresh, which takes both the request path and the selected button from
    // m_eTab.
    m_eTab = tab;
    RefreshData();
}

// --- buying -----------------------------------------------------------------

long long layerShopMenu::GoldHeld() {
    const ZRGameData* data = ZRGameData::GetInst();
    // Bonus gold counts as gold when paying. The cast comes before the addition, so the sum is
    // formed in long long: 2,000,000,000 + 500,000,000 would not fit a 32-bit int.
    return static_cast<long long>(data->mem_gold) + data->mem_bonus_gold;
}

// Finds the pack behind a pressed button and remembers its index for Buy. If the sender is no pack
// button or the index is out of range, it returns null without a sound and leaves m_nTapped as it
// was.
ST_ShopIcon* layerShopMenu::Tapped(gx::Ref* sender) {
    auto* button = dynamic_cast<gx::ControlButton*>(sender);
    const int index = button ? button->getTag() - kPackTag : -1;
    if (index < 0 || static_cast<size_t>(index) >= m_aItems.size())
        return nullptr;
    SoundEffect::Player().PlaySE(0, false);
    m_nTapped = index;
    return m_aItems.at(static_cast<size_t>(index));
}

// Tells the player how much gold is missing and offers the way to the gold tab through
// BtnMsgGoBuyGold.
void layerShopMenu::ShowGoldShortfall(long long shortfall, long long price) {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(kTitle).c_str(),
              ZRUTIL::FillText(ZRUI::DisplayText(kGoldShortfall), {shortfall, price}).c_str(),
              ZRUI::DisplayText(kGoToGold).c_str(), ZRUI::DisplayText(kCancel).c_str());
    box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerShopMenu::BtnMsgGoBuyGold));
}

// The box reports back through a plain control handler that is given no pack. That is why Tapped
// stores the index and why each kind has its own handler.
void layerShopMenu::ShowConfirmation(const std::string& text, gx::ControlFn buy) {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, ZRUI::DisplayText(kTitle).c_str(), text.c_str(),
              ZRUI::DisplayText(kBuy).c_str(), ZRUI::DisplayText(kCancel).c_str());
    box->SetEvent(this, gx::ControlEvent::TouchDown, buy);
}

void layerShopMenu::GoldBuyBtn(gx::Ref* sender, unsigned) {
    // No balance check and no confirmation box here: the price is paid in the store, not from the
    // gold held.
    auto* pack = dynamic_cast<ST_GoldIcon*>(Tapped(sender));
    if (pack)
        AndroidAndIOS(pack->pr_productid.c_str());
}

void layerShopMenu::AndroidAndIOS(const char* productId) {
    if (!productId || !*productId) {
        gx::log("layerShopMenu: a gold pack without a product id");
        return;
    }
    // One order at a time: a purchase in the store, or one whose report
    // waits for the server, is not bought again.
    if (ZRPurchaseState::Pending()) {
        if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
            box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(kTitle).c_str(),
                      ZRUI::DisplayText(kPurchasePending).c_str(), ZRUI::DisplayText(kOk).c_str(), nullptr);
        return;
    }
    IAP_Init();
    // Recorded before the request, so that an answer arriving during the call finds the order
    // already noted. If the request is refused, StoreAnswered takes the note back; otherwise the
    // order would stay pending and block the next one.
    ZRPurchaseState::StoreStarted();
    if (!IAP_Request(productId)) {
        gx::log("layerShopMenu: no store to buy %s from", productId);
        ZRPurchaseState::StoreAnswered();
        if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
            box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(kTitle).c_str(),
                      ZRUI::DisplayText(kNoStore).c_str(), ZRUI::DisplayText(kOk).c_str(), nullptr);
    }
}

void layerShopMenu::SilverBuyBtn(gx::Ref* sender, unsigned) {
    auto* pack = dynamic_cast<ST_SilverIcon*>(Tapped(sender));
    if (!pack)
        return;
    // With 100 gold, 30 bonus gold and a price of 200, the player holds 130 and the box names a
    // shortfall of 70.
    if (GoldHeld() < pack->price) {
        ShowGoldShortfall(pack->price - GoldHeld(), pack->price);
        return;
    }
    // The second value tells the text whether this is an event pack, as 1 or 0.
    ShowConfirmation(
        ZRUTIL::FillText(ZRUI::DisplayText(kSilverConfirm), {pack->Delivered(), pack->event_yn ? 1 : 0}),
        GX_CONTROL(layerShopMenu::BtnMsgBuySilver));
}

void layerShopMenu::SealBuyBtn(gx::Ref* sender, unsigned) {
    auto* pack = dynamic_cast<ST_SealIcon*>(Tapped(sender));
    if (!pack)
        return;
    if (GoldHeld() < pack->price) {
        ShowGoldShortfall(pack->price - GoldHeld(), pack->price);
        return;
    }
    ShowConfirmation(ZRUTIL::FillText(ZRUI::DisplayText(kSealConfirm), {pack->Delivered()}),
                     GX_CONTROL(layerShopMenu::BtnMsgBuySeal));
}

// Works like the silver and seal handlers, except that the potion's kind decides the currency and
// the confirmation text.
void layerShopMenu::PotionBuyBtn(gx::Ref* sender, unsigned) {
    auto* pack = dynamic_cast<ST_PotionIcon*>(Tapped(sender));
    if (!pack)
        return;
    const ShopRules::PotionKind& kind = ShopRules::PotionKindOf(pack->ptn_sq);
    // Kinds 4 and 5 are shown but not sold.
    if (kind.confirmText == 0)
        return;
    // Both branches end up as long long, so the comparison and the shortfall below are formed in
    // that type.
    const long long held = kind.honor ? ZRGameData::GetInst()->mem_honor_cnt : GoldHeld();
    if (held < pack->price) {
        const long long shortfall = pack->price - held;
        if (!kind.honor) {
            ShowGoldShortfall(shortfall, pack->price);
            return;
        }
        // There is no tab to send the player to for honor, so this box has a single button and no
        // handler.
        if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox())
            box->Init(
                ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(kTitle).c_str(),
                ZRUTIL::FillText(ZRUI::DisplayTextLF(kHonorShortfall), {shortfall, pack->price}).c_str(),
                ZRUI::DisplayText(kHonorShortfallButton).c_str(), nullptr);
        return;
    }
    ShowConfirmation(ZRUTIL::FillText(ZRUI::DisplayText(kind.confirmText), {pack->Delivered()}),
                     GX_CONTROL(layerShopMenu::BtnMsgBuyPotion));
}

// Sends the purchase the player confirmed, for the pack that Tapped remembered. An index of -1, or
// one past the end of the present list, sends nothing.
void layerShopMenu::Buy(int kind) {
    if (m_nTapped < 0 || static_cast<size_t>(m_nTapped) >= m_aItems.size())
        return;
    SoundEffect::Player().PlaySE(kBuySound, false);
    ShopBuyRequest::create(static_cast<ShopBuyRequest::EKIND>(kind),
                           m_aItems.at(static_cast<size_t>(m_nTapped)))
        ->Send(this);
}

// This handler and the two after it differ only in the kind they pass on, because a control
// handler cannot carry it as an argument.
void layerShopMenu::BtnMsgBuySilver(gx::Ref*, unsigned) {
    Buy(ShopBuyRequest::EKIND_SILVER);
}

void layerShopMenu::BtnMsgBuyPotion(gx::Ref*, unsigned) {
    Buy(ShopBuyRequest::EKIND_POTION);
}

void layerShopMenu::BtnMsgBuySeal(gx::Ref*, unsigned) {
    Buy(ShopBuyRequest::EKIND_SEAL);
}

void layerShopMenu::BtnMsgGoBuyGold(gx::Ref*, unsigned) {
    SwitchToTab(ESHOP_TAB_GOLD);
}

// --- the purchase pending ---------------------------------------------------

void layerShopMenu::PurchaseChanged(gx::Ref*) {
    // The notification's argument is not used; the state is read afresh from ZRPurchaseState.
    ShowPending();
}

// Brings the pending line into step with the state, and may be called at any time: it adds the
// label only if there is none and removes it only if there is one.
void layerShopMenu::ShowPending() {
    // During a request the content is empty, so the line waits until DrawContent calls again.
    const bool shown = m_eTab == ESHOP_TAB_GOLD && !IsRequesting() && ZRPurchaseState::Pending();
    if (shown && !m_pPendingLabel)
        m_pPendingLabel = Defaults::MakeLabelTTF(
            m_pContent, kPendingLine,
            {.size = 26, .colour = gx::Color3B(255, 204, 51), .effect = EFONT_EFF_STROKE}, kPendingPoint);
    if (!shown && m_pPendingLabel) {
        m_pPendingLabel->removeFromParent();
        m_pPendingLabel = nullptr;
    }
}
