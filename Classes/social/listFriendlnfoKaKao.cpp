/*
 * Shows the game data's friends who play and sends them gifts, each time after a confirmation box.
 * The entry's state steers the flow: only ESNS_STATE_READY can be asked for, and a successful
 * reply moves the entry to ESNS_STATE_SENT through Gifted, which also updates the cache and the
 * visible cell. The rows and the game data's list share the same entry objects, so a change made
 * through one is seen through the other. Single gifts remember their entry in m_pAction between
 * box, request and reply; a gift to all remembers none.
 */
#include "social/listFriendlnfoKaKao.h"

#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "social/FriendBoxes.h"
#include "social/layerFriendInfoFacebook.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopup.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <climits>

namespace {

ZRGameData* Data() {
    return ZRGameData::GetInst();
}

} // namespace

listFriendlnfoKaKao::listFriendlnfoKaKao(layerFriendInfoFacebook* screen)
    : m_pScreen(screen), m_Request(this) {}

listFriendlnfoKaKao::~listFriendlnfoKaKao() {
    // The retained m_pAction outlives Detach and is released only here.
    Detach();
    GX_SAFE_RELEASE(m_pAction);
}

void listFriendlnfoKaKao::Detach() {
    // The request and the boxes are cut off before the table goes, since both could still call
    // into this list.
    m_Request.Drop();
    layerPopup::ForgetTarget(this);
    RemoveTable();
    m_pScreen = nullptr;
}

void listFriendlnfoKaKao::CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                                          const gx::Size& cellSize) {
    // A second call would add every entry as a row again. The rows are added without a redraw
    // because the table is made only afterwards.
    if (GetTableView())
        return;
    for (ST_AppKaKaoFriend* entry : *Data()->m_pZRAppKaKaoFriendList)
        AddRow(entry, false);
    CreateTable(parent, gx::Point(x, y), viewSize, cellSize.height, 0);
}

size_t listFriendlnfoKaKao::getCount() const {
    // Counts the game data's list and not the rows, so the number is right even before
    // CreateTableView has run.
    return Data()->m_pZRAppKaKaoFriendList->size();
}

void listFriendlnfoKaKao::show(bool shown) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    table->setVisible(shown);
    for (gx::TableViewCell* cell : table->getCellsInUse()) {
        auto* row = dynamic_cast<ZRSNSFriendTableViewCell*>(cell);
        if (!row)
            continue;
        if (gx::ControlButton* b = row->GetPictureButton())
            b->setVisible(shown);
        // The gift button shows only for a friend who can receive one.
        if (gx::ControlButton* b = row->GetGiftButton()) {
            const ST_AppKaKaoFriend* entry = RowAt(cell->getIdx());
            b->setVisible(shown && entry && entry->state == ESNS_STATE_READY);
        }
    }
}

void listFriendlnfoKaKao::CellReady(ZRSNSFriendTableViewCell* cell, bool made) {
    // Handlers are added once per cell; a reused cell still has them.
    if (!made)
        return;
    const unsigned tap = gx::ControlEvent::TapWithoutDrag;
    if (gx::ControlButton* b = cell->GetGiftButton())
        b->addHandler(this, GX_CONTROL(listFriendlnfoKaKao::BtnSendSeal), tap);
    if (gx::ControlButton* b = cell->GetPictureButton())
        b->addHandler(this, GX_CONTROL(listFriendlnfoKaKao::BtnThumbnail), tap);
}

int listFriendlnfoKaKao::GetActionRow() const {
    return m_pAction ? static_cast<int>(Rows().indexOf(m_pAction)) : -1;
}

ZRSNSFriendTableViewCell* listFriendlnfoKaKao::CellShowing(const ST_AppKaKaoFriend* entry) const {
    GdTableView* table = GetTableView();
    // Entries are matched by pointer, not by player key. Null means the entry is no row or is out
    // of view, and then there is no cell to refresh.
    const long at = Rows().indexOf(entry);
    if (!table || at < 0)
        return nullptr;
    for (gx::TableViewCell* cell : table->getCellsInUse())
        if (cell->getIdx() == static_cast<size_t>(at))
            return dynamic_cast<ZRSNSFriendTableViewCell*>(cell);
    return nullptr;
}

void listFriendlnfoKaKao::UpdateTimer() {
    GdTableView* table = GetTableView();
    if (!table || !table->isVisible())
        return;
    for (gx::TableViewCell* cell : table->getCellsInUse()) {
        auto* row = dynamic_cast<ZRSNSFriendTableViewCell*>(cell);
        ST_AppKaKaoFriend* entry = row ? RowAt(cell->getIdx()) : nullptr;
        if (entry && entry->state != ESNS_STATE_BLOCKED)
            row->UpdateTimeTTF(entry);
    }
}

void listFriendlnfoKaKao::BtnThumbnail(gx::Ref*, unsigned) {}

// ---- one gift --------------------------------------------------------------

void listFriendlnfoKaKao::BtnSendSeal(gx::Ref* sender, unsigned) {
    ST_AppKaKaoFriend* entry = RecordOf(sender);
    // In any other state the tap is ignored without a message.
    if (entry && entry->state == ESNS_STATE_READY)
        AskGift(entry);
}

