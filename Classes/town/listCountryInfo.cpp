#include "town/listCountryInfo.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "town/ZRCountryInfoTableViewCell.h"
#include "ui/GdTableView.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

listCountryInfo::~listCountryInfo() {
    // A save still out keeps the list past its screen, and the table with it.
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
        m_pTableView->removeFromParent();
        m_pTableView->release();
    }
    GX_SAFE_RELEASE(m_pCell);
}

void listCountryInfo::CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                                      const gx::Size& cellSize) {
    if (!parent || m_pTableView)
        return;
    m_pParent = parent;
    m_CellSize = gx::Size(viewSize.width, cellSize.height);
    m_pTableView = GdTableView::CreateMenuList(this, this, parent, gx::Point(x, y), viewSize, 0);
    if (m_pTableView)
        m_pTableView->retain();
}

// --- the comment ------------------------------------------------------------

void listCountryInfo::BtnClick(gx::Ref*, unsigned) {
    if (!m_pCell)
        return;
    ZRGameData* data = ZRGameData::GetInst();
    const std::string text = m_pCell->GetComment();
    if (text == data->comment)
        return;
    ZRFormBody body;
    body.add("fm_comment", text);
    if (!g_pAPICall || g_pAPICall->Call(this, GX_CALLO(listCountryInfo::finish_CommentChange),
                                        g_strDomain + kCommentPath, body.c_str()) == -1) {
        data->RequestRetryMsg();
        return;
    }
    m_strSending = text;
    m_bSaving = true;
    data->CreateWatingLayer(nullptr);
}

void listCountryInfo::finish_CommentChange(gx::Ref* reply) {
    m_bSaving = false;
    ZRGameData* data = ZRGameData::GetInst();
    data->RemoveWatingLayer();
    auto* request = dynamic_cast<ZRNetwork*>(reply);
    if (!request || request->m_nStatus != ENETWORK_OK || !request->m_pJSON) {
        data->RequestErrorRetryMsg();
        return;
    }
    int result = 0;
    if (!ZRJsonField::Int(request->m_pJSON, "result", result)) {
        gx::log("listCountryInfo: comment reply without a result");
        data->RequestErrorRetryMsg();
        return;
    }
    if (result != 1) {
        data->RequestErrorData(result);
        return;
    }
    // What the server stored, even if the box changed meanwhile.
    data->comment = m_strSending;
}

// --- the table --------------------------------------------------------------

size_t listCountryInfo::cellCount(gx::TableView*) {
    return 1;
}

gx::Size listCountryInfo::cellSizeAt(gx::TableView*, size_t) {
    return m_CellSize;
}

gx::TableViewCell* listCountryInfo::cellAt(gx::TableView*, size_t idx) {
    if (idx != 0)
        return nullptr;
    if (!m_pCell) {
        m_pCell = new ZRCountryInfoTableViewCell(static_cast<int>(idx), m_CellSize);
        if (gx::ControlButton* save = m_pCell->GetSaveButton())
            save->addHandler(this, GX_CONTROL(listCountryInfo::BtnClick), gx::ControlEvent::TouchDown);
    }
    return m_pCell;
}

void listCountryInfo::cellTouched(gx::TableView*, gx::TableViewCell*) {}
