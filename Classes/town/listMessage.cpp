#include "town/listMessage.h"

#include "RVP.h"
#include "town/layerMessageList.h"
#include "ui/GdTableView.h"
#include "ui/ZRMessageViewCell.h"

#include "gx/core/Log.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

listMessage::~listMessage() {
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
        m_pTableView->removeFromParent();
        m_pTableView->release();
    }
}

void listMessage::CreateTableView(layerMessageList* parent, int x, int y, const gx::Size& viewSize,
                                  const gx::Size& cellSize) {
    if (!parent || m_pTableView)
        return;
    m_pParent = parent;
    m_CellSize = gx::Size(viewSize.width, cellSize.height);
    m_pTableView = GdTableView::CreateMenuList(
        this, this, parent, gx::Point(static_cast<float>(x), static_cast<float>(y)), viewSize, kScrollbarGap);
    if (m_pTableView)
        m_pTableView->retain();
}

void listMessage::Add(ST_Message* message) {
    if (message)
        m_Messages.pushBack(message);
}

void listMessage::RemoveAtIndex(unsigned index) {
    if (index >= m_Messages.size())
        return;
    m_Messages.erase(index);
    UpdateTableView();
}

void listMessage::RemoveList() {
    if (m_Messages.size() == 0)
        return;
    m_Messages.clear();
    UpdateTableView();
}

void listMessage::UpdateTableView() {
    if (!m_pTableView)
        return;
    m_pTableView->reloadData();
    m_pTableView->setScrollbarSize(m_pTableView->getContainerSize().height);
}

void listMessage::BtnDelete(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    const int* row = button ? static_cast<const int*>(button->getUserData()) : nullptr;
    if (!row || !m_pParent)
        return;
    const ST_Message* message = m_Messages.at(static_cast<size_t>(*row));
    if (*row < 0 || !message) {
        gx::log("listMessage: delete of row %d, which is not there", *row);
        return;
    }
    m_pParent->SendMsgDelete(message->number, static_cast<unsigned>(*row));
}

size_t listMessage::cellCount(gx::TableView*) {
    return m_Messages.size();
}

gx::Size listMessage::cellSizeAt(gx::TableView*, size_t) {
    return m_CellSize;
}

gx::TableViewCell* listMessage::cellAt(gx::TableView* table, size_t idx) {
    const ST_Message* message = m_Messages.at(idx);
    const auto row = static_cast<unsigned>(idx);
    if (auto* cell = dynamic_cast<ZRMessageViewCell*>(table->dequeueCell())) {
        cell->SetData(row, message);
        return cell;
    }
    auto* cell = new ZRMessageViewCell(row, m_CellSize, message);
    if (gx::ControlButton* button = cell->GetDeleteButton())
        button->addHandler(this, GX_CONTROL(listMessage::BtnDelete), gx::ControlEvent::TouchDown);
    cell->autorelease();
    return cell;
}
