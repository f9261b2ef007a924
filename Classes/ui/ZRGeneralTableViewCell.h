#pragma once
// A row of the general list: five cards of the game data's card list (the
// candidate list in the material view mode, listGeneralList::s_eViewMode 3),
// cards 5 x row .. 5 x row + 4. Each slot shows the card's thumbnail (dimmed
// by the view mode's rules), the deck band, the multi-selection mark, the
// name, the "new" mark and the value of the sort kind, under an invisible
// card button whose user data points at the slot's record {row, slot,
// card}. Slots past the end of the list are hidden. The sort value's
// label is the one the list blinks. Built by the general
// list when its table view has no cell to reuse, refilled by SetData; the
// table view owns it. Cards are not retained. Main thread only.

#include "data/ZRGameDataTypes.h"

#include "gx/core/Selectors.h"
#include "gx/ui/TableViewCell.h"

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class ZRCardData;

class ZRGeneralTableViewCell : public gx::TableViewCell {
public:
    static constexpr int kSlots = 5;
    static constexpr int kPartyTextId = 690;
    static constexpr uint8_t kDimmed = 125;

    // What a card button's user data points at.
    struct SlotRecord {
        int row = 0;
        int slot = 0;
        // Null for a slot past the end of the list.
        ZRCardData* card = nullptr;
    };

    // Not autoreleased: the list hands the cell to the pool.
    ZRGeneralTableViewCell(unsigned row, const gx::Size& size, ESORT_KIND sort);

    void SetData(unsigned row, ESORT_KIND sort);
    void UpdateData(ESORT_KIND sort) { SetData(static_cast<unsigned>(m_nRow), sort); }
    // Binds the handler to the five card buttons.
    void AddEvents(gx::Ref* target, gx::ControlFn selector, unsigned events);
    // A slot outside 0..4 is ignored.
    void UpdateSelect(int slot, bool on);

    // The value a slot shows for a sort kind ("" when hidden or unknown).
    static std::string ValueText(const ZRCardData& card, ESORT_KIND sort);
    // Greyed by the view mode (listGeneralList::s_eViewMode): 1 cards in any
    // deck's slots; 4 and 5 cards of the current deck and cards costing more
    // than the cost left; 9 cards of cost 99, rarity 6, below grade 3, below
    // their HP limit, in any deck, or of another rarity than the first
    // multi-selected card; other modes none.
    static bool IsDisable(const ZRCardData& card);
    // "N".."SSR" for rarity 1..6, "" otherwise.
    static const char* RarityTag(int rarity);

    int m_nRow = 0;
    gx::Node* m_pFrame = nullptr;
    gx::Node* m_pSlot[kSlots] = {};
    gx::Sprite* m_pPicture[kSlots] = {};
    gx::Sprite* m_pNewMark[kSlots] = {};
    gx::Label* m_pName[kSlots] = {};
    gx::Label* m_pValue[kSlots] = {};
    gx::Sprite* m_pPartyBand[kSlots] = {};
    gx::Label* m_pPartyLabel[kSlots] = {};
    gx::Sprite* m_pSelectMark[kSlots] = {};
    gx::ControlButton* m_pCardButton[kSlots] = {};
    SlotRecord m_Slot[kSlots];

private:
    void SetSlot(int slot, ZRCardData* card, ESORT_KIND sort);
};
