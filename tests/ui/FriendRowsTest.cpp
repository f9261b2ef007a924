// The incoming-request and recommended-player rows: the leader card or the
// unknown card, nickname, level and last login, the Facebook mark and
// picture for Facebook players only, a reused row showing nothing of the
// player before, and its buttons reporting the row they show now.

#include "CellKit.h"
#include "FontTable.h"
#include "GraphStandIn.h"
#include "PatchWorld.h"

#include "ZRUTIL.h"
#include "data/ZRCardData.h"
#include "network/ZRImageDown.h"
#include "platform/FacebookInterface.h"
#include "social/ST_ContractFriend.h"
#include "social/ST_RecommendFriend.h"
#include "ui/ZRFriendAcceptTableViewCell.h"
#include "ui/ZRFriendRequestTableViewCell.h"

#include "gx/text/Label.h"

#include <ctime>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace zrtest;

const gx::Size kCell(614, 140);

// One line of the table below: the fields up to daysAway go into the record, while picture and
// facebook are what the row must then show. Both kinds of row are checked against the same table.
struct Player {
    const char* what;
    const char* cardImg; // null: no leader card
    const char* nick;
    int level;
    // A key of "fbook." and a number marks a Facebook player, and the number names the picture
    // file: "fbook.555" leads to 555.jpg. The prefix has to stand at the start, so "guest.fbook"
    // does not count.
    const char* key;
    int daysAway;
    const char* picture; // tail of the card picture's path; "" none
    bool facebook;
};

// Facebook player 555 has a saved picture (see FriendWorld).
const Player kPlayers[] = {
    {"a player with a leader", "card_1001", "Mirel", 12, "guest.1", 2, "p_card2_tn/card_1001_tn.dat", false},
    {"a player without a leader", nullptr, "Nobody", 1, "guest.2", 3, "all/card_unknown_tn.png", false},
    {"a Facebook player", "card_1004", "Edda", 40, "fbook.555", 1, "p_card2_tn/card_1004_tn.dat", true},
    {"a leader whose picture name leaves its folder", "../../x", "Odd", 5, "kakao.9", 4, "", false},
    {"a nickname with format marks", "card_1009", "100%s%n%d", 0, "", 5, "p_card2_tn/card_1009_tn.dat",
     false},
    {"the Facebook player again", nullptr, "Edda", 41, "fbook.555", 6, "all/card_unknown_tn.png", true},
    {"a player key that only mentions fbook", nullptr, "Near", 2, "guest.fbook", 7, "all/card_unknown_tn.png",
     false},
};

// A BoxWorld whose friend-picture folder holds the saved picture of
// Facebook player 555; the picture cache is emptied at the end.
struct FriendWorld : BoxWorld {
    // The picture folder is a global string, so its old value is kept before it is pointed into
    // this world's writable folder. The closing slash matters, because file names are appended to
    // it directly.
    FriendWorld() {
        m_savedPicDir = ZRUTIL::g_sSNSPicDir;
        ZRUTIL::g_sSNSPicDir = writableDir() + "/sns/";
        ZRUTIL::FS_CreateDirectory(ZRUTIL::g_sSNSPicDir);
        // The folder must exist by now, or the stream would fail to open without a word. The
        // temporary stream closes at the end of the statement, so the file is complete before a
        // row looks for it.
        std::ofstream(ZRUTIL::g_sSNSPicDir + "555.jpg", std::ios::binary) << GraphStandIn::Picture(4, 4);
    }
    // This body runs before BoxWorld's destructor, so the global state is put back while the world
    // still stands.
    ~FriendWorld() {
        FacebookInterface::Reset();
        ZRUTIL::g_sSNSPicDir = m_savedPicDir;
    }
    std::string m_savedPicDir;
};

// Null in gives null out, which is how a player without a leader reaches the rows. Otherwise the
// card carries just a picture name and an affiliation.
ZRCardData* Leader(Records& keep, const char* img) {
    if (!img)
        return nullptr;
    auto* card = new ZRCardData();
    card->autorelease();
    card->card_img = img;
    card->card_affil = "ZAWEI";
    return keep(card);
}

