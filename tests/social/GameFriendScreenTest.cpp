// The game friend screen against the veteran's stand-in server: the friend
// list it asks for when it opens, its three tabs (each built when first
// shown, the requests fetched once, the recommended players at every
// showing), the nickname search with whatever was typed, the leader card's
// detail view and the empty-friends panel.

#include "SocialWorld.h"

#include "../ui/CellKit.h"

#include "data/ZRCardData.h"
#include "generals/layerGeneralDetailView.h"
#include "social/ZRFriendTableViewCell.h"
#include "social/listContractFriend.h"
#include "social/listFriendInfoZR.h"
#include "social/listRandomFriend.h"
#include "ui/GdIMEEditBox.h"
#include "ui/ZRFriendRequestTableViewCell.h"

#include "SceneQuery.h"
#include "TextInput.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/TextField.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

namespace {

using zrtest::CellOf;
using zrtest::SocialWorld;

// Drives the friend screen by tapping its real nodes and then compares two things: what the screen
// now shows and what the server recorded. Each test builds its own SocialWorld, whose constructor
// clears the server's record after the login, so request counts start at the opening of the
// screen. A tap that leads to a request is followed by settle(), which runs frames until nothing
// is pending; reading earlier would see a half-filled list. Card taps start no list request and
// are followed by a short advance() instead.
TEST(GameFriendScreen, OpensOnTheFriendListWithItsCountAndRows) {
    SocialWorld w;
    ASSERT_TRUE(w.ready);
    layerGameFriend* screen = w.openGameFriend();
    ASSERT_NE(screen, nullptr);
    // The Graph base URL points at the same server, so its requests land in the same record. rfind
    // with position 0 matches a prefix and nothing else, which leaves the game's own paths.
    std::vector<std::string> game;
    for (const std::string& path : w.paths())
        if (path.rfind("/graph/", 0) != 0)
            game.push_back(path);
    EXPECT_EQ(game, (std::vector<std::string>{layerGameFriend::kFriendListPath}));
    // An empty string here means the request was sent without form fields; body() answers "(none)"
    // when no request was sent.
    EXPECT_EQ(w.body(layerGameFriend::kFriendListPath), "");
    EXPECT_EQ(screen->GetTab(), layerGameFriend::ETAB_KIND_FRIEND);
    EXPECT_EQ(screen->GetCountLabel()->getString(), "18/30");
    listFriendInfoZR* list = screen->GetFriendList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getCount(), 18u);
    EXPECT_EQ(list->RowAt(0)->nick, "Aldric Vane");
    EXPECT_EQ(list->RowAt(0)->frd_sq, 7001);
    EXPECT_EQ(list->RowAt(0)->mem_playerkey, "fbook.100200501");
    EXPECT_TRUE(list->RowAt(7)->blocked);
    // A friend whose leader card holds no card is listed without one.
    EXPECT_EQ(list->RowAt(5)->card, nullptr);
    EXPECT_NE(list->RowAt(4)->card, nullptr);
    EXPECT_TRUE(screen->GetSendAllButton()->isVisible());
    EXPECT_TRUE(screen->GetContentBox(0)->isVisible());
    EXPECT_FALSE(screen->GetContentBox(1)->isVisible());
    // Three x positions occur, -193.5, 2.5 and 200.5, and the two dim sprites take two of them.
    // The one left free goes with the tab shown: -193.5 for tab 0, 2.5 for tab 1, 200.5 for tab 2.
    EXPECT_FLOAT_EQ(screen->GetDimSprite(0)->getPositionX(), 2.5f);
    EXPECT_FLOAT_EQ(screen->GetDimSprite(1)->getPositionX(), 200.5f);
    // openGameFriend() drops the result of settle(), so a wait that ran out of time would show up
    // here.
    EXPECT_FALSE(w.data()->m_bWaiting);
}

