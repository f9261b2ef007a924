// The street's pages: each page value opens its screen alone with the values
// the screen reads, the start page is used once, the shared back handler
// acts only on the pages that rely on it, leaving most pages drops the
// textures no longer used, and the SNS friend lists go with the page that
// had them.

#include "StreetWorld.h"

#include "generals/layerCardBook.h"
#include "generals/layerCompose.h"
#include "generals/layerGeneralList.h"
#include "generals/layerHPUp.h"
#include "generals/layerParty.h"
#include "shop/layerFreeGacha.h"
#include "shop/layerInventory.h"
#include "shop/layerMakeTreasureList.h"
#include "shop/layerSelectGacha.h"
#include "shop/layerTreasure.h"
#include "social/layerFriendInfoFacebook.h"
#include "social/layerGameFriend.h"
#include "town/layerTownUpgrade.h"

#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Street = zrtest::StreetWorld;

// Each page class gives its own plain function, which the table can hold as a pointer. A null page
// gives false, since dynamic_cast passes null through.
template <class T> bool Is(gx::Node* page) {
    return dynamic_cast<T*>(page) != nullptr;
}

struct PageCase {
    int page;
    bool (*kind)(gx::Node*);
    // The general list's purpose afterwards (-1: not looked at), whether the
    // multi-selection survives, the building of an upgrade page (0: none).
    int listType;
    // The general lists 2 and 10, the party and the compose page start with an empty
    // multi-selection; page 14 is also a general list but must keep it.
    bool keepsSelection;
    int building;
};

// Several values share a screen class and differ only in what is set for it: 2, 10 and 14 are
// general lists of type 0, 5 and 6, and 6, 9, 15 and 18 are upgrade pages for buildings 1 to 4.
// The party page sets list type 1 without being a list itself.
const PageCase kPages[] = {
    {0, Is<layerTownSelect>, -1, true, 0},         {1, Is<layerParty>, 1, false, 0},
    {2, Is<layerGeneralList>, 0, false, 0},        {3, Is<layerCardBook>, -1, true, 0},
    {4, Is<layerFriendInfoFacebook>, -1, true, 0}, {5, Is<layerGameFriend>, -1, true, 0},
    {6, Is<layerTownUpgrade>, -1, true, 1},        {7, Is<layerFreeGacha>, -1, true, 0},
    {8, Is<layerSelectGacha>, -1, true, 0},        {9, Is<layerTownUpgrade>, -1, true, 2},
    {10, Is<layerGeneralList>, 5, false, 0},       {11, Is<layerTreasure>, -1, true, 0},
    {12, Is<layerCompose>, -1, false, 0},          {13, Is<layerHPUp>, -1, true, 0},
    {14, Is<layerGeneralList>, 6, true, 0},        {15, Is<layerTownUpgrade>, -1, true, 3},
    {16, Is<layerMakeTreasureList>, -1, true, 0},  {17, Is<layerInventory>, -1, true, 0},
    {18, Is<layerTownUpgrade>, -1, true, 4},
};

