// The hub's layer switch: every main layer by its number, one main layer at
// a time, the way back from each, the bottom-bar buttons with every lock
// value, the repeats that change nothing, and the party or deck save that a
// button press sends first.

#include "HubWorld.h"

#include "arena/PvPBattleSelectLayer.h"
#include "arena/layerArenaLobby.h"
#include "arena/layerArenaRanking.h"
#include "arena/layerArenaSelectOpponent.h"
#include "arena/layerVictoriesRanking.h"
#include "shop/layerSelectGacha.h"
#include "shop/layerShopMenu.h"
#include "story/StoryChapterLayer.h"
#include "town/layerCountryETCTable.h"
#include "town/layerTownUpgrade.h"
#include "town/objInfoUser.h"

#include "gx/platform/GLView.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include "generals/layerGeneralList.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using zrtest::HubWorld;

// Which slot a layer number fills, by the slot's getter.
enum Slot {
    kNone,
    kStreet,
    kStory,
    kArenaLobby,
    kRecruit,
    kShop,
    kEtc,
    kPvP,
    kArenaRanking,
    kOpponent,
    kVictories
};

gx::Node* SlotOf(const gsSelectOffice* hub, Slot slot) {
    switch (slot) {
    case kStreet:
        return hub->GetCountryStreet();
    case kStory:
        return hub->GetStoryChapterLayer();
    case kArenaLobby:
        return hub->GetArenaLobby();
    case kRecruit:
        return hub->GetSelectGacha();
    case kShop:
        return hub->GetShopMenu();
    case kEtc:
        return hub->GetCountryETCTable();
    case kPvP:
        return hub->GetPvPBattleSelect();
    case kArenaRanking:
        return hub->GetArenaRanking();
    case kOpponent:
        return hub->GetArenaSelectOpponent();
    case kVictories:
        return hub->GetVictoriesRanking();
    case kNone:
        break;
    }
    return nullptr;
}

constexpr Slot kAllSlots[] = {kStreet, kStory, kArenaLobby,   kRecruit,  kShop,
                              kEtc,    kPvP,   kArenaRanking, kOpponent, kVictories};

// The main layers that are children of the hub now.
int MainLayerChildren(gsSelectOffice* hub) {
    int n = 0;
    for (gx::Node* child : hub->getChildren())
        n += dynamic_cast<layerCountryStreet*>(child) || dynamic_cast<layerCountryETCTable*>(child) ||
             dynamic_cast<StoryChapterLayer*>(child) || dynamic_cast<layerShopMenu*>(child) ||
             dynamic_cast<layerSelectGacha*>(child) || dynamic_cast<layerArenaLobby*>(child) ||
             dynamic_cast<ArenaRankingScreen*>(child) || dynamic_cast<layerArenaSelectOpponent*>(child) ||
             dynamic_cast<PvPBattleSelectLayer*>(child);
    return n;
}

struct LayerCase {
    int name;
    Slot slot;
    // The street's page afterwards (19: no street), the town select row (-1: not looked at).
    int streetPage;
    int row;
    // The bottom-bar button highlighted afterwards (from Story, button 1).
    int highlighted;
};

// Opened from a hub showing the story list with the Story button highlighted.
// The recruit screen and the shop take their own button's highlight before
// they block the bar.
const LayerCase kLayers[] = {
    {0, kStreet, 0, -1, 1},         {1, kStory, 19, -1, 1},     {2, kArenaLobby, 19, -1, 1},
    {3, kRecruit, 19, -1, 3},       {4, kShop, 19, -1, 4},      {5, kEtc, 19, -1, 1},
    {6, kNone, 19, -1, 1},          {7, kStreet, 2, -1, 0},     {8, kStreet, 0, 4, 0},
    {9, kStreet, 10, -1, 0},        {10, kStreet, 15, -1, 0},   {11, kStreet, 0, 5, 0},
    {12, kArenaLobby, 19, -1, 1},   {13, kPvP, 19, -1, 2},      {14, kStory, 19, -1, 1},
    {15, kArenaRanking, 19, -1, 1}, {16, kOpponent, 19, -1, 1}, {17, kVictories, 19, -1, 1},
    {18, kNone, 19, -1, 1},         {-1, kNone, 19, -1, 1},
};

