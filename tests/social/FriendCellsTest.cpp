// The rows of the friend lists on their own: a game friend's row with or
// without a leader card and its Facebook marks (gone, with the pending
// picture, when a reused row shows a game-only friend), the Facebook
// friend's row by its state, and the invitation row of two friends with its
// saved pictures and an empty right half.

#include "GraphStandIn.h"

#include "../ui/CellKit.h"

#include "ZRUTIL.h"
#include "data/ZRCardData.h"
#include "platform/FacebookInterface.h"
#include "social/ST_AppKaKaoFriend.h"
#include "social/ST_KaKaoInvitationFriend.h"
#include "social/ST_ZRFriend.h"
#include "social/ZRFriendTableViewCell.h"
#include "social/ZRKaKaoInvitationFriendTableViewCellEX.h"
#include "social/ZRSNSFriendTableViewCell.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace zrtest;

// A BoxWorld with the friend-picture folders in its own folder and a
// server clock the rows read; the picture cache is emptied at the end.
struct CellWorld : BoxWorld {
    CellWorld() {
        ZRUTIL::g_sSNSPicDir = writableDir() + "/sns/";
        ZRUTIL::g_sSNSAppPicDir = writableDir() + "/app/";
        ZRUTIL::FS_CreateDirectory(ZRUTIL::g_sSNSPicDir);
        ZRUTIL::FS_CreateDirectory(ZRUTIL::g_sSNSAppPicDir);
        std::ofstream(ZRUTIL::g_sSNSPicDir + "555.jpg", std::ios::binary) << GraphStandIn::Picture(4, 4);
        ZRGameData::GetInst()->m_GlobalTimer.SaveTime(kNow);
    }
    ~CellWorld() {
        FacebookInterface::Reset();
        ZRUTIL::g_sSNSPicDir.clear();
        ZRUTIL::g_sSNSAppPicDir.clear();
        ZRGameData* d = ZRGameData::GetInst();
        d->m_pZRKaKaoFriendList->clear();
        d->m_pZRAppKaKaoFriendList->clear();
    }
    static constexpr long kNow = 1767225600;
    long now() const { return ZRGameData::GetInst()->m_GlobalTimer.NowTime(); }
};

const gx::Size kFriendRow(600, 120);

ZRCardData* Leader(Records& keep, const char* img) {
    auto* card = new ZRCardData();
    card->autorelease();
    card->card_img = img;
    card->card_affil = "ZAWEI";
    return keep(card);
}

TEST(FriendCells, AGameFriendsRowShowsHisCardAndMarksAndAReusedRowDropsThoseOfTheFriendBefore) {
    CellWorld w;
    Records keep;
    struct Row {
        const char* nick;
        const char* card; // null: no leader card
        const char* key;
        const char* picture;
        bool facebook;
    };
    const Row rows[] = {
        {"Edda", "card_1004", "fbook.555", "p_card2_tn/card_1004_tn.dat", true},
        {"Mirel", nullptr, "guest.1", "all/card_unknown_tn.png", false},
        {"Odo", "card_1001", "fbook.777", "p_card2_tn/card_1001_tn.dat", true},
        {"Near", "card_1002", "guest.fbook", "p_card2_tn/card_1002_tn.dat", false},
    };
    auto make = [&](const Row& r) {
        return keep(new ST_ZRFriend(r.card ? Leader(keep, r.card) : nullptr, 9, r.nick, 12, w.now() - 7200,
                                    w.now() - 3 * 86400, 1, r.key, false));
    };
    auto* cell = Placed(w, new ZRFriendTableViewCell(0, kFriendRow, make(rows[0])));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nick);
        cell->SetData(1, make(r));
        EXPECT_EQ(cell->m_pName->getString(), r.nick);
        EXPECT_EQ(cell->m_pLevel->getString(), "LV.12");
        EXPECT_TRUE(EndsWith(PictureOf(cell->m_pPicture), r.picture)) << PictureOf(cell->m_pPicture);
        EXPECT_EQ(Seen(cell->m_pFBMark, cell), r.facebook);
        // 555's picture is on disk; 777's is being fetched (hidden until it comes).
        EXPECT_EQ(Seen(cell->m_pFBPicture, cell), r.facebook && std::string(r.key) == "fbook.555");
    }
    // 777's picture was asked for the holder; the row shows a game-only
    // friend now, so the holder no longer waits for it.
    for (const auto& [id, entry] : FacebookInterface::s_UserList)
        EXPECT_NE(entry.sprite, cell->m_pFBPicture) << id;
}

