/*
 * Supplies a one-row table with its cell and sends the comment typed there to the server. BtnClick
 * posts the text and notes it in m_strSending; finish_CommentChange copies that note into
 * ZRGameData once the reply is accepted.
 */
#include "town/listCountryInfo.h"

#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"

#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

listCountryInfo::~listCountryInfo() {
    RemoveTable();
    GX_SAFE_RELEASE(m_pCell);
}

// --- the comment ------------------------------------------------------------

void listCountryInfo::BtnClick(gx::Ref*, unsigned) {
    if (!m_pCell)
        return;
    const std::string text = m_pCell->GetComment();
    if (text == ZRGameData::GetInst()->comment)
        return;
    // The note changes only when Send returns true, so a press that sends nothing leaves the
    // earlier text in place.
    if (m_Request.Send(kCommentPath, ZRFormBody().add("fm_comment", text),
                       GX_CALLO(listCountryInfo::finish_CommentChange)))
        m_strSending = text;
}

void listCountryInfo::finish_CommentChange(gx::Ref* reply) {
    // What the server stored, even if the box changed meanwhile.
    if (m_Request.Take(reply, EREPLY_RESULT_ONE))
        ZRGameData::GetInst()->comment = m_strSending;
}

// --- the table --------------------------------------------------------------

ZRCountryInfoTableViewCell* listCountryInfo::MakeCell(size_t row, gx::Ref*) {
    if (row != 0)
        return nullptr;
    if (!m_pCell) {
        // The handler is added only when the cell is built, so asking for the row again does not
        // add a second one.
        m_pCell = new ZRCountryInfoTableViewCell(static_cast<int>(row), GetRowSize());
        if (gx::ControlButton* save = m_pCell->GetSaveButton())
            save->addHandler(this, GX_CONTROL(listCountryInfo::BtnClick), gx::ControlEvent::TouchDown);
    }
    return m_pCell;
}
