/*
 * Handles what the player does on the rows and keeps the rows in step with the replies. A row
 * button looks up its record from the sender, and the gift and unlink handlers store that record
 * with SetAction, because the later reply or confirmation does not carry it. A reply changes the
 * record first and then the cell showing it, if one is in view. Everything that runs later checks
 * again that its row, and where it needs it the screen, is still there.
 */
#include "social/listFriendInfoZR.h"

#include "SoundEffect.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "social/FriendBoxes.h"
#include "social/FriendLinkReply.h"
#include "social/layerGameFriend.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopup.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

listFriendInfoZR::listFriendInfoZR(layerGameFriend* screen) : m_pScreen(screen), m_Request(this) {}

listFriendInfoZR::~listFriendInfoZR() {
    // Detach leaves m_pAction alone, so the retained row is released here.
    Detach();
    GX_SAFE_RELEASE(m_pAction);
}

void listFriendInfoZR::Detach() {
    // The request and the boxes go first, since both can call back into this list. The null screen
    // pointer is what BtnThumbnail and MsgBox_Unlink test afterwards.
    m_Request.Drop();
    layerPopup::ForgetTarget(this);
    RemoveTable();
    m_pScreen = nullptr;
}

long listFriendInfoZR::Now() {
    return ZRGameData::GetInst()->m_GlobalTimer.NowTime();
}

void listFriendInfoZR::CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                                       const gx::Size& cellSize) {
    CreateTable(parent, gx::Point(x, y), viewSize, cellSize.height, kScrollbarGap);
}

void listFriendInfoZR::show(bool shown) {
    if (GdTableView* table = GetTableView())
        table->setVisible(shown);
}

void listFriendInfoZR::CellReady(ZRFriendTableViewCell* cell, bool made) {
    // A reused cell still has its handlers, and adding them at each fill would register them
    // again. They stay right for any row, because the handlers look up the record from the sender
    // at the time of the tap.
    if (!made)
        return;
    const unsigned tap = gx::ControlEvent::TapWithoutDrag;
    if (gx::ControlButton* b = cell->GetPictureButton())
        b->addHandler(this, GX_CONTROL(listFriendInfoZR::BtnThumbnail), tap);
    if (gx::ControlButton* b = cell->GetGiftButton())
        b->addHandler(this, GX_CONTROL(listFriendInfoZR::BtnSendGift), tap);
    if (gx::ControlButton* b = cell->GetUnlinkButton())
        b->addHandler(this, GX_CONTROL(listFriendInfoZR::BtnClear), tap);
}

void listFriendInfoZR::SetAction(ST_ZRFriend* row) {
    // Retain comes before release: if the row is already m_pAction, releasing first could drop its
    // last reference.
    GX_SAFE_RETAIN(row);
    GX_SAFE_RELEASE(m_pAction);
    m_pAction = row;
}

int listFriendInfoZR::GetActionRow() const {
    return m_pAction ? static_cast<int>(Rows().indexOf(m_pAction)) : -1;
}

ZRFriendTableViewCell* listFriendInfoZR::CellShowing(const ST_ZRFriend* row) const {
    GdTableView* table = GetTableView();
    // The record is found by pointer and its position compared with the cell indexes. A row
    // scrolled out of view has no cell and gives null, which the callers take as nothing to
    // redraw.
    const long at = Rows().indexOf(row);
    if (!table || at < 0)
        return nullptr;
    for (gx::TableViewCell* cell : table->getCellsInUse())
        if (cell->getIdx() == static_cast<size_t>(at))
            return dynamic_cast<ZRFriendTableViewCell*>(cell);
    return nullptr;
}

void listFriendInfoZR::RemoveFriend(gx::Ref* row) {
    // The cast is unchecked, so the caller must pass one of this list's record type.
    const long at = Rows().indexOf(static_cast<ST_ZRFriend*>(row));
    if (at >= 0)
        RemoveAtIndex(static_cast<size_t>(at));
}

// ---- the detail view -------------------------------------------------------

void listFriendInfoZR::BtnThumbnail(gx::Ref* sender, unsigned) {
    ST_ZRFriend* row = RecordOf(sender);
    if (!row || !row->card)
        return;
    // OpenGeneralDetailView takes no argument: the card is handed over through the game data and
    // has to be set before the call.
    ZRGameData::GetInst()->m_pSelectCard = row->card;
    if (m_pScreen)
        m_pScreen->OpenGeneralDetailView();
}

// ---- gifts -----------------------------------------------------------------