TEST(FriendCells, TheFacebookFriendsRowShowsTheButtonIconAndCountdownOfItsState) {
    CellWorld w;
    struct Case {
        ESNS_INVITATION_STATE state;
        bool gift, countdown;
        const char* icon;
    };
    const Case cases[] = {{ESNS_STATE_READY, true, false, "aicon_009"},
                          {ESNS_STATE_SENT, false, true, "aicon_011"},
                          {ESNS_STATE_BLOCKED, false, false, "aicon_010"}};
    SNSFRIEND_DATA data;
    data.frd_nick = "Brisa Thorne";
    data.frd_date = static_cast<int>(w.now() - 3600);
    auto* entry = new ST_AppKaKaoFriend(data, nullptr, 40, w.now() - 60, ESNS_STATE_READY);
    entry->retain();
    auto* cell = Placed(w, new ZRSNSFriendTableViewCell(0, gx::Size(600, 130), entry));
    EXPECT_TRUE(EndsWith(PictureOf(cell->m_pPicture), "all/card_unknown_tn.png"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        entry->state = c.state;
        cell->SetData(0, entry);
        EXPECT_EQ(cell->GetGiftButton()->isVisible(), c.gift);
        EXPECT_EQ(cell->m_pCountdown->isVisible(), c.countdown);
        EXPECT_TRUE(EndsWith(PictureOf(cell->m_pStateIcon), std::string("p_kakao/") + c.icon + ".png"));
    }
    // A state of no kind leaves the row as it was.
    entry->state = static_cast<ESNS_INVITATION_STATE>(7);
    cell->UpdateGUIUserState(entry);
    EXPECT_TRUE(EndsWith(PictureOf(cell->m_pStateIcon), "p_kakao/aicon_010.png"));
    // A sent gift whose day is over: the row can give again.
    entry->state = ESNS_STATE_SENT;
    entry->data.frd_date = static_cast<int>(w.now() - 86400);
    cell->UpdateTimeTTF(entry);
    EXPECT_EQ(entry->state, ESNS_STATE_READY);
    EXPECT_TRUE(cell->GetGiftButton()->isVisible());
    entry->release();
}

TEST(FriendCells, TheInvitationRowShowsTwoFriendsAndLeavesAMissingOneHalfEmpty) {
    CellWorld w;
    auto& list = *ZRGameData::GetInst()->m_pZRKaKaoFriendList;
    std::ofstream(ZRUTIL::g_sSNSAppPicDir + "a.png", std::ios::binary) << GraphStandIn::Picture(4, 4);
    const char* saved[] = {"a.png", "gone.png", "", "../a.png", ""};
    for (int i = 0; i < 5; ++i) {
        SNSFRIEND_DATA f;
        f.frd_playerkey = "fbook." + std::to_string(i);
        f.frd_nick = i == 1 ? "Alexandrina" : "F" + std::to_string(i);
        f.frd_saveimg = saved[i];
        list.pushBack(new ST_KaKaoInvitationFriend(f, i == 2 ? ESNS_STATE_SENT : ESNS_STATE_READY));
    }
    auto* cell = Placed(w, new ZRKaKaoInvitationFriendTableViewCellEX(0, gx::Size(600, 70)));
    EXPECT_TRUE(EndsWith(PictureOf(cell->GetPicture(0)), "app/a.png"));
    EXPECT_TRUE(EndsWith(PictureOf(cell->GetPicture(1)), "all/abox_011.png")) << "its saved picture is gone";
    EXPECT_EQ(cell->GetName(1)->getString(), "Alexand...");
    EXPECT_TRUE(cell->GetSelectButton(0)->isEnabled());
    EXPECT_FALSE(cell->GetCheck(0)->isVisible());

    list.at(3)->selected = true;
    cell->SetData(1);
    EXPECT_EQ(cell->IndexOf(0), 2);
    EXPECT_FALSE(cell->GetSelectButton(0)->isEnabled()) << "invited";
    EXPECT_TRUE(cell->GetCheck(1)->isVisible());
    EXPECT_TRUE(EndsWith(PictureOf(cell->GetPicture(1)), "all/abox_011.png")) << "a name leaving the folder";

    cell->SetData(2);
    EXPECT_TRUE(cell->GetHalf(0)->isVisible());
    EXPECT_FALSE(cell->GetHalf(1)->isVisible());
    EXPECT_EQ(cell->IndexOf(1), -1);
    // A picture saved meanwhile shows in the half of its entry only.
    list.at(4)->data.frd_saveimg = "a.png";
    cell->UpdateThumb(4);
    EXPECT_TRUE(EndsWith(PictureOf(cell->GetPicture(0)), "app/a.png"));
    cell->UpdateThumb(0);
    cell->SetData(0);
    EXPECT_TRUE(cell->GetHalf(1)->isVisible()) << "shown again";
}

} // namespace
