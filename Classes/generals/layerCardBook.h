#pragma once
// The card collection book (street page 3): every card of the card table by
// rarity, the ones the player ever owned in colour with their highest
// awakening grade, the rest grey. Asks the server which cards are owned;
// the rows come from the data database. Built on the stand-in screen for its
// title bar and back button, which the street binds to its own back handler.
// Owns its nodes as children, the owned map and the card rows. Main thread.

#include "data/CARD_DATA.h"
#include "generals/listCardBook.h"
#include "town/layerStandIn.h"

#include <vector>

class layerCardBookDetailView;

namespace gx {
class Label;
class Node;
} // namespace gx

class layerCardBook : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made. Sends the request.
    static layerCardBook* create();
    ~layerCardBook() override;
    // false: slides 640 points left in `seconds` (ease-out, rate 3), then the
    // parent street shows its town select page; true: slides back to the
    // centre. A new call replaces a slide under way.
    void EnableAction(float seconds, bool show);
    void EndActionBackBtn();

    void CreateCardBook();
    void finish_CreateCardBook(gx::Ref* sender);
    // Builds the book from the card table and the owned map.
    void CreateTableView();
    void EnableLayer(bool enable);
    void UpdateGetCardCnt(int owned, int total);
    // Drives the rarity tags' blink.
    void update(float dt) override;
    const std::vector<gx::Label*>& GetBlinkLabels() const { return m_vecBlink; }

    // Null (and the book stays) when the grade is not 1..3.
    layerCardBookDetailView* OpenCardBookDetailView(const CARD_DATA* card, int grade);
    void CloseCardBookDetailView();
    void BtnClickThumb(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailViewSelect(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailViewBack(gx::Ref* sender, unsigned controlEvent);

    listCardBook& GetOwned() { return m_Owned; }
    const std::vector<CARD_DATA>& GetCards() const { return m_vecCards; }
    gx::Node* GetContent() const { return m_pContent; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }
    layerCardBookDetailView* GetDetailView() const { return m_pDetail; }

protected:
    layerCardBook() = default;

private:
    bool InitBook();
    // Takes out the view closed by its own back button, after its handlers.
    void RemoveClosedView();

    listCardBook m_Owned;
    std::vector<CARD_DATA> m_vecCards;            // table order: rarity 6 down to 1
    gx::Node* m_pContent = nullptr;               // child; hidden until the book is built
    gx::Node* m_pBook = nullptr;                  // child of the content
    gx::Label* m_pCountLabel = nullptr;           // child of the content
    layerCardBookDetailView* m_pDetail = nullptr; // child while open
    std::vector<gx::Label*> m_vecBlink;           // children of the book
    float m_fBlink = 0;
    layerCardBookDetailView* m_pClosing = nullptr; // retained until taken out
};
