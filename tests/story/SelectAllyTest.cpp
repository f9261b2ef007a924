// The ally list against the veteran and lists of its own: friends then
// random players within their counts, the rows with their Facebook pictures,
// the nine sorts, the card sheet of a row, the choose button and the
// tutorial's rule, a screen that shows its errors itself, and failed lists.

#include "StoryWorld.h"

#include "../ui/FontTable.h"
#include "GraphStandIn.h"
#include "PatchWorld.h"

#include "ZRTextFill.h"
#include "network/ZRFormBody.h"
#include "network/ZRImageDown.h"
#include "platform/FacebookInterface.h"
#include "story/SelectSortLayer.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/CardDetailLayer.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "zrserver/Fault.h"
#include "zrserver/GraphRoutes.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::StoryWorld;

constexpr const char* kAllyPath = StorySelectAllyLayer::kPath;

// Expected texts are looked up by id, so a test fails when a screen takes the wrong text and not
// when a wording changes.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// One made-up ally. Its fields are what the sorts and counts need to tell allies apart; the other
// record values are constants in AllyJson. The order matters, because the tests fill it by
// position: {11, 3, 5, "ZAWEI", 100, 100, 100, 1} is friend 11 with rarity 3, cost 5, three stats
// of 100 and last connection 1, while mc keeps its default.
struct Ally {
    int frd;
    int rarity, cost;
    const char* affil;
    int str, intel, hp;
    long last;
    int mc = 1;
};

// Numbers are sent as quoted strings, so the screen has to parse them. The values fill the
// placeholders by position and must be kept in the same order as the format. frd goes in three
// times: 11 gives frd_sq "11", the nick "N11" and the key "guest.11", which is why a row's nick
// label can later be checked against a friend number.
std::string AllyJson(const Ally& a) {
    return ZRUTIL::FillText(
        R"({"mc_sq":"%d","card_sq":"1001","card_img":"card_1001","card_rarity":"%d",)"
        R"("card_cost":"%d","card_affil":"%s","card_class":"ZBRID","first_str":"%d",)"
        R"("first_int":"%d","first_hp":"%d","first_spd":"2.0","frd_sq":"%d",)"
        R"("frd_nick":"N%d","mem_lvl":"10","last_connect_dttm":"%d","mem_playerkey":"guest.%d"})",
        {a.mc, a.rarity, a.cost, a.affil, a.str, a.intel, a.hp, a.frd, a.frd, static_cast<long long>(a.last),
         a.frd});
}

// A list of these friends and no random players.
std::string Friends(std::initializer_list<Ally> allies) {
    std::string data;
    // The comma goes before an ally once data holds something, so the first gets none and no
    // allies at all give a valid empty array.
    for (const Ally& a : allies)
        data += (data.empty() ? "" : ",") + AllyJson(a);
    // frd_count is the length of the list itself, so here the count cuts nothing off. Tests about
    // wrong counts write their replies by hand instead.
    return ZRUTIL::FillText(
        R"({"result":1,"frd_count":"%d","frd_data":[%s],"random_count":"0","random_data":[]})",
        {static_cast<int>(allies.size()), data});
}

// Gives the allies in the order the list holds them. This says nothing about what the cells
// display, so the sort test checks the first cell as well.
std::vector<int> FriendNumbers(const SelectAllyLayer* list) {
    std::vector<int> out;
    for (const ZRFriendData* ally : list->Rows())
        out.push_back(ally->frd_sq);
    return out;
}

// An empty reply keeps the answer the server already has. Another one has to be set before the
// screens open, because opening the ally list is what sends the request. The nested calls run from
// the inside out: chapters, then sections, then allies.
SelectAllyLayer* OpenAllies(StoryWorld& w, const std::string& reply = "") {
    if (!reply.empty())
        w.server().addJson(kAllyPath, reply, true);
    return w.openAllies(w.openSections(w.openChapters(), 2), 1);
}