TEST(StreetPages, EachValueOpensItsPageAloneAndRecordsThePrevious) {
    Street s;
    ASSERT_NE(s.street, nullptr);
    ZRCardData card;
    // One street serves the whole table, so each row's previous page is the row before it; the
    // first takes whatever the street opened with.
    int previous = layerCountryStreet::s_eLayerName;
    for (const PageCase& c : kPages) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        // No row expects -7, so a value left over from an earlier page cannot pass for one that
        // was set by this switch.
        layerGeneralList::s_eType = -7;
        layerTownUpgrade::s_eViewTownNum = -7;
        s.w.data()->m_vecMultiSelect.assign(1, &card);

        s.open(c.page);

        EXPECT_EQ(layerCountryStreet::s_eLayerName, c.page);
        EXPECT_EQ(layerCountryStreet::s_ePervLayerName, previous);
        // Asserted rather than expected, because the first child is read right below.
        ASSERT_EQ(s.street->getChildren().size(), 1u) << "one page at a time";
        gx::Node* page = s.street->GetPage();
        EXPECT_EQ(page, s.street->getChildren()[0]);
        EXPECT_TRUE(c.kind(page));
        // The town select pointer must be null while another page is shown, or it would point to a
        // page that was removed.
        EXPECT_EQ(s.street->GetTownSelect() != nullptr, c.page == 0);
        if (c.listType >= 0) {
            EXPECT_EQ(layerGeneralList::s_eType, c.listType);
        }
        // The static type and the type held by the page itself are both checked, as the page could
        // have been built before the static was set.
        if (auto* list = dynamic_cast<layerGeneralList*>(page)) {
            EXPECT_EQ(list->GetType(), c.listType);
        }
        EXPECT_EQ(s.w.data()->m_vecMultiSelect.size(), c.keepsSelection ? 1u : 0u);
        if (c.building) {
            EXPECT_EQ(layerTownUpgrade::s_eViewTownNum, c.building);
            EXPECT_EQ(dynamic_cast<layerTownUpgrade*>(page)->GetBuilding(), c.building);
        }
        previous = c.page;
    }
    // The selection holds the address of the local card, which is destroyed before the street's
    // world because it was declared later, so the pointer must be taken out first.
    s.w.data()->m_vecMultiSelect.clear();
}

// These screens carry a type that records where they were opened from, and the street has to give
// its own value for each.
TEST(StreetPages, ScreensOpenedFromTheStreetKnowIt) {
    Street s;
    s.open(ELAYER_NAME_STREET_GACHA);
    EXPECT_EQ(dynamic_cast<layerSelectGacha*>(s.street->GetPage())->GetRunType(),
              ESELECT_GACHA_RUN_TYPE_STREET);
    s.open(ELAYER_NAME_STREET_COMPOSE);
    EXPECT_EQ(dynamic_cast<layerCompose*>(s.street->GetPage())->GetType(), ELAYER_COMPOSE_TYPE_STREET);
    s.open(ELAYER_NAME_STREET_HP_UP);
    EXPECT_EQ(dynamic_cast<layerHPUp*>(s.street->GetPage())->GetType(), ELAYER_HP_UP_TYPE_STREET);
}

TEST(StreetPages, AValueOutsideThePagesLeavesTheStreetEmpty) {
    Street s;
    // Page 18 is the last one, so 19 and 20 lie past the end and -1 before the start. The party
    // page is opened first so that there is a page to remove and a known previous value; the odd
    // value is still recorded as the current page.
    for (int page : {19, 20, -1}) {
        SCOPED_TRACE(page);
        s.open(ELAYER_NAME_STREET_PARTY);
        s.open(page);
        EXPECT_EQ(layerCountryStreet::s_eLayerName, page);
        EXPECT_EQ(layerCountryStreet::s_ePervLayerName, ELAYER_NAME_STREET_PARTY);
        EXPECT_TRUE(s.street->getChildren().empty());
        EXPECT_EQ(s.street->GetPage(), nullptr);
    }
}

TEST(StreetPages, AStartPageIsUsedOnce) {
    struct Case {
        int start;
        int opened;
    };
    // A start value naming no page opens the town select rather than nothing.
    const Case cases[] = {{1, 1}, {8, 8}, {19, 0}, {0, 0}, {25, 0}, {-3, 0}};
    // The start value is a static that outlives a street, so it must be reset when used. With 8,
    // the first new street opens page 8 and the one after it opens the town select again.
    Street s;
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start));
        layerCountryStreet::s_eStartLayerName = c.start;
        s.hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        // Requests sent by the opened page are finished before the next switch takes that page
        // away.
        s.w.settleRequests();
        EXPECT_EQ(layerCountryStreet::s_eLayerName, c.opened);
        EXPECT_EQ(layerCountryStreet::s_eStartLayerName, ELAYER_NAME_STREET_START);
        s.hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        s.w.settleRequests();
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT) << "the next street";
        // NewLayer built another street, so the current one is asked from the hub.
        EXPECT_NE(s.hub->GetCountryStreet()->GetTownSelect(), nullptr);
    }
}

