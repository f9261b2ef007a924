#pragma once
// The list widget of the town and menu screens: the engine's table view that
// tells a tap from a drag itself (a touch that ends within kTapDistance
// points of where it came down is a tap, whatever the engine saw), can snap
// a horizontal list to whole cells when the finger lifts (m_bFixRow), roll a
// horizontal list endlessly as a carousel (m_bRolling, with CheckRolling from
// the scroll notification), drives an objScrollbar, and plays effect 2 when
// a drag ends (m_bScrollSound). Screens set the flags and the delegate
// directly after create.
//
// A tap reports the cell under the finger at touch-up to the delegate's
// cellTouched, after storing the point in the content's coordinates
// (m_ptLastTap), so the delegate can tell which part of the cell was hit.
//
// A rolling list's data source repeats its end cells: cell 0 shows the last
// real cell and cell n - 1 the first, so the jump from one end to the other
// is not seen. It needs at least three cells and a view one cell wide.
//
// Touch priority 1, no bounce. Owns its objScrollbar (whose nodes live in
// the parent given to InitScrollbar); the data source and delegate are not
// owned. Main thread only.

#include "gx/ui/TableView.h"

class objScrollbar;

class GdTableView : public gx::TableView {
public:
    static constexpr float kTapDistance = 5;
    static constexpr int kListTouchPriority = 1;
    static constexpr int kScrollSoundEffect = 2;

    // Autoreleased; loaded at once.
    static GdTableView* create(gx::TableViewDataSource* dataSource, const gx::Size& viewSize,
                               gx::Node* container, bool vertical, gx::VerticalFillOrder fillOrder);
    static GdTableView* create(gx::TableViewDataSource* dataSource, const gx::Size& viewSize, bool vertical,
                               gx::VerticalFillOrder fillOrder);
    // A top-down list of the town menus: made for the source and delegate,
    // placed `offset` from the window's centre, added to `parent` with its
    // thin scrollbar `scrollbarGap` points right of its top-right corner.
    // The parent holds it; null when it cannot be made.
    static GdTableView* CreateMenuList(gx::TableViewDataSource* dataSource, gx::TableViewDelegate* delegate,
                                       gx::Node* parent, const gx::Point& offset, const gx::Size& viewSize,
                                       float scrollbarGap);

    // The thin scrollbar, with its nodes under `parent` at `position` (the
    // top of its track). A second call replaces the first bar.
    void InitScrollbar(gx::Node* parent, const gx::Point& position, float trackLength, float contentLength,
                       float viewLength);
    // After a reload: the wrap values from the data source again, and the
    // scrollbar (if any) resized for the new content length.
    void setScrollbarSize(float contentLength);
    // Snaps a horizontal list to a whole cell, towards the last finger step;
    // the cell's index goes to m_nPage.
    void fixRow(bool animated);
    // The carousel's wrap step, while rolling is on.
    void CheckRolling();

    objScrollbar* GetScrollbar() const { return m_pScrollbar; }

    void setVisible(bool visible) override;
    bool onTouchBegan(gx::Touch* touch) override;
    void onTouchMoved(gx::Touch* touch) override;
    void onTouchEnded(gx::Touch* touch) override;

    gx::Point m_ptLastTap;       // content coordinates of the last tap
    bool m_bFixRow = false;      // snap to whole cells when a touch ends
    bool m_bVertical = true;     // as created
    bool m_bScrollSound = true;  // effect 2 when a drag ends
    int m_nPage = -1;            // cell snapped to by the last fixRow; -1 none
    gx::Point m_ptPrevTouch;     // the list's node space: the touch point before the last move
    gx::Point m_ptTouchDown;     // world: where the current touch came down
    gx::Point m_ptTouchUp;       // world: where it lifted
    bool m_bRolling = false;     // endless carousel
    int m_nWrapLength = 0;       // -(n x c - c)
    int m_nWrapUpper = 0;        // m_nWrapLength + c / 2
    int m_nWrapLower = 0;        // -(c / 2)
    bool m_bTouchEnabled = true; // false: the view takes no touch

protected:
    GdTableView() = default;
    ~GdTableView() override;
    // Then the scrollbar follows the offset.
    void onScroll() override;

private:
    void ComputeWrap();
    // Extent along the list of the data source's cells (0 without any).
    float CellExtent();

    objScrollbar* m_pScrollbar = nullptr; // owned
    size_t m_nWrapCells = 0;              // n of the last ComputeWrap
    float m_fWrapExtent = 0;              // c of the last ComputeWrap
};