TEST(SelectAlly, FriendsComeFirstThenRandomPlayersEachWithinItsCount) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    w.server().clearRecord();
    SelectAllyLayer* list = OpenAllies(w);
    ASSERT_NE(list, nullptr);
    // Picks requests by path, so those of the chapter and section screens passed on the way don't
    // count.
    const auto sent = w.server().requestsTo(kAllyPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "");
    // 4473 has no card, 4474 lies past the count of three.
    EXPECT_EQ(FriendNumbers(list), (std::vector<int>{4471, 4472, 7801, 7802}));
    const ZRFriendData* friendAlly = list->RowAt(0);
    EXPECT_EQ(friendAlly->kind, ZRFriendData::KIND_FRIEND);
    EXPECT_EQ(friendAlly->frd_nick, "Captain Ilse");
    EXPECT_EQ(friendAlly->card_sq, 1014);
    // The two friends fill rows 0 and 1, so row 2 is the first random player.
    const ZRFriendData* random = list->RowAt(2);
    EXPECT_EQ(random->kind, ZRFriendData::KIND_RANDOM);
    EXPECT_EQ(random->frd_nick, "Sellsword Arn");
    EXPECT_EQ(random->mem_lvl, 44);
    EXPECT_EQ(random->frd_code, "RK2210PA");

    // Row 0 is a friend with Facebook and row 2 below a random player without it, so between them
    // the marks are seen both shown and hidden.
    auto* row = StoryWorld::cellAt<SelectAllyCell>(list->GetTableView(), 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNickLabel()->getString(), "Captain Ilse");
    EXPECT_EQ(row->GetStatLabel(0)->getString(), "STR 392");
    EXPECT_EQ(row->GetStatLabel(1)->getString(), "INT 330");
    EXPECT_EQ(row->GetStatLabel(2)->getString(), "HP 2040");
    EXPECT_EQ(row->GetStatLabel(3)->getString(), "SPD 2.20");
    EXPECT_EQ(row->GetLevelLabel()->getString(), "LV. 52");
    EXPECT_TRUE(row->GetFriendMark()->isVisible());
    EXPECT_FALSE(row->GetRandomMark()->isVisible());
    EXPECT_TRUE(row->GetFacebookMark()->isVisible());
    auto* other = StoryWorld::cellAt<SelectAllyCell>(list->GetTableView(), 2);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->GetRandomMark()->isVisible());
    EXPECT_FALSE(other->GetFacebookMark()->isVisible());
    EXPECT_FALSE(other->GetFacebookPicture()->isVisible());
}

