/*
 * Fills a scrolling table with one row per player and turns taps on a row into either the detail
 * view or a friend request. CellReady connects the buttons, each tap finds its record through
 * RecordOf, and BtnRequest keeps that record in m_pAction until finish_RequestFriend handles the
 * reply. The row is then found again by its pointer, since its position may have changed in the
 * meantime.
 */
#include "social/listRandomFriend.h"

#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "social/layerGameFriend.h"
#include "ui/layerPopup.h"

#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

listRandomFriend::listRandomFriend(layerGameFriend* screen) : m_pScreen(screen), m_Request(this) {}

listRandomFriend::~listRandomFriend() {
    Detach();
    GX_SAFE_RELEASE(m_pAction);
}

void listRandomFriend::Detach() {
    m_Request.Drop();
    layerPopup::ForgetTarget(this);
    RemoveTable();
    m_pScreen = nullptr;
}

void listRandomFriend::CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                                       const gx::Size& cellSize) {
    CreateTable(parent, gx::Point(x, y), viewSize, cellSize.height, kScrollbarGap);
}

void listRandomFriend::show(bool shown) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    // Only cells in use have buttons to switch here; a recycled cell that comes into view later
    // takes the table's visibility in CellReady.
    for (gx::TableViewCell* cell : table->getCellsInUse()) {
        if (auto* row = dynamic_cast<ZRFriendRequestTableViewCell*>(cell)) {
            for (gx::ControlButton* b : {row->GetRequestButton(), row->GetPictureButton()})
                if (b)
                    b->setVisible(shown);
        }
    }
    table->setVisible(shown);
}

void listRandomFriend::CellReady(ZRFriendRequestTableViewCell* cell, bool made) {
    // A recycled cell keeps the handlers it got when it was made, so it only needs its buttons
    // matched to the table.
    if (!made) {
        const bool shown = GetTableView() ? GetTableView()->isVisible() : true;
        for (gx::ControlButton* b : {cell->GetRequestButton(), cell->GetPictureButton()})
            if (b)
                b->setVisible(shown);
        return;
    }
    const unsigned tap = gx::ControlEvent::TapWithoutDrag;
    if (gx::ControlButton* b = cell->GetPictureButton())
        b->addHandler(this, GX_CONTROL(listRandomFriend::BtnThumbnail), tap);
    if (gx::ControlButton* b = cell->GetRequestButton())
        b->addHandler(this, GX_CONTROL(listRandomFriend::BtnRequest), tap);
}

void listRandomFriend::BtnThumbnail(gx::Ref* sender, unsigned) {
    ST_RecommendFriend* row = RecordOf(sender);
    if (!row || !row->card)
        return;
    ZRGameData::GetInst()->m_pSelectCard = row->card;
    if (m_pScreen)
        m_pScreen->OpenGeneralDetailView();
}

void listRandomFriend::BtnRequest(gx::Ref* sender, unsigned) {
    ST_RecommendFriend* row = RecordOf(sender);
    if (!row)
        return;
    // Retained before the old one is released: on a second tap on the same row both pointers are
    // the same object, and releasing first could free it.
    GX_SAFE_RETAIN(row);
    GX_SAFE_RELEASE(m_pAction);
    m_pAction = row;
    m_Request.Send(kRequestPath, ZRFormBody().add("fm_friendcode", row->frd_code),
                   GX_CALLO(listRandomFriend::finish_RequestFriend));
}

void listRandomFriend::finish_RequestFriend(gx::Ref* sender) {
    if (!m_Request.Take(sender, EREPLY_RESULT_ONE) || !m_pAction)
        return;
    // Taken: the player leaves the list, without a message.
    const long at = Rows().indexOf(m_pAction);
    // A negative index means the row has left the list while the request was out, so nothing is
    // removed.
    if (at >= 0)
        RemoveAtIndex(static_cast<size_t>(at));
}
