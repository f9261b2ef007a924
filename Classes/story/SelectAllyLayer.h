#pragma once
// The ally list before a story or PvP boss battle: the generals of friends
// and of random players that the server offers to fight alongside, in reply
// order (friends first) until the player sorts them (SelectSortLayer, nine
// orders). A row tap shows the ally's card; a row's choose button stores the
// ally in g_StoryBattleData and opens the party confirmation
// (ConfirmPartyLayer) over the list. The request is the derived screen's
// (RequestAllyList): StorySelectAllyLayer for the story, the PvP boss list's
// own for the PvP boss.
//
// Every answer builds the screen, a refused or failed one (after its box)
// with an empty list from which the player can only go back. A derived
// screen that shows its errors itself sets m_bOwnErrors: then no standard
// box shows, and ErrorMsg gets the error's text and code ("" and "" when no
// reply came, or when both lists came empty).
//
// Touch: below the top bar (y 350 and lower, from the window centre) the
// screen takes every touch; the bars keep theirs.
//
// Ownership: a child of the section screen (z-order 10) or of the drop
// guide's section list; owns its nodes, its allies (copies of the reply's)
// and the table, and the party confirmation as a child. Removed by its back
// button. Main thread only.

#include "social/ZRFriendData.h"
#include "story/SelectAllyCell.h"
#include "story/StoryScreenLayer.h"
#include "ui/ZRRowList.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class ZRFormBody;

class SelectAllyLayer : public StoryScreenLayer, public ZRRowList<ZRFriendData, SelectAllyCell> {
public:
    static constexpr int kSortKinds = 9;
    static constexpr int kSortZ = 100;
    static constexpr int kConfirmZ = 10;

    bool init() override;

    // The reply: friends ("frd_count", "frd_data"), then random players
    // ("random_count", "random_data"); rows without a card are left out.
    void ProcessJSON(const ZRReply& reply) override;
    // Builds the screen and the list, after every answer.
    void PostProcessNetwork(int result) override;
    virtual void RequestAllyList() = 0;

    void Init_Controls();
    void Init_TableView();
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void SortButton(gx::Ref* sender, unsigned controlEvent);
    // The order of a kind 0..8 (any other changes nothing), and the reload.
    void SortFriends(int kind);
    // The order of the kind: a before b.
    static bool SortsBefore(int kind, const ZRFriendData& a, const ZRFriendData& b);
    // The text naming a sort kind; 0 outside 0..8.
    static int SortText(int kind);
    // The choose button of a row: the ally, then the party confirmation.
    void ChooseAlly(int row, gx::ControlButton* pressed);

    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetSortButton() const { return m_pSortButton; }
    gx::Label* GetSortLabel() const { return m_pSortLabel; }

protected:
    SelectAllyLayer() = default;
    ~SelectAllyLayer() override;

    // The request of a derived screen.
    bool SendAllyRequest(const char* path, const ZRFormBody& body) { return RequestList(path, body); }
    SelectAllyCell* MakeCell(size_t row, ZRFriendData* record) override;
    void FillCell(SelectAllyCell* cell, size_t row, ZRFriendData* record) override;

private:
    // Copies of the list's entries of one kind.
    void AddAllies(const ZRReply::Rows& rows, int kind);

    gx::Node* m_pFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::ControlButton* m_pSortButton = nullptr;
    gx::Label* m_pSortLabel = nullptr;
};