// A time stamp in seconds, counted back from now: two days are 172800 seconds. It is worked out
// anew at each call, so the stamp in a record and the one compared with it may differ by a moment.
long Ago(int days) {
    return static_cast<long>(std::time(nullptr)) - days * 86400L;
}

// What both rows share, for one player.
template <class Cell> void ExpectPlayer(const Cell* cell, const Player& p) {
    SCOPED_TRACE(p.what);
    const std::string picture = PictureOf(cell->m_pPicture);
    // An empty tail needs its own exact comparison, since any string ends with the empty one and
    // the check would pass whatever was shown.
    if (*p.picture)
        EXPECT_TRUE(EndsWith(picture, p.picture)) << picture;
    else
        EXPECT_EQ(picture, "");
    // The name must appear letter for letter; "100%s%n%d" would come out changed if it were used
    // as a format string.
    EXPECT_EQ(cell->m_pName->getString(), p.nick);
    EXPECT_EQ(cell->m_pLevel->getString(), "LV." + std::to_string(p.level));
    EXPECT_EQ(cell->m_pLastLogin->getString(), ZRUTIL::CalcDay(Ago(p.daysAway)));
    // The line above compares the label with the same helper that may have filled it. Looking for
    // the number of days as well proves that the text really depends on the date.
    EXPECT_NE(cell->m_pLastLogin->getString().find(std::to_string(p.daysAway)), std::string::npos);
    // The mark and the picture are checked for the other players too, where they must be hidden;
    // that is what catches a reused row still showing the last Facebook player.
    EXPECT_EQ(Seen(cell->m_pFBMark, cell), p.facebook);
    EXPECT_EQ(Seen(cell->m_pFBPicture, cell), p.facebook);
    if (p.facebook) {
        EXPECT_TRUE(EndsWith(PictureOf(cell->m_pFBMark), "p_kakao/facebook_logo.png"));
        EXPECT_TRUE(EndsWith(PictureOf(cell->m_pFBPicture), "sns/555.jpg")) << PictureOf(cell->m_pFBPicture);
    }
}

// Each player is drawn twice, by a row built for him and by one row reused through the whole
// table. The table alternates players with and without a leader or Facebook, so whatever SetData
// fails to clear shows at the next player.
TEST(FriendAcceptRow, DrawsEachPlayerAndAReusedRowTheNextOneWithItsButtonsOnTheNewRow) {
    FriendWorld w;
    Records keep;
    auto request = [&](const Player& p) {
        return keep(
            new ST_ContractFriend(Leader(keep, p.cardImg), 7, p.nick, p.level, Ago(p.daysAway), 1001, p.key));
    };
    auto* reused = Placed(w, new ZRFriendAcceptTableViewCell(0, kCell, request(kPlayers[0])));
    EXPECT_EQ(reused->GetAcceptButton()->getTitleForState(gx::ControlState::Normal), "Accept");
    EXPECT_EQ(reused->GetAcceptButton()->getTouchPriority(), 1);
    EXPECT_EQ(reused->GetRefuseButton()->getTouchPriority(), -2);
    EXPECT_EQ(reused->GetPictureButton()->getTouchPriority(), -2);
    RowHandler* handler = RowHandler::Make(keep);
    // The handlers are bound once, before the loop. The buttons must therefore keep them through
    // each SetData and report the new row number without being bound again.
    for (gx::ControlButton* b :
         {reused->GetAcceptButton(), reused->GetRefuseButton(), reused->GetPictureButton()})
        RowHandler::Bind(b, handler);
    int row = 0;
    for (const Player& p : kPlayers) {
        ST_ContractFriend* record = request(p);
        auto* fresh = Placed(w, new ZRFriendAcceptTableViewCell(static_cast<unsigned>(row), kCell, record));
        ExpectPlayer(fresh, p);
        // The fresh row goes before the taps, so that only the reused one can answer them.
        fresh->removeFromParent();
        // Adding 20 keeps the reused row's numbers apart from those of the fresh rows: the third
        // player is row 2 in one and row 22 in the other, so a stale number cannot pass.
        reused->SetData(static_cast<unsigned>(row + 20), record);
        w.step();
        ExpectPlayer(reused, p);
        handler->rows.clear();
        tapNode(reused->GetAcceptButton());
        tapNode(reused->GetRefuseButton());
        tapNode(reused->GetPictureButton());
        // Three taps must give three equal numbers, 20, 20, 20 for the first player. The list was
        // cleared just before, so earlier taps do not count.
        EXPECT_EQ(handler->rows, std::vector<int>(3, row + 20)) << p.what;
        ++row;
    }
}