TEST(HubLayers, EachNumberOpensItsLayerAloneAfterFreeingTheOthers) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub();
    ASSERT_NE(hub, nullptr);
    for (const LayerCase& c : kLayers) {
        SCOPED_TRACE("layer " + std::to_string(c.name));
        hub->NewLayer(ESELECT_OFFICE_LAYER_STORY, -1);
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_STORY);
        layerCountryStreet::s_eLayerName = ELAYER_NAME_STREET_START;
        g_StoryBattleData.m_eBattleKind = ESTORY_BATTLE_KIND_STORY;

        hub->NewLayer(static_cast<ESELECT_OFFICE_LAYER_NAME>(c.name), -1);
        w.step();

        EXPECT_EQ(hub->GetLayerName(), c.name);
        for (Slot s : kAllSlots)
            EXPECT_EQ(SlotOf(hub, s) != nullptr, s == c.slot) << "slot " << s;
        EXPECT_EQ(MainLayerChildren(hub), c.slot == kNone ? 0 : 1);
        if (gx::Node* open = SlotOf(hub, c.slot)) {
            EXPECT_EQ(open->getParent(), hub);
        }
        EXPECT_EQ(layerCountryStreet::s_eLayerName, c.streetPage);
        if (c.row >= 0) {
            ASSERT_NE(hub->GetCountryStreet()->GetTownSelect(), nullptr);
            EXPECT_EQ(hub->GetCountryStreet()->GetTownSelect()->GetRow(), c.row);
            EXPECT_EQ(layerTownSelect::s_nPageIndex, -1) << "a row to show is used once";
        }
        EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), c.highlighted);
    }
}

TEST(HubLayers, LayerArgumentsReachTheirScreens) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub();
    for (int tab : {-1, 0, 1}) {
        hub->NewLayer(ESELECT_OFFICE_LAYER_SHOP, tab);
        ASSERT_NE(hub->GetShopMenu(), nullptr);
        EXPECT_EQ(hub->GetShopMenu()->GetTab(), tab);
    }
    hub->NewLayer(ESELECT_OFFICE_LAYER_RECRUIT, -1);
    EXPECT_EQ(hub->GetSelectGacha()->GetRunType(), ESELECT_GACHA_RUN_TYPE_HUB);
    hub->NewLayer(ESELECT_OFFICE_LAYER_PVP_TREASURE, -1);
    EXPECT_TRUE(hub->GetPvPBattleSelect()->IsTreasureMode());
    hub->NewLayer(ESELECT_OFFICE_LAYER_STORY_EVENT, -1);
    EXPECT_EQ(hub->GetStoryChapterLayer()->GetBattleKind(), ESTORY_BATTLE_KIND_STORY_EVENT);
}

// The ETC menu (5) has no back button of its own; its screens return to it.
// The PvP mode select (13) has none either: the bottom bar leaves it.
// The shop (4) has none either: the bottom bar's Town button leaves it.
// Nor has the story chapter screen (1, 14): the player leaves it by the
// bottom bar.
TEST(HubLayers, EveryScreenReturnsToTheStreetByItsBackButton) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub();
    for (int name : {3, 4}) {
        SCOPED_TRACE("layer " + std::to_string(name));
        // The town select page shown by the last round asks for its buttons;
        // a page opened while that request is out finds the slot busy.
        w.settleRequests();
        hub->NewLayer(static_cast<ESELECT_OFFICE_LAYER_NAME>(name), -1);
        w.step();
        // The built screens load what they show first.
        w.settleRequests();
        gx::ControlButton* back = nullptr;
        if (layerSelectGacha* scout = hub->GetSelectGacha()) {
            back = scout->GetBackButton();
        } else if (hub->GetShopMenu()) {
            back = g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_TOWN);
        }
        ASSERT_NE(back, nullptr);
        zrtest::tapNode(back);
        EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_STREET);
        ASSERT_NE(hub->GetCountryStreet(), nullptr);
        EXPECT_NE(hub->GetCountryStreet()->GetTownSelect(), nullptr);
        EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), EOBJ_BUTTON5_TOWN);
    }
}

