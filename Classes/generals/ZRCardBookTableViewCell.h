#pragma once
// The card book's one table cell: every card of the card table, by rarity
// section (table order, 6 down to 1), a header bar per section with its
// rarity icon and "owned/total", then six cards a row. An owned card (in
// the map with a grade other than -1) shows its thumbnail under an
// invisible button (tag: the card's index, event 512, the given handler)
// and its rarity tag twice (the blink labels); any other card a grey copy
// of its thumbnail. A rarity outside 1..6 ends the book there. The cell
// holds a copy of the card rows. Autoreleased by the list that makes it;
// the table view owns it. Main thread only.

#include "data/CARD_DATA.h"

#include "gx/core/Selectors.h"
#include "gx/ui/TableViewCell.h"

#include <map>
#include <vector>

namespace gx {
class Label;
class Node;
} // namespace gx

class ZRCardBookTableViewCell : public gx::TableViewCell {
public:
    static constexpr float kThumb = 97;
    static constexpr float kPitch = 99;
    static constexpr int kPerRow = 6;
    static constexpr float kFirstHeader = -35;
    static constexpr float kHeaderToRow = 90;
    static constexpr float kRowToHeader = 92;

    // The rows of the data database's card table.
    ZRCardBookTableViewCell(unsigned index, const std::map<int, int>& owned, gx::Ref* target,
                            gx::ControlFn handler);
    // The same over rows the caller read.
    ZRCardBookTableViewCell(unsigned index, const std::map<int, int>& owned, gx::Ref* target,
                            gx::ControlFn handler, const std::vector<CARD_DATA>& cards);

    // The height of the book of these rows: its steps plus 97.
    static float HeightFor(const std::vector<CARD_DATA>& cards);
    // The y of each card's centre (cards after an unknown rarity: none), and
    // of each section header, in the cell's group.
    static std::vector<float> CardYs(const std::vector<CARD_DATA>& cards,
                                     std::vector<float>* headerYs = nullptr);

    // Shows only the rows (and headers) that reach into the band between
    // the book group's y `top` and `bottom`, so that a frame draws what the
    // view shows; the rarity tags of the rows shown take the opacity.
    void ShowBand(float top, float bottom, uint8_t tagOpacity);
    // Rows of cards and headers built, and how many ShowBand left shown.
    size_t GetRowCount() const { return m_vecRows.size(); }
    size_t GetShownRowCount() const;

    const std::vector<CARD_DATA>& GetCards() const { return m_vecCards; }
    const std::vector<gx::Label*>& GetBlinkLabels() const { return m_vecBlink; }
    const std::vector<gx::Label*>& GetSectionLabels() const { return m_vecSection; }
    gx::Node* GetBook() const { return m_pBook; }
    float GetHeight() const { return m_fHeight; }

private:
    // A row of cards, or a section header, in a node of its own.
    struct Row {
        gx::Node* node = nullptr;
        float y = 0;
        std::vector<gx::Label*> tags;
    };
    void Build(const std::map<int, int>& owned, gx::Ref* target, gx::ControlFn handler);
    Row& NewRow(float y);

    std::vector<Row> m_vecRows;
    std::vector<CARD_DATA> m_vecCards;
    std::vector<gx::Label*> m_vecBlink;   // children of the book
    std::vector<gx::Label*> m_vecSection; // children of the book
    gx::Node* m_pBook = nullptr;          // child
    float m_fHeight = 0;
};
