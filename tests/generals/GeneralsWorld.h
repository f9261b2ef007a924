#pragma once
// A quiet hub on its street (StreetWorld) whose player owns a small, known
// set of generals standing in all three decks, for the general list, the
// detail view and the party screen. Cards are made by card() with what the
// test cares about; deck() puts them in slots and rebuilds the current deck.
// Main thread only.

#include "../town/StreetWorld.h"

#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "generals/layerGeneralDetailView.h"
#include "generals/layerGeneralList.h"
#include "generals/listGeneralList.h"

#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

#include <map>
#include <string>
#include <vector>

namespace zrtest {

struct CardSpec {
    int mc_sq;
    int rarity = 3;
    int grade = 1;
    int cost = 10;
    // HP below its limit by this much (0: at the limit).
    int hpShort = 0;
    int price = 100;
    int card_sq = 1001;
};

struct GeneralsWorld {
    StreetWorld s;

    explicit GeneralsWorld(bool openNow = true) : s(false) {
        if (openNow)
            open();
    }
    void open() {
        s.open();
        ZRGameData* d = ZRGameData::GetInst();
        d->m_pCardList->clear();
        d->ClearMultiSelectCardData();
        d->ClearSelectCardDatas();
        d->m_pSelectCard = nullptr;
        for (auto& deck : d->m_nDeckSlot)
            for (int& slot : deck)
                slot = 0;
        d->m_eSortKind = ESORT_DECK;
    }
    ZRCardData* card(const CardSpec& c) {
        ZRGameData* d = ZRGameData::GetInst();
        auto* card = new ZRCardData();
        card->mc_sq = c.mc_sq;
        card->card_sq = c.card_sq;
        card->card_nm_sq = 2000000 + c.card_sq;
        card->card_affil = "ZAWEI";
        card->card_rarity = c.rarity;
        card->awk_grade = c.grade;
        card->card_cost = c.cost;
        card->SetCardImgBase("card_" + std::to_string(c.card_sq));
        card->max_hp = card->max_hp2 = card->max_hp3 = 1000;
        card->max_str = card->max_str2 = card->max_str3 = 400;
        card->max_int = card->max_int2 = card->max_int3 = 400;
        card->max_spd = card->max_spd2 = card->max_spd3 = 1.5f;
        card->first_hp = 1000 - c.hpShort;
        card->first_str = 200;
        card->first_int = 150;
        card->first_spd = 2.5f;
        card->dismiss_price = c.price;
        d->m_pCardList->pushBack(card);
        card->release();
        return card;
    }
    // Puts the cards' mc_sq in the deck's slots from slot 0.
    void deck(int deck, std::vector<int> mcSqs) {
        ZRGameData* d = ZRGameData::GetInst();
        for (size_t i = 0; i < mcSqs.size() && i < 5; ++i)
            d->m_nDeckSlot[deck][i] = mcSqs[i];
        d->UpdateMembers(deck);
        d->UpdateMembers(d->m_nCurDeck);
    }
    ZRCardData* byMc(int mc) { return ZRGameData::GetInst()->GetCardDataByMcSq(mc); }

    // A general list of the type in the street, slid in.
    layerGeneralList* list(int type) {
        layerGeneralList::s_eType = type;
        layerGeneralList* l = layerGeneralList::create();
        if (!l)
            return nullptr;
        s.street->addChild(l, 50);
        s.w.advance(0.3f);
        return l;
    }
    // The cards the list's cells show, by mc_sq, with their greying.
    static std::map<int, bool> shown(layerGeneralList* l) {
        std::map<int, bool> out;
        for (gx::TableViewCell* used : l->GetList()->GetTableView()->getCellsInUse())
            if (auto* cell = dynamic_cast<ZRGeneralTableViewCell*>(used))
                for (int i = 0; i < ZRGeneralTableViewCell::kSlots; ++i)
                    if (ZRCardData* c = cell->m_Slot[i].card)
                        out[c->mc_sq] = cell->m_pPicture[i]->getOpacity() == ZRGeneralTableViewCell::kDimmed;
        return out;
    }
    // Taps the card's button in the list.
    static bool tapCard(layerGeneralList* l, int mc) {
        for (gx::TableViewCell* used : l->GetList()->GetTableView()->getCellsInUse())
            if (auto* cell = dynamic_cast<ZRGeneralTableViewCell*>(used))
                for (int i = 0; i < ZRGeneralTableViewCell::kSlots; ++i)
                    if (cell->m_Slot[i].card && cell->m_Slot[i].card->mc_sq == mc) {
                        l->GetList()->BtnClickRequestTouchInsideUp(cell->m_pCardButton[i], 512);
                        return true;
                    }
        return false;
    }
};

} // namespace zrtest