// The arena lobby is left by the bottom bar; the rankings and the opponent
// list go back to it.
TEST(HubLayers, TheArenaScreensReturnToTheLobbyByTheirBackButtons) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub();
    for (int name : {15, 16, 17}) {
        SCOPED_TRACE("layer " + std::to_string(name));
        w.settleRequests();
        hub->NewLayer(static_cast<ESELECT_OFFICE_LAYER_NAME>(name), -1);
        w.settleRequests();
        gx::ControlButton* back = nullptr;
        if (auto* ranking = zrtest::findNode<ArenaRankingScreen>(hub))
            back = ranking->GetBackButton();
        else if (auto* list = zrtest::findNode<layerArenaSelectOpponent>(hub))
            back = list->GetBackButton();
        ASSERT_NE(back, nullptr);
        zrtest::tapNode(back);
        EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_ARENA);
        EXPECT_NE(hub->GetArenaLobby(), nullptr);
    }
}

TEST(HubLayers, StreetPagesReturnToTheTownSelectPage) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub();
    for (int name : {7, 9, 10}) {
        SCOPED_TRACE("layer " + std::to_string(name));
        // The town select page shown by the last round asks for its buttons;
        // a page opened while that request is out finds the slot busy.
        w.settleRequests();
        hub->NewLayer(static_cast<ESELECT_OFFICE_LAYER_NAME>(name), -1);
        w.step();
        layerCountryStreet* street = hub->GetCountryStreet();
        // The upgrade page (10) is a real page with its own back button.
        gx::ControlButton* back = nullptr;
        if (auto* upgrade = dynamic_cast<layerTownUpgrade*>(street->GetPage())) {
            w.settleRequests();
            back = upgrade->GetBackButton();
        } else if (auto* list = dynamic_cast<layerGeneralList*>(street->GetPage())) {
            back = list->GetBackButton();
        }
        ASSERT_NE(back, nullptr);
        zrtest::tapNode(back);
        // The upgrade screen slides away first.
        EXPECT_TRUE(w.advanceUntil(
            [] { return layerCountryStreet::s_eLayerName == ELAYER_NAME_STREET_TOWN_SELECT; }, 1.0f));
        EXPECT_NE(street->GetTownSelect(), nullptr);
        EXPECT_EQ(hub->GetCountryStreet(), street) << "the same street, on its home page";
    }
}

TEST(HubLayers, AHubStartingOnLayer6ShowsOnlyTheBarsUntilTown) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    EXPECT_EQ(MainLayerChildren(hub), 0);
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_NONE);
    zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_TOWN));
    ASSERT_NE(hub->GetCountryStreet(), nullptr);
    EXPECT_EQ(hub->GetCountryStreet()->GetTownSelect()->GetRow(), 1) << "turned to the home town";
}

