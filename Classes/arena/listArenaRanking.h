#pragma once
// One tab's ranking (the world's or the friends') of a ranking screen: the
// rows of its two lists, the top and the one around the player's own rank,
// each kept as it came and marked loaded once its reply was read, and the
// one table showing the current list (ChangeRankingType). A row's card
// button opens the card on the screen; a friend's battle button starts the
// friend battle (LoadArenaBattle). Both act on a tap, so that scrolling the
// list presses nothing. Touching a row elsewhere does nothing.
//
// Ownership: the ranking screen owns the list (one reference) and outlives
// it; the list retains its rows and its table view, which sits in the
// screen (not retained) and is taken out of it by the destructor. Main
// thread only.

#include "arena/ST_ArenaRanking.h"
#include "arena/ZRArenaRankingTableViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"
#include "gx/core/RefVector.h"

class ArenaRankingScreen;

class listArenaRanking : public gx::Ref, public ZRRowList<ST_ArenaRanking, ZRArenaRankingTableViewCell> {
public:
    static constexpr float kScrollbarGap = 9;

    listArenaRanking(ArenaRankingScreen* screen, EARENA_RANKING_BOARD_KIND board, EARENA_RANKING_KIND kind);

    // The table view centred (x, y) from the window centre in the parent,
    // showing the current list; rows as wide as the view and
    // cellSize.height tall. Once.
    void CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                         const gx::Size& cellSize);
    // Appends a row to a list (null ignored); the table shows it after
    // ChangeRankingType.
    void Add(EARENA_RANKING_TYPE type, ST_ArenaRanking* row);
    size_t getCount(EARENA_RANKING_TYPE type) const { return m_TypeRows[Slot(type)].size(); }
    bool IsLoaded(EARENA_RANKING_TYPE type) const { return m_bLoaded[Slot(type)]; }
    void SetLoaded(EARENA_RANKING_TYPE type) { m_bLoaded[Slot(type)] = true; }
    // The table shows that list, from its top; nothing when it shows it
    // already, unless `refresh` (rows came for it).
    void ChangeRankingType(EARENA_RANKING_TYPE type, bool refresh = false);
    EARENA_RANKING_TYPE GetRankingType() const { return m_eType; }
    // The table (and so its rows' buttons) shown or hidden.
    void SetVisible(bool visible);
    bool IsVisible() const;
    // The table's offset i rows down from its top, without animation.
    void setContentOffsetAtIndex(size_t i);

    EARENA_RANKING_KIND GetKind() const { return m_eKind; }
    EARENA_RANKING_BOARD_KIND GetBoardKind() const { return m_eBoard; }

    // The rows' buttons (TapWithoutDrag).
    void BtnGeneralTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void LoadArenaBattle(gx::Ref* sender, unsigned controlEvent);

protected:
    void CellReady(ZRArenaRankingTableViewCell* cell, bool made) override;

private:
    static size_t Slot(EARENA_RANKING_TYPE type) { return type == EARENA_RANKING_TYPE_TOP ? 1 : 0; }

    ArenaRankingScreen* m_pScreen; // not retained; owns the list
    EARENA_RANKING_BOARD_KIND m_eBoard;
    EARENA_RANKING_KIND m_eKind;
    EARENA_RANKING_TYPE m_eType = EARENA_RANKING_TYPE_TOP;
    gx::RefVector<ST_ArenaRanking> m_TypeRows[2];
    bool m_bLoaded[2] = {};
};