TEST(GameFriendScreen, EachTabIsBuiltWhenFirstShownAndOnlyTheRecommendedPlayersAreAskedAgain) {
    SocialWorld w;
    layerGameFriend* screen = w.openGameFriend();
    ASSERT_NE(screen, nullptr);
    // One tap and the state expected after it. The request counts are totals since the screen
    // opened, not the increase of that step.
    struct Step {
        int tab;
        size_t requests, randoms; // requests so far to each endpoint
        float dimA, dimB;
        bool sendAll;
    };
    // The order matters, as the totals build on each other. Tab 1 fetches the requests once and
    // stays at 1 on its second showing, while tab 2 raises its total at each of its three
    // showings: 1, 2, 3. The return to tab 0 changes neither.
    const Step steps[] = {
        {1, 1, 0, -193.5f, 200.5f, false}, {2, 1, 1, -193.5f, 2.5f, false}, {1, 1, 1, -193.5f, 200.5f, false},
        {2, 1, 2, -193.5f, 2.5f, false},   {0, 1, 2, 2.5f, 200.5f, true},   {2, 1, 3, -193.5f, 2.5f, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("tab " + std::to_string(s.tab));
        zrtest::tapNode(screen->GetTabButton(s.tab));
        w.settle();
        EXPECT_EQ(screen->GetTab(), s.tab);
        EXPECT_EQ(w.sent(layerGameFriend::kRequestListPath), s.requests);
        EXPECT_EQ(w.sent(layerGameFriend::kRandomListPath), s.randoms);
        EXPECT_FLOAT_EQ(screen->GetDimSprite(0)->getPositionX(), s.dimA);
        EXPECT_FLOAT_EQ(screen->GetDimSprite(1)->getPositionX(), s.dimB);
        EXPECT_EQ(screen->GetSendAllButton()->isVisible(), s.sendAll);
        for (int box = 0; box < layerGameFriend::ETAB_KIND_COUNT; ++box)
            EXPECT_EQ(screen->GetContentBox(box)->isVisible(), box == s.tab);
        EXPECT_EQ(screen->GetFindFrame()->isVisible(), s.tab == 2);
        // A missing edit box counts as a disabled one, so tabs that have not built it pass as
        // well.
        EXPECT_EQ(screen->GetEditBox() && screen->GetEditBox()->isEnabled(), s.tab == 2);
        if (screen->GetFriendList() && screen->GetFriendList()->GetTableView()) {
            EXPECT_EQ(screen->GetFriendList()->GetTableView()->isVisible(), s.tab == 0);
        }
        // There is no null check because the first step shows tab 1, which builds this list. Keep
        // that step first when changing the table.
        EXPECT_EQ(screen->GetRequestList()->GetTableView()->isVisible(), s.tab == 1);
    }
    EXPECT_EQ(screen->GetRequestList()->getCount(), 3u);
    // Three showings of four players would add up to 12 rows if the list were not emptied before
    // each answer.
    EXPECT_EQ(screen->GetRandomList()->getCount(), 4u) << "emptied and asked for again";
    // The tab already shown: its sound, nothing else.
    const size_t before = w.server().requestCount();
    // The sound is compared as a difference, since the earlier tab taps may have counted too. The
    // loop ended on tab 2, so the next tap hits the tab already shown.
    const size_t sounds = zrtest::effectPlays(0);
    zrtest::tapNode(screen->GetTabButton(2));
    w.settle();
    EXPECT_EQ(zrtest::effectPlays(0), sounds + 1);
    EXPECT_EQ(w.server().requestCount(), before);
}

TEST(GameFriendScreen, ThePlayerWithoutFriendsSeesThePanelWhoseButtonOpensTheSearch) {
    SocialWorld w;
    // The state has to change before the screen opens, because opening is what asks for the friend
    // list. The replaced array is freed by cJSON and the new one belongs to the state.
    w.server().withState(
        [](cJSON* state) { cJSON_ReplaceItemInObject(state, "friend_list", cJSON_CreateArray()); });
    layerGameFriend* screen = w.openGameFriend();
    ASSERT_NE(screen, nullptr);
    // Without friends there is no list object at all, so code that uses GetFriendList() must
    // expect null.
    EXPECT_EQ(screen->GetFriendList(), nullptr);
    ASSERT_NE(screen->GetEmptyPanel(), nullptr);
    EXPECT_TRUE(screen->GetEmptyPanel()->isVisible());
    zrtest::tapNode(screen->GetGoFindButton());
    w.settle();
    EXPECT_EQ(screen->GetTab(), layerGameFriend::ETAB_KIND_FIND);
    EXPECT_EQ(w.sent(layerGameFriend::kRandomListPath), 1u);
    // The send-all button with no list sends nothing.
    zrtest::tapNode(screen->GetTabButton(0));
    w.settle();
    // Counted after the tab change has settled, so that a request of the tab itself cannot be
    // mistaken for one of the button.
    const size_t before = w.server().requestCount();
    zrtest::tapNode(screen->GetSendAllButton());
    w.settle();
    EXPECT_EQ(w.server().requestCount(), before);
}

TEST(GameFriendScreen, TheSearchSendsTheTypedTextAsOneFieldAndANameNobodyHasKeepsTheRows) {
    SocialWorld w;
    layerGameFriend* screen = w.openGameFriend();
    ASSERT_NE(screen, nullptr);
    zrtest::tapNode(screen->GetTabButton(2));
    w.settle();
    listRandomFriend* list = screen->GetRandomList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getCount(), 4u);
    EXPECT_TRUE(zrtest::keyboardOpen()) << "the find tab attaches the keyboard";

    // Typed text that would add a field and break the body.
    screen->GetEditBox()->getTextFieldTTF()->setString("Bran&fm_frd_nick=x%");
    zrtest::tapNode(screen->GetFindButton());
    w.settle();
    const auto sent = w.server().requestsTo(layerGameFriend::kSearchPath);
    ASSERT_EQ(sent.size(), 1u);
    // The form holds the decoded fields. Sent unescaped, the ampersand would split the text after
    // "Bran" and give a second field, so one pair with the whole text shows that it was escaped.
    ASSERT_EQ(sent[0].form.size(), 1u);
    EXPECT_EQ(sent[0].form[0].second, "Bran&fm_frd_nick=x%");
    EXPECT_EQ(list->getCount(), 4u) << "nobody found: the rows stay";
    EXPECT_EQ(SocialWorld::boxText(), "No player is called Bran&fm_frd_nick=x%.");
    EXPECT_EQ(SocialWorld::boxTitle(), ZRUI::DisplayText(18));
    w.closeBox();

    screen->GetEditBox()->getTextFieldTTF()->setString("brannoc");
    zrtest::tapNode(screen->GetFindButton());
    w.settle();
    // The two players found replace the four rows; appended, they would make six. The list object
    // is still the one fetched before the search.
    ASSERT_EQ(list->getCount(), 2u);
    EXPECT_EQ(list->RowAt(0)->nick, "Brannoc Hale");
    EXPECT_EQ(list->RowAt(0)->frd_code, "BH7301DD");
    EXPECT_EQ(list->RowAt(1)->nick, "Brannoc Sten");
    // The row data and the table's cells are counted separately, so a list that changed its rows
    // without reloading the table fails here.
    EXPECT_EQ(list->GetTableView()->getCellCount(), 2u);
}