TEST(StreetPages, ANewStreetRecordsThePageTheOldOneShowed) {
    Street s;
    // The page is kept in a static, which is how the next street can record what the removed one
    // showed.
    s.open(ELAYER_NAME_STREET_INVENTORY);
    s.hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    EXPECT_EQ(layerCountryStreet::s_ePervLayerName, ELAYER_NAME_STREET_INVENTORY);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
}

struct BackCase {
    int page;
    // The street's back handler takes the street back (after the page's
    // slide when it has one).
    bool backActs;
    // On a sliding page the switch comes only when the slide has ended; until then the page is
    // still the street's current one.
    bool slides;
};

// Page 0 is missing because it is where back leads to. In this table a page that slides is also
// one on which the handler acts.
const BackCase kBacks[] = {
    {1, false, false},  {2, false, false},  {3, true, true},    {4, false, false},  {5, true, false},
    {6, true, true},    {7, true, false},   {8, false, false},  {9, true, true},    {10, false, false},
    {11, false, false}, {12, false, false}, {13, false, false}, {14, false, false}, {15, true, true},
    {16, true, false},  {17, true, false},  {18, true, true},
};

TEST(StreetPages, TheSharedBackHandlerActsOnlyOnThePagesThatRelyOnIt) {
    Street s;
    for (const BackCase& c : kBacks) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        s.open(c.page);
        gx::Node* page = s.street->GetPage();
        const size_t sounds = zrtest::effectPlays(1);

        // The handler is called directly instead of through a button, so it also runs on pages
        // whose own back button does not use it.
        s.street->BtnBack(nullptr, gx::ControlEvent::TouchUpInside);

        // The back sound plays even on pages where the handler then does nothing.
        EXPECT_EQ(zrtest::effectPlays(1), sounds + 1);
        if (c.slides) {
            // A tenth of a second falls inside the slide, and the further 0.3 seconds below go
            // past its end.
            s.w.advance(0.1f);
            EXPECT_EQ(s.street->GetPage(), page) << "still sliding";
            // The upgrade page slides its title frame, not itself.
            // The upgrade page slides its title frame, the card book its content.
            auto* upgrade = dynamic_cast<layerTownUpgrade*>(page);
            auto* book = dynamic_cast<layerCardBook*>(page);
            gx::Node* moving = upgrade ? upgrade->GetTitleFrame() : book ? book->GetFrame() : page;
            // The frames rest around x 320 and a plain page at 0, hence the two bounds. In either
            // case the node must have moved more than one unit to the left.
            EXPECT_LT(moving->getPosition().x, upgrade || book ? 319.0f : -1.0f);
        }
        s.w.advance(0.3f);
        if (c.backActs) {
            EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
            EXPECT_NE(s.street->GetTownSelect(), nullptr);
        } else {
            EXPECT_EQ(layerCountryStreet::s_eLayerName, c.page) << "those pages return by themselves";
            // The very same page object must still be there, not a new one with the same value.
            EXPECT_EQ(s.street->GetPage(), page);
        }
    }
}

// Every page but the free recruit has a back button.
gx::ControlButton* BackButtonOf(gx::Node* page) {
    // The page is known only as a node, so its class is tried step by step. A page class missing
    // here gives null, which fails the assertion of the test below, so a new page with a back
    // button has to be added.
    if (auto* upgrade = dynamic_cast<layerTownUpgrade*>(page))
        return upgrade->GetBackButton();
    if (auto* workshop = dynamic_cast<layerMakeTreasureList*>(page))
        return workshop->GetBackButton();
    if (auto* friends = dynamic_cast<layerGameFriend*>(page))
        return friends->GetBackButton();
    if (auto* facebook = dynamic_cast<layerFriendInfoFacebook*>(page))
        return facebook->GetBackButton();
    if (auto* scout = dynamic_cast<layerSelectGacha*>(page))
        return scout->GetBackButton();
    if (auto* list = dynamic_cast<layerGeneralList*>(page))
        return list->GetBackButton();
    if (auto* party = dynamic_cast<layerParty*>(page))
        return party->GetBackButton();
    if (auto* book = dynamic_cast<layerCardBook*>(page))
        return book->GetBackButton();
    if (auto* treasure = dynamic_cast<layerTreasure*>(page))
        return treasure->GetBackButton();
    if (auto* compose = dynamic_cast<layerCompose*>(page))
        return compose->GetBackButton();
    if (auto* hpUp = dynamic_cast<layerHPUp*>(page))
        return hpUp->GetBackButton();
    if (auto* inventory = dynamic_cast<layerInventory*>(page))
        return inventory->GetBackButton();
    return nullptr;
}

