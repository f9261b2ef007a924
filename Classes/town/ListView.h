#pragma once
// The town carousel: data source and scroll delegate of a horizontal,
// rolling GdTableView of 7 rows, one town picture wide. Row 0 repeats the
// last town and row 6 the first, so the view wraps without a visible jump.
//
// While the finger drags the view the row is -1 and the moving flag is set;
// when the row snapping (or SetListPos) picks a row, the row is taken, the
// settled flag is set for the page to build its buttons, and g_StreetCur and
// the game data's current town follow it. While the first-run tutorial runs
// the view takes no touch.
//
// Retains the five town textures and its table view (a child of the parent
// given) for its life; the page that made it owns it. Main thread only.

#include "data/ZRGameDataTypes.h"

#include "gx/core/Ref.h"
#include "gx/core/Size.h"
#include "gx/ui/TableViewDataSource.h"
#include "gx/ui/TableViewDelegate.h"

namespace gx {
class Node;
class Texture2D;
} // namespace gx

class GdTableView;

class ListView : public gx::Ref, public gx::TableViewDataSource, public gx::TableViewDelegate {
public:
    static constexpr int kRowCount = 7;
    static constexpr int kTownCount = 5;

    // The row shown; kept between pages (1 at program start).
    static int g_StreetCur;

    // The carousel centred at (x, y) in the parent, width x height, starting
    // on g_StreetCur (a row outside 0..6 counts as 1). horizontal: the only
    // direction the carousel is used in.
    ListView(gx::Node* parent, float x, float y, float width, float height, const gx::Size& cellSize,
             int count, bool horizontal);
    ~ListView() override;

    // Jumps to the row at once (no animation); the row settles.
    void SetListPos(int row);
    // Once the view rests on an end row (a repeat), moves it to the real row
    // of the same town without a new settle: a view left on an end row
    // could not be dragged further, its content being at its limit.
    void WrapEndRow();
    // The town of a row: 4, 0, 1, 2, 3, 4, 0 for rows 0..6, else -1.
    static int GetTownIndex(int row);
    // The row that shows a town: 1, 2, 3, 4, 0 for towns 0..4, else 1.
    static int GetTownRow(int town);

    size_t cellCount(gx::TableView* table) override;
    gx::Size cellSize(gx::TableView* table) override;
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override;
    void scrollViewScrolled(gx::ScrollView* view) override;

    GdTableView* GetTableView() const { return m_pTableView; }
    gx::Texture2D* GetTownTexture(int town) const;
    int m_nCurRow = -1;      // -1 while moving
    bool m_bMoving = false;  // the finger drags the view
    bool m_bSettled = false; // a new row waits for the page

private:
    gx::Size m_CellSize;
    int m_nCount = kRowCount;
    gx::Texture2D* m_pTex[kTownCount] = {}; // retained
    GdTableView* m_pTableView = nullptr;    // retained
    float m_fPageWidth = 0;
    float m_fContentWidth = 0;
};
