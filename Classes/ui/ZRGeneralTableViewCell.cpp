/*
 * Shows one row of the card list as a line of slots, each with picture, name, sort value and
 * marks. The constructor builds all slots, and SetData maps the row to a stretch of the listed
 * cards and passes each card, or null, to SetSlot. What a slot shows also depends on shared state:
 * the list's view mode, the current deck and the multiple selection. A change in these reaches a
 * cell only when it is refilled, except for the selection mark, which UpdateSelect can set alone.
 */
#include "ui/ZRGeneralTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "generals/listGeneralList.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <string>

namespace {

const gx::Size kCardSize(116, 117);
const gx::Size kEmptySize(116, 116);
const gx::Point kCardAt(0, -15);

bool InCurrentDeck(const ZRCardData& card) {
    ZRGameData* data = ZRGameData::GetInst();
    return data->IsInDeckSlots(data->m_nCurDeck, &card);
}

} // namespace

// Tells whether a card cannot be chosen in the current view mode; SetSlot dims such cards. It
// reads the live game data, so the answer can change after each pick.
bool ZRGeneralTableViewCell::IsDisable(const ZRCardData& card) {
    ZRGameData* data = ZRGameData::GetInst();
    const int deck = data->m_nCurDeck;
    switch (listGeneralList::s_eViewMode) {
    case EVIEW_MODE_SELL:
        // A card of any deck stays: the slot tables would keep it.
        return data->IsInAnyDeck(&card);
    case EVIEW_MODE_PARTY:
    case EVIEW_MODE_PARTY2: {
        // A deck number outside the table counts as a deck with no cost used.
        const int used = deck >= 0 && deck < ZRGameData::kDeckCount ? data->m_nDeckCost[deck] : 0;
        // The card has to fit the cost still free: with mem_cost 100 and 80 used, a card of cost
        // 20 passes and one of 21 is disabled. Cards already in the current deck are disabled
        // whatever they cost.
        return card.card_cost > data->mem_cost - used || InCurrentDeck(card);
    }
    case EVIEW_MODE_PARTNER: {
        // The first chosen card sets the rarity for the rest; while nothing is chosen, this is
        // null and the rarity comparison is skipped.
        const ZRCardData* first = data->GetMultiSelectCardData(0);
        // All conditions must hold together: cost not 99, rarity not 6, awk_grade exactly 3, full
        // HP, and no place in any deck.
        const bool fits = card.card_cost != 99 && card.card_rarity != 6 && card.awk_grade == 3 &&
                          card.GetHP() >= card.GetMaxHP() && !data->IsInAnyDeck(&card) &&
                          (!first || first->card_rarity == card.card_rarity);
        return !fits;
    }
    default:
        return false;
    }
}

const char* ZRGeneralTableViewCell::RarityTag(int rarity) {
    static const char* const kTags[] = {"N", "HN", "R", "HR", "SR", "SSR"};
    // Rarities count from 1 and the table from 0, so 4 gives "HR"; a value outside 1 to 6 gives an
    // empty tag instead of reading past the table.
    return rarity >= 1 && rarity <= 6 ? kTags[rarity - 1] : "";
}

// Gives the figure the list is sorted by, so the order can be read off the cards. For the rarity
// sorts, rarity 3 with awk_grade 3 gives "R++". A sort without a case here gives an empty text.
std::string ZRGeneralTableViewCell::ValueText(const ZRCardData& card, ESORT_KIND sort) {
    switch (sort) {
    case ESORT_RARITY_HIGH:
    case ESORT_RARITY_LOW: {
        std::string tag = RarityTag(card.card_rarity);
        if (card.awk_grade == 2)
            tag += "+";
        else if (card.awk_grade == 3)
            tag += "++";
        return tag;
    }
    case ESORT_COST_HIGH:
    case ESORT_COST_LOW:
        return std::to_string(card.card_cost);
    case ESORT_STR:
        return std::to_string(card.GetSTR());
    case ESORT_INT:
        return std::to_string(card.GetINT());
    case ESORT_HP:
        return std::to_string(card.GetHP());
    default:
        return "";
    }
}