// A window 1136 points high gets the two "tile" strips, the lower one
// turned round; 960 gets none.
TEST(HubLayers, OnlyATallWindowGetsTheTileStrips) {
    for (float height : {960.0f, 1136.0f}) {
        SCOPED_TRACE(height);
        HubWorld w;
        gx::GLView* view = gx::Director::getInstance()->getOpenGLView();
        view->setFrameSize(640, height);
        view->setDesignResolutionSize(640, height, gx::ResolutionPolicy::ShowAll);
        RVP::SetRatio();
        gsSelectOffice* hub = w.openQuietHub();
        auto tiles = zrtest::findNodes<gx::Sprite>(hub->GetBackdropFrame());
        if (height == 960.0f) {
            EXPECT_TRUE(tiles.empty());
            continue;
        }
        ASSERT_EQ(tiles.size(), 2u);
        EXPECT_EQ(tiles[0]->getPosition(), gx::Point(0, 523));
        EXPECT_EQ(tiles[0]->getRotation(), 0);
        EXPECT_EQ(tiles[1]->getPosition(), gx::Point(0, -523));
        EXPECT_EQ(tiles[1]->getRotation(), 180);
        EXPECT_NE(tiles[0]->getTexture()->getName().find("tile"), std::string::npos);
        EXPECT_EQ(hub->GetBackdropFrame()->getZOrder(), 2);
        EXPECT_EQ(hub->GetBackdropFrame()->getPosition(), gx::Point(320, 568));
    }
}

struct ButtonCase {
    EOBJ_BUTTON5_NAME button;
    Slot slot;
};
const ButtonCase kButtons[] = {
    {EOBJ_BUTTON5_TOWN, kStreet},     {EOBJ_BUTTON5_STORY, kStory}, {EOBJ_BUTTON5_BATTLE, kArenaLobby},
    {EOBJ_BUTTON5_RECRUIT, kRecruit}, {EOBJ_BUTTON5_SHOP, kShop},   {EOBJ_BUTTON5_ETC, kEtc},
};

// Every button under every lock value: it acts, and takes the highlight,
// exactly when the value is -1 or its own number.
TEST(HubLayers, ButtonsActAndHighlightOnlyWhenTheLockValueAllowsThem) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    objMainButton5* bar = g_pObjMainButton5;
    for (int lock : {-1, 0, 1, 2, 3, 4, 5, 7}) {
        for (const ButtonCase& c : kButtons) {
            SCOPED_TRACE("lock " + std::to_string(lock) + " button " + std::to_string(c.button));
            hub->NewLayer(ESELECT_OFFICE_LAYER_NONE, -1);
            // The recruit screen puts the bars away; leaving it slides them back.
            w.advance(2 * objMainButton5::kSlideTime);
            bar->SetEnableBtn(EOBJ_BUTTON5_ALL);
            const auto other = static_cast<EOBJ_BUTTON5_NAME>((c.button + 1) % objMainButton5::kButtonCount);
            bar->SelectBtn(other);
            bar->SetEnableBtn(static_cast<EOBJ_BUTTON5_NAME>(lock));
            const size_t sounds = zrtest::effectPlays(0);

            zrtest::tapNode(bar->GetBtn(c.button));
            // A new street asks for its home-event buttons behind a waiting layer.
            w.settleRequests();

            const bool acts = lock == -1 || lock == c.button;
            EXPECT_EQ(SlotOf(hub, c.slot) != nullptr, acts);
            EXPECT_EQ(hub->GetLayerName(), acts ? static_cast<int>(c.button) : ESELECT_OFFICE_LAYER_NONE);
            EXPECT_EQ(bar->GetSelectedBtn(), acts ? c.button : other);
            EXPECT_EQ(zrtest::effectPlays(0) > sounds, acts);
        }
    }
}

TEST(HubLayers, StoryButtonPicksThePlainStoryAfterTheEventList) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub();
    hub->NewLayer(ESELECT_OFFICE_LAYER_STORY_EVENT, -1);
    // The event list asks for its chapters behind a waiting layer first.
    w.settleRequests();
    zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_STORY));
    ASSERT_NE(hub->GetStoryChapterLayer(), nullptr);
    EXPECT_EQ(hub->GetStoryChapterLayer()->GetBattleKind(), ESTORY_BATTLE_KIND_STORY);
}