void listFriendInfoZR::BtnSendGift(gx::Ref* sender, unsigned) {
    ST_ZRFriend* row = RecordOf(sender);
    if (!row)
        return;
    // Set before the gift check, so GetActionRow names the tapped row even when no gift goes out.
    SetAction(row);
    // The button takes no touch while the day is not over; a late tap neither.
    if (row->IsGift(Now()))
        SendGift(row);
}

void listFriendInfoZR::SendGift(ST_ZRFriend* row) {
    // The reply is applied to m_pAction, so callers must have passed the same row to SetAction
    // before.
    m_Request.Send(kGiftPath, ZRFormBody().add("fm_frd_sq", row->frd_sq),
                   GX_CALLO(listFriendInfoZR::finish_SendGift));
}

void listFriendInfoZR::finish_SendGift(gx::Ref* sender) {
    const ZRReply reply = m_Request.Take(sender, EREPLY_RESULT_ONE);
    ST_ZRFriend* row = m_pAction;
    if (!reply || !row)
        return;
    // Starts as the clock's time, which stays in place if the reply has no time of its own.
    long giftTime = Now();
    if (!reply.Read("gift_time", giftTime))
        gx::log("listFriendInfoZR: a gift reply without \"gift_time\"; the clock's time is kept");
    row->gift_time = giftTime;
    if (ZRFriendTableViewCell* cell = CellShowing(row))
        cell->UpdateTimerState(row);
    FriendBoxes::Tell(3554, FriendBoxes::Named(3775, row->nick), 3503);
}

void listFriendInfoZR::SendGiftAll() {
    const long now = Now();
    // A single friend takes the one-gift path, so the closing box can name him.
    if (RowCount() == 1) {
        SetAction(RowAt(0));
        if (RowAt(0)->IsGift(now))
            SendGift(RowAt(0));
        return;
    }
    // With no rows, or none that may receive a gift, this stays false and no request is sent.
    bool any = false;
    for (ST_ZRFriend* row : Rows())
        any = any || row->IsGift(now);
    if (any)
        m_Request.Send(kGiftAllPath, {}, GX_CALLO(listFriendInfoZR::finish_SendGiftAll));
}

void listFriendInfoZR::finish_SendGiftAll(gx::Ref* sender) {
    const ZRReply reply = m_Request.Take(sender, EREPLY_RESULT_ONE);
    if (!reply)
        return;
    // Read once, so every row is judged against the same moment.
    const long now = Now();
    long giftTime = now;
    if (!reply.Read("gift_time", giftTime))
        gx::log("listFriendInfoZR: a send-all reply without \"gift_time\"; the clock's time is kept");
    // Only those who could receive one now got the gift.
    for (ST_ZRFriend* row : Rows()) {
        if (!row->IsGift(now))
            continue;
        row->gift_time = giftTime;
        if (ZRFriendTableViewCell* cell = CellShowing(row))
            cell->UpdateTimerState(row);
    }
    FriendBoxes::Tell(18, FriendBoxes::Text(3828), 19);
}

void listFriendInfoZR::UpdateTimer() {
    GdTableView* table = GetTableView();
    if (!table || !table->isVisible())
        return;
    for (gx::TableViewCell* cell : table->getCellsInUse()) {
        auto* row = dynamic_cast<ZRFriendTableViewCell*>(cell);
        // Here `row` is the cell and friendRow its record; a cell of another type or without a
        // record is passed over.
        if (ST_ZRFriend* friendRow = row ? RowAt(cell->getIdx()) : nullptr)
            row->UpdateTimerTTF(friendRow);
    }
}

// ---- unlinking -------------------------------------------------------------

void listFriendInfoZR::BtnClear(gx::Ref* sender, unsigned) {
    ST_ZRFriend* row = RecordOf(sender);
    if (!row)
        return;
    // MsgBox_Unlink gets no row of its own and works from this one.
    SetAction(row);
    layerMsgBox* box =
        FriendBoxes::Ask(3556, FriendBoxes::Named(3585, row->nick), FriendBoxes::Text(3714), 3504, 3505);
    if (box)
        box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(listFriendInfoZR::MsgBox_Unlink));
}

void listFriendInfoZR::MsgBox_Unlink(gx::Ref*, unsigned) {
    // The row may have left the list while the box was open. The retained pointer is still valid
    // then, so membership has to be tested separately.
    if (!m_pScreen || !m_pAction || Rows().indexOf(m_pAction) < 0)
        return;
    FriendLinkReply::Unlink(m_pScreen, this, m_pAction, m_pAction->frd_sq, m_pAction->nick);
}
