/*
 * Fetches the player's gifts and shows them as a list with a count and a button that claims them
 * all. init makes the list object and sends the request; finish_JSON_Gift hands a usable reply to
 * openJson, which sets the shared gift counter, fills the list and only then builds the controls
 * and the table. The counter lives in the game data, and UpdateGiftCNT copies it to every place
 * that displays it. The bottom bar is locked while the fetch is out, so each way a fetch can end
 * has to unlock it. The upgrade screen is laid over the hidden gift nodes and taken off again by
 * its back button.
 */
#include "town/layerETC_Gift.h"

#include "RVP.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ST_Gift.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/ZRETCTableViewCell.h"
#include "town/layerCountryETCTable.h"
#include "town/layerTownUpgrade.h"
#include "town/listGift.h"
#include "town/objMainButton5.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/RemoveSelf.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kCommanderBuilding = 3;

int& GiftCounter() {
    // A reference, not a copy: the assignment in openJson changes the game-wide counter itself.
    return ZRGameData::GetInst()->m_nBadge[ZRETCTableViewCell::kGiftCounter];
}

} // namespace

layerETC_Gift* layerETC_Gift::create() {
    return gx::initialised(new layerETC_Gift(), &layerETC_Gift::init);
}

bool layerETC_Gift::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(this, ZRUTIL::GetResDir(11, "bg_001").c_str(), centre);
    m_pNodeGUI = Defaults::MakeNodeFrame(this, centre);
    m_pNodeTitle = Defaults::MakeNodeFrame(this, centre);
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pNodeTitle, ZRUTIL::GetResDir(12, "icon_122").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.gift.back");
    // The list has to exist before the request goes out, because openJson adds rows to it without
    // a null check.
    m_pList = new listGift(this);
    JSON_Gift();
    return true;
}

layerETC_Gift::~layerETC_Gift() {
    if (m_pList) {
        // The list was given this screen when it was made. It is detached before the release, so
        // that a list something else still holds does not keep a pointer to a destroyed screen.
        m_pList->Detach();
        m_pList->release();
    }
}

bool layerETC_Gift::IsFetching() const {
    // IsRequesting alone does not tell the fetch from a claim, so a claim the list has under way
    // is ruled out here.
    return IsRequesting() && !(m_pList && m_pList->IsClaiming());
}

void layerETC_Gift::RequestDropped() {
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
}

// --- the list ---------------------------------------------------------------

void layerETC_Gift::JSON_Gift() {
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_NONE);
    // When the send does not start, no reply will come to unlock the bar, so it is unlocked here.
    // RequestDropped covers the screen leaving early, and finish_JSON_Gift the normal end.
    if (!SendRequest(kListPath, {}, GX_CALLO(layerETC_Gift::finish_JSON_Gift)) && g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
}

void layerETC_Gift::finish_JSON_Gift(gx::Ref* sender) {
    // Unlocked before the reply is looked at, so the early return below cannot leave the bar
    // locked.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(EOBJ_BUTTON5_ALL);
    // No reply: the screen stays empty, without a box.
    const ZRReply reply = TakeReplyAsIs(sender);
    if (!reply) {
        gx::log("layerETC_Gift: no gift list");
        return;
    }
    openJson(reply);
}

