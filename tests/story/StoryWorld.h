#pragma once
// A hub world for the story screens against the veteran scenario (its
// chapters, sections, allies, guides and potions from
// server/scenarios/veteran.d/story.json): the veteran logged in with his
// cards, the story kind and difficulty back at their start, and helpers that
// open the chapter list, a chapter's sections, a section's allies and an
// ally's party confirmation, each with its request answered, and that tap a
// row of a list. Main thread only.

#include "../town/EtcScreenWorld.h"
#include "../ui/CellKit.h"

#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "shop/layerPotionAPMsgBox.h"
#include "story/ConfirmPartyLayer.h"
#include "story/SelectAllyLayer.h"
#include "story/StoryChapterLayer.h"
#include "story/StorySectionLayer.h"
#include "story/StorySelectAllyLayer.h"
#include "story/WarningMaxCardsLayer.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/TableView.h"

#include <string>

namespace zrtest {

class StoryWorld : public EtcScreenWorld {
public:
    bool ready = false;

    StoryWorld() {
        ResetStory();
        // The time texts read the game's clock and texts, as at start-up.
        ZRUTIL::SetTimeSources([] { return ZRGameData::GetInst()->m_GlobalTimer.NowTime(); },
                               [](int id) { return ZRUI::DisplayText(id); });
        ready = loginVeteran();
    }
    ~StoryWorld() {
        ResetStory();
        ZRUTIL::SetTimeSources(nullptr, nullptr);
    }

    // The record's choices as at program start.
    static void ResetStory() {
        StoryBattleData& b = g_StoryBattleData;
        b.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;
        b.m_eBattleLevel = EBTN_BATTLE_LEVEL_NONE;
        b.m_ChapterData = ChapterData();
        b.m_SectionData = SectionData();
        b.m_FriendData = ZRFriendData();
        b.m_bSectionClear = false;
        b.m_bBackToPvPList = false;
        b.m_bResultShown = false;
        b.m_nChapNo = 0;
        b.m_nSectNo = 0;
        for (bool& item : ZRGameData::GetInst()->m_bBattleItem)
            item = false;
    }

    gx::Scene* scene() { return gx::Director::getInstance()->getRunningScene(); }
    void settleReplies() {
        advanceUntilReplies([&] { return !data()->m_bWaiting; });
    }

    // The hub on the story layer (14: the event chapters), its list loaded.
    StoryChapterLayer* openChapters(int layer = ESELECT_OFFICE_LAYER_STORY) {
        gsSelectOffice* hub = openQuietHub(layer);
        settleReplies();
        return hub ? hub->GetStoryChapterLayer() : nullptr;
    }

    // The cell showing a row of the table, null when it is not shown.
    template <class Cell> static Cell* cellAt(gx::TableView* table, size_t row) {
        if (!table)
            return nullptr;
        return dynamic_cast<Cell*>(table->cellAtIndex(row));
    }
    // Taps a row of the table in the middle of its left half (clear of
    // the row's buttons); false when the row is not shown.
    bool tapRow(gx::TableView* table, size_t row) {
        gx::Node* cell = table ? table->cellAtIndex(row) : nullptr;
        if (!cell)
            return false;
        const gx::Size size = table->getDataSource()->cellSizeAt(table, row);
        tap(cell->convertToWorldSpace(gx::Point(size.width / 4, size.height / 2)));
        return true;
    }

    // The chapter list's row opened, its section list loaded.
    StorySectionLayer* openSections(StoryChapterLayer* chapters, size_t row) {
        if (!chapters || !tapRow(chapters->GetTableView(), row))
            return nullptr;
        settleReplies();
        return dynamic_cast<StorySectionLayer*>(chapters->GetCover());
    }
    // The section list's row opened, its ally list loaded.
    SelectAllyLayer* openAllies(StorySectionLayer* sections, size_t row) {
        if (!sections || !tapRow(sections->GetTableView(), row))
            return nullptr;
        settleReplies();
        return dynamic_cast<SelectAllyLayer*>(sections->GetCover());
    }
    // The ally row's choose button pressed.
    ConfirmPartyLayer* openParty(SelectAllyLayer* allies, size_t row) {
        auto* cell = allies ? cellAt<SelectAllyCell>(allies->GetTableView(), row) : nullptr;
        if (!cell)
            return nullptr;
        tapNode(cell->GetChooseButton());
        step();
        return dynamic_cast<ConfirmPartyLayer*>(allies->GetCover());
    }
    // From the hub to the party confirmation of chapter 3, section 2 (the
    // breach) with the ally of the row.
    ConfirmPartyLayer* openBreachParty(size_t ally = 0) {
        StorySectionLayer* sections = openSections(openChapters(), 2);
        return openParty(openAllies(sections, 1), ally);
    }

    // The card-limit warning on the running scene.
    gx::Node* warning() { return zrtest::findNode<WarningMaxCardsLayer>(scene()); }
    static gx::Node* findNamed(gx::Node* root, const std::string& name) {
        if (!root)
            return nullptr;
        if (root->getName() == name)
            return root;
        for (gx::Node* child : root->getChildren())
            if (gx::Node* hit = findNamed(child, name))
                return hit;
        return nullptr;
    }
    // Holds `cards` cards (at least the veteran's twelve; more are added)
    // against a limit of `limit`.
    void cardsAgainstLimit(size_t cards, int limit) {
        auto& list = *data()->m_pCardList;
        while (list.size() < cards) {
            auto* card = new ZRCardData();
            card->autorelease();
            card->mc_sq = 90000 + static_cast<int>(list.size());
            list.pushBack(card);
        }
        data()->card_limit_cnt = limit;
    }
};

} // namespace zrtest