TEST(FriendRequestRow, DrawsEachPlayerAndAReusedRowTheNextOneWithItsButtonsOnTheNewRow) {
    FriendWorld w;
    Records keep;
    auto player = [&](const Player& p) {
        return keep(new ST_RecommendFriend(Leader(keep, p.cardImg), 8, p.nick, p.level, Ago(p.daysAway),
                                           "CODE1", p.key));
    };
    // The reused row starts on a Facebook player and not on the first of the table. The first
    // SetData, to a guest, therefore has to hide a mark and a picture that were showing.
    auto* reused = Placed(w, new ZRFriendRequestTableViewCell(0, kCell, player(kPlayers[2])));
    EXPECT_EQ(reused->GetRequestButton()->getTitleForState(gx::ControlState::Normal), "Add Friend");
    EXPECT_EQ(reused->GetRequestButton()->getTouchPriority(), -2);
    RowHandler* handler = RowHandler::Make(keep);
    for (gx::ControlButton* b : {reused->GetRequestButton(), reused->GetPictureButton()})
        RowHandler::Bind(b, handler);
    int row = 0;
    for (const Player& p : kPlayers) {
        ST_RecommendFriend* record = player(p);
        auto* fresh = Placed(w, new ZRFriendRequestTableViewCell(static_cast<unsigned>(row), kCell, record));
        ExpectPlayer(fresh, p);
        fresh->removeFromParent();
        // Here the shift is 30, and the two buttons must both report it: 30, 30 for the first
        // player.
        reused->SetData(static_cast<unsigned>(row + 30), record);
        w.step();
        ExpectPlayer(reused, p);
        handler->rows.clear();
        tapNode(reused->GetRequestButton());
        tapNode(reused->GetPictureButton());
        EXPECT_EQ(handler->rows, std::vector<int>(2, row + 30)) << p.what;
        ++row;
    }
}

TEST(FriendRows, TheLastLoginIsSmallerInThaiAndPlacedByRow) {
    struct Case {
        int language;
        float size;
    } cases[] = {{3, 24}, {2, 26}, {1, 26}};
    for (const Case& c : cases) {
        FriendWorld w;
        Records keep;
        // The language has to be set before the rows are built, since they choose the font size
        // from it. Language 3 gives 24 points, and 2 and 1 give 26.
        ZRGameData::GetInst()->m_eLanguage = c.language;
        auto* accept =
            Placed(w, new ZRFriendAcceptTableViewCell(
                          0, kCell, keep(new ST_ContractFriend(nullptr, 1, "A", 1, Ago(1), 0, ""))));
        auto* recommend =
            Placed(w, new ZRFriendRequestTableViewCell(
                          0, kCell, keep(new ST_RecommendFriend(nullptr, 1, "B", 1, Ago(1), "", ""))));
        EXPECT_FLOAT_EQ(accept->m_pLastLogin->getFontSize(), c.size) << c.language;
        EXPECT_FLOAT_EQ(recommend->m_pLastLogin->getFontSize(), c.size) << c.language;
        // Centred under the name in the request row, from the left in the other.
        EXPECT_FLOAT_EQ(accept->m_pLastLogin->getAnchorPoint().x, 0.5f);
        // An anchor of 0.5 hangs the text on its middle and 0 on its left edge, so the accept row
        // centres its last login and the recommended-player row starts it from the left.
        EXPECT_FLOAT_EQ(recommend->m_pLastLogin->getAnchorPoint().x, 0.0f);
    }
}

} // namespace

