/*
 * Turns the terms file into a scrolling table. init() reads the file into a row; CreateTableView()
 * then makes the cells from the rows, places the table and reloads it. From then on the table asks
 * this node for count, size and cell by index, and the answers come from m_rows and m_cells, which
 * run in the same order.
 */
#include "listGeneralConditions.h"

#include "ST_GeneralConditions.h"
#include "ZRGeneralConditionsTableViewCell.h"
#include "ZRUTIL.h"
#include "ui/ControlUtil.h"
#include "ui/DisplayText.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"
#include "gx/ui/TableView.h"

#include <vector>

listGeneralConditions* listGeneralConditions::create() {
    return gx::initialised(new listGeneralConditions(), &listGeneralConditions::init);
}

listGeneralConditions::~listGeneralConditions() {
    // The table outlives nothing of ours, but may be held elsewhere a little longer.
    if (m_pTable) {
        // A table that is still held would otherwise call cellCount() and the rest on a destroyed
        // node.
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
}

bool listGeneralConditions::init() {
    if (!gx::Node::init())
        return false;
    std::vector<unsigned char> bytes;
    const std::string path = ZRUTIL::g_sReadDir + kTermsFile;
    if (!gx::FileUtils::getInstance()->getFileData(path, bytes)) {
        gx::log("listGeneralConditions: %s cannot be read", path.c_str());
        // Still a success: the node exists with no rows, and CreateTableView() then returns at
        // once.
        return true;
    }
    m_rows.pushBack(
        ST_GeneralConditions::create(ZRUI::DisplayTextLF(119), std::string(bytes.begin(), bytes.end())));
    return true;
}

void listGeneralConditions::CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                                            const gx::Size& cellSize) {
    // Once the table exists a second call changes nothing, so the cells are not added twice.
    if (m_rows.empty() || m_pTable)
        return;
    m_cellSize = cellSize;
    // The cells must be there before reloadData(), because cellSizeAt() and cellAt() read them.
    for (ST_GeneralConditions* row : m_rows)
        m_cells.pushBack(ZRGeneralConditionsTableViewCell::create(row));
    const gx::Size area = parent ? parent->getContentSize() : gx::Size();
    // With a parent of 640 by 960, offsets 0 and -20 and a view of 500 by 600, the corner is (70,
    // 160).
    const gx::Point corner(area.width / 2 + x - viewSize.width / 2,
                           area.height / 2 + y - viewSize.height / 2);
    m_pTable = ControlUtil::CreateVerticalTableView(viewSize, corner, this, this);
    if (!m_pTable)
        return;
    addChild(m_pTable);
    m_pTable->reloadData();
}

void listGeneralConditions::setVisibleCell(bool visible) {
    if (m_pTable)
        m_pTable->setVisible(visible);
}

size_t listGeneralConditions::cellCount(gx::TableView*) {
    return m_rows.size();
}

gx::Size listGeneralConditions::cellSizeAt(gx::TableView*, size_t idx) {
    // The height comes from the cell itself; the height passed to CreateTableView() serves only an
    // index without a cell.
    float height = idx < m_cells.size() ? m_cells.at(idx)->GetHeight() : m_cellSize.height;
    return gx::Size(m_cellSize.width, height);
}

gx::TableViewCell* listGeneralConditions::cellAt(gx::TableView*, size_t idx) {
    return idx < m_cells.size() ? m_cells.at(idx) : nullptr;
}
