/*
 * Lays the cards out as a scrolling table, slides its rows in and out, and blinks the value labels
 * on them. A row record carries just its index; a cell is given that index and the sort kind, so
 * the card list must be in its final order and the row count must match it before the table
 * reloads. One blink phase serves the whole table and is applied again whenever cells are made,
 * refilled or reloaded. Taps travel from a cell's button through its slot record to the owner,
 * until Detach cuts the link.
 */
#include "generals/listGeneralList.h"

#include "SoundEffect.h"
#include "data/ZRGameData.h"
#include "generals/layerGeneralList.h"

#include "gx/actions/EaseOut.h"
#include "gx/actions/MoveBy.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cmath>

// Shared by the whole class, so the mode set by the last CreateTableView stays in force after that
// list is gone.
int listGeneralList::s_eViewMode = EVIEW_MODE_LIST;

namespace {
constexpr float kSlide = 640;
} // namespace

// Only the material mode reads the candidates; selling, party and the other modes list the owned
// cards. The result refers to the game data's own list, so a change there shows here at once,
// while the row count follows only at ReloadData.
const gx::RefVector<ZRCardData>& listGeneralList::ListedCards() {
    ZRGameData* data = ZRGameData::GetInst();
    return s_eViewMode == EVIEW_MODE_MATERIAL ? *data->m_pCandidateList : *data->m_pCardList;
}

void listGeneralList::CreateTableView(layerGeneralList* owner, float x, float y, const gx::Size& tableSize,
                                      const gx::Size& cellSize, EVIEW_MODE mode, ESORT_KIND sort) {
    m_pOwner = owner;
    m_eSort = sort;
    m_CellSize = cellSize;
    // Must be stored before the rows are counted, because ListedCards chooses its list by it.
    s_eViewMode = mode;
    // Rounds up so that a part-filled row counts: 11 cards give (11 + 4) / 5 = 3 rows, and no
    // cards give none.
    const size_t rows = (ListedCards().size() + kPerRow - 1) / kPerRow;
    for (size_t i = 0; i < rows; ++i) {
        auto* row = new ST_GeneralRow(static_cast<unsigned>(i));
        AddRow(row, false);
        row->release();
    }
    if (GdTableView* table = CreateTable(owner, gx::Point(x, y), tableSize, cellSize.height, 8)) {
        table->m_bScrollSound = false;
        // The rows come in from the left with the screen's slide.
        for (gx::TableViewCell* cell : table->getCellsInUse())
            cell->setPositionX(cell->getPositionX() - kSlide);
    }
}

ZRGeneralTableViewCell* listGeneralList::MakeCell(size_t row, ST_GeneralRow*) {
    auto* cell = new ZRGeneralTableViewCell(static_cast<unsigned>(row), m_CellSize, m_eSort);
    cell->autorelease();
    return cell;
}

void listGeneralList::FillCell(ZRGeneralTableViewCell* cell, size_t row, ST_GeneralRow*) {
    cell->SetData(static_cast<unsigned>(row), m_eSort);
}

void listGeneralList::CellReady(ZRGeneralTableViewCell* cell, bool made) {
    // A reused cell still has its handlers, so they are bound just once, when it is made.
    if (made)
        cell->AddEvents(this, GX_CONTROL(listGeneralList::BtnClickRequestTouchInsideUp),
                        gx::ControlEvent::TapWithoutDrag);
    // A cell that scrolls in halfway through a blink takes the current opacity at once and matches
    // its neighbours.
    ApplyBlink();
}

void listGeneralList::ChangeSort(ESORT_KIND sort) {
    m_eSort = sort;
    // The sort comes before the reload, since the cells are filled by position in the list.
    ZRGameData::GetInst()->ChangeSortAllGeneral(s_eViewMode == EVIEW_MODE_MATERIAL, sort);
    ReloadData();
}

// Enough when only the look of the cards changed; after cards are added or removed the row count
// needs ReloadData.
void listGeneralList::UpdateData() {
    if (GdTableView* table = GetTableView())
        for (gx::TableViewCell* used : table->getCellsInUse())
            if (auto* cell = dynamic_cast<ZRGeneralTableViewCell*>(used))
                cell->UpdateData(m_eSort);
    ApplyBlink();
}

