#pragma once
// A row of an arena ranking: the leader's thumbnail (a tap area over it
// opens the card), the Facebook mark and picture for a Facebook player,
// level, nickname, rank ("1st", "2nd", "21st", "11th"), the points or wins
// and, in the friends tab on another player's row, the battle button.
// Built by the ranking list when the table has no cell to reuse and
// refilled by SetData, so that a reused row shows exactly what a new one
// would. The list binds the two buttons (TapWithoutDrag, so that scrolling
// presses nothing). The table view owns the row; the record is not
// retained; a pending picture request of the row is withdrawn on reuse
// and when the row goes. Main thread only.

#include "gx/ui/TableViewCell.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
} // namespace gx

class ST_ArenaRanking;

class ZRArenaRankingTableViewCell : public gx::TableViewCell {
public:
    // Not autoreleased: the list hands the cell to the pool. A null record shows an empty row.
    ZRArenaRankingTableViewCell(unsigned index, const gx::Size& cellSize, const ST_ArenaRanking* record);
    ~ZRArenaRankingTableViewCell() override;

    void SetData(unsigned index, const ST_ArenaRanking* record);

    // " 1st ", " 2nd ", " 3rd ", " 4th " .. " 11th ", " 12th ", " 13th ", " 21st " ...
    static std::string RankText(int rank);
    // " N PT " on the points board, " N win " on the victories board.
    static std::string ScoreText(const ST_ArenaRanking& record);

    gx::ControlButton* GetCardButton() const { return m_pCardButton; }
    gx::ControlButton* GetBattleButton() const { return m_pBattleButton; }
    gx::Sprite* GetThumbnail() const { return m_pThumb; }
    gx::Label* GetRankLabel() const { return m_pRank; }
    gx::Label* GetScoreLabel() const { return m_pScore; }
    gx::Label* GetLevelLabel() const { return m_pLevel; }
    gx::Label* GetNickLabel() const { return m_pNick; }
    gx::Sprite* GetFacebookMark() const { return m_pFacebookMark; }
    gx::Sprite* GetFacebookPicture() const { return m_pFacebookPicture; }
    // The background of the friends tab (else the world tab's) is shown.
    bool ShowsFriendsBackground() const;

private:
    gx::Node* m_pFrame = nullptr;
    gx::Scale9Sprite* m_pWorldBack = nullptr;
    gx::Scale9Sprite* m_pFriendsBack = nullptr;
    gx::Sprite* m_pThumb = nullptr;
    gx::ControlButton* m_pCardButton = nullptr;
    gx::Label* m_pLevel = nullptr;
    gx::Label* m_pNick = nullptr;
    gx::Label* m_pRank = nullptr;
    gx::Label* m_pScore = nullptr;
    gx::ControlButton* m_pBattleButton = nullptr;
    gx::Sprite* m_pFacebookMark = nullptr;    // made on first need
    gx::Sprite* m_pFacebookPicture = nullptr; // made on first need
};
