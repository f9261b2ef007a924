/*
 * Requests the notices once when the screen is made and shows them as a table. init makes the list
 * and calls CreateNotice; the reply comes to finish_CreateNotice, which fills the list and then
 * has CreateTableView build the view from it. The list therefore has to exist before the request
 * is sent.
 */
#include "town/layerEtcNotification.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "data/ST_Notice.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "town/listNotice.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

#include <climits>

namespace {

const gx::Size kViewSize(579, 591);
const gx::Size kCellSize(579, 250);
constexpr int kViewX = 0;
constexpr int kViewY = -29;

} // namespace

layerEtcNotification* layerEtcNotification::create() {
    return gx::initialised(new layerEtcNotification(), &layerEtcNotification::init);
}

layerEtcNotification::~layerEtcNotification() {
    // Gives back the reference that came with new in init; the list is null if init stopped before
    // making it.
    if (m_pList)
        m_pList->release();
}

bool layerEtcNotification::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(this, ZRUTIL::GetResDir(11, "bg_001").c_str(), centre);
    m_pNodeFrame = Defaults::MakeNodeFrame(this, centre);
    m_pNodeFrameTop = Defaults::MakeNodeFrame(this, centre);
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pNodeFrameTop, ZRUTIL::GetResDir(12, "icon_103").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.notice.back");
    m_pList = new listNotice();
    CreateNotice();
    return true;
}

void layerEtcNotification::CreateNotice() {
    // The badge counter is both the gate and the size of the request: at 3 the form asks for 3
    // notices from position 0, at 0 nothing is sent.
    const int count = ZRGameData::GetInst()->m_nBadge[kNoticeCounter];
    if (count < 1)
        return;
    SendRequest(kNoticePath, ZRFormBody().add("fm_pos", 0).add("fm_count", count),
                GX_CALLO(layerEtcNotification::finish_CreateNotice));
}

void layerEtcNotification::finish_CreateNotice(gx::Ref* network) {
    // A failed or refused request shows its box and an empty table.
    if (const ZRReply reply = TakeReply(network)) {
        // No notices: no table.
        if (reply.Clamped("notice_count", 0, INT_MAX, 0) <= 0)
            return;
        for (const ZRReply item : reply.List("notice_count", "notice_data"))
            m_pList->Add(new ST_Notice(static_cast<ENOTICE_TYPE>(item.Int("type")),
                                       item.Text("title").c_str(), item.Text("body").c_str(),
                                       item.Text("date").c_str(), item.Int("isNew") != 0),
                         false);
    }
    // Also reached when the reply failed; the list is then still empty, and so is the table.
    CreateTableView();
}

void layerEtcNotification::CreateTableView() {
    if (m_pList)
        m_pList->CreateTableView(this, kViewX, kViewY, kViewSize, kCellSize);
}