TEST(GameFriendScreen, ALeaderCardOpensItsDetailViewOverTheScreenAndEitherButtonReturns) {
    // The view of another player's card has a back and an OK button: each closes it.
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "back" : "OK");
        // A new world for each pass, so the OK pass does not start with a selected card or a view
        // left by the back pass.
        SocialWorld w;
        layerGameFriend* screen = w.openGameFriend();
        ASSERT_NE(screen, nullptr);
        listFriendInfoZR* list = screen->GetFriendList();
        auto* cell = dynamic_cast<ZRFriendTableViewCell*>(CellOf(list, 0));
        ASSERT_NE(cell, nullptr);
        zrtest::tapNode(cell->GetPictureButton());
        w.advance(0.1f);
        auto* view = dynamic_cast<layerGeneralDetailView*>(screen->GetDetailView());
        ASSERT_NE(view, nullptr);
        // This is a comparison of pointers: the shared selection refers to the very card object
        // held by the row, not to a copy.
        EXPECT_EQ(w.data()->m_pSelectCard, list->RowAt(0)->card);
        EXPECT_EQ(view->GetCard(), list->RowAt(0)->card) << "the row's card, not one of the player's";
        EXPECT_EQ(view->getZOrder(), layerGameFriend::kDetailZOrder);
        EXPECT_FALSE(screen->GetMainFrame()->isVisible());
        EXPECT_FALSE(screen->GetTabFrame()->isVisible());
        EXPECT_FALSE(list->GetTableView()->isVisible());
        gx::ControlButton* button = back ? view->GetBackButton() : view->GetFirstButton();
        ASSERT_NE(button, nullptr);
        zrtest::tapNode(button);
        w.advance(0.1f);
        // Both the screen's own pointer and the node tree are checked, as clearing one would not
        // prove the other.
        EXPECT_EQ(screen->GetDetailView(), nullptr);
        EXPECT_EQ(zrtest::findNode<layerGeneralDetailView>(screen), nullptr) << "the view is gone";
        EXPECT_EQ(w.data()->m_pSelectCard, nullptr);
        EXPECT_TRUE(screen->GetMainFrame()->isVisible());
        EXPECT_TRUE(list->GetTableView()->isVisible());
        // The row without a card does not depend on the button, so it is tried in the back pass
        // alone.
        if (!back)
            continue;
        // A row without a leader card opens nothing.
        list->GetTableView()->setContentOffset(
            gx::Point(0, list->GetTableView()->minContainerOffset().y + 5 * 120));
        // CellOf finds a row only while a cell in use shows it. The offset moves the list by five
        // rows of 120, 600 in all, and this frame lets the table fill its cells for the new
        // position.
        w.step();
        auto* noCard = dynamic_cast<ZRFriendTableViewCell*>(CellOf(list, 5));
        ASSERT_NE(noCard, nullptr);
        EXPECT_TRUE(zrtest::EndsWith(zrtest::PictureOf(noCard->m_pPicture), "all/card_unknown_tn.png"));
        zrtest::tapNode(noCard->GetPictureButton());
        w.advance(0.1f);
        EXPECT_EQ(screen->GetDetailView(), nullptr);
    }
}

TEST(GameFriendScreen, LeavingWithTheDetailViewOpenGivesTheSelectedCardBack) {
    SocialWorld w;
    layerGameFriend* screen = w.openGameFriend();
    ASSERT_NE(screen, nullptr);
    auto* cell = dynamic_cast<ZRFriendTableViewCell*>(CellOf(screen->GetFriendList(), 0));
    ASSERT_NE(cell, nullptr);
    zrtest::tapNode(cell->GetPictureButton());
    w.advance(0.1f);
    // Without this check the final one could pass because no card had ever been selected.
    ASSERT_NE(w.data()->m_pSelectCard, nullptr);
    // Going to another page ends the friend screen, so neither screen nor cell may be used after
    // this line.
    w.street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    w.settle();
    EXPECT_EQ(w.data()->m_pSelectCard, nullptr) << "the row's card is gone with the screen";
}

} // namespace
