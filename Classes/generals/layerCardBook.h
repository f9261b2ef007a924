#pragma once
// The card collection book (street page 3): every card of the card table by
// rarity, the ones the player ever owned in colour with their highest
// awakening grade, the rest grey, in a scrolling table of one large cell
// (listCardBook, ZRCardBookTableViewCell). Asks the server which cards are
// owned; the rows come from the data database. The street binds the back
// button (GetBackButton) to its own back handler, which slides the book out
// (EnableAction(0.2, false)) and then shows its town select page.
//
// Ownership: owned by the street; owns its nodes, the data source (one
// reference, detached when the book goes) and the open detail view. The
// request goes with the screen. Main thread only.

#include "data/CARD_DATA.h"
#include "generals/listCardBook.h"
#include "ui/ZRLayer.h"

#include <vector>

class layerCardBookDetailView;

namespace gx {
class ControlButton;
class Label;
class Node;
} // namespace gx

class layerCardBook : public ZRLayer {
public:
    static constexpr const char* kPath = "/etc/Etc_CardBook.php";

    // Autoreleased; null when it cannot be made. Sends the request.
    static layerCardBook* create();
    bool init() override;
    // false: the content and the book slide 640 points left in `seconds`,
    // then EndActionBackBtn; true: they slide in from there.
    void EnableAction(float seconds, bool entering);
    void EndActionBackBtn();

    void CreateCardBook();
    void finish_CreateCardBook(gx::Ref* sender);
    // Builds the table of the book from the card table and the owned map.
    void CreateTableView();
    void EnableLayer(bool enable);
    void UpdateGetCardCnt(int owned, int total);
    // Drives the rarity tags' blink.
    void update(float dt) override;

    // Null (and the book stays) when the grade is not 1..3.
    layerCardBookDetailView* OpenCardBookDetailView(const CARD_DATA* card, int grade);
    void CloseCardBookDetailView();
    // A thumbnail of the book (listCardBook::BtnClickThumb, by its tag).
    void BtnClickThumb(gx::Ref* sender, unsigned controlEvent);
    void ThumbTapped(const CARD_DATA& card);
    void BtnDetailViewSelect(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailViewBack(gx::Ref* sender, unsigned controlEvent);

    listCardBook& GetOwned() { return *m_pList; }
    const std::vector<CARD_DATA>& GetCards() const { return m_pList->GetCards(); }
    const std::vector<gx::Label*>& GetBlinkLabels() const;
    gx::Node* GetContent() const { return m_pContent; }
    // The content's frame at the centre, which slides.
    gx::Node* GetFrame() const { return m_pFrame; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }
    gx::ControlButton* GetBackButton() const { return m_pBack; }
    layerCardBookDetailView* GetDetailView() const { return m_pDetail; }

protected:
    layerCardBook() = default;
    ~layerCardBook() override;

private:
    listCardBook* m_pList = nullptr;              // one reference
    gx::Node* m_pContent = nullptr;               // child; hidden until the book is built
    gx::Node* m_pFrame = nullptr;                 // child of the content, at the centre
    gx::Node* m_pTitle = nullptr;                 // child
    gx::ControlButton* m_pBack = nullptr;         // child of the title
    gx::Label* m_pCountLabel = nullptr;           // child of the frame
    layerCardBookDetailView* m_pDetail = nullptr; // child while open
};