// Shop, ETC on its first page and Recruit stay as they are; Town, Story and
// Battle are built anew.
TEST(HubLayers, PressingTheOpenLayersButtonAgainRebuildsOnlyTownStoryAndBattle) {
    HubWorld w;
    gsSelectOffice* hub = w.openQuietHub();
    constexpr int kMark = 4242;
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        // The recruit screen of the round before puts the bars away; leaving it slides them back.
        if (hub->GetSelectGacha()) {
            hub->NewLayer(ESELECT_OFFICE_LAYER_NONE, -1);
            w.advance(2 * objMainButton5::kSlideTime);
        }
        zrtest::tapNode(g_pObjMainButton5->GetBtn(c.button));
        w.settleRequests();
        gx::Node* first = SlotOf(hub, c.slot);
        ASSERT_NE(first, nullptr);
        first->setTag(kMark);
        zrtest::tapNode(g_pObjMainButton5->GetBtn(c.button));
        w.settleRequests();
        gx::Node* second = SlotOf(hub, c.slot);
        ASSERT_NE(second, nullptr);
        const bool kept =
            c.button == EOBJ_BUTTON5_RECRUIT || c.button == EOBJ_BUTTON5_SHOP || c.button == EOBJ_BUTTON5_ETC;
        EXPECT_EQ(second->getTag() == kMark, kept);
        EXPECT_EQ(MainLayerChildren(hub), 1);
    }
}

struct SaveCase {
    bool party;
    bool deck;
    const char* sent; // endpoint, or null
};
const SaveCase kSaves[] = {
    {true, true, "/home/EditHero_Set.php"},
    {true, false, "/home/EditHero_Set.php"},
    {false, true, "/home/Hero_SlotChange.php"},
    {false, false, nullptr},
};

TEST(HubLayers, AButtonPressSendsAPendingPartyFirstElseThePendingDeck) {
    for (const SaveCase& c : kSaves) {
        SCOPED_TRACE(c.sent ? c.sent : "nothing");
        HubWorld w;
        w.server().addJson("/home/EditHero_Set.php", R"({"result":1})");
        w.server().addJson("/home/Hero_SlotChange.php", R"({"result":1})");
        gsSelectOffice* hub = w.openQuietHub();
        ZRGameData* data = w.data();
        data->m_nDeckSlot[1][0] = 50006;
        data->m_nDeckSlot[2][4] = 50010;
        data->m_nCurDeck = 1;
        data->ld_slot_no = 3;
        data->m_bPartyChanged = c.party;
        data->m_bDeckChanged = c.deck;

        zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_STORY));
        EXPECT_NE(hub->GetStoryChapterLayer(), nullptr) << "the switch does not wait for the save";
        ASSERT_TRUE(w.advanceUntilReplies([&] { return !data->m_bWaiting; }));

        const auto party = w.server().requestsTo("/home/EditHero_Set.php");
        const auto deck = w.server().requestsTo("/home/Hero_SlotChange.php");
        EXPECT_EQ(party.size(), c.sent && std::string(c.sent) == "/home/EditHero_Set.php" ? 1u : 0u);
        EXPECT_EQ(deck.size(), c.sent && std::string(c.sent) == "/home/Hero_SlotChange.php" ? 1u : 0u);
        if (!party.empty()) {
            EXPECT_EQ(party[0].body,
                      "fm_slot1=0&fm_slot2=0&fm_slot3=0&fm_slot4=0&fm_slot5=0&fm_slot6=50006"
                      "&fm_slot7=0&fm_slot8=0&fm_slot9=0&fm_slot10=0&fm_slot11=0&fm_slot12=0"
                      "&fm_slot13=0&fm_slot14=0&fm_slot15=50010&fm_leaderno=3&fm_select_num=2");
            EXPECT_FALSE(data->m_bPartyChanged);
            EXPECT_EQ(data->m_bDeckChanged, c.deck) << "the deck is not sent in the same press";
        }
        if (!deck.empty()) {
            EXPECT_EQ(deck[0].body, "fm_select_num=2");
            EXPECT_FALSE(data->m_bDeckChanged);
        }
    }
}

} // namespace
