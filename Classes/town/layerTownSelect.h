#pragma once
// The street's home page, the town select page. Until its carousel exists it
// is a stand-in screen (it shows its name and the row of the town it would
// show) carrying the real town header bar, which it publishes in
// g_pObjTimeBarTown and owns.
//
// s_nPageIndex (-1 at program start) is a carousel row for the next page,
// used once and set back to -1; without one a new page shows the row shown
// last. Rows: 0 and 5 the manufacture town, 1 and 6 home, 2 embassy, 3
// employ, 4 commander. Main thread only.

#include "data/ZRGameDataTypes.h"
#include "town/layerStandIn.h"

class objTimeBarTown;

class layerTownSelect : public layerStandIn {
public:
    static int s_nPageIndex;

    static layerTownSelect* create();

    // Turns the carousel to the town's row at once.
    void setListViewPage(ETOWN_VIEWTYPE town);
    int GetRow() const { return s_nRowShown; }
    objTimeBarTown* GetTimeBarTown() const { return m_pTimeBarTown; }

protected:
    layerTownSelect() = default;
    ~layerTownSelect() override;

private:
    bool InitPage();
    void ShowRow(int row);

    // The row shown; kept between pages.
    static int s_nRowShown;
    objTimeBarTown* m_pTimeBarTown = nullptr; // owned
};