TEST(SelectAlly, CountsAreHeldToTheirListsAndEntriesThatAreNoRecordsAreSkipped) {
    struct Case {
        const char* name;
        const char* reply;
        // The expected friend numbers, friends before random players.
        std::vector<int> allies;
    };
    // The three differ in their number alone, so a wrong result shows which entry was wrongly
    // taken or dropped.
    const std::string one = AllyJson({11, 3, 5, "ZAWEI", 100, 100, 100, 1});
    const std::string two = AllyJson({12, 3, 5, "ZAWEI", 100, 100, 100, 1});
    const std::string three = AllyJson({13, 3, 5, "ZAWEI", 100, 100, 100, 1});
    // In the first reply the counts 9 and 5 exceed lists of two and one, and the three real
    // entries are read. The second has entries but no counts, which reads as none. In the third, a
    // count of 3 covers 7, a record and "x", of which the record alone stays, and random_count 1
    // has no list to read from. The fourth has a count of -4, which must take nothing instead of
    // wrapping to a huge number.
    const std::string replies[] = {
        R"({"result":1,"frd_count":"9","frd_data":[)" + one + "," + two +
            R"(],"random_count":"5","random_data":[)" + three + "]}",
        R"({"result":1,"frd_data":[)" + one + R"(],"random_data":[)" + two + "]}",
        R"({"result":1,"frd_count":"3","frd_data":[7,)" + one + R"(,"x"],"random_count":"1"})",
        R"({"result":1,"frd_count":"-4","frd_data":[)" + one + "]}",
    };
    // The cases keep pointers into replies, so those strings must outlive the loop and stay
    // unchanged.
    const Case cases[] = {
        {"counts above the lists", replies[0].c_str(), {11, 12, 13}},
        {"no counts", replies[1].c_str(), {}},
        {"entries that are no records", replies[2].c_str(), {11}},
        {"a count below 0", replies[3].c_str(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps one case's reply and screens out of the next.
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        SelectAllyLayer* list = OpenAllies(w, c.reply);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(FriendNumbers(list), c.allies);
        EXPECT_NE(list->GetBackButton(), nullptr);
    }
}

TEST(SelectAlly, NineSortsOrderTheAlliesAndNameTheOrder) {
    // last, affiliation, rarity, cost, STR, INT, HP differ from ally to ally.
    const std::string reply = Friends({{1, 3, 9, "ZAKUR", 300, 120, 1500, 1767000300},
                                       {2, 5, 4, "ZXXXX", 200, 310, 1400, 1767000100},
                                       {3, 1, 14, "ZAWEI", 100, 220, 1900, 1767000200},
                                       {4, 4, 7, "ZASHU", 400, 130, 1200, 1767000050}});
    // kind is the index of the popup's button and text the id of the label shown after the choice.
    struct Case {
        int kind;
        int text;
        std::vector<int> order;
    };
    // Kind 0 puts the latest connection first, kind 1 goes by affiliation in the order ZAWEI,
    // ZASHU, ZAKUR, ZXXXX, which is not alphabetical. Kinds 2 and 3 are rarity down and up, 4 and
    // 5 cost down and up, and 6 to 8 STR, INT and HP from the highest. For kind 6, STR 400, 300,
    // 200, 100 gives 4, 1, 2, 3. Kinds 2 and 5 give the same order here, as do 3 and 4, so for
    // these pairs the label's text is what tells them apart.
    const Case cases[] = {
        {0, 7202, {1, 3, 2, 4}}, {1, 7027, {3, 4, 1, 2}}, {2, 7212, {2, 4, 1, 3}},
        {3, 7213, {3, 1, 4, 2}}, {4, 7028, {3, 1, 4, 2}}, {5, 7214, {2, 4, 1, 3}},
        {6, 7215, {4, 1, 2, 3}}, {7, 7217, {2, 3, 4, 1}}, {8, 7219, {3, 1, 2, 4}},
    };
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    SelectAllyLayer* list = OpenAllies(w, reply);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSortLabel()->getString(), T(842));
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // The popup closes with each choice, so every round opens it again and looks up the new
        // one. The old pointer must not be used after the tap and the step.
        zrtest::tapNode(list->GetSortButton());
        auto* popup = zrtest::findNode<SelectSortLayer>(w.scene());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getZOrder(), SelectAllyLayer::kSortZ);
        zrtest::tapNode(popup->GetSortButton(c.kind));
        w.step();
        EXPECT_EQ(zrtest::findNode<SelectSortLayer>(w.scene()), nullptr) << "a choice closes it";
        EXPECT_EQ(FriendNumbers(list), c.order);
        EXPECT_EQ(list->GetSortLabel()->getString(), T(c.text));
        // The rows show the new order.
        auto* first = StoryWorld::cellAt<SelectAllyCell>(list->GetTableView(), 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetNickLabel()->getString(), "N" + std::to_string(c.order[0]));
    }
    // Any other kind changes nothing.
    list->SortFriends(9);
    EXPECT_EQ(FriendNumbers(list), cases[8].order);
}

