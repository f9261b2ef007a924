#pragma once
// The country information sheet: one tall cell with the player's level,
// deck cost, HP limit and experience beside the leader's portrait, the three
// special currencies, what each town building gives at its level, the
// editable comment with its save button, and the arena and PvP records. All
// of it but the comment box is fixed text built from the game data when the
// cell is made.
//
// The comment box holds at most kCommentLimit characters while typing. The
// save button is bound by the list (touch-down). Owns its nodes as children.
// Main thread only.

#include "gx/ui/TableViewCell.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class GdIMEEditBox;

class ZRCountryInfoTableViewCell : public gx::TableViewCell {
public:
    static constexpr int kCommentLimit = 200;

    // The values shown, by row.
    enum EVALUE {
        EVALUE_LEVEL,
        EVALUE_COST,
        EVALUE_HP,
        EVALUE_EXP,
        EVALUE_SEAL,
        EVALUE_TICKET,
        EVALUE_HONOR,
        EVALUE_EMBASSY,
        EVALUE_EMPLOY,
        EVALUE_COMMANDER,
        EVALUE_MANUFACTURE,
        EVALUE_ARENA_SEASON,
        EVALUE_ARENA_COUNT,
        EVALUE_ARENA_SCORE,
        EVALUE_ARENA_RECORD,
        EVALUE_PVP_ATK_COUNT,
        EVALUE_PVP_ATK_RECORD,
        EVALUE_PVP_DEF_COUNT,
        EVALUE_PVP_DEF_RECORD,
        EVALUE_COUNT
    };
    // The building rows, left to right and top to bottom.
    enum EBUILDING {
        EBUILDING_EMBASSY,
        EBUILDING_EMPLOY,
        EBUILDING_COMMANDER,
        EBUILDING_MANUFACTURE,
        EBUILDING_COUNT
    };

    // Built at once from the game data; the caller autoreleases or releases it.
    ZRCountryInfoTableViewCell(int row, const gx::Size& cellSize);

    // The text now in the comment box ("" without a box).
    std::string GetComment() const;

    // "<wins><385> <losses><386> (<410>:<rate>%)": the counts as money
    // strings, the rate the whole percent of wins; a negative count counts
    // as none.
    static std::string RecordLine(long long wins, long long losses);

    GdIMEEditBox* GetCommentBox() const { return m_pCommentBox; }
    gx::ControlButton* GetSaveButton() const { return m_pSaveButton; }
    gx::Label* GetValueLabel(EVALUE value) const { return m_pValue[value]; }
    // Null when the deck has no leader card.
    gx::Sprite* GetPortrait() const { return m_pPortrait; }
    gx::Sprite* GetBuildingThumb(EBUILDING building) const { return m_pBuildingThumb[building]; }
    gx::Node* GetNodeFrame() const { return m_pNodeFrame; }

private:
    void BuildProfile(float top);
    void BuildCurrencies(float top);
    void BuildBuildings(float top);
    void BuildComment(float top);
    void BuildRecords(float top);
    // A heading plate and its line across the cell.
    void Heading(float y, int textId, bool wideLine);
    // A row label on its plate.
    void RowLabel(const gx::Point& at, int textId, const char* plate, float width);
    gx::Label* Value(const gx::Point& at, const std::string& text, int alignment);
    gx::Label* Note(const gx::Point& at, int textId);

    int m_nRow = 0;
    gx::Node* m_pNodeFrame = nullptr;           // child, at the cell's centre
    GdIMEEditBox* m_pCommentBox = nullptr;      // child of the node frame
    gx::ControlButton* m_pSaveButton = nullptr; // child of the node frame
    gx::Sprite* m_pPortrait = nullptr;
    gx::Label* m_pValue[EVALUE_COUNT] = {};
    gx::Sprite* m_pBuildingThumb[EBUILDING_COUNT] = {};
};