TEST(StreetPages, EveryPageReturnsToTheTownSelectByItsBackButton) {
    Street s;
    // Only the page numbers of the table are used; its flags describe the shared handler, not the
    // pages' own buttons.
    for (const BackCase& c : kBacks) {
        // The free recruit has no back button: the player leaves by the bottom bar.
        if (c.page == ELAYER_NAME_STREET_FREE_GACHA)
            continue;
        SCOPED_TRACE("page " + std::to_string(c.page));
        s.open(c.page);
        gx::ControlButton* back = BackButtonOf(s.street->GetPage());
        ASSERT_NE(back, nullptr);
        const size_t sounds = zrtest::effectPlays(1);

        zrtest::tapNode(back);
        // The wait is long enough for pages that slide out before the switch, and harmless for the
        // others.
        s.w.advance(0.4f);
        if (c.page == ELAYER_NAME_STREET_GENERAL_LIST_MODE6) {
            // The material list returns to the HP-up page, whose back ends at the town select.
            ASSERT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_HP_UP);
            // The first button went with the material list, so the button of the page now shown is
            // fetched anew.
            back = BackButtonOf(s.street->GetPage());
            ASSERT_NE(back, nullptr);
            zrtest::tapNode(back);
            s.w.advance(0.4f);
        }

        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
        EXPECT_NE(s.street->GetTownSelect(), nullptr);
        EXPECT_EQ(s.hub->GetCountryStreet(), s.street) << "the same street";
        // Counting sounds shows whether the page and the street both answered a press, which would
        // give one too many. Page 14 expects two because two buttons were pressed on the way, from
        // 14 to 13 and from 13 to 0.
        EXPECT_EQ(zrtest::effectPlays(1), sounds + (c.page == ELAYER_NAME_STREET_GENERAL_LIST_MODE6 ? 2 : 1))
            << "one handler took each press";
        s.w.settleRequests();
    }
}

TEST(StreetPages, TheUpgradeSlideEndsOnTheTownSelectOnlyWhileAnUpgradeIsShown) {
    Street s;
    // The end of a slide may be reported when another page is already shown, and it must not throw
    // that page out. The card book, page 3, is among them: it slides too, but this call does not
    // end its slide.
    for (int page : {2, 3, 16}) {
        s.open(page);
        s.street->EndActionBackBtn();
        EXPECT_EQ(layerCountryStreet::s_eLayerName, page);
    }
    s.open(ELAYER_NAME_STREET_UPGRADE_MANUFACTURE);
    s.street->EndActionBackBtn();
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
}

TEST(StreetPages, ATapOfBackDuringTheCardBookSlideReturnsOnce) {
    Street s;
    s.open(ELAYER_NAME_STREET_CARD_BOOK);
    s.street->BtnBack(nullptr, gx::ControlEvent::TouchUpInside);
    s.w.advance(0.1f);
    // The second press falls in the middle of the slide started by the first.
    s.street->BtnBack(nullptr, gx::ControlEvent::TouchUpInside);
    s.w.advance(0.3f);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    // A second switch would have recorded the town select as its own previous page, so the card
    // book standing here means there was one.
    EXPECT_EQ(layerCountryStreet::s_ePervLayerName, ELAYER_NAME_STREET_CARD_BOOK) << "switched once";
}

