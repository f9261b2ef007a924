/*
 * Runs the ETC menu page: it asks for the badge counters, builds the button grid from the reply
 * and swaps the menu for one screen at a time. NewLayer and SlideBack each start a timed slide and
 * leave the rest to a delayed callback, EndActionClose or EndActionBackBtn. m_bSliding covers the
 * time in between and turns further switches away, while m_eLayerName carries the chosen screen
 * across the delay. Whether the frame is visible tells the back handlers if the menu or a screen
 * is showing.
 */
#include "town/layerCountryETCTable.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/ZRETCTableViewCell.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryInfo.h"
#include "town/layerCountryStreet.h"
#include "town/layerCredit.h"
#include "town/layerETCSerialCode.h"
#include "town/layerETC_Gift.h"
#include "town/layerEtcNotification.h"
#include "town/layerEtcOptionKaKao.h"
#include "town/layerMessageList.h"
#include "town/layerTownSelect.h"
#include "town/listETC.h"
#include "town/objMainButton5.h"
#include "ui/Defaults.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"

#include <climits>

namespace {

const gx::Size kViewSize(620, 582);
const gx::Size kCellSize(620, 688);
constexpr float kViewX = 0;
constexpr float kViewY = -29;

} // namespace

layerCountryETCTable* layerCountryETCTable::create() {
    return gx::initialised(new layerCountryETCTable());
}

bool layerCountryETCTable::init() {
    if (!ZRLayer::init())
        return false;
    m_pNodeFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(m_pNodeFrame, ZRUTIL::GetResDir(11, "bg_001").c_str(), gx::Point(0, 0));
    ZR_Default::MakeTitleName(m_pNodeFrame, ZRUTIL::GetResDir(12, "icon_096").c_str());
    m_eLayerName = ELAYER_NAME_ETC_FIRST;
    m_pList = new listETC(this);
    RequestUpdate();
    return true;
}

// The list is held by the reference from new, so it is given back here. The null test covers an
// init that returned before the list was made.
layerCountryETCTable::~layerCountryETCTable() {
    if (m_pList)
        m_pList->release();
}

// --- the counters -----------------------------------------------------------

void layerCountryETCTable::RequestUpdate() {
    // The bar is locked before the request is sent, because a send that fails at once unlocks it
    // through RequestDropped. In the other order the lock would come last and stay.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_NONE);
    if (!SendRequest(kUpdatePath, {}, GX_CALLO(layerCountryETCTable::finishRequsetUpdate)))
        RequestDropped();
}

void layerCountryETCTable::RequestDropped() {
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
}

void layerCountryETCTable::ReadCounters(const ZRReply& reply) {
    int* badge = ZRGameData::GetInst()->m_nBadge;
    const auto read = [&](const char* key, int counter) {
        // The range 0 to INT_MAX makes the cast to int lossless. The counter's present value goes
        // in as the fallback.
        badge[counter] = static_cast<int>(reply.Clamped(key, 0, INT_MAX, badge[counter]));
    };
    read("frdreq_count", ZRETCTableViewCell::kFriendRequestCounter);
    read("gift_count", ZRETCTableViewCell::kGiftCounter);
    read("system_count", ZRETCTableViewCell::kSystemMessageCounter);
}

void layerCountryETCTable::finishRequsetUpdate(gx::Ref* sender) {
    // Unlocks the bar before the reply is looked at, so the early return on a failure leaves it
    // usable too.
    RequestDropped();
    // Any failure, a refusal too, is the error-retry box here.
    const ZRReply reply = TakeReplyAsIs(sender);
    const int result = reply.Int("result");
    if (result <= 0) {
        gx::log("layerCountryETCTable: no counters (result %d), no menu", result);
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        return;
    }
    // The counters are stored before the table view is built, so whatever reads m_nBadge during
    // the build finds the new numbers.
    ReadCounters(reply);
    if (m_pList)
        m_pList->CreateTableView(this, kViewX, kViewY, kViewSize, kCellSize);
}

