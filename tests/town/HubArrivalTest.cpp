// The hub's arrival sequence on the virtual clock: attendance after 1.0 s,
// else the top notice after 0.5 s once per run, then the lobby banner or the
// town-event request, with both bars locked until the last step ends.

#include "HubWorld.h"

#include "town/layerCheckAttendance.h"
#include "town/objInfoUser.h"
#include "town/objTimeBarTown.h"
#include "ui/layerMsgBox.h"
#include "zrserver/Fault.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using zrtest::HubWorld;

// A few frames either side of a moment, so that a test does not hang on the
// frame in which a delay started.
constexpr float kEarly = 3 * zrtest::World::kFrame;

const char* const kTownList = "/event/Event_TownList.php";

// Locked and Unlocked are not opposites: when only some of the three controls are locked, both
// return false, so an expectation of either also catches a half-finished switch. They read the
// global bars, so a hub must be open first.
bool Locked() {
    return !g_pObjInfoUser->GetTopButton()->isEnabled() && !g_pObjInfoUser->GetAPButton()->isEnabled() &&
           g_pObjMainButton5->GetEnableBtn() == EOBJ_BUTTON5_NONE;
}
bool Unlocked() {
    return g_pObjInfoUser->GetTopButton()->isEnabled() && g_pObjInfoUser->GetAPButton()->isEnabled() &&
           g_pObjMainButton5->GetEnableBtn() == EOBJ_BUTTON5_ALL;
}
// Counts what this world's server has received so far, not what came since the last check, so the
// expected numbers in a test only grow.
size_t TownEventRequests(HubWorld& w) {
    return w.server().requestsTo(kTownList).size();
}

// Fills both the seven-entry table and the single due reward, because closing the attendance popup
// is expected to empty both.
void GiveRewards(ZRGameData* data) {
    SREWARD day;
    day.login_type = 1;
    day.login_num = 3;
    day.reward_type = 2;
    day.reward_value = 5000;
    data->m_vecRewardTable.assign(7, day);
    data->m_vecReward = {day};
}

// Leaves home_btn_type alone; the test of the banner's button sets it afterwards.
void WantHomeBanner(ZRGameData* data) {
    data->m_pPopupInfo = std::make_unique<SPOPUP_INFO>();
    data->m_pPopupInfo->home_pop = true;
    data->m_pPopupInfo->home_banner_name = "banner_winter.png";
}