ZRGeneralTableViewCell::ZRGeneralTableViewCell(unsigned row, const gx::Size& size, ESORT_KIND sort)
    : m_nRow(static_cast<int>(row)) {
    m_pFrame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, size.height / 2));
    const std::string partyText = ZRUI::DisplayText(kPartyTextId);
    for (int s = 0; s < kSlots; ++s) {
        // Slots stand 120 apart from x -240: the first three at -240, -120 and 0. The elements of
        // a slot are placed relative to its node, so hiding that node hides them together.
        gx::Node* slot =
            Defaults::MakeNodeFrame(m_pFrame, gx::Point(-240.0f + 120.0f * static_cast<float>(s), 30));
        m_pSlot[s] = slot;
        m_pCardButton[s] = ZR_Default::MakeIconButton(slot, gx::Rect(0, 0, kCardSize.width, kCardSize.height),
                                                      kCardSize, kCardAt);
        // Points at the slot's record inside the cell, which SetSlot overwrites in place; a
        // handler therefore finds the current row, slot and card after reuse.
        if (m_pCardButton[s])
            m_pCardButton[s]->setUserData(&m_Slot[s]);
        m_pPicture[s] =
            ZRCellParts::MakePicture(slot, ZRUTIL::GetResDir(11, "card_unknown_tn"), kCardAt, kEmptySize);
        m_pPartyBand[s] =
            ZRCellParts::MakePicture(slot, ZRUTIL::GetResDir(11, "black1x1"), kCardAt, gx::Size(112, 28));
        // Opacity 204 of 255 leaves the band 80 percent opaque. No null check is needed, as
        // MakePicture gives a hidden sprite when the picture fails to load.
        m_pPartyBand[s]->setOpacity(204);
        m_pPartyLabel[s] = Defaults::MakeLabelTTF(slot, partyText.c_str(), {.font = EFONT_ROLE_BOX}, kCardAt);
        m_pSelectMark[s] =
            ZRCellParts::MakePicture(slot, ZRUTIL::GetResDir(12, "icon_036"), gx::Point(24, -38), gx::Size());
        Defaults::MakeScale9Sprite(slot, ZRUTIL::GetResDir(11, "box 001").c_str(), gx::Size(123, 37),
                                   gx::Point(0, -90), 0);
        m_pName[s] = Defaults::MakeLabelTTF(slot, "", {.size = 24}, gx::Point(0, -90));
        m_pNewMark[s] =
            ZRCellParts::MakePicture(slot, ZRUTIL::GetResDir(11, "icon_021"), gx::Point(22, 28), gx::Size());
        m_pValue[s] = Defaults::MakeLabelTTF(
            slot, "", {.font = EFONT_ROLE_NUMBER, .size = 32, .colour = gx::Color3B(103, 204, 0)},
            gx::Point(0, -58));
    }
    SetData(row, sort);
}

void ZRGeneralTableViewCell::SetData(unsigned row, ESORT_KIND sort) {
    m_nRow = static_cast<int>(row);
    const gx::RefVector<ZRCardData>& list = listGeneralList::ListedCards();
    for (int s = 0; s < kSlots; ++s) {
        // Row 0 starts at card 0, row 1 at card kSlots, and so on. The last row may reach past the
        // end of the list; SetSlot hides a slot whose card is null.
        const size_t index = static_cast<size_t>(row) * kSlots + static_cast<size_t>(s);
        SetSlot(s, list.at(index), sort);
    }
}

void ZRGeneralTableViewCell::SetSlot(int s, ZRCardData* card, ESORT_KIND sort) {
    // Written before the null check, so an empty slot's record does not keep the card of the
    // former row.
    m_Slot[s] = SlotRecord{m_nRow, s, card};
    // Scripts find a card by its kind.
    if (m_pCardButton[s])
        m_pCardButton[s]->setName(card ? "btn.generallist.card." + std::to_string(card->card_sq) : "");
    if (!card) {
        // The picture is reset as well as hidden, so the former card's image does not stay in the
        // sprite.
        ZRCellParts::SetPicture(m_pPicture[s], ZRUTIL::GetResDir(11, "card_unknown_tn"), kEmptySize);
        ZRCellParts::SetVisible(m_pSlot[s], false);
        return;
    }
    ZRCellParts::SetVisible(m_pSlot[s], true);
    ZRCellParts::SetPicture(m_pPicture[s], ZRUTIL::GetResDir(2, card->card_img), kCardSize);
    // Set on every refill, in both directions: a reused slot may still be dimmed from the card
    // before.
    m_pPicture[s]->setOpacity(IsDisable(*card) ? kDimmed : 255);
    const bool inDeck = InCurrentDeck(*card);
    ZRCellParts::SetVisible(m_pPartyBand[s], inDeck);
    ZRCellParts::SetVisible(m_pPartyLabel[s], inDeck);
    ZRCellParts::SetVisible(m_pSelectMark[s], ZRGameData::GetInst()->IsMultiSelectCardData(card));
    ZRCellParts::SetVisible(m_pNewMark[s], card->is_new);
    const int chars = ZRGameData::GetInst()->m_eLanguage == 3 ? 15 : 9;
    // A name id without a text shows no name rather than the fallback text.
    bool found = false;
    const std::string name = ZRUI::DisplayTextIfAny(card->card_nm_sq, found);
    ZRCellParts::SetText(m_pName[s], ZRUTIL::StringEllipsis(name.c_str(), chars));
    const std::string value = ValueText(*card, sort);
    ZRCellParts::SetText(m_pValue[s], value);
    // ValueText has no figure for these two sorts, so the label is hidden as well as empty.
    ZRCellParts::SetVisible(m_pValue[s], sort != ESORT_DECK && sort != ESORT_AFFIL);
}

// All card buttons share one handler, which can tell the slots apart by the record in the button's
// user data. Buttons that could not be made are passed over.
void ZRGeneralTableViewCell::AddEvents(gx::Ref* target, gx::ControlFn selector, unsigned events) {
    for (gx::ControlButton* button : m_pCardButton)
        if (button)
            button->addHandler(target, selector, events);
}

// Changes the mark alone and not the selection in the game data; the next SetData sets the mark
// from that data again. A slot number out of range is ignored.
void ZRGeneralTableViewCell::UpdateSelect(int slot, bool on) {
    if (slot >= 0 && slot < kSlots)
        ZRCellParts::SetVisible(m_pSelectMark[slot], on);
}