TEST(SelectAlly, ARowTapShowsTheAllysCardAndTheChooseButtonTheConfirmation) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    SelectAllyLayer* list = OpenAllies(w);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(w.tapRow(list->GetTableView(), 1));
    w.step();
    // The card sheet is found below the list but is not its cover, so the list itself does not
    // count as covered while a card is shown.
    auto* sheet = zrtest::findNode<CardDetailLayer>(list);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetCard().card_sq, 1022);
    EXPECT_EQ(list->GetCover(), nullptr);
    zrtest::tapNode(sheet->GetOKButton());
    w.step();
    EXPECT_EQ(zrtest::findNode<CardDetailLayer>(list), nullptr);

    // Uses the same row as the tap before, so the two ways of touching one row are compared: the
    // row opens the card, its button opens the confirmation.
    ConfirmPartyLayer* party = w.openParty(list, 1);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(zrtest::findNode<CardDetailLayer>(list), nullptr) << "the button's tap is no row tap";
    // The chosen ally travels to the battle in this global record, not as an argument of the
    // confirmation screen.
    EXPECT_EQ(g_StoryBattleData.m_FriendData.frd_sq, 4472);
    EXPECT_EQ(g_StoryBattleData.m_FriendData.card_sq, 1022);
    EXPECT_FALSE(list->GetContent()->isVisible()) << "the list rests under the confirmation";
    zrtest::tapNode(party->GetBackButton());
    w.step();
    EXPECT_EQ(list->GetCover(), nullptr);
    EXPECT_TRUE(list->GetContent()->isVisible());
}

TEST(SelectAlly, DuringTheTutorialOnlyTheFirstRowGoesOnAndNoRowShowsItsCard) {
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    SelectAllyLayer* list = OpenAllies(w);
    ASSERT_NE(list, nullptr);
    // The manager is created after the list is open, so the rule has to be checked at the moment
    // of the tap and not just when the rows are built.
    ZRTutorialMgr::Create();
    g_pTutorialMgr->m_eTutorialSQ = 20;
    ASSERT_TRUE(w.tapRow(list->GetTableView(), 0));
    w.step();
    EXPECT_EQ(zrtest::findNode<CardDetailLayer>(list), nullptr);

    // The second row opens nothing, yet its ally is written to the battle record before the tap is
    // turned down. Choosing the first row afterwards has to overwrite it, as 4471 shows.
    EXPECT_EQ(w.openParty(list, 1), nullptr);
    EXPECT_EQ(g_StoryBattleData.m_FriendData.frd_sq, 4472) << "the second row's ally is stored";
    ConfirmPartyLayer* party = w.openParty(list, 0);
    EXPECT_NE(party, nullptr);
    EXPECT_EQ(g_StoryBattleData.m_FriendData.frd_sq, 4471);
    auto* first = StoryWorld::cellAt<SelectAllyCell>(list->GetTableView(), 0);
    EXPECT_FALSE(first->GetChooseButton()->isEnabled());
    // The manager is global and would otherwise outlive this test and impose the tutorial's rule
    // on the next ones.
    ZRTutorialMgr::Destroy();
}

TEST(SelectAlly, AFailedListLeavesAnEmptyScreenToGoBackFrom) {
    // Three ways to fail: an HTTP error, a body that can't be parsed, and a proper reply whose
    // result is a refusal. Each must end in the same usable empty screen.
    for (const Fault& fault :
         {Fault::httpStatus(500), Fault::notJson(), Fault::httpStatus(200, R"({"result":-3011})")}) {
        StoryWorld w;
        ASSERT_TRUE(w.ready);
        w.server().injectFault(kAllyPath, fault);
        SelectAllyLayer* list = OpenAllies(w);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->RowCount(), 0u);
        EXPECT_NE(w.boxTitle(), "");
        w.closeBox();
        ASSERT_NE(list->GetBackButton(), nullptr);
        // The parent is fetched while the list still hangs on it, since the Back tap takes the
        // list away and the check after it needs the section screen.
        auto* sections = dynamic_cast<StorySectionLayer*>(list->getParent());
        ASSERT_NE(sections, nullptr);
        zrtest::tapNode(list->GetBackButton());
        w.step();
        EXPECT_EQ(sections->GetCover(), nullptr);
    }
}

