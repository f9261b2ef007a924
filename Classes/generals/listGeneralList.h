#pragma once
// The general list's table: rows of five cards of the game data's owned list
// (the candidate list in the material mode), one ZRGeneralTableViewCell a
// row, each card button bound for 512 (released without a drag) to the
// owner's card tap. The rows are ZRRowList's: one ST_GeneralRow a row,
// (cards + 4) / 5 of them, rebuilt by ReloadData. The view mode, class-wide,
// is what the cells read for their greying (IsDisable).
//
// The table slides in and out with its screen; every frame the rarity,
// cost or stat labels of the cells blink (sort kinds 2..8).
//
// Ownership: the general list screen owns the list (one reference) and
// calls Detach before it goes; the list retains its rows and its table
// view, which sits in the screen. The owner is not retained. Main thread
// only.

#include "data/ZRGameDataTypes.h"
#include "ui/ZRGeneralTableViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

class layerGeneralList;
class ZRCardData;

// What the general list is showing cards for.
enum EVIEW_MODE : int {
    EVIEW_MODE_LIST = 0,
    EVIEW_MODE_SELL = 1,
    EVIEW_MODE_MATERIAL = 3,
    EVIEW_MODE_PARTY = 4,
    EVIEW_MODE_PARTY2 = 5,
    EVIEW_MODE_VIEW = 8,
    EVIEW_MODE_PARTNER = 9,
};

// One row of five cards.
class ST_GeneralRow : public gx::Ref {
public:
    explicit ST_GeneralRow(unsigned row) : row(row) {}
    unsigned row;
};

class listGeneralList : public gx::Ref, public ZRRowList<ST_GeneralRow, ZRGeneralTableViewCell> {
public:
    static int s_eViewMode;
    static constexpr int kPerRow = ZRGeneralTableViewCell::kSlots;
    // The blink of the sort-value labels: in, shown, out, hidden.
    static constexpr float kBlinkIn = 0.5f;
    static constexpr float kBlinkShown = 2.0f;
    static constexpr float kBlinkOut = 0.5f;
    static constexpr float kBlinkHidden = 1.0f;

    // Not autoreleased: the screen holds the one reference.
    listGeneralList() = default;

    // The table `tableSize` centred at (x, y) from the owner's centre, rows
    // of `cellSize`, with its scrollbar; rows start 640 points left.
    void CreateTableView(layerGeneralList* owner, float x, float y, const gx::Size& tableSize,
                         const gx::Size& cellSize, EVIEW_MODE mode, ESORT_KIND sort);
    // Stores the kind, sorts the owned (or, in mode 3, the candidate) list by
    // it and reloads.
    void ChangeSort(ESORT_KIND sort);
    // Refills the cells in use (selection marks, greying).
    void UpdateData();
    // The rows again from the list's length, and the table reloaded.
    void ReloadData();
    void Show(bool show);
    // Slides the built rows in one after another (entering) or out to the
    // left.
    void EnableAction(float seconds, bool entering);
    void UpdateActionText(float dt);
    void BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    // Forgets the owner and takes the table out.
    void Detach();

    ESORT_KIND GetSort() const { return m_eSort; }
    // The blink's opacity t seconds into its cycle.
    static int BlinkOpacity(float t);
    // The cards the table lists now.
    static const gx::RefVector<ZRCardData>& ListedCards();

    ~listGeneralList() override = default;

protected:
    ZRGeneralTableViewCell* MakeCell(size_t row, ST_GeneralRow* record) override;
    void FillCell(ZRGeneralTableViewCell* cell, size_t row, ST_GeneralRow* record) override;
    void CellReady(ZRGeneralTableViewCell* cell, bool made) override;

private:
    void ApplyBlink();

    layerGeneralList* m_pOwner = nullptr;
    ESORT_KIND m_eSort = ESORT_DECK;
    gx::Size m_CellSize;
    float m_fBlink = 0;
    int m_nBlinkState = 0;
};