void layerETC_Gift::openJson(const ZRReply& reply) {
    const int result = reply.Int("result");
    // A missing result, a result below 1 and a missing list are all treated as a refusal, and no
    // controls are built.
    if (!reply.Has("result") || result < 1 || !reply.HasList("present_data")) {
        gx::log("layerETC_Gift: gift list refused or without \"present_data\" (result %d)", result);
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        return;
    }
    const ZRReply::Rows all = reply.List("present_data");
    // The number of rows received stands in when the reply gives no count. A count of 30 with 20
    // rows sets the counter to 30, while the loop below covers only the 20 rows.
    GiftCounter() = static_cast<int>(reply.Clamped(
        "present_count", 0, INT_MAX, static_cast<long long>(std::min<size_t>(all.Count(), INT_MAX))));
    if (g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
    // A count past the array would read rows that are not there.
    const ZRReply::Rows gifts = all.First(GiftCounter());
    for (auto it = gifts.begin(); it != gifts.end(); ++it) {
        const ZRReply item = *it;
        int number = 0;
        // Without its number a claim of the row would claim every gift.
        if (!item.Read("pres_sq", number) || number <= 0) {
            gx::log("layerETC_Gift: gift %zu without a usable \"pres_sq\", not shown", it.Index());
            continue;
        }
        m_pList->AddGift(new ST_Gift(item.Text("pres_title"), item.Text("pres_desc"), item.Text("card_img"),
                                     item.Text("ins_dttm"), static_cast<EGIFT_KIND>(item.Int("pres_type")),
                                     item.Int("item_sq"), number),
                         false);
    }
    // The controls come after the counter is set, because the count label is formatted from it.
    createGUI();
    CreateTableView();
    // The menu under the box showed the counter of its own request.
    UpdateGiftCNT();
}

void layerETC_Gift::createGUI() {
    // The count label marks the controls as built; a second list reply does not stack another set
    // on the frame.
    if (m_pCountLabel)
        return;
    Defaults::MakeScale9Sprite(m_pNodeGUI, ZRUTIL::GetResDir(11, "bar 007").c_str(), gx::Size(640, 43),
                               gx::Point(0, 249.5f), 0);
    Defaults::MakeScale9Sprite(m_pNodeGUI, ZRUTIL::GetResDir(11, "box 007").c_str(), gx::Size(614, 548),
                               gx::Point(0, -46), 0);
    m_pCountLabel = Defaults::MakeLabelTTF(
        m_pNodeGUI, ZRUTIL::FillText(ZRUI::DisplayText(kCountText), {GiftCounter()}).c_str(), {},
        gx::Point(0, 250));
    m_pReceiveAllButton = ZR_Default::MakeScale9CButton(m_pNodeGUI, ZRUTIL::GetResDir(11, "boss_025").c_str(),
                                                        gx::Size(363, 95), 2533, gx::Point(0, 171.5f),
                                                        {.font = EFONT_ROLE_BOX, .size = 36});
    if (m_pReceiveAllButton)
        m_pReceiveAllButton->setName("btn.gift.receiveall");
    if (m_pReceiveAllButton)
        m_pReceiveAllButton->addHandler(this, GX_CONTROL(layerETC_Gift::BtnReceiveAll),
                                        gx::ControlEvent::TouchDown);
}

void layerETC_Gift::CreateTableView() {
    if (m_pList)
        m_pList->CreateTableView(this, 0, -102, gx::Size(614, 438), gx::Size(614, 127));
}

void layerETC_Gift::BtnReceiveAll(gx::Ref*, unsigned) {
    // With the counter at 0 there is nothing to claim, and no request is sent.
    if (GiftCounter() != 0 && m_pList)
        m_pList->JSON_PresentGet(listGift::kReceiveAll);
}

void layerETC_Gift::UpdateGiftCNT() {
    // The label is null until createGUI has run, and the bar may be absent, so each display is
    // checked on its own.
    if (m_pCountLabel)
        m_pCountLabel->setString(ZRUTIL::FillText(ZRUI::DisplayText(kCountText), {GiftCounter()}));
    if (g_pObjMainButton5)
        g_pObjMainButton5->UpdateTTFNoticeETC();
    // The parent need not be the ETC menu; under any other parent the cast gives null and the menu
    // badges are skipped.
    if (auto* menu = dynamic_cast<layerCountryETCTable*>(getParent()))
        menu->UpdateGUICnt();
}

// --- the commander upgrade --------------------------------------------------

void layerETC_Gift::OpenCommander() {
    // The pointer doubles as the open mark, so a second call while the upgrade screen is up does
    // nothing.
    if (m_pTownUpgrade)
        return;
    // Set before create, so that the screen is made for this building.
    layerTownUpgrade::s_eViewTownNum = kCommanderBuilding;
    layerTownUpgrade* upgrade = layerTownUpgrade::create();
    if (!upgrade)
        return;
    if (gx::ControlButton* back = upgrade->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerETC_Gift::BtnCommanderBack), gx::ControlEvent::TouchDown);
    addChild(upgrade);
    m_pTownUpgrade = upgrade;
    // Nothing of the gift box under the upgrade screen takes a touch.
    m_pNodeGUI->setVisible(false);
    m_pNodeTitle->setVisible(false);
    if (m_pList)
        m_pList->setVisible(false);
}

void layerETC_Gift::BtnCommanderBack(gx::Ref*, unsigned) {
    if (!m_pTownUpgrade)
        return;
    // Its button is still being pressed: the screen leaves at the end of the frame.
    m_pTownUpgrade->setVisible(false);
    m_pTownUpgrade->runAction(gx::RemoveSelf::create());
    // Cleared at once, although the node lives on until its action runs. A further press in the
    // same frame then stops at the check above.
    m_pTownUpgrade = nullptr;
    m_pNodeGUI->setVisible(true);
    m_pNodeTitle->setVisible(true);
    if (m_pList)
        m_pList->setVisible(true);
}