TEST(HubArrival, AttendanceComesAfterOneSecondWithEveryBarLocked) {
    HubWorld w;
    ZRGameData* data = w.data();
    GiveRewards(data);
    // The directory string ends in a slash: a file name is appended to it directly below, and the
    // path recorded as deleted needs one added before the two compare equal.
    const std::string folder = ZRUTIL::g_sSNSPicDir;
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the picture is on disk before the
    // hub opens. Without an old file, the check for an empty folder would prove nothing.
    std::ofstream(folder + "friend_1.png") << "old picture";

    gsSelectOffice* hub = w.openHub();
    ASSERT_EQ(w.platform().deleted.size(), 1u);
    EXPECT_EQ(w.platform().deleted[0] + "/", folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(Locked());
    ASSERT_NE(g_pObjTimeBarTown, nullptr);
    // The town header is checked separately because Locked() looks only at the top and bottom
    // bars.
    for (int tab = 0; tab < objTimeBarTown::kTabCount; ++tab)
        EXPECT_FALSE(g_pObjTimeBarTown->GetTab(tab, false)->isEnabled());
    for (int side = 0; side < objTimeBarTown::kSideCount; ++side)
        EXPECT_FALSE(g_pObjTimeBarTown->GetSideButton(side)->isEnabled());

    // The clock stops three frames short of the delay, and the next advance of six frames ends
    // three frames past it. The popup must therefore appear within that window.
    w.advance(gsSelectOffice::kAttendanceDelay - kEarly);
    EXPECT_EQ(hub->GetCheckAttendance(), nullptr);
    w.advance(2 * kEarly);
    layerCheckAttendance* popup = hub->GetCheckAttendance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), hub);
    EXPECT_EQ(popup->getZOrder(), gsSelectOffice::kAttendanceZOrder);
    EXPECT_TRUE(Locked());
    // The notice flag is still false here, which shows that the notice step starts from closing
    // the popup and not from a timer running beside it.
    EXPECT_FALSE(gsSelectOffice::s_bOpenTopNotice) << "the notice step has not come yet";

    // The town select page's own request holds a waiting layer over the popup meanwhile.
    w.settleRequests();
    zrtest::tapNode(popup->GetCloseButton());
    // Asks the hub again instead of using popup, which may no longer point to a live node after
    // the tap. No time is advanced before these checks, so the clearing of rewards and the start
    // of the notice step must happen within the tap itself.
    EXPECT_EQ(hub->GetCheckAttendance(), nullptr);
    EXPECT_TRUE(data->m_vecRewardTable.empty());
    EXPECT_TRUE(data->m_vecReward.empty());
    EXPECT_TRUE(gsSelectOffice::s_bOpenTopNotice);
    EXPECT_EQ(gsSelectOffice::s_eStartLayerName, ESELECT_OFFICE_LAYER_NONE);
    EXPECT_EQ(hub->GetLayerName(), ESELECT_OFFICE_LAYER_STREET);
    // The global is checked again because the street and its header were rebuilt. The new header's
    // tabs are free while the top and bottom bars stay locked.
    ASSERT_NE(g_pObjTimeBarTown, nullptr);
    EXPECT_TRUE(g_pObjTimeBarTown->GetTab(0, false)->isEnabled()) << "the rebuilt street has a fresh header";

    // No notice text: the town events follow half a second later.
    EXPECT_TRUE(Locked());
    w.advance(gsSelectOffice::kTownEventDelay - kEarly);
    EXPECT_EQ(TownEventRequests(w), 0u);
    // Waits for the bars and not for a fixed time, since they are freed by the reply to the
    // request and not by the delay alone.
    ASSERT_TRUE(w.advanceUntilReplies([&] { return Unlocked(); }));
    EXPECT_EQ(TownEventRequests(w), 1u);
}

struct NoticeCase {
    const char* text;
    bool shown;
};
// 0 and 1 bytes are no notice; 2 are.
const NoticeCase kNotices[] = {{"", false}, {"A", false}, {"AB", true}, {"The fords are ours.", true}};

// Each round needs its own HubWorld: the notice comes once per run, so the second text could not
// be tried in a world that had already taken its notice step.
TEST(HubArrival, TheTopNoticeComesAfterHalfASecondWhenItHasTwoBytes) {
    for (const NoticeCase& c : kNotices) {
        SCOPED_TRACE(std::string("notice \"") + c.text + "\"");
        HubWorld w;
        // Set after the world is built and before the hub opens, so that the arrival sequence
        // finds this text.
        layerTopNotification::s_NotiText = c.text;
        gsSelectOffice* hub = w.openHub();
        EXPECT_TRUE(Locked());
        // The flag is set even for the texts that are too short, so it records that the step was
        // taken and not that a notice was seen.
        EXPECT_TRUE(gsSelectOffice::s_bOpenTopNotice) << "taken at once, not after the delay";

        w.advance(gsSelectOffice::kNoticeDelay - kEarly);
        EXPECT_EQ(hub->GetTopNotification(), nullptr);
        w.advance(2 * kEarly);
        EXPECT_EQ(hub->GetTopNotification() != nullptr, c.shown);
        if (c.shown) {
            layerTopNotification* notice = hub->GetTopNotification();
            EXPECT_EQ(notice->getZOrder(), gsSelectOffice::kTopNoticeZOrder);
            EXPECT_EQ(notice->GetTextLabel()->getString(), c.text);
            // Two seconds is far beyond the half-second delay, so a count of zero means that the
            // request is held back by the open notice and is not merely late.
            w.advance(2.0f);
            EXPECT_EQ(TownEventRequests(w), 0u) << "the town events wait for the notice";
            EXPECT_TRUE(Locked());
            zrtest::tapNode(notice->GetOKButton());
            EXPECT_EQ(hub->GetTopNotification(), nullptr);
        }
        // Half a second after the notice step ends, the town events.
        w.advance(gsSelectOffice::kTownEventDelay - 2 * kEarly - (c.shown ? 0 : kEarly));
        // Both branches stop six frames before the request is due. With a notice, the wait counts
        // from the tap and is 0.5 s less six frames. Without one, three frames have already passed
        // since the step ended, so the wait is 0.5 s less nine frames.
        EXPECT_EQ(TownEventRequests(w), 0u);
        EXPECT_TRUE(Locked());
        ASSERT_TRUE(w.advanceUntilReplies([&] { return Unlocked(); }));
        EXPECT_EQ(TownEventRequests(w), 1u);

        // Once a run: the next hub neither locks nor shows the notice.
        gsSelectOffice* again = w.openHub();
        EXPECT_TRUE(Unlocked());
        // Longer than the notice and town-event delays together (0.5 + 0.5 = 1.0 s), so a repeated
        // sequence would have shown itself by now.
        w.advance(1.5f);
        w.settle();
        EXPECT_EQ(again->GetTopNotification(), nullptr);
        EXPECT_EQ(TownEventRequests(w), 1u);
    }
}

