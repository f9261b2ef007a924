#pragma once
// The card book's data source: the owned map (card_sq -> highest awakening
// grade the player reached, as the server reports it) and the table of one
// row, the book cell ZRCardBookTableViewCell, which holds every card of the
// card table. ZRRowList gives the table; the one record is the book page
// (its card rows, read once). The blink of the rarity tags runs here; a
// thumbnail's tap (512) goes to the owner's detail view.
//
// Ownership: the card book screen owns the list (one reference) and calls
// Detach before it goes; the list retains its page and the table, which
// sits in the screen's content. The owner is not retained. Main thread
// only.

#include "data/CARD_DATA.h"
#include "generals/ZRCardBookTableViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/core/Ref.h"

#include <map>
#include <string>
#include <vector>

class layerCardBook;

// The book's one row: the card table's rows.
class ST_CardBookPage : public gx::Ref {
public:
    explicit ST_CardBookPage(std::vector<CARD_DATA> cards) : cards(std::move(cards)) {}
    std::vector<CARD_DATA> cards;
};

class listCardBook : public gx::Ref, public ZRRowList<ST_CardBookPage, ZRCardBookTableViewCell> {
public:
    // Not autoreleased: the screen holds the one reference.
    listCardBook() = default;

    // A card_sq that comes twice keeps its first grade.
    void AddCardBook(int card_sq, int grade);
    // -1 when the card was never owned.
    int GradeOf(int card_sq) const;
    // In colour: in the map with a grade other than -1.
    bool IsOwned(int card_sq) const { return GradeOf(card_sq) != -1; }
    // Entries in the map, cards missing from the card table included.
    int OwnedCount() const { return static_cast<int>(m_mapOwned.size()); }
    const std::map<int, int>& GetOwned() const { return m_mapOwned; }

    // The table of one row over the card rows, `tableSize` centred (x, y)
    // from the owner's centre in `parent`, with its scrollbar; once.
    GdTableView* CreateTableView(layerCardBook* owner, gx::Node* parent, float x, float y,
                                 const gx::Size& tableSize, std::vector<CARD_DATA> cards);
    // The cell (the whole book), null before the table is made.
    ZRCardBookTableViewCell* GetBookCell() const;
    const std::vector<CARD_DATA>& GetCards() const;
    // The cell's content 640 points left of its place (entering false) and
    // slid back in `seconds`, or slid out to the left.
    void EnableAction(float seconds, bool entering);
    void Show(bool show);
    void UpdateActionText(float dt);
    void BtnClickThumb(gx::Ref* sender, unsigned controlEvent);
    void Detach();

    // "N".."SSR" for rarity 1..6, "+" at grade 2, "++" at grade 3; empty for
    // a rarity outside 1..6.
    static std::string RarityTag(int rarity, int grade);
    // The rarity tags' opacity `elapsed` seconds into their blink: in over
    // 0.5 s, shown 2 s, out over 0.5 s, hidden 1 s, repeating.
    static int BlinkOpacity(float elapsed);
    static constexpr float kBlinkCycle = 4;

    ~listCardBook() override = default;

protected:
    ZRCardBookTableViewCell* MakeCell(size_t row, ST_CardBookPage* page) override;

private:
    std::map<int, int> m_mapOwned;
    layerCardBook* m_pOwner = nullptr;
    float m_fBlink = 0;
    int m_nBlinkState = 0;
};