namespace {

// Facebook players 77, 88 and 66 whose pictures the stand-in Graph serves.
struct GraphWorld {
    GraphWorld() : graph(w.server(), Setup()) {
        scene = w.runScene();
        for (const char* id : {"77", "88", "66"})
            w.server().addFile(std::string("/graph/pictures/") + id + ".jpg", GraphStandIn::Picture(3, 2),
                               "image/png");
    }
    ~GraphWorld() { ZRGameData::Release(); }
    // Static because it is called while the members are still being initialised. The picture paths
    // must match those the constructor adds to the server, or the lookup would lead to a file that
    // is not served.
    static zrserver::GraphSetup Setup() {
        zrserver::GraphSetup setup;
        setup.users = {{"77", "t77", "/graph/pictures/77.jpg"},
                       {"88", "t88", "/graph/pictures/88.jpg"},
                       {"66", "t66", "/graph/pictures/66.jpg"}};
        setup.appToken = GraphStandIn::kAppToken;
        return setup;
    }
    // An entry in the user list is not enough: its path must be filled as well. Using find instead
    // of the index operator keeps the polling from adding entries itself.
    bool saved(const char* id) {
        auto it = FacebookInterface::s_UserList.find(id);
        return it != FacebookInterface::s_UserList.end() && !it->second.path.empty();
    }
    // Members are built in this order and destroyed in reverse, so the server that graph is given
    // exists before it and outlives it.
    PatchWorld w;
    GraphStandIn graph;
    GameFonts fonts;
    gx::Scene* scene = nullptr;
};

// Three rows ask for pictures and then part ways: one stays as it is, one is given another player,
// and one is destroyed. Only the first may end up showing what it asked for.
TEST(FriendRows, AFacebookPictureOnItsWayShowsWhenItArrivesUnlessTheRowMovedOn) {
    GraphWorld g;
    Records keep;
    auto request = [&](const char* key) {
        return keep(new ST_ContractFriend(nullptr, 1, "F", 3, Ago(1), 0, key));
    };
    auto* waiting = new ZRFriendAcceptTableViewCell(0, kCell, request("fbook.77"));
    auto* movedOn = new ZRFriendRequestTableViewCell(
        1, kCell, keep(new ST_RecommendFriend(nullptr, 2, "G", 4, Ago(2), "", "fbook.88")));
    auto* gone = new ZRFriendAcceptTableViewCell(2, kCell, request("fbook.66"));
    for (gx::Node* cell :
         {static_cast<gx::Node*>(waiting), static_cast<gx::Node*>(movedOn), static_cast<gx::Node*>(gone)}) {
        cell->autorelease();
        g.scene->addChild(cell);
    }
    // Asked for, not here yet: the mark shows, the holder waits hidden.
    EXPECT_TRUE(Seen(waiting->m_pFBMark, waiting));
    EXPECT_FALSE(Seen(waiting->m_pFBPicture, waiting));
    // The holder is remembered so that it can be shown later that the late picture neither
    // replaced this sprite nor landed in it.
    gx::Sprite* movedOnHolder = movedOn->m_pFBPicture;
    ASSERT_NE(movedOnHolder, nullptr);
    movedOn->SetData(5, keep(new ST_RecommendFriend(nullptr, 3, "H", 5, Ago(3), "", "guest.3")));
    gone->removeFromParent();
    g.w.step(); // the row that went is destroyed with its request pending

    // All three downloads must finish, also the two whose rows no longer want them. Otherwise the
    // checks that nothing landed would pass merely because nothing had arrived yet.
    ASSERT_TRUE(g.w.stepUntil([&] { return g.saved("77") && g.saved("88") && g.saved("66"); }));
    // A saved picture does not yet mean that the download workers are done, so they are waited
    // for, and one more frame runs before the rows are looked at.
    g.w.stepUntil([] { return ZRImageDown::WorkerCount() == 0; });
    g.w.step();
    EXPECT_TRUE(Seen(waiting->m_pFBPicture, waiting));
    EXPECT_TRUE(EndsWith(PictureOf(waiting->m_pFBPicture), "77.jpg")) << PictureOf(waiting->m_pFBPicture);
    // The row now shows another player: 88's picture did not land in it.
    EXPECT_EQ(movedOn->m_pFBPicture, movedOnHolder);
    EXPECT_FALSE(Seen(movedOn->m_pFBPicture, movedOn));
    EXPECT_FALSE(Seen(movedOn->m_pFBMark, movedOn));
    EXPECT_EQ(PictureOf(movedOnHolder).find("88"), std::string::npos);
    // The user list is static and would carry these three players into the next test; GraphWorld's
    // destructor does not reset it.
    FacebookInterface::Reset();
}

} // namespace