TEST(HubArrival, WithTheHomeFlagTheLobbyBannerTakesTheTownEventsOnceARun) {
    HubWorld w;
    WantHomeBanner(w.data());
    w.openHub();
    // The two delays run one after the other, so the banner is due at 1.0 s and is looked for
    // three frames later.
    w.advance(gsSelectOffice::kNoticeDelay + gsSelectOffice::kTownEventDelay + kEarly);
    layerEventOneTimePopup* banner = layerEventOneTimePopup::s_playerPopupImg;
    ASSERT_NE(banner, nullptr);
    // The banner hangs on the running scene and not on the hub, so it has to be found through its
    // static pointer.
    EXPECT_EQ(banner->getParent(), gx::Director::getInstance()->getRunningScene());
    EXPECT_TRUE(layerEventOneTimePopup::m_bIsLobbyOpened);
    ASSERT_TRUE(w.advanceUntilReplies([&] { return Unlocked(); }));
    EXPECT_EQ(TownEventRequests(w), 1u) << "sent by the banner";
    zrtest::tapNode(banner->GetCloseButton());
    w.step();
    EXPECT_EQ(layerEventOneTimePopup::s_playerPopupImg, nullptr);

    // Back from a battle: neither the notice nor the banner again, and the
    // bars are free at once.
    w.openHub();
    EXPECT_TRUE(Unlocked());
    // Outlasts the whole 1.0 s sequence, so the unchanged request count shows that nothing was
    // started again.
    w.advance(2.5f);
    w.settle();
    EXPECT_EQ(layerEventOneTimePopup::s_playerPopupImg, nullptr);
    EXPECT_EQ(TownEventRequests(w), 1u);
    EXPECT_TRUE(Unlocked());
}

TEST(HubArrival, TheBannersShopButtonOpensTheShopOrTheRecruitScreen) {
    for (const char* kind : {"shop", "GACHA"}) {
        SCOPED_TRACE(kind);
        HubWorld w;
        WantHomeBanner(w.data());
        // Set before the hub opens, because the banner is already up when openQuietHub returns.
        w.data()->m_pPopupInfo->home_btn_type = kind;
        gsSelectOffice* hub = w.openQuietHub();
        ASSERT_NE(layerEventOneTimePopup::s_playerPopupImg, nullptr);
        ASSERT_TRUE(w.advanceUntilReplies([&] { return Unlocked(); }));
        zrtest::tapNode(layerEventOneTimePopup::s_playerPopupImg->GetGoButton());
        // The expected screen follows from a capital G in the type: "GACHA" has one and leads to
        // the recruit screen, while "shop" has none and leads to the shop.
        const bool recruit = std::string(kind).find('G') != std::string::npos;
        EXPECT_EQ(hub->GetLayerName(), recruit ? ESELECT_OFFICE_LAYER_RECRUIT : ESELECT_OFFICE_LAYER_SHOP);
        EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), recruit ? EOBJ_BUTTON5_RECRUIT : EOBJ_BUTTON5_SHOP);
    }
}