TEST(StreetPages, TheCardBookSlidesBackWhenShown) {
    Street s;
    s.open(ELAYER_NAME_STREET_CARD_BOOK);
    auto* book = dynamic_cast<layerCardBook*>(s.street->GetPage());
    ASSERT_NE(book, nullptr);
    // Runs the slide-in on the page already shown, over 0.2 seconds.
    book->EnableAction(0.2f, true);
    // The frame starts at -320, which is 640 to the left of its resting place at 320, and the 0.3
    // seconds below outlast the slide.
    EXPECT_EQ(book->GetFrame()->getPosition().x, 320 - 640) << "from the left";
    s.w.advance(0.3f);
    EXPECT_EQ(book->GetFrame()->getPosition().x, 320);
    EXPECT_EQ(s.street->GetPage(), book) << "showing it again keeps the page";
}

TEST(StreetPages, LeavingMostPagesDropsTheTexturesNoLongerUsed) {
    struct Case {
        int from;
        bool drops;
    };
    // The town select, the workshop and the inventory are the exceptions in this list: leaving
    // them keeps unused textures in the cache.
    const Case cases[] = {{1, true},  {2, true},  {8, true},   {15, true},
                          {18, true}, {0, false}, {16, false}, {17, false}};
    Street s;
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    // The test loads this image itself and puts it on no node, so once the pool has let go only
    // the cache holds it, and a clean-up counts it as unused.
    const std::string probe = "street_probe.png";
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from));
        s.open(c.from);
        ASSERT_NE(cache->addImage(probe), nullptr);
        s.w.step(); // the frame's pool lets go of the new texture
        // From the town select the way leads to the party page, since opening the town select
        // there would not be leaving it for another page.
        s.open(c.from == 0 ? ELAYER_NAME_STREET_PARTY : ELAYER_NAME_STREET_TOWN_SELECT);
        EXPECT_EQ(cache->textureForKey(probe) == nullptr, c.drops);
        // Rows that keep the texture would hand it on, so it is removed by key and each row loads
        // it anew.
        cache->removeTextureForKey(probe);
    }
}

// The street empties them when it opens another page than the Facebook
// one; the Facebook page empties them itself when it goes: no page after
// another finds the lists of the one before.
TEST(StreetPages, TheSNSFriendListsGoWithThePageThatHadThem) {
    Street s;
    ZRGameData* d = s.w.data();
    // Puts one friend into each of two new lists, so any row starts from the same content whatever
    // the row before left.
    auto fill = [&] {
        d->m_pZRAppKaKaoFriendList = std::make_unique<gx::RefVector<ST_AppKaKaoFriend>>();
        d->m_pZRKaKaoFriendList = std::make_unique<gx::RefVector<ST_KaKaoInvitationFriend>>();
        d->m_pZRAppKaKaoFriendList->pushBack(
            new ST_AppKaKaoFriend(SNSFRIEND_DATA(), nullptr, 3, 0, ESNS_STATE_READY));
        d->m_pZRKaKaoFriendList->pushBack(new ST_KaKaoInvitationFriend(SNSFRIEND_DATA(), ESNS_STATE_READY));
    };
    struct Case {
        int from;
        int to;
        bool kept;
    };
    // The 4 to 4 row opens the Facebook page over itself: the old page still goes, and its lists
    // go with it.
    const Case cases[] = {{0, 4, false}, {2, 0, false}, {4, 0, false}, {4, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        s.open(c.from);
        // The lists are filled only after the first page is open, because that opening may itself
        // empty them.
        fill();
        s.open(c.to);
        // The sizes are read through the pointers, so the lists are expected to be emptied and to
        // stay allocated, not to become null.
        EXPECT_EQ(d->m_pZRAppKaKaoFriendList->size(), c.kept ? 1u : 0u);
        EXPECT_EQ(d->m_pZRKaKaoFriendList->size(), c.kept ? 1u : 0u);
    }
}

} // namespace