// An ally list that tells its errors itself, as the PvP boss's does.
struct OwnErrorsList : SelectAllyLayer {
    // A path of its own keeps this list's replies and faults apart from those of the story's ally
    // list.
    static constexpr const char* kPath = "/pvp/Test_Allies.php";
    // Text and code of each error, in order of arrival, so a case can also see an error told
    // twice.
    std::vector<std::pair<std::string, std::string>> errors;
    static OwnErrorsList* create() { return gx::initialised(new OwnErrorsList(), &OwnErrorsList::init); }
    // The flag is set before the base class runs its init, so whatever that starts already finds
    // it.
    bool init() override {
        m_bOwnErrors = true;
        return SelectAllyLayer::init();
    }
    // The extra form field shows that a subclass's body reaches the server; the test reads it back
    // as fm_batno=3.
    void RequestAllyList() override { SendAllyRequest(kPath, ZRFormBody().add("fm_batno", 3)); }
    void ErrorMsg(std::string message, std::string code) override { errors.emplace_back(message, code); }
};

TEST(SelectAlly, AScreenThatTellsItsErrorsGetsTextAndCodeAndNoBox) {
    struct Case {
        const char* name;
        const char* reply;
        // Counts only where faulty is true; the other cases hold a default Fault that is not
        // injected.
        Fault fault;
        bool faulty;
        std::vector<std::pair<std::string, std::string>> errors;
        size_t rows;
    };
    StoryWorld w;
    ASSERT_TRUE(w.ready);
    const std::string allies = Friends({{5, 3, 5, "ZAWEI", 1, 1, 1, 1}});
    // A refusal gives the text of id 3011 with the code "-3011", so the text id is the result
    // without its sign. No usable reply gives an empty text and code, and so does a successful
    // reply with two empty lists, which this screen treats as an error too. One ally gives a row
    // and no error.
    const Case cases[] = {
        {"refused", R"({"result":-3011})", Fault(), false, {{T(3011), "-3011"}}, 0},
        {"no reply", R"({"result":1})", Fault::httpStatus(500), true, {{"", ""}}, 0},
        {"two empty lists",
         R"({"result":1,"frd_count":"0","random_count":"0"})",
         Fault(),
         false,
         {{"", ""}},
         0},
        {"allies", allies.c_str(), Fault(), false, {}, 1},
    };
    w.openQuietHub(ESELECT_OFFICE_LAYER_NONE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.server().addJson(OwnErrorsList::kPath, c.reply, true);
        if (c.faulty)
            w.server().injectFault(OwnErrorsList::kPath, c.fault);
        OwnErrorsList* list = OwnErrorsList::create();
        ASSERT_NE(list, nullptr);
        w.scene()->addChild(list);
        w.settleReplies();
        EXPECT_EQ(list->errors, c.errors);
        EXPECT_EQ(list->RowCount(), c.rows);
        EXPECT_EQ(w.boxTitle(), "");
        EXPECT_NE(list->GetBackButton(), nullptr) << "built all the same";
        // The list leaves the scene before the next case adds its own, as all cases share one
        // world.
        list->removeFromParent();
    }
    EXPECT_EQ(w.server().requestsTo(OwnErrorsList::kPath).back().body, "fm_batno=3");
}

