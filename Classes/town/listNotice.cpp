/*
 * Feeds the table view from the stored notices: the table asks for count, size and cells, and
 * UpdateTableView must follow any addition made without a reload.
 */
#include "town/listNotice.h"

#include "RVP.h"
#include "ui/GdTableView.h"
#include "ui/ZRNoticeTableViewCell.h"

listNotice::~listNotice() {
    // The table is unhooked first, so that if something else still holds it, it cannot call back
    // into a destroyed list.
    if (m_pTableView) {
        m_pTableView->setDataSource(nullptr);
        m_pTableView->setDelegate(nullptr);
        m_pTableView->removeFromParent();
        m_pTableView->release();
    }
}

void listNotice::CreateTableView(gx::Node* parent, int x, int y, const gx::Size& viewSize,
                                 const gx::Size& cellSize) {
    if (!parent || m_pTableView)
        return;
    m_pParent = parent;
    m_CellSize = gx::Size(viewSize.width, cellSize.height);
    m_pTableView = GdTableView::CreateMenuList(
        this, this, parent, gx::Point(static_cast<float>(x), static_cast<float>(y)), viewSize, kScrollbarGap);
    // This reference is the one the destructor releases.
    if (m_pTableView)
        m_pTableView->retain();
}

void listNotice::Add(ST_Notice* notice, bool reload) {
    if (!notice)
        return;
    m_Notices.pushBack(notice);
    if (reload)
        UpdateTableView();
}

void listNotice::UpdateTableView() {
    if (!m_pTableView)
        return;
    m_pTableView->reloadData();
    // The content height is read after the reload, so that it counts the new rows.
    m_pTableView->setScrollbarSize(m_pTableView->getContainerSize().height);
}

size_t listNotice::cellCount(gx::TableView*) {
    return m_Notices.size();
}

gx::Size listNotice::cellSizeAt(gx::TableView*, size_t) {
    return m_CellSize;
}

gx::TableViewCell* listNotice::cellAt(gx::TableView* table, size_t idx) {
    const ST_Notice* notice = m_Notices.at(idx);
    const auto row = static_cast<unsigned>(idx);
    // A cell that scrolled out is refilled; only when none is waiting is a new one made.
    if (auto* cell = dynamic_cast<ZRNoticeTableViewCell*>(table->dequeueCell())) {
        cell->SetData(row, notice);
        return cell;
    }
    auto* cell = new ZRNoticeTableViewCell(row, m_CellSize, notice);
    cell->autorelease();
    return cell;
}