void listGeneralList::ReloadData() {
    const size_t rows = (ListedCards().size() + kPerRow - 1) / kPerRow;
    // Rows go from the end, so each one left still has an index equal to its position.
    while (RowCount() > rows)
        RemoveRow(RowCount() - 1, false);
    while (RowCount() < rows) {
        // The count before the add is the new row's index.
        auto* row = new ST_GeneralRow(static_cast<unsigned>(RowCount()));
        AddRow(row, false);
        row->release();
    }
    ReloadRows();
    ApplyBlink();
}

void listGeneralList::Show(bool show) {
    if (GdTableView* table = GetTableView())
        table->setVisible(show);
}

void listGeneralList::EnableAction(float seconds, bool entering) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    const auto& cells = table->getCellsInUse();
    const float n = static_cast<float>(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        gx::TableViewCell* cell = cells[i];
        // A slide still running would add its own movement to the new one.
        cell->stopAllActions();
        if (entering) {
            // Each row from wherever it is to its own place.
            const gx::Point home = table->offsetFromIndex(cell->getIdx());
            // Later rows take longer, and the last one ends exactly at `seconds`: four rows in 0.4
            // s take 0.1, 0.2, 0.3 and 0.4 s.
            const float t = n > 0 ? seconds * (static_cast<float>(i) + 1) / n : seconds;
            // The height is set at once and only x is animated, by the distance still missing: a
            // row at -640 with its place at 0 moves 640.
            cell->setPositionY(home.y);
            cell->runAction(
                gx::EaseOut::create(gx::MoveBy::create(t, gx::Point(home.x - cell->getPositionX(), 0)), 3));
        } else {
            cell->runAction(gx::EaseOut::create(gx::MoveBy::create(seconds, gx::Point(-kSlide, 0)), 1));
        }
    }
}

int listGeneralList::BlinkOpacity(float t) {
    const float cycle = kBlinkIn + kBlinkShown + kBlinkOut + kBlinkHidden;
    // The cycle is 0.5 + 2 + 0.5 + 1 = 4 s. At 0.25 s the level is 0.5, giving 128; at 2.75 s it
    // is (3 - 2.75) / 0.5, again 128; from 3 s on it is 0.
    t = std::fmod(t, cycle);
    // fmod keeps the sign, so -1 has to be moved up to 3.
    if (t < 0)
        t += cycle;
    float level = 0;
    if (t < kBlinkIn)
        level = t / kBlinkIn;
    else if (t < kBlinkIn + kBlinkShown)
        level = 1;
    else if (t < kBlinkIn + kBlinkShown + kBlinkOut)
        level = (kBlinkIn + kBlinkShown + kBlinkOut - t) / kBlinkOut;
    return static_cast<int>(level * 255 + 0.5f);
}

void listGeneralList::UpdateActionText(float dt) {
    // For these two kinds the phase stands still, and it goes on from there after a change of
    // sort.
    if (m_eSort == ESORT_DECK || m_eSort == ESORT_AFFIL)
        return;
    // Wrapping keeps the phase below 4 s, even after a very long frame.
    m_fBlink = std::fmod(m_fBlink + dt, kBlinkIn + kBlinkShown + kBlinkOut + kBlinkHidden);
    m_nBlinkState = m_fBlink < kBlinkIn                             ? 0
                    : m_fBlink < kBlinkIn + kBlinkShown             ? 1
                    : m_fBlink < kBlinkIn + kBlinkShown + kBlinkOut ? 2
                                                                    : 3;
    ApplyBlink();
}

void listGeneralList::ApplyBlink() {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    const auto opacity = static_cast<uint8_t>(BlinkOpacity(m_fBlink));
    for (gx::TableViewCell* used : table->getCellsInUse())
        if (auto* cell = dynamic_cast<ZRGeneralTableViewCell*>(used))
            for (gx::Label* label : cell->m_pValue)
                if (label)
                    label->setOpacity(opacity);
}

void listGeneralList::BtnClickRequestTouchInsideUp(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button || !m_pOwner || RowOf(sender) < 0)
        return;
    // The user data is cast unchecked, so a button bound to this handler must carry a SlotRecord
    // or null. A slot without a card is ignored.
    const auto* slot = static_cast<const ZRGeneralTableViewCell::SlotRecord*>(button->getUserData());
    if (!slot || !slot->card)
        return;
    m_pOwner->CardTapped(slot->card);
}

void listGeneralList::Detach() {
    // The owner is cleared first, so a tap that arrives during the removal reaches nobody.
    m_pOwner = nullptr;
    RemoveTable();
}
