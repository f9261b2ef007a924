/*
 * Handles the rows of incoming friend requests. CellReady binds a new row's buttons to this list,
 * and a tap is traced back to its record, which opens the player's card, is refused, or is
 * accepted after a question. The record being acted on is retained in m_pAction, since the message
 * box answers later. The screen is borrowed, not owned: Detach clears the pointer, and the
 * handlers check it before using it.
 */
#include "social/listContractFriend.h"

#include "SoundEffect.h"
#include "data/ZRGameData.h"
#include "social/FriendBoxes.h"
#include "social/FriendLinkReply.h"
#include "social/layerGameFriend.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopup.h"

#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

listContractFriend::listContractFriend(layerGameFriend* screen) : m_pScreen(screen) {}

listContractFriend::~listContractFriend() {
    Detach();
    // Gives back the reference taken by SetAction; Detach leaves it alone.
    GX_SAFE_RELEASE(m_pAction);
}

void listContractFriend::Detach() {
    // An open popup must forget this list first, or its buttons could call a list that is gone.
    // The destructor repeats Detach, so its steps must bear a second run.
    layerPopup::ForgetTarget(this);
    RemoveTable();
    m_pScreen = nullptr;
}

void listContractFriend::CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                                         const gx::Size& cellSize) {
    // Only the height of cellSize counts; its width is not used.
    CreateTable(parent, gx::Point(x, y), viewSize, cellSize.height, kScrollbarGap);
}

void listContractFriend::show(bool shown) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    // Reaches just the rows now in use; a row reused later catches up in CellReady.
    for (gx::TableViewCell* cell : table->getCellsInUse()) {
        if (auto* row = dynamic_cast<ZRFriendAcceptTableViewCell*>(cell)) {
            for (gx::ControlButton* b :
                 {row->GetAcceptButton(), row->GetRefuseButton(), row->GetPictureButton()})
                if (b)
                    b->setVisible(shown);
        }
    }
    table->setVisible(shown);
}

void listContractFriend::CellReady(ZRFriendAcceptTableViewCell* cell, bool made) {
    // Handlers are added only when a row is first made. A reused row still has them.
    if (!made) {
        // A reused row follows the table's visibility.
        const bool shown = GetTableView() ? GetTableView()->isVisible() : true;
        for (gx::ControlButton* b :
             {cell->GetAcceptButton(), cell->GetRefuseButton(), cell->GetPictureButton()})
            if (b)
                b->setVisible(shown);
        return;
    }
    const unsigned tap = gx::ControlEvent::TapWithoutDrag;
    if (gx::ControlButton* b = cell->GetPictureButton())
        b->addHandler(this, GX_CONTROL(listContractFriend::BtnThumbnail), tap);
    if (gx::ControlButton* b = cell->GetAcceptButton())
        b->addHandler(this, GX_CONTROL(listContractFriend::BtnAccept), tap);
    if (gx::ControlButton* b = cell->GetRefuseButton())
        b->addHandler(this, GX_CONTROL(listContractFriend::BtnRefuse), tap);
}

void listContractFriend::SetAction(ST_ContractFriend* row) {
    // Retained before the old one is released, so setting the same record again cannot free it in
    // between.
    GX_SAFE_RETAIN(row);
    GX_SAFE_RELEASE(m_pAction);
    m_pAction = row;
}

int listContractFriend::GetActionRow() const {
    // Gives -1 without a chosen record, and also when that record has left the list.
    return m_pAction ? static_cast<int>(Rows().indexOf(m_pAction)) : -1;
}

void listContractFriend::RemoveRequest(gx::Ref* row) {
    // Searched by pointer, because positions may have shifted since the tap; a record no longer
    // listed is ignored.
    const long at = Rows().indexOf(static_cast<ST_ContractFriend*>(row));
    if (at >= 0)
        RemoveAtIndex(static_cast<size_t>(at));
}

void listContractFriend::BtnThumbnail(gx::Ref* sender, unsigned) {
    ST_ContractFriend* row = RecordOf(sender);
    if (!row || !row->card)
        return;
    // Set before the view opens, which shows the selected card.
    ZRGameData::GetInst()->m_pSelectCard = row->card;
    if (m_pScreen)
        m_pScreen->OpenGeneralDetailView();
}

void listContractFriend::BtnAccept(gx::Ref* sender, unsigned) {
    ST_ContractFriend* row = RecordOf(sender);
    if (!row)
        return;
    ZRGameData* data = ZRGameData::GetInst();
    // With a limit of 30, a player with 29 friends is asked to confirm; with 30, the upgrade is
    // offered instead.
    if (data->mem_friend_cnt < data->max_friends) {
        SoundEffect::Player().PlaySE(0, false);
        SetAction(row);
        if (layerMsgBox* box = FriendBoxes::Ask(3556, FriendBoxes::Named(3587, row->nick), 3504, 3505))
            box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(listContractFriend::MsgBox_Accept));
        return;
    }
    // At the friend limit nothing is sent: the embassy's upgrade raises it.
    layerMsgBox* box = FriendBoxes::Ask(3554, FriendBoxes::Text(3589), FriendBoxes::Text(3590), 3503, 3591);
    if (!box)
        return;
    box->SetColor(ELAYER_MSG_BOX_TEXT_NOTE, gx::Color3B(255, 0, 0));
    // The first button gets no handler, so only the second leads to the upgrade page.
    box->SetEvent(this, gx::ControlEvent::TouchDown, nullptr, GX_CONTROL(listContractFriend::BtnUpgrade));
}

void listContractFriend::MsgBox_Accept(gx::Ref*, unsigned) {
    // The record may have left the list while the box was open; then nothing is sent.
    if (!m_pScreen || !ActionListed())
        return;
    SoundEffect::Player().PlaySE(0, false);
    FriendLinkReply::Accept(m_pScreen, this, m_pAction, m_pAction->frd_sq, m_pAction->nick);
}

void listContractFriend::BtnUpgrade(gx::Ref*, unsigned) {
    if (m_pScreen)
        m_pScreen->OpenEmpTownUpgrade();
}

void listContractFriend::BtnRefuse(gx::Ref* sender, unsigned) {
    ST_ContractFriend* row = RecordOf(sender);
    if (!row)
        return;
    // Refusing asks no question: the row is noted and the refusal goes out at once.
    SetAction(row);
    SoundEffect::Player().PlaySE(0, false);
    if (m_pScreen)
        FriendLinkReply::Refuse(m_pScreen, this, row, row->frd_sq);
}
