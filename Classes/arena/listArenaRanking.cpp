/*
 * Keeps two rankings side by side and shows one of them through a single table. Add only fills
 * m_TypeRows; CreateTableView and ChangeRankingType copy the current type's rows into the
 * ZRRowList that the table reads. Button presses come back here, are matched to their row by
 * RecordOf and go on to the ranking screen.
 */
#include "arena/listArenaRanking.h"

#include "arena/ArenaRankingScreen.h"

#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

listArenaRanking::listArenaRanking(ArenaRankingScreen* screen, EARENA_RANKING_BOARD_KIND board,
                                   EARENA_RANKING_KIND kind)
    : m_pScreen(screen), m_eBoard(board), m_eKind(kind) {}

void listArenaRanking::CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                                       const gx::Size& cellSize) {
    // A second call would append the current rows again to those already copied.
    if (GetTableView())
        return;
    // The rows of the current list first, so the table is made with them.
    for (ST_ArenaRanking* row : m_TypeRows[Slot(m_eType)])
        AddRow(row, false);
    CreateTable(parent, gx::Point(x, y), viewSize, cellSize.height, kScrollbarGap);
}

void listArenaRanking::Add(EARENA_RANKING_TYPE type, ST_ArenaRanking* row) {
    if (row)
        m_TypeRows[Slot(type)].pushBack(row);
}

void listArenaRanking::ChangeRankingType(EARENA_RANKING_TYPE type, bool refresh) {
    if (type == m_eType && !refresh)
        return;
    m_eType = type;
    RemoveAllRows();
    for (ST_ArenaRanking* row : m_TypeRows[Slot(type)])
        AddRow(row, false);
    // One reload serves all the rows added above. The offset is set after it, because the lowest
    // offset depends on the new content height.
    ReloadRows();
    setContentOffsetAtIndex(0);
}

void listArenaRanking::SetVisible(bool visible) {
    if (GdTableView* table = GetTableView())
        table->setVisible(visible);
}

bool listArenaRanking::IsVisible() const {
    const GdTableView* table = GetTableView();
    return table && table->isVisible();
}

void listArenaRanking::setContentOffsetAtIndex(size_t i) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    // Top-down: the top row shows at the lowest offset.
    const gx::Point top = table->minContainerOffset();
    // Ten rows of 100 in a view 400 high have a lowest offset of -600, which shows row 0 on top; i
    // = 2 gives -400 and puts row 2 there.
    table->setContentOffset(gx::Point(0, top.y + static_cast<float>(i) * GetRowSize().height), false);
}

void listArenaRanking::CellReady(ZRArenaRankingTableViewCell* cell, bool made) {
    if (!made)
        return;
    if (gx::ControlButton* card = cell->GetCardButton())
        card->addHandler(this, GX_CONTROL(listArenaRanking::BtnGeneralTouchInsideUp),
                         gx::ControlEvent::TapWithoutDrag);
    if (gx::ControlButton* battle = cell->GetBattleButton())
        battle->addHandler(this, GX_CONTROL(listArenaRanking::LoadArenaBattle),
                           gx::ControlEvent::TapWithoutDrag);
}

void listArenaRanking::BtnGeneralTouchInsideUp(gx::Ref* sender, unsigned) {
    const ST_ArenaRanking* row = RecordOf(sender);
    if (row && row->m_pCard && m_pScreen)
        m_pScreen->OpenGeneralDetailView(*row->m_pCard);
}

void listArenaRanking::LoadArenaBattle(gx::Ref* sender, unsigned) {
    const ST_ArenaRanking* row = RecordOf(sender);
    // The row itself is asked at the press, since the button belongs to a cell that serves
    // different rows in turn.
    if (row && row->CanChallenge())
        ArenaRankingScreen::StartFriendBattle(*row);
}