void listFriendlnfoKaKao::AskGift(ST_AppKaKaoFriend* entry) {
    // The player can close the box and tap the same friend again, so entry may equal m_pAction.
    // Retaining first keeps it alive through the release.
    GX_SAFE_RETAIN(entry);
    GX_SAFE_RELEASE(m_pAction);
    m_pAction = entry;
    // Without a box nothing is bound and no gift is sent; the request starts only from the box's
    // handler.
    if (layerMsgBox* box = FriendBoxes::Ask(3556, FriendBoxes::Named(3773, entry->data.frd_nick), 3504, 3505))
        box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(listFriendlnfoKaKao::MsgBox_AskSendGift));
}

void listFriendlnfoKaKao::MsgBox_AskSendGift(gx::Ref*, unsigned) {
    // The entry is checked again on the yes, because the box may have been open for a while.
    if (!m_pAction || Rows().indexOf(m_pAction) < 0)
        return;
    m_Request.Send(kGiftPath, ZRFormBody().add("fm_frd_playerkey", m_pAction->data.frd_playerkey),
                   GX_CALLO(listFriendlnfoKaKao::finish_SendGift));
}

// The common end of both gift replies. It does not test the state, so callers must pass only
// entries that really got the gift. The record is changed first, because the cache and the cell
// both read from it.
void listFriendlnfoKaKao::Gifted(ST_AppKaKaoFriend* entry, int giftTime) {
    entry->data.frd_date = giftTime;
    entry->state = ESNS_STATE_SENT;
    // A failed cache write is only logged: the entry in memory stays marked as sent.
    if (!g_pDataDB || !g_pDataDB->Kakao_UpdateTime(ZRSQLite::KAKAO_APPFRIEND, &entry->data))
        gx::log("listFriendlnfoKaKao: the gift's time is not in the friend cache");
    if (ZRSNSFriendTableViewCell* cell = CellShowing(entry))
        cell->UpdateGUIUserState(entry);
}

void listFriendlnfoKaKao::finish_SendGift(gx::Ref* sender) {
    const ZRReply reply = m_Request.Take(sender, EREPLY_RESULT_ONE);
    ST_AppKaKaoFriend* entry = m_pAction;
    if (!reply || !entry)
        return;
    // The clock's time is the fallback; a "gift_time" in the reply replaces it.
    int giftTime = static_cast<int>(Data()->m_GlobalTimer.NowTime());
    if (!reply.Read("gift_time", giftTime))
        gx::log("listFriendlnfoKaKao: a gift reply without \"gift_time\"; the clock's time is kept");
    Gifted(entry, giftTime);
    FriendBoxes::Tell(3556, FriendBoxes::Named(3775, entry->data.frd_nick), 3503);
}

// ---- gifts to all ----------------------------------------------------------

void listFriendlnfoKaKao::SendSealAll() {
    const auto& entries = *Data()->m_pZRAppKaKaoFriendList;
    // A single friend goes through AskGift, so the box carries his name and the reply takes the
    // single-gift path. If he is not ready, nothing happens.
    if (entries.size() == 1) {
        if (entries.at(0)->state == ESNS_STATE_READY)
            AskGift(entries.at(0));
        return;
    }
    // An empty list leaves this false, so neither a box nor a request follows.
    bool any = false;
    for (ST_AppKaKaoFriend* entry : entries)
        any = any || entry->state == ESNS_STATE_READY;
    if (!any)
        return;
    if (layerMsgBox* box = FriendBoxes::Ask(3556, FriendBoxes::Text(3829), 3504, 3505))
        box->SetEvent(this, gx::ControlEvent::TouchDown,
                      GX_CONTROL(listFriendlnfoKaKao::MsgBox_AskSendGiftAll));
}

void listFriendlnfoKaKao::MsgBox_AskSendGiftAll(gx::Ref*, unsigned) {
    // No entry is kept for the reply: finish_SendGiftAll picks the ready entries itself.
    m_Request.Send(kGiftAllPath, {}, GX_CALLO(listFriendlnfoKaKao::finish_SendGiftAll));
}

void listFriendlnfoKaKao::finish_SendGiftAll(gx::Ref* sender) {
    const ZRReply reply = m_Request.Take(sender, EREPLY_RESULT_ONE);
    if (!reply)
        return;
    // One time for all, so the entries gifted together get the same value.
    int giftTime = static_cast<int>(Data()->m_GlobalTimer.NowTime());
    if (!reply.Read("gift_time", giftTime))
        gx::log("listFriendlnfoKaKao: a send-all reply without \"gift_time\"; the clock's time is kept");
    // Only those who could receive one got it; the blocked stay blocked.
    for (ST_AppKaKaoFriend* entry : *Data()->m_pZRAppKaKaoFriendList)
        if (entry->state == ESNS_STATE_READY)
            Gifted(entry, giftTime);
    // Shown once after the loop, where a single gift names its friend.
    FriendBoxes::Tell(18, FriendBoxes::Text(3828), 19);
}