// Facebook players 377 and 455, whose pictures the stand-in Graph serves.
struct PictureWorld {
    // The graph is built on w's server, so w must stay declared above graph: members are built in
    // the order of their declaration. The paths added here must match those in Setup, or a
    // player's picture would not be found.
    PictureWorld() : graph(w.server(), Setup()) {
        scene = w.runScene();
        for (const char* id : {"377", "455"})
            w.server().addFile(std::string("/graph/pictures/") + id + ".jpg",
                               zrtest::GraphStandIn::Picture(3, 2), "image/png");
    }
    // Clears the shared user list and game data so that saved pictures don't reach the next test.
    // This body runs before the members are destroyed, so the server and the graph still exist
    // meanwhile.
    ~PictureWorld() {
        FacebookInterface::Reset();
        ZRGameData::Release();
    }
    // Static because the constructor calls it to build graph, before the object is complete.
    static zrserver::GraphSetup Setup() {
        zrserver::GraphSetup setup;
        setup.users = {{"377", "t377", "/graph/pictures/377.jpg"},
                       {"455", "t455", "/graph/pictures/455.jpg"}};
        setup.appToken = zrtest::GraphStandIn::kAppToken;
        return setup;
    }
    // Known is not enough: a user counts as saved once a path is set. The lookup uses find because
    // indexing the map would add the user it asks about.
    bool saved(const char* id) {
        auto it = FacebookInterface::s_UserList.find(id);
        return it != FacebookInterface::s_UserList.end() && !it->second.path.empty();
    }
    zrtest::PatchWorld w;
    zrtest::GraphStandIn graph;
    zrtest::GameFonts fonts;
    gx::Scene* scene = nullptr;
};

// The key's prefix is what counts here: "fbook.377" gives a row with the Facebook mark, "guest.9"
// one without.
ZRFriendData Player(const char* key) {
    ZRFriendData ally;
    ally.card_img = "card_1001";
    ally.frd_nick = "P";
    ally.mem_playerkey = key;
    return ally;
}

TEST(SelectAlly, AFacebookPictureShowsWhenItArrivesUnlessItsRowShowsAnotherAllyBy) {
    PictureWorld g;
    // The vector holds references to the rows, which keeps them alive beside the scene for the
    // whole test.
    gx::RefVector<SelectAllyCell> rows;
    rows.pushBack(SelectAllyCell::Create(Player("fbook.377"), nullptr));
    rows.pushBack(SelectAllyCell::Create(Player("fbook.455"), nullptr));
    for (SelectAllyCell* row : rows)
        g.scene->addChild(row);
    SelectAllyCell* waiting = rows.at(0);
    SelectAllyCell* reused = rows.at(1);
    EXPECT_TRUE(waiting->GetFacebookMark()->isVisible());
    EXPECT_FALSE(waiting->GetFacebookPicture()->isVisible()) << "asked for, not here yet";
    // The second row now shows a player without Facebook.
    reused->UpdateCell(Player("guest.9"));
    EXPECT_FALSE(reused->GetFacebookMark()->isVisible());

    // Waits for both pictures, including 455, which the reused row no longer wants. Without that,
    // the row could pass just because its picture had not arrived yet.
    ASSERT_TRUE(g.w.stepUntil([&] { return g.saved("377") && g.saved("455"); }));
    // The download workers are given time to finish, then one more step runs so that a late
    // delivery would show in the rows.
    g.w.stepUntil([] { return ZRImageDown::WorkerCount() == 0; });
    g.w.step();
    EXPECT_TRUE(waiting->GetFacebookPicture()->isVisible());
    EXPECT_TRUE(zrtest::EndsWith(zrtest::PictureOf(waiting->GetFacebookPicture()), "377.jpg"));
    EXPECT_FALSE(reused->GetFacebookPicture()->isVisible());
    // A hidden sprite could still carry the wrong picture and show it later, so its image is
    // checked as well.
    EXPECT_EQ(zrtest::PictureOf(reused->GetFacebookPicture()).find("455"), std::string::npos);

    // A row made for a player whose picture is saved shows it at once.
    SelectAllyCell* later = SelectAllyCell::Create(Player("fbook.455"), nullptr);
    g.scene->addChild(later);
    EXPECT_TRUE(later->GetFacebookPicture()->isVisible());
}

} // namespace