void layerCountryETCTable::UpdateGUICnt() {
    if (m_pList && m_pList->GetCell()) {
        m_pList->UpdateGUICNT();
        return;
    }
    if (g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
}

// --- screens ----------------------------------------------------------------

ZRLayer* layerCountryETCTable::GetScreen() const {
    // NewLayer empties all the slots before another screen is made, so at most one is set and the
    // order here does not matter. A new screen slot has to be added both here and in RemoveScreen.
    ZRLayer* const open[] = {m_pNotification, m_pGift,       m_pMessageList, m_pOption,
                             m_pCountryInfo,  m_pSerialCode, m_pCredit};
    for (ZRLayer* screen : open) {
        if (screen)
            return screen;
    }
    return nullptr;
}

void layerCountryETCTable::RemoveScreen() {
    // Takes the slot by reference so that the member itself is nulled. The slots retain nothing,
    // so a pointer left behind could dangle and still be handed out by GetScreen.
    auto take = [](auto*& slot) {
        if (slot)
            slot->removeFromParent();
        slot = nullptr;
    };
    take(m_pNotification);
    take(m_pGift);
    take(m_pMessageList);
    take(m_pOption);
    take(m_pCountryInfo);
    take(m_pSerialCode);
    take(m_pCredit);
}

void layerCountryETCTable::NewLayer(ELAYER_NAME_ETC_TABLE name) {
    // A second slide before the first ended would leave the grid off its place.
    if (m_bSliding) {
        gx::log("layerCountryETCTable: %d while the menu slides, ignored", name);
        return;
    }
    RemoveScreen();
    // Recorded before the delay because EndActionClose switches on it. IsFirstLayer is false from
    // here on, although the screen does not exist yet.
    m_eLayerName = name;
    m_bSliding = true;
    if (m_pList)
        m_pList->EnableAction(kSlideTime, false);
    // The delay uses the same kSlideTime as the list's slide. If the two differed, EndActionClose
    // would hide the menu in mid-slide or leave a gap before the screen.
    ZR_Actions::DelayTime(this, kSlideTime, this, GX_CALL(layerCountryETCTable::EndActionClose));
}

// T is deduced from both arguments, so a screen fits only a slot of its own type, and that type
// must offer GetBackButton. A null button just means that no handler is bound. The screen's
// lasting reference comes from addChild, not from the slot.
template <class T> void layerCountryETCTable::Open(T*& slot, T* screen) {
    slot = screen;
    if (!screen)
        return;
    if (gx::ControlButton* back = screen->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerCountryETCTable::BtnBack), gx::ControlEvent::TouchUpInside);
    addChild(screen);
}

void layerCountryETCTable::EndActionClose() {
    m_bSliding = false;
    // Hiding the frame is also the signal for BtnBack and EndBack, which act only while it is
    // hidden.
    if (m_pNodeFrame)
        m_pNodeFrame->setVisible(false);
    if (m_pList)
        m_pList->setVisible(false);
    switch (m_eLayerName) {
    case ELAYER_NAME_ETC_NOTICE:
        Open(m_pNotification, layerEtcNotification::create());
        break;
    case ELAYER_NAME_ETC_SYSTEM_MESSAGE:
        Open(m_pMessageList, layerMessageList::create());
        break;
    case ELAYER_NAME_ETC_GIFT:
        Open(m_pGift, layerETC_Gift::create());
        break;
    case ELAYER_NAME_ETC_COUNTRY_INFO:
        Open(m_pCountryInfo, layerCountryInfo::create());
        break;
    case ELAYER_NAME_ETC_SERIAL_CODE:
        Open(m_pSerialCode, layerETCSerialCode::create());
        break;
    case ELAYER_NAME_ETC_OPTION:
        Open(m_pOption, layerEtcOptionKaKao::create());
        break;
    case ELAYER_NAME_ETC_CREDIT:
        Open(m_pCredit, layerCredit::create());
        break;
    case ELAYER_NAME_ETC_GAME_FRIEND:
        layerTownSelect::s_nPageIndex = 2;
        ZRGameData::GetInst()->m_eCurTownView = ETOWN_VIEW_EMBASSY;
        // Must be set before the hub switches: layerCountryStreet::init reads this value once, and
        // without it the new street would open the town select page.
        layerCountryStreet::s_eStartLayerName = ELAYER_NAME_STREET_GAME_FRIEND;
        // The switch frees this page: nothing of it is touched afterwards.
        if (g_pSelectOffice)
            g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        if (g_pObjMainButton5)
            g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_TOWN);
        break;
    case ELAYER_NAME_ETC_RECRUIT:
        if (g_pSelectOffice)
            g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_RECRUIT, -1);
        if (g_pObjMainButton5)
            g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_RECRUIT);
        break;
    default:
        break;
    }
}

// --- back -------------------------------------------------------------------

void layerCountryETCTable::BtnBack(gx::Ref*, unsigned) {
    // Without these tests a second tap during the slide back would start another slide and
    // schedule EndActionBackBtn twice.
    if (m_bSliding || !m_pNodeFrame || m_pNodeFrame->isVisible())
        return;
    SoundEffect::Player().PlaySE(1, false);
    SlideBack();
}

void layerCountryETCTable::EndBack() {
    // A call with the menu already showing would push it off the screen.
    if (m_bSliding || !m_pNodeFrame || m_pNodeFrame->isVisible())
        return;
    SlideBack();
}

void layerCountryETCTable::SlideBack() {
    // The menu is made visible at the start of the slide so that it can be seen coming in. The
    // open screen stays until the slide has ended.
    m_pNodeFrame->setVisible(true);
    m_bSliding = true;
    if (m_pList) {
        m_pList->setVisible(true);
        m_pList->EnableAction(kSlideTime, true);
    }
    ZR_Actions::DelayTime(this, kSlideTime, this, GX_CALL(layerCountryETCTable::EndActionBackBtn));
}

void layerCountryETCTable::EndActionBackBtn() {
    m_bSliding = false;
    // Removal waits for this callback because BtnBack is called from a button that belongs to the
    // screen; removing the screen there could free the button while it is still handling its
    // event.
    RemoveScreen();
    m_eLayerName = ELAYER_NAME_ETC_FIRST;
}
