#pragma once
// The ETC menu's list: a vertical table view of one cell (the button grid,
// ZRETCTableViewCell) with its thin scrollbar, and what each button does.
// The buttons open the menu's screens through the page (NewLayer), show a
// box when there is nothing to open, or open a web page through the
// platform.
//
// Ownership: the page (layerCountryETCTable) owns the list (one reference);
// the table view sits in the page and the list retains it (ZRRowList), taking
// it out when it goes; the list is the table's data source and delegate and
// keeps its one cell for the table's life. The page pointer is not retained
// (the page outlives its list). A box the list bound forgets it when the list
// goes. Main thread only.

#include "town/ZRETCTableViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class layerCountryETCTable;

class listETC : public gx::Ref, public ZRRowList<gx::Ref, ZRETCTableViewCell> {
public:
    static constexpr float kSlideDistance = 640;
    static constexpr float kOpenRate = 3.0f;
    static constexpr float kCloseRate = 1.0f;
    // Display texts holding the two web addresses.
    static constexpr int kFanPageText = 223;
    static constexpr int kFAQText = 224;

    explicit listETC(layerCountryETCTable* owner);
    ~listETC() override;

    // The table view, centred at (x, y) from the page's centre, with its
    // scrollbar at its right edge; once.
    void CreateTableView(layerCountryETCTable* page, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // Slides every cell's node frame out to the left (open false) or back
    // (open true) in `seconds` shared between the cells; the page ends the
    // slide on its own clock.
    void EnableAction(float seconds, bool open);
    // Shows or hides the table view (its buttons and scrollbar with it).
    void setVisible(bool visible);
    // The cell's badges and the bottom bar's.
    void UpdateGUICNT();

    // Every button's tap without drag (event 512); the button's tag says which.
    void BtnClick(gx::Ref* sender, unsigned controlEvent);
    // The FAQ box's first button (touch-down).
    void BtnFAQ(gx::Ref* sender, unsigned controlEvent);
    // Hands the address in the display text to the platform; an address
    // that is not a plain web address is logged and not opened.
    static void OpenURL(int textId);

    // The button grid, the one row.
    size_t cellCount(gx::TableView*) override { return 1; }
    ZRETCTableViewCell* GetCell() const { return m_pCell; }

protected:
    ZRETCTableViewCell* MakeCell(size_t row, gx::Ref* record) override;

private:
    layerCountryETCTable* m_pOwner = nullptr;
    ZRETCTableViewCell* m_pCell = nullptr; // retained
};
