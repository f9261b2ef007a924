/*
 * Runs a carousel of town pictures that seems endless because its end rows repeat towns from the
 * other side. The constructor loads the pictures, builds the table view and opens it on the row
 * kept in g_StreetCur. From then on scrollViewScrolled follows the movement and records the row it
 * lands on, and WrapEndRow swaps an end row for its twin once all is still. The table's m_nPage
 * carries the landed row, with -1 for none.
 */
#include "town/ListView.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "town/ZRTownTableViewCell.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/GdTableView.h"

#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"

// Static, so the next carousel opens on the row where the last one settled.
int ListView::g_StreetCur = 1;

namespace {

// Rows 0 and 5 both show town 4, and rows 1 and 6 both show town 0; WrapEndRow depends on these
// pairs.
const int kRowTown[ListView::kRowCount] = {4, 0, 1, 2, 3, 4, 0};
// The way back from town to row. Town 4 gives row 0, its first copy, which WrapEndRow can later
// change to row 5.
const int kTownRow[ListView::kTownCount] = {1, 2, 3, 4, 0};

void SetCurrentTown(int row) {
    const int town = ListView::GetTownIndex(row);
    if (town >= 0)
        ZRGameData::GetInst()->m_eCurTownView = static_cast<ETOWN_VIEWTYPE>(town);
}

} // namespace

int ListView::GetTownIndex(int row) {
    return row >= 0 && row < kRowCount ? kRowTown[row] : -1;
}

int ListView::GetTownRow(int town) {
    return town >= 0 && town < kTownCount ? kTownRow[town] : 1;
}

ListView::ListView(gx::Node* parent, float x, float y, float width, float height, const gx::Size& cellSize,
                   int count, bool horizontal)
    : m_CellSize(cellSize), m_nCount(count) {
    // A stored row the carousel does not have would open on no town.
    if (g_StreetCur < 0 || g_StreetCur >= m_nCount || GetTownIndex(g_StreetCur) < 0)
        g_StreetCur = 1;
    m_fPageWidth = cellSize.width;
    m_fContentWidth = cellSize.width * static_cast<float>(count);
    // Scrolling to a row moves the content left by that many cell widths: row 2 opens at -2
    // widths.
    const float startX = -static_cast<float>(g_StreetCur) * m_fPageWidth;

    ZRGameData* data = ZRGameData::GetInst();
    for (int t = 0; t < kTownCount; ++t) {
        const std::string path = ZRUTIL::GetResDir(7, data->m_strBuildingImg[t]);
        m_pTex[t] = path.empty() ? nullptr : gx::TextureCache::getInstance()->addImage(path);
        // Retained for the cells that are filled later, so the pictures stay even if the cache
        // lets them go; the destructor releases them.
        if (m_pTex[t])
            m_pTex[t]->retain();
    }

    m_pTableView =
        GdTableView::create(this, gx::Size(width, height), !horizontal, gx::VerticalFillOrder::TopDown);
    if (m_pTableView) {
        // An own reference besides the parent's, so the destructor can still detach itself from
        // the view whichever of the two goes first.
        m_pTableView->retain();
        m_pTableView->setPosition(gx::Point(x - width / 2, y - height / 2));
        m_pTableView->setDelegate(this);
        m_pTableView->m_bFixRow = true;
        m_pTableView->m_bScrollSound = false;
        m_pTableView->m_bRolling = true;
        m_pTableView->m_bTouchEnabled = g_pTutorialMgr == nullptr;
        if (parent)
            parent->addChild(m_pTableView);
        m_pTableView->setContentOffset(gx::Point(startX, 0), false);
    }
    // Sets the settled state directly, without relying on a scroll call-back for the opening
    // position.
    m_nCurRow = g_StreetCur;
    SetCurrentTown(m_nCurRow);
    m_bMoving = false;
    m_bSettled = true;
}

ListView::~ListView() {
    if (m_pTableView) {
        // The view may outlive this object in its parent for a moment.
        m_pTableView->setDelegate(nullptr);
        m_pTableView->setDataSource(nullptr);
        m_pTableView->release();
    }
    for (gx::Texture2D*& texture : m_pTex)
        GX_SAFE_RELEASE(texture);
}

gx::Texture2D* ListView::GetTownTexture(int town) const {
    return town >= 0 && town < kTownCount ? m_pTex[town] : nullptr;
}

void ListView::SetListPos(int row) {
    if (!m_pTableView || row < 0 || row >= m_nCount)
        return;
    // Set before the offset, so the scroll call-back finds the row waiting in m_nPage and records
    // it as landed.
    m_pTableView->m_nPage = row;
    m_pTableView->setContentOffset(gx::Point(-static_cast<float>(row) * m_fPageWidth, 0), false);
}

// Acts only when the view is fully at rest, since a jump during a drag or an animation would be
// seen. With seven rows, row 0 jumps to 5 and row 6 to 1; both show the same town, so the picture
// does not change and the current town needs no update.
void ListView::WrapEndRow() {
    if (!m_pTableView || m_bMoving || m_nCurRow < 0 || m_pTableView->isAnimating() ||
        m_pTableView->isDecelerating() || m_pTableView->isDragging())
        return;
    int row = m_nCurRow;
    if (row == 0)
        row = m_nCount - 2;
    else if (row == m_nCount - 1)
        row = 1;
    else
        return;
    // With no page waiting, a scroll call-back from this jump records nothing; the new row is
    // stored by hand below.
    m_pTableView->m_nPage = -1;
    m_pTableView->setContentOffset(gx::Point(-static_cast<float>(row) * m_fPageWidth, 0), false);
    m_nCurRow = row;
    g_StreetCur = row;
}

size_t ListView::cellCount(gx::TableView*) {
    return static_cast<size_t>(m_nCount);
}

gx::Size ListView::cellSize(gx::TableView*) {
    return m_CellSize;
}

gx::TableViewCell* ListView::cellAt(gx::TableView* table, size_t idx) {
    const int row = static_cast<int>(idx);
    gx::Texture2D* texture = GetTownTexture(GetTownIndex(row));
    // A recycled cell still shows its former row, so it must be given the new row and texture.
    if (auto* cell = dynamic_cast<ZRTownTableViewCell*>(table->dequeueCell())) {
        cell->SetData(row, texture);
        return cell;
    }
    auto* cell = new ZRTownTableViewCell(row, m_CellSize, texture);
    cell->autorelease();
    return cell;
}

void ListView::scrollViewScrolled(gx::ScrollView* view) {
    auto* table = dynamic_cast<GdTableView*>(view);
    if (!table)
        return;
    if (table->isDragging() || table->isTouchMoved()) {
        // While a finger moves the view no row is current: -1 also keeps WrapEndRow from acting
        // until a landing is recorded.
        m_nCurRow = -1;
        m_bMoving = true;
        m_bSettled = false;
        table->CheckRolling();
        return;
    }
    if (table->m_nPage < 0)
        return;
    const int row = table->m_nPage;
    // Taken once and cleared, so further scroll call-backs do not record the same landing again.
    table->m_nPage = -1;
    m_nCurRow = row;
    m_bMoving = false;
    m_bSettled = true;
    g_StreetCur = row;
    SetCurrentTown(row);
}
