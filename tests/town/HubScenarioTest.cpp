// A long-standing player logs in against the veteran scenario and lands in
// the hub: the bars show the record, the ticker scrolls the scenario's news,
// and the arrival runs attendance, then the lobby banner with the town
// events, after which the bars are free.

#include "HubWorld.h"

#include "town/layerCheckAttendance.h"
#include "town/objInfoUser.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrtest::HubWorld;

TEST(HubScenario, AVeteranLandsInTheHubAndGoesThroughTheArrival) {
    HubWorld w;
    ASSERT_TRUE(w.loadScenario("veteran"));
    ZRGameData* data = w.data();
    data->m_UserLocal.user_udid = "guest.veteran-0001";
    ASSERT_TRUE(data->Receive_Login());
    ASSERT_FALSE(data->m_vecRewardTable.empty());

    gsSelectOffice* hub = w.openHub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(g_pObjInfoUser->GetNickLabel()->getString(), "Marshal Veyra");
    EXPECT_EQ(g_pObjInfoUser->GetLevelLabel()->getString(), "57");
    EXPECT_EQ(g_pObjInfoUser->GetGoldLabel()->getString(), "395");
    EXPECT_EQ(g_pObjInfoUser->GetSilverLabel()->getString(), "128,400");
    EXPECT_EQ(g_pObjMainButton5->GetBadgeLabel()->getString(), "9");
    EXPECT_FALSE(g_pObjInfoUser->GetTopButton()->isEnabled());

    ASSERT_TRUE(w.tickerAnswered());
    ASSERT_TRUE(w.advanceUntilReplies([&] { return g_pObjMainButton5->IsTickerRunning(); }));
    EXPECT_EQ(g_pObjMainButton5->GetTickerLabel()->getString(), "Scouts report the river fords are held.");

    ASSERT_TRUE(w.advanceUntil([&] { return hub->GetCheckAttendance() != nullptr; }, 1.5f));
    w.settleRequests(); // the town select page's request holds a waiting layer meanwhile
    zrtest::tapNode(hub->GetCheckAttendance()->GetCloseButton());
    ASSERT_TRUE(w.advanceUntil([] { return layerEventOneTimePopup::s_playerPopupImg != nullptr; }, 1.5f));
    ASSERT_TRUE(w.advanceUntilReplies([] { return g_pObjMainButton5->GetEnableBtn() == EOBJ_BUTTON5_ALL; }));
    EXPECT_TRUE(g_pObjInfoUser->GetTopButton()->isEnabled());
    EXPECT_EQ(w.server().requestsTo("/event/Event_TownList.php").size(), 1u);
    for (const auto& r : w.server().requestsTo("/etc/Etc_Ticker.php"))
        EXPECT_TRUE(r.hasCookie(w.server().sessionCookieName())) << "the ticker's client carries the session";
}

} // namespace
