/*
 * Shows the whole card book as a table with a single row: CreateTableView puts the cards into one
 * page, and MakeCell turns it into a cell that also receives the owned grades. UpdateActionText
 * advances the blink by the elapsed time and tells the cell which band is in view, while
 * EnableAction slides the book in or out. Taps come back through BtnClickThumb to the owner until
 * Detach cuts that link.
 */
#include "generals/listCardBook.h"

#include "generals/layerCardBook.h"

#include "gx/actions/EaseOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/text/Label.h"

#include <cmath>

void listCardBook::AddCardBook(int card_sq, int grade) {
    // emplace keeps the first grade stored for a card, so adding the same card_sq again changes
    // nothing.
    m_mapOwned.emplace(card_sq, grade);
}

int listCardBook::GradeOf(int card_sq) const {
    const auto it = m_mapOwned.find(card_sq);
    return it == m_mapOwned.end() ? -1 : it->second;
}

std::string listCardBook::RarityTag(int rarity, int grade) {
    static const char* const kTags[] = {"N", "HN", "R", "HR", "SR", "SSR"};
    if (rarity < 1 || rarity > 6)
        return {};
    // Rarity 5 at grade 2 gives "SR+", and rarity 6 at grade 3 gives "SSR++".
    std::string tag = kTags[rarity - 1];
    if (grade == 2)
        tag += "+";
    else if (grade == 3)
        tag += "++";
    return tag;
}

int listCardBook::BlinkOpacity(float elapsed) {
    // fmod keeps the sign of its input, so a negative time is shifted up into the cycle. Times
    // 0.25 and 2.75 both give level 0.5, which rounds to 128; from 3 to the end of the cycle the
    // result is 0.
    float t = std::fmod(elapsed, kBlinkCycle);
    if (t < 0)
        t += kBlinkCycle;
    float level = 0;
    if (t < 0.5f)
        level = t / 0.5f;
    else if (t < 2.5f)
        level = 1;
    else if (t < 3)
        level = (3 - t) / 0.5f;
    return static_cast<int>(level * 255 + 0.5f);
}

GdTableView* listCardBook::CreateTableView(layerCardBook* owner, gx::Node* parent, float x, float y,
                                           const gx::Size& tableSize, std::vector<CARD_DATA> cards) {
    // The owner is replaced even when the table already exists; the cards passed in are then
    // ignored.
    m_pOwner = owner;
    if (GetTableView())
        return GetTableView();
    // Must be measured before the move below empties cards.
    const float height = ZRCardBookTableViewCell::HeightFor(cards);
    auto* page = new ST_CardBookPage(std::move(cards));
    AddRow(page, false);
    page->release();
    GdTableView* table = CreateTable(parent, gx::Point(x, y), tableSize, height, 8);
    if (table)
        table->m_bScrollSound = false;
    return table;
}

ZRCardBookTableViewCell* listCardBook::MakeCell(size_t row, ST_CardBookPage* page) {
    auto* cell = new ZRCardBookTableViewCell(static_cast<unsigned>(row), m_mapOwned, this,
                                             GX_CONTROL(listCardBook::BtnClickThumb), page->cards);
    cell->autorelease();
    return cell;
}

ZRCardBookTableViewCell* listCardBook::GetBookCell() const {
    GdTableView* table = GetTableView();
    return table ? dynamic_cast<ZRCardBookTableViewCell*>(table->cellAtIndex(0)) : nullptr;
}

const std::vector<CARD_DATA>& listCardBook::GetCards() const {
    static const std::vector<CARD_DATA> kNone;
    const ST_CardBookPage* page = RowAt(0);
    return page ? page->cards : kNone;
}

void listCardBook::EnableAction(float seconds, bool entering) {
    ZRCardBookTableViewCell* cell = GetBookCell();
    if (!cell || !cell->GetBook())
        return;
    gx::Node* book = cell->GetBook();
    const gx::Point home(320, cell->GetHeight());
    // Ends a slide still running, so that two moves do not compete. Entering jumps to x -320 and
    // moves to 320; leaving moves from the current place to -320.
    book->stopAllActions();
    if (entering)
        book->setPosition(home + gx::Point(-640, 0));
    book->runAction(
        gx::EaseOut::create(gx::MoveTo::create(seconds, entering ? home : home + gx::Point(-640, 0)), 3));
}

void listCardBook::Show(bool show) {
    if (GdTableView* table = GetTableView())
        table->setVisible(show);
}

void listCardBook::UpdateActionText(float dt) {
    m_fBlink = std::fmod(m_fBlink + dt, kBlinkCycle);
    m_nBlinkState = m_fBlink < 0.5f ? 0 : m_fBlink < 2.5f ? 1 : m_fBlink < 3 ? 2 : 3;
    ZRCardBookTableViewCell* cell = GetBookCell();
    GdTableView* table = GetTableView();
    if (!cell || !table || !cell->GetBook())
        return;
    // The band of the book the view shows, in the book group's space (its
    // y 0 is the cell's top), wherever the group is during a slide.
    const float offset = table->getContentOffset().y;
    const float groupY = cell->GetBook()->getPositionY();
    // With offset -600, groupY 1000 and a view 400 high, bottom is -400 and top is 0, the first
    // 400 units of the book.
    const float bottom = -offset - groupY;
    const float top = bottom + table->getViewSize().height;
    cell->ShowBand(top, bottom, static_cast<uint8_t>(BlinkOpacity(m_fBlink)));
}

void listCardBook::BtnClickThumb(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button || !m_pOwner)
        return;
    // The tag is the index into the page's cards. Negative tags are rejected before the cast to
    // size_t, which would turn them into huge values.
    const int index = button->getTag();
    const std::vector<CARD_DATA>& cards = GetCards();
    if (index < 0 || static_cast<size_t>(index) >= cards.size())
        return;
    m_pOwner->ThumbTapped(cards[static_cast<size_t>(index)]);
}

void listCardBook::Detach() {
    // Cleared before the table goes, so a late tap makes BtnClickThumb return without reaching the
    // owner.
    m_pOwner = nullptr;
    RemoveTable();
}
