/*
 * Builds the message table inside its screen and turns a press on a row's button into a delete
 * request to that screen.
 */
#include "town/listMessage.h"

#include "town/layerMessageList.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

void listMessage::CreateTableView(layerMessageList* parent, int x, int y, const gx::Size& viewSize,
                                  const gx::Size& cellSize) {
    if (!parent || GetTableView())
        return;
    m_pParent = parent;
    CreateTable(parent, gx::Point(static_cast<float>(x), static_cast<float>(y)), viewSize, cellSize.height,
                kScrollbarGap);
}

void listMessage::BtnDelete(gx::Ref* sender, unsigned) {
    const ST_Message* message = RecordOf(sender);
    if (!message || !m_pParent) {
        gx::log("listMessage: delete of a row that is not there");
        return;
    }
    // The list itself is left unchanged here: the screen gets both the message number and the row
    // index, and the row stays until RemoveAtIndex is called.
    m_pParent->SendMsgDelete(message->number, static_cast<unsigned>(RowOf(sender)));
}

void listMessage::CellReady(ZRMessageViewCell* cell, bool made) {
    // A reused cell still has the handler it was given when made.
    if (!made)
        return;
    if (gx::ControlButton* button = cell->GetDeleteButton())
        button->addHandler(this, GX_CONTROL(listMessage::BtnDelete), gx::ControlEvent::TouchDown);
}