TEST(HubArrival, ALaterArrivalWithRewardsAndTheBannerShownUnlocksWhenTheAttendanceCloses) {
    HubWorld w;
    ZRGameData* data = w.data();
    GiveRewards(data);
    WantHomeBanner(data);
    // These two flags recreate the state after a first arrival. Only the attendance step is left
    // to hold the lock, so closing it must free the bars with no request to wait for.
    gsSelectOffice::s_bOpenTopNotice = true;
    layerEventOneTimePopup::m_bIsLobbyOpened = true;
    gsSelectOffice* hub = w.openHub();
    EXPECT_TRUE(Locked());
    w.advance(gsSelectOffice::kAttendanceDelay + kEarly);
    ASSERT_NE(hub->GetCheckAttendance(), nullptr);
    w.settleRequests(); // the town select page's request holds a waiting layer meanwhile
    zrtest::tapNode(hub->GetCheckAttendance()->GetCloseButton());
    EXPECT_TRUE(Unlocked());
    w.advance(2.0f);
    w.settle();
    // The banner is still wanted by the popup data, so its absence and the zero requests come from
    // the flag that it was already shown.
    EXPECT_EQ(TownEventRequests(w), 0u);
    EXPECT_EQ(layerEventOneTimePopup::s_playerPopupImg, nullptr);
}

TEST(HubArrival, DuringTheTutorialTheHubSkipsItsArrival) {
    HubWorld w;
    GiveRewards(w.data());
    alignas(8) static char tutorial[8];
    g_pTutorialMgr = reinterpret_cast<ZRTutorialMgr*>(tutorial);
    gsSelectOffice* hub = w.openHub();
    EXPECT_TRUE(Unlocked());
    w.advance(2.0f);
    EXPECT_EQ(hub->GetCheckAttendance(), nullptr);
    EXPECT_FALSE(gsSelectOffice::s_bOpenTopNotice);
    EXPECT_TRUE(w.platform().deleted.empty());

    // The tutorial hands the town over: the sequence runs now.
    g_pTutorialMgr = nullptr;
    // The pointer has to be null before this call. The attendance delay then counts from here and
    // not from the opening of the hub, which was two seconds ago.
    hub->CheckAttendanceAndNotice();
    EXPECT_TRUE(Locked());
    w.advance(gsSelectOffice::kAttendanceDelay + kEarly);
    EXPECT_NE(hub->GetCheckAttendance(), nullptr);
}

TEST(HubArrival, FailedTownEventsRetryOnceThenAskAndTheBarsWaitForSuccess) {
    HubWorld w;
    // Each fault answers one request, in this order: the first try gets the 500, the automatic
    // retry gets the reply that is not JSON, and the third request, sent from the box, succeeds.
    w.server().injectFault(kTownList, zrserver::Fault::httpStatus(500));
    w.server().injectFault(kTownList, zrserver::Fault::notJson());
    gsSelectOffice* hub = w.openHub();
    (void)hub;
    ASSERT_TRUE(w.advanceUntilReplies([] { return layerMsgBox::IsActive(); }, 5.0f));
    EXPECT_EQ(TownEventRequests(w), 2u) << "one retry by itself, then the box";
    EXPECT_TRUE(Locked());
    // A full second with the box open shows that the retry is not on a repeating timer.
    w.advance(1.0f);
    w.settle();
    EXPECT_EQ(TownEventRequests(w), 2u) << "no more until the player asks";

    zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
    ASSERT_TRUE(w.advanceUntilReplies([&] { return Unlocked(); }));
    EXPECT_EQ(TownEventRequests(w), 3u);
}

} // namespace
