// The ETC menu: the counters it fetches and the badges they make, what each
// of the eleven buttons does, the slide to a screen and back, and the page
// after a failed, refused or abandoned counters request.

#include "HubWorld.h"

#include "HostPlatform.h"
#include "shop/layerSelectGacha.h"
#include "town/ZRETCTableViewCell.h"
#include "town/layerCountryETCTable.h"
#include "town/layerCountryInfo.h"
#include "town/layerCredit.h"
#include "town/layerETCSerialCode.h"
#include "town/layerETC_Gift.h"
#include "town/layerEtcNotification.h"
#include "town/layerEtcOptionKaKao.h"
#include "town/layerMessageList.h"
#include "town/listETC.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/layerMsgBox.h"
#include "ui/objScrollbar.h"

#include "gx/platform/FileUtils.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zrtest::HubWorld;

// The tests script replies, inject faults and count requests under this one path, so it has to
// match the path the menu asks for.
const char* const kUpdate = "/etc/Etc_Update.php";

// The hub world with the host's stand-in for the Java side, which records
// the pages it is asked to open, and the shipped read folder (the credits
// roll for half a minute before they hand back).
class EtcWorld : public HubWorld {
public:
    // The base class is built before m_host, so writableDir() can already be called here. The body
    // then puts this platform in place of the one the base brought.
    EtcWorld() : m_host(std::make_unique<HostPlatform>(writableDir())) {
        ZRPlatform::Set(m_host.get());
        gx::FileUtils::getInstance()->addSearchPath(std::string(ZR_SOURCE_DIR) + "/data/resources");
    }
    // The body runs before m_host is destroyed, so the global platform pointer goes back to the
    // base's object first and does not dangle while the rest of the world is torn down.
    ~EtcWorld() { ZRPlatform::Set(&platform()); }

    HostPlatform& host() { return *m_host; }

    // A quiet hub, then the ETC button, and the counters reply handed over.
    layerCountryETCTable* openMenu(const std::string& reply) {
        // The reply has to be on the server before the button is tapped, because the tap is what
        // sends the request.
        server().addJson(kUpdate, reply);
        return openMenu();
    }
    // Gives null when no menu was created or the wait never ended. A menu whose request failed is
    // still returned, without a grid, so callers that need the grid check CellOf as well.
    layerCountryETCTable* openMenu() {
        // A hub that is already open is kept. The rebuild test relies on this when it calls
        // openMenu a second time with a screen showing.
        if (!g_pSelectOffice)
            openQuietHub();
        zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
        layerCountryETCTable* menu = g_pSelectOffice->GetCountryETCTable();
        // The pointer is read before the wait, so it is the menu that sent the request. The
        // cleared flag means the request has ended, whether with a good reply or a failure.
        if (!menu || !advanceUntilReplies([&] { return !data()->m_bWaiting; }))
            return nullptr;
        return menu;
    }

private:
    std::unique_ptr<HostPlatform> m_host;
};

// The class of the open screen.
std::string ScreenName(const ZRLayer* screen) {
    // A null screen fails all the casts and ends as the empty string, the same as a class not
    // listed here, so a wrong screen shows up as a failed name comparison.
    if (dynamic_cast<const layerCountryInfo*>(screen))
        return "layerCountryInfo";
    if (dynamic_cast<const layerETCSerialCode*>(screen))
        return "layerETCSerialCode";
    if (dynamic_cast<const layerEtcOptionKaKao*>(screen))
        return "layerEtcOptionKaKao";
    if (dynamic_cast<const layerCredit*>(screen))
        return "layerCredit";
    if (dynamic_cast<const layerETC_Gift*>(screen))
        return "layerETC_Gift";
    if (dynamic_cast<const layerEtcNotification*>(screen))
        return "layerEtcNotification";
    if (dynamic_cast<const layerMessageList*>(screen))
        return "layerMessageList";
    return "";
}

// The button is fetched through the concrete class, one cast per screen. A screen added to the
// menu needs a branch here and in ScreenName, or the tests get null and the empty string for it.
gx::ControlButton* BackButtonOf(const ZRLayer* screen) {
    if (auto* info = dynamic_cast<const layerCountryInfo*>(screen))
        return info->GetBackButton();
    if (auto* serial = dynamic_cast<const layerETCSerialCode*>(screen))
        return serial->GetBackButton();
    if (auto* options = dynamic_cast<const layerEtcOptionKaKao*>(screen))
        return options->GetBackButton();
    if (auto* credit = dynamic_cast<const layerCredit*>(screen))
        return credit->GetBackButton();
    if (auto* gift = dynamic_cast<const layerETC_Gift*>(screen))
        return gift->GetBackButton();
    if (auto* notices = dynamic_cast<const layerEtcNotification*>(screen))
        return notices->GetBackButton();
    if (auto* messages = dynamic_cast<const layerMessageList*>(screen))
        return messages->GetBackButton();
    return nullptr;
}

// Accepts a null menu and a menu without a list, so one check of the result covers both along with
// a grid that was not built.
ZRETCTableViewCell* CellOf(layerCountryETCTable* menu) {
    return menu && menu->GetList() ? menu->GetList()->GetCell() : nullptr;
}

// Taps a button of the grid after scrolling the list to the row it is on
// (the fourth row lies below the view until the list is scrolled down).
void TapButton(layerCountryETCTable* menu, int tag) {
    GdTableView* table = menu->GetList()->GetTableView();
    // The offset is set on both paths, so a tap does not depend on where an earlier one left the
    // list. Tags 9 and 10 make up the fourth row; the grid is 688 high in a view of 582, which
    // leaves 106 to scroll.
    table->setContentOffset(tag >= 9 ? table->maxContainerOffset() : table->minContainerOffset());
    zrtest::tapNode(CellOf(menu)->GetButton(tag));
}

// The arguments go into the JSON as they are, so the caller decides on the quotes: R"("5")" gives
// "gift_count":"5", while "6" gives the bare number 6. The order is gifts, friend requests, system
// messages.
std::string Counters(const char* gift, const char* friends, const char* system) {
    return std::string(R"({"result":1,"gift_count":)") + gift + R"(,"frdreq_count":)" + friends +
           R"(,"system_count":)" + system + "}";
}

// ---- counters and badges ---------------------------------------------------

struct BadgeCase {
    const char* name;
    std::string reply;
    // Tickets are not part of the reply; the test writes them into the game data itself.
    int tickets;
    // Stored counters: gifts, friend requests, system messages.
    int gift, friends, system;
    const char* barBadge; // null: hidden
};

// The bar's badge is gifts plus friends plus system, without tickets: 5 + 1 + 3 gives "9" although
// 3 tickets are held. A counter too big for an int is held at 2147483647, but the sum is not:
// 2147483647 twice plus 7 gives 4294967301. A negative or non-numeric counter becomes 0. A missing
// key keeps the stored value, so 5 + 1 + 2 gives "8".
const BadgeCase kBadgeCases[] = {
    {"all zero", Counters(R"("0")", R"("0")", R"("0")"), 0, 0, 0, 0, nullptr},
    {"twelve gifts", Counters(R"("12")", R"("0")", R"("0")"), 0, 12, 0, 0, "12"},
    {"each kind", Counters(R"("5")", R"("1")", R"("3")"), 3, 5, 1, 3, "9"},
    {"numbers, not strings", Counters("6", "2", "0"), 0, 6, 2, 0, "8"},
    {"past the int range", Counters(R"("99999999999")", R"("2147483647")", R"("7")"), 2000000000, 2147483647,
     2147483647, 7, "4294967301"},
    {"negative or not a number", Counters(R"("-4")", R"("abc")", R"("1")"), 0, 0, 0, 1, "1"},
    {"keys missing", R"({"result":1,"system_count":"2"})", 0, 5, 1, 2, "8"},
};

TEST(EtcMenu, TheCountersReplyDrawsEveryBadgeAndTheBottomBarsBadge) {
    for (const BadgeCase& c : kBadgeCases) {
        SCOPED_TRACE(c.name);
        EtcWorld w;
        ZRGameData* data = w.data();
        // As the login left them.
        data->m_nBadge[1] = 5;
        // The seeds are not zero on purpose: a case expecting 0 then proves that the reply
        // overwrote the old value, and the case with missing keys proves that it was kept.
        data->m_nBadge[2] = 1;
        data->m_nBadge[3] = 3;
        // Set before the menu opens, since the ticket badge is drawn from this field along with
        // the reply's counters.
        data->mem_gt_cnt = c.tickets;
        layerCountryETCTable* menu = w.openMenu(c.reply);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(w.server().requestsTo(kUpdate).size(), 1u);
        EXPECT_EQ(data->m_nBadge[1], c.gift);
        EXPECT_EQ(data->m_nBadge[2], c.friends);
        EXPECT_EQ(data->m_nBadge[3], c.system);

        ZRETCTableViewCell* cell = CellOf(menu);
        ASSERT_NE(cell, nullptr);
        const std::pair<ZRETCTableViewCell::EBADGE, int> shown[] = {
            {ZRETCTableViewCell::EBADGE_GIFT, c.gift},
            {ZRETCTableViewCell::EBADGE_SYSTEM_MESSAGE, c.system},
            {ZRETCTableViewCell::EBADGE_FRIEND_REQUEST, c.friends},
            {ZRETCTableViewCell::EBADGE_GACHA_TICKET, c.tickets},
        };
        for (const auto& [badge, count] : shown) {
            SCOPED_TRACE("badge " + std::to_string(badge));
            ASSERT_NE(cell->GetBadge(badge), nullptr);
            // A count of zero hides both the badge and its label. The text is compared only for a
            // count that shows, so what a hidden label holds is left open.
            EXPECT_EQ(cell->GetBadge(badge)->isVisible(), count != 0);
            EXPECT_EQ(cell->GetBadgeLabel(badge)->isVisible(), count != 0);
            if (count != 0) {
                EXPECT_EQ(cell->GetBadgeLabel(badge)->getString(), std::to_string(count));
            }
        }
        EXPECT_EQ(g_pObjMainButton5->GetBadge()->isVisible(), c.barBadge != nullptr);
        if (c.barBadge) {
            EXPECT_EQ(g_pObjMainButton5->GetBadgeLabel()->getString(), c.barBadge);
        }
        // Odd counter values are not an error: with result 1, even "abc" or a missing key brings
        // up no box.
        EXPECT_FALSE(layerMsgBox::IsActive());
    }
}

// The badges sit on their buttons; the grid is the cell's, inside the list.
TEST(EtcMenu, TheGridHasElevenButtonsAndTheBadgesSitOnTheirButtons) {
    EtcWorld w;
    // No tickets are set here. The ticket badge is compared by position only, so it does not
    // matter whether it shows.
    layerCountryETCTable* menu = w.openMenu(Counters(R"("1")", R"("1")", R"("1")"));
    ASSERT_NE(menu, nullptr);
    ZRETCTableViewCell* cell = CellOf(menu);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getContentSize(), gx::Size(620, 688));
    GdTableView* table = menu->GetList()->GetTableView();
    EXPECT_EQ(table->getViewSize(), gx::Size(620, 582));
    // The whole grid is a single table cell, which is why CellOf can reach all the buttons through
    // one GetCell call.
    EXPECT_EQ(table->getCellCount(), 1u);
    ASSERT_NE(table->GetScrollbar(), nullptr);
    EXPECT_TRUE(table->GetScrollbar()->IsShown()) << "the grid is taller than the view";
    for (int tag = 0; tag < ZRETCTableViewCell::kButtonCount; ++tag) {
        ASSERT_NE(cell->GetButton(tag), nullptr);
        // A button's tag equals its index. TapButton and the case tables below identify buttons by
        // that number.
        EXPECT_EQ(cell->GetButton(tag)->getTag(), tag);
    }
    // Gift on the gift button (2), messages on 1, friends on 6, tickets on 7.
    const std::pair<ZRETCTableViewCell::EBADGE, int> on[] = {
        {ZRETCTableViewCell::EBADGE_GIFT, 2},
        {ZRETCTableViewCell::EBADGE_SYSTEM_MESSAGE, 1},
        {ZRETCTableViewCell::EBADGE_FRIEND_REQUEST, 6},
        {ZRETCTableViewCell::EBADGE_GACHA_TICKET, 7},
    };
    for (const auto& [badge, tag] : on) {
        SCOPED_TRACE("badge " + std::to_string(badge));
        const gx::Rect box = cell->GetButton(tag)->boundingBox();
        EXPECT_TRUE(box.containsPoint(cell->GetBadge(badge)->getPosition()));
        EXPECT_EQ(cell->GetBadgeLabel(badge)->getPosition(), cell->GetBadge(badge)->getPosition());
    }
}

// The bar shows 2 + 0 + 3 = 5 at first. With gifts at 0 and messages at 12 it has to show 12, and
// the gift badge has to go away.
TEST(EtcMenu, ACounterChangedByAScreenIsRedrawnOnTheMenuAndTheBar) {
    EtcWorld w;
    layerCountryETCTable* menu = w.openMenu(Counters(R"("2")", R"("0")", R"("3")"));
    ASSERT_NE(CellOf(menu), nullptr);
    EXPECT_EQ(g_pObjMainButton5->GetBadgeLabel()->getString(), "5");
    w.data()->m_nBadge[1] = 0;
    w.data()->m_nBadge[3] = 12;
    // The counters are plain fields, so code that changes them calls this afterwards; the one call
    // brings both the grid and the bottom bar up to date.
    menu->UpdateGUICnt();
    EXPECT_FALSE(CellOf(menu)->GetBadge(ZRETCTableViewCell::EBADGE_GIFT)->isVisible());
    EXPECT_EQ(CellOf(menu)->GetBadgeLabel(ZRETCTableViewCell::EBADGE_SYSTEM_MESSAGE)->getString(), "12");
    EXPECT_EQ(g_pObjMainButton5->GetBadgeLabel()->getString(), "12");
}

// While the counters are asked for, the bottom bar is locked and the
// waiting layer is up; the reply frees both.
TEST(EtcMenu, TheBarIsLockedOnlyWhileTheCountersAreAskedFor) {
    EtcWorld w;
    // The delay holds the reply back until releaseDelays, which gives the test time to look at the
    // state between request and reply.
    w.server().injectFault(kUpdate, zrserver::Fault::delay(30));
    w.openQuietHub();
    // Tapped directly and not through openMenu, which would wait for the very reply that is being
    // held back.
    zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
    // The lock is checked only once the request has reached the server, so the state seen belongs
    // to a request that is really under way.
    ASSERT_TRUE(w.stepUntil([&] { return !w.server().requestsTo(kUpdate).empty(); }));
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE);
    EXPECT_NE(w.data()->m_pWaitingLayer, nullptr);
    w.server().releaseDelays();
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_NE(CellOf(g_pSelectOffice->GetCountryETCTable()), nullptr);
}

// The veteran's scenario answers the counters for the logged-in player.
TEST(EtcMenu, TheVeteranSeesTheScenariosCounters) {
    EtcWorld w;
    ASSERT_TRUE(w.loadScenario("veteran"));
    // The player's id has to be set before the login, and the scenario loaded before both, because
    // the login is answered from it.
    w.data()->m_UserLocal.user_udid = "guest.veteran-0001";
    ASSERT_TRUE(w.data()->Receive_Login());
    // No attendance popup or lobby banner holding the bar.
    w.data()->m_vecRewardTable.clear();
    w.data()->m_pPopupInfo.reset();
    // No reply is scripted in this test, so the numbers below come from the scenario.
    layerCountryETCTable* menu = w.openMenu();
    ZRETCTableViewCell* cell = CellOf(menu);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetBadgeLabel(ZRETCTableViewCell::EBADGE_GIFT)->getString(), "4");
    EXPECT_EQ(cell->GetBadgeLabel(ZRETCTableViewCell::EBADGE_FRIEND_REQUEST)->getString(), "2");
    EXPECT_EQ(cell->GetBadgeLabel(ZRETCTableViewCell::EBADGE_SYSTEM_MESSAGE)->getString(), "3");
    EXPECT_EQ(cell->GetBadgeLabel(ZRETCTableViewCell::EBADGE_GACHA_TICKET)->getString(), "3");
    // 4 gifts + 2 friend requests + 3 messages make 9; the 3 tickets stay out of the sum.
    EXPECT_EQ(g_pObjMainButton5->GetBadgeLabel()->getString(), "9");
    const auto sent = w.server().requestsTo(kUpdate);
    ASSERT_EQ(sent.size(), 1u);
    // The counters belong to one player, so the request has to carry the session cookie.
    EXPECT_TRUE(sent[0].hasCookie(w.server().sessionCookieName()));
}

// ---- the buttons -----------------------------------------------------------

enum Outcome { kScreen, kHubPage, kWebPage, kFAQBox };

// The outcome decides which of the later fields are read; the others are left null or 0 in the
// table.
struct ButtonCase {
    int tag;
    Outcome outcome;
    const char* screen; // kScreen: the class shown
    int hubLayer;       // kHubPage: the hub's layer afterwards
    // Read for kFAQBox as well: there it is the page that the box's first button opens.
    int urlText;        // kWebPage: the display text holding the address
};

// One row for each of the eleven tags: seven open a screen inside the menu, 6 and 7 switch the hub
// to another page, 9 asks first and 10 goes straight to the web page.
const ButtonCase kButtonCases[] = {
    {0, kScreen, "layerEtcNotification", 0, 0},
    {1, kScreen, "layerMessageList", 0, 0},
    {2, kScreen, "layerETC_Gift", 0, 0},
    {3, kScreen, "layerCountryInfo", 0, 0},
    {4, kScreen, "layerETCSerialCode", 0, 0},
    {5, kScreen, "layerEtcOptionKaKao", 0, 0},
    {6, kHubPage, nullptr, ESELECT_OFFICE_LAYER_STREET, 0},
    {7, kHubPage, nullptr, ESELECT_OFFICE_LAYER_RECRUIT, 0},
    {8, kScreen, "layerCredit", 0, 0},
    {9, kFAQBox, nullptr, 0, listETC::kFAQText},
    {10, kWebPage, nullptr, 0, listETC::kFanPageText},
};

TEST(EtcMenu, EachButtonOpensItsScreenItsHubPageOrItsWebPage) {
    for (const ButtonCase& c : kButtonCases) {
        SCOPED_TRACE("button " + std::to_string(c.tag));
        EtcWorld w;
        // Gifts and friend requests must not be zero, or buttons 2 and 6 would show a box instead
        // of opening. Messages are zero on purpose: button 1 opens its list all the same.
        layerCountryETCTable* menu = w.openMenu(Counters(R"("5")", R"("1")", R"("0")"));
        ASSERT_NE(CellOf(menu), nullptr);
        menu->retain(); // looked at after the hub may have let it go
        gx::Node* grid = CellOf(menu)->GetNodeFrame();
        const gx::Point home = grid->getPosition();
        // Plays are compared with a count taken just before the tap, so earlier sounds do not
        // matter.
        const size_t clicks = zrtest::effectPlays(0);

        TapButton(menu, c.tag);
        EXPECT_EQ(zrtest::effectPlays(0), clicks + 1);
        // The slide has to last longer than 0.1 seconds and be over after 0.25. The two waits
        // check both ends, so a change to the slide's length can break them.
        w.advance(0.1f);
        EXPECT_EQ(menu->GetScreen(), nullptr) << "nothing opens before the slide ends";
        w.advance(0.15f);

        switch (c.outcome) {
        case kScreen:
            ASSERT_NE(menu->GetScreen(), nullptr);
            EXPECT_EQ(ScreenName(menu->GetScreen()), c.screen);
            EXPECT_EQ(menu->GetScreen()->getParent(), menu);
            // While a screen is open, the menu's layer name is the tag of the button that opened
            // it.
            EXPECT_EQ(menu->GetLayerName(), c.tag);
            EXPECT_FALSE(menu->IsFirstLayer());
            EXPECT_FALSE(menu->GetNodeFrame()->isVisible());
            EXPECT_FALSE(menu->GetList()->GetTableView()->isVisible());
            // The grid stays parked 640 to the left while the screen shows; the way back has to
            // undo exactly this distance.
            EXPECT_EQ(grid->getPosition(), home - gx::Point(640, 0));
            EXPECT_EQ(g_pSelectOffice->GetCountryETCTable(), menu) << "the screen opens in the menu's place";
            break;
        case kHubPage:
            EXPECT_EQ(g_pSelectOffice->GetLayerName(), c.hubLayer);
            EXPECT_EQ(g_pSelectOffice->GetCountryETCTable(), nullptr);
            // The hub has let the menu go by now; only the retain above keeps this pointer valid.
            EXPECT_EQ(menu->getParent(), nullptr);
            if (c.hubLayer == ESELECT_OFFICE_LAYER_STREET) {
                ASSERT_NE(g_pSelectOffice->GetCountryStreet(), nullptr);
                EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_GAME_FRIEND);
                EXPECT_EQ(layerTownSelect::s_nPageIndex, 2) << "the embassy row, for the street's home page";
                EXPECT_EQ(w.data()->m_eCurTownView, ETOWN_VIEW_EMBASSY);
                EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), EOBJ_BUTTON5_TOWN);
            } else {
                EXPECT_NE(g_pSelectOffice->GetSelectGacha(), nullptr);
                EXPECT_EQ(g_pObjMainButton5->GetSelectedBtn(), EOBJ_BUTTON5_RECRUIT);
            }
            break;
        case kWebPage:
            // Comparing the whole list also proves that the page was opened once and not twice.
            EXPECT_EQ(w.host().openedUrls(), std::vector<std::string>{ZRUI::DisplayText(c.urlText)});
            EXPECT_TRUE(menu->IsFirstLayer());
            // Leaving for the browser must not leave the grid shifted, because no screen exists
            // whose back button could bring it home.
            EXPECT_EQ(grid->getPosition(), home);
            break;
        case kFAQBox: {
            layerMsgBox* box = layerMsgBox::s_playerMsgBox;
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetType(), ELAYER_MSG_BOX_TYPE_YESNO_NOW);
            EXPECT_EQ(box->GetTitleLabel()->getString(), ZRUI::DisplayText(18));
            EXPECT_EQ(box->GetTextLabel()->getString(), ZRUI::DisplayTextLF(2705));
            EXPECT_TRUE(w.host().openedUrls().empty()) << "only the box's first button opens the page";
            zrtest::tapNode(box->GetButton1());
            EXPECT_EQ(w.host().openedUrls(), std::vector<std::string>{ZRUI::DisplayText(c.urlText)});
            EXPECT_TRUE(menu->IsFirstLayer());
            break;
        }
        }
        menu->release();
    }
}

// The FAQ box's other button opens nothing.
TEST(EtcMenu, TheFAQBoxsSecondButtonOpensNothing) {
    EtcWorld w;
    layerCountryETCTable* menu = w.openMenu(Counters(R"("0")", R"("0")", R"("0")"));
    ASSERT_NE(CellOf(menu), nullptr);
    TapButton(menu, 9);
    // The box is up straight after the tap, with no slide to wait for.
    ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
    zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton2());
    w.advance(0.5f);
    EXPECT_TRUE(w.host().openedUrls().empty());
    EXPECT_FALSE(layerMsgBox::IsActive());
}

// The hub switches while the FAQ box is up: the box's button then opens
// nothing and touches no freed menu.
TEST(EtcMenu, TheFAQBoxOutlivingTheMenuOpensNothing) {
    EtcWorld w;
    layerCountryETCTable* menu = w.openMenu(Counters(R"("0")", R"("0")", R"("0")"));
    ASSERT_NE(CellOf(menu), nullptr);
    TapButton(menu, 9);
    ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    w.step();
    // The box does not go away with the menu. Without this check the tap below could pass with
    // nothing to tap.
    ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
    zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
    w.advance(0.5f);
    EXPECT_TRUE(w.host().openedUrls().empty());
}

struct EmptyCase {
    int tag;
    int text;
};
// Each button has a text of its own: 3576 for gifts, 3577 for friend requests. The title is the
// same for both.
const EmptyCase kEmptyCases[] = {{2, 3576}, {6, 3577}};

TEST(EtcMenu, GiftsAndFriendsWithNothingWaitingShowABoxAndOpenNothing) {
    for (const EmptyCase& c : kEmptyCases) {
        SCOPED_TRACE("button " + std::to_string(c.tag));
        EtcWorld w;
        // Four messages are waiting, which shows that a button looks at its own counter and not at
        // the sum on the bar.
        layerCountryETCTable* menu = w.openMenu(Counters(R"("0")", R"("0")", R"("4")"));
        ASSERT_NE(CellOf(menu), nullptr);
        const gx::Point home = CellOf(menu)->GetNodeFrame()->getPosition();
        TapButton(menu, c.tag);
        // Longer than a slide takes, so a screen opened by mistake would be there by the time of
        // the checks.
        w.advance(0.3f);
        layerMsgBox* box = layerMsgBox::s_playerMsgBox;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetType(), ELAYER_MSG_BOX_TYPE_OK);
        EXPECT_EQ(box->GetTitleLabel()->getString(), ZRUI::DisplayText(3554));
        EXPECT_EQ(box->GetTextLabel()->getString(), ZRUI::DisplayText(c.text));
        EXPECT_EQ(g_pSelectOffice->GetCountryETCTable(), menu);
        EXPECT_TRUE(menu->IsFirstLayer());
        EXPECT_EQ(menu->GetScreen(), nullptr);
        EXPECT_EQ(CellOf(menu)->GetNodeFrame()->getPosition(), home);
    }
}

// ---- screens and the way back ----------------------------------------------

TEST(EtcMenu, EveryScreensBackButtonBringsTheMenuBack) {
    // These are the tags whose outcome is kScreen; 6, 7, 9 and 10 open no screen and so have no
    // back button to try.
    for (int tag : {0, 1, 2, 3, 4, 5, 8}) {
        SCOPED_TRACE("button " + std::to_string(tag));
        EtcWorld w;
        // The gift counter has to be above zero, or button 2 would open no screen.
        layerCountryETCTable* menu = w.openMenu(Counters(R"("1")", R"("1")", R"("1")"));
        ASSERT_NE(CellOf(menu), nullptr);
        gx::Node* grid = CellOf(menu)->GetNodeFrame();
        const gx::Point home = grid->getPosition();
        TapButton(menu, tag);
        w.advance(0.25f);
        // A screen that fetches holds the waiting layer over its back button.
        ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));
        ZRLayer* screen = menu->GetScreen();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(BackButtonOf(screen), nullptr);
        // A screen that asks the server first is left once the waiting layer went.
        ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));
        screen->retain(); // looked at after the menu let it go
        const size_t backs = zrtest::effectPlays(1);

        zrtest::tapNode(BackButtonOf(screen));
        EXPECT_EQ(zrtest::effectPlays(1), backs + 1);
        // The frame and the list have to show again as soon as the button is pressed, not at the
        // end, since the grid is seen sliding back in.
        EXPECT_TRUE(menu->GetNodeFrame()->isVisible());
        EXPECT_TRUE(menu->GetList()->GetTableView()->isVisible());
        w.advance(0.25f);
        // The screen is dropped only when the slide back is over, so the pointer is checked after
        // the wait.
        EXPECT_EQ(menu->GetScreen(), nullptr);
        EXPECT_EQ(screen->getParent(), nullptr);
        screen->release();
        EXPECT_EQ(grid->getPosition(), home);
        EXPECT_TRUE(menu->IsFirstLayer());
        EXPECT_EQ(g_pSelectOffice->GetCountryETCTable(), menu) << "the menu, not the street";
        EXPECT_EQ(g_pSelectOffice->GetLayerName(), ESELECT_OFFICE_LAYER_ETC);

        // The grid works again, and the ETC button on the menu changes nothing.
        zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
        ASSERT_EQ(g_pSelectOffice->GetCountryETCTable(), menu);
        // Opening a screen again proves that the way back also ended the state in which presses
        // are ignored.
        TapButton(menu, 0);
        w.advance(0.25f);
        ASSERT_NE(menu->GetScreen(), nullptr);
        EXPECT_EQ(ScreenName(menu->GetScreen()), "layerEtcNotification");
    }
}

// The hub's ETC button changes nothing while the menu shows; with a screen
// open it builds the menu anew and asks for the counters again.
TEST(EtcMenu, TheEtcButtonRebuildsTheMenuOnlyWhenAScreenIsOpen) {
    EtcWorld w;
    layerCountryETCTable* menu = w.openMenu(Counters(R"("1")", R"("1")", R"("1")"));
    ASSERT_NE(CellOf(menu), nullptr);
    zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
    EXPECT_EQ(g_pSelectOffice->GetCountryETCTable(), menu);
    EXPECT_EQ(w.server().requestsTo(kUpdate).size(), 1u);

    constexpr int kMark = 4242;
    // A new menu may get the memory address of the old one, so comparing pointers would prove
    // nothing. The mark set on the old menu tells them apart.
    menu->setTag(kMark);
    TapButton(menu, 5);
    w.advance(0.25f);
    ASSERT_FALSE(menu->IsFirstLayer());
    // The hub is open already, so this only taps the ETC button and waits. No second reply is
    // added; the one scripted above answers again.
    layerCountryETCTable* again = w.openMenu();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getTag(), kMark) << "a new menu";
    EXPECT_TRUE(again->IsFirstLayer());
    EXPECT_EQ(again->GetScreen(), nullptr);
    EXPECT_NE(CellOf(again), nullptr);
    EXPECT_EQ(w.server().requestsTo(kUpdate).size(), 2u);
}

// A second press of the back button, or of another grid button, during a
// slide starts no second slide: the grid ends where it belongs.
TEST(EtcMenu, PressesDuringASlideStartNoSecondSlide) {
    EtcWorld w;
    layerCountryETCTable* menu = w.openMenu(Counters(R"("1")", R"("1")", R"("1")"));
    ASSERT_NE(CellOf(menu), nullptr);
    gx::Node* grid = CellOf(menu)->GetNodeFrame();
    const gx::Point home = grid->getPosition();

    TapButton(menu, 0);
    // No time is advanced between the two taps, so this one falls into the slide started by the
    // first.
    TapButton(menu, 4);
    w.advance(0.3f);
    ASSERT_NE(menu->GetScreen(), nullptr);
    EXPECT_EQ(ScreenName(menu->GetScreen()), "layerEtcNotification");
    EXPECT_EQ(zrtest::findNodes<layerEtcNotification>(menu).size(), 1u) << "one screen at a time";
    EXPECT_TRUE(zrtest::findNodes<layerETCSerialCode>(menu).empty());
    // Exactly one slide's distance: a second one on top would leave the grid at home minus 1280.
    EXPECT_EQ(grid->getPosition(), home - gx::Point(640, 0));

    const size_t backs = zrtest::effectPlays(1);
    gx::ControlButton* back = BackButtonOf(menu->GetScreen());
    zrtest::tapNode(back);
    // The screen is still there during the slide back, so its button can be pressed twice. The
    // second press must be ignored as a whole, which is why the sound is counted too.
    zrtest::tapNode(back);
    EXPECT_EQ(zrtest::effectPlays(1), backs + 1);
    w.advance(0.3f);
    EXPECT_EQ(grid->getPosition(), home);
    EXPECT_EQ(menu->GetScreen(), nullptr);
}

// The credits hand back through EndBack: no sound, the same slide; a stray
// call while the menu shows moves nothing.
TEST(EtcMenu, EndBackReturnsFromTheCreditsWithoutTheSound) {
    EtcWorld w;
    layerCountryETCTable* menu = w.openMenu(Counters(R"("1")", R"("1")", R"("1")"));
    ASSERT_NE(CellOf(menu), nullptr);
    gx::Node* grid = CellOf(menu)->GetNodeFrame();
    const gx::Point home = grid->getPosition();
    TapButton(menu, 8);
    w.advance(0.25f);
    ASSERT_NE(menu->GetCredit(), nullptr);
    const size_t backs = zrtest::effectPlays(1);

    // Called directly, so the test does not have to sit through the roll.
    menu->EndBack();
    w.advance(0.25f);
    EXPECT_EQ(zrtest::effectPlays(1), backs);
    EXPECT_EQ(menu->GetCredit(), nullptr);
    EXPECT_EQ(grid->getPosition(), home);
    EXPECT_TRUE(menu->IsFirstLayer());

    // No screen is open now. A slide back from here would carry the grid 640 past its home
    // position.
    menu->EndBack();
    w.advance(0.25f);
    EXPECT_EQ(grid->getPosition(), home);
    EXPECT_TRUE(menu->GetNodeFrame()->isVisible());
}

// ---- failures --------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::string reply;       // empty: no reply of its own
    bool fault;              // the fault below instead of a reply
    zrserver::Fault failure; // when fault
};

// The first four fail in the transfer or leave a body that cannot be read. The last three are
// proper JSON without result 1, and each carries a gift count of 9 to show that the counters are
// not taken over before the result is checked.
const FailureCase kFailures[] = {
    {"HTTP 500", "", true, zrserver::Fault::httpStatus(500)},
    {"not JSON", "", true, zrserver::Fault::notJson()},
    {"dropped", "", true, zrserver::Fault::drop()},
    {"cut short", "", true, zrserver::Fault::cutBody(10)},
    {"result 0", R"({"result":0,"gift_count":"9"})", false, {}},
    {"refused", R"({"result":-100,"gift_count":"9"})", false, {}},
    {"no result", R"({"gift_count":"9"})", false, {}},
};

TEST(EtcMenu, AFailedOrRefusedRequestShowsTheErrorBoxAndLeavesTheBarUsable) {
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        EtcWorld w;
        // Differs from both 0 and the 9 in the refused replies, so clearing the counter and taking
        // it from the reply would both be noticed.
        w.data()->m_nBadge[1] = 2;
        if (c.fault)
            w.server().injectFault(kUpdate, c.failure);
        else
            w.server().addJson(kUpdate, c.reply);
        layerCountryETCTable* menu = w.openMenu();
        ASSERT_NE(menu, nullptr);
        // The menu layer itself exists after a failure; what is missing is the table with the
        // grid.
        EXPECT_EQ(menu->GetList()->GetTableView(), nullptr) << "no menu";
        EXPECT_EQ(w.data()->m_nBadge[1], 2) << "the counters are kept";
        layerMsgBox* box = layerMsgBox::s_playerMsgBox;
        ASSERT_NE(box, nullptr);
        // The seven failures share one title and one text, so the player is not told which of them
        // happened.
        EXPECT_EQ(box->GetTitleLabel()->getString(), ZRUI::DisplayText(3557));
        EXPECT_EQ(box->GetTextLabel()->getString(), ZRUI::DisplayText(3665));
        // The bar is unlocked while the box is still up, not only after it is closed.
        EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);

        // The box is closed before the bar is tried, so that it cannot take the tap meant for the
        // town button.
        zrtest::tapNode(box->GetButton1());
        w.advance(0.5f);
        zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_TOWN));
        EXPECT_NE(g_pSelectOffice->GetCountryStreet(), nullptr) << "the bottom bar still works";
    }
}

TEST(EtcMenu, ABusyRequestSlotShowsTheRetryBoxAndUnlocksTheBar) {
    EtcWorld w;
    w.openQuietHub();
    // A request target with an empty callback. It exists only to occupy the request slot while the
    // menu tries to send its own request.
    struct Other : gx::Ref {
        void finish(gx::Ref*) {}
    };
    auto* other = new Other();
    w.server().addJson("/slow.php", R"({"result":1})");
    w.server().injectFault("/slow.php", zrserver::Fault::delay(30));
    // A result of 0 means the call was accepted. From here until the delay is released, the slot
    // is taken.
    ASSERT_EQ(g_pAPICall->Call(other, GX_CALLO(Other::finish), g_strDomain + "/slow.php", ""), 0);

    // No time is advanced after this tap: the refusal is known at once, so the box and the
    // unlocked bar are expected straight away.
    zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
    layerCountryETCTable* menu = g_pSelectOffice->GetCountryETCTable();
    ASSERT_NE(menu, nullptr);
    // The request was turned away before it was sent, so the server must not have seen it.
    EXPECT_TRUE(w.server().requestsTo(kUpdate).empty());
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTitleLabel()->getString(), ZRUI::DisplayText(3554));
    // Title 3554 with text 3796 belongs to the busy slot; a request that was sent and then failed
    // shows 3557 and 3665.
    EXPECT_EQ(box->GetTextLabel()->getString(), ZRUI::DisplayText(3796));
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_EQ(menu->GetList()->GetTableView(), nullptr);
    // The slow call has to finish before its target is released below, or its callback would reach
    // a deleted object.
    w.server().releaseDelays();
    w.settle();
    other->release();
}

// The hub switches away while the counters are still out: the reply will
// find no page, so the bar and the waiting layer are freed at once.
TEST(EtcMenu, LeavingWhileTheCountersAreOutFreesTheBarAndTheWaitingLayer) {
    EtcWorld w;
    w.server().injectFault(kUpdate, zrserver::Fault::delay(30));
    gsSelectOffice* hub = w.openQuietHub();
    zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
    ASSERT_TRUE(w.stepUntil([&] { return !w.server().requestsTo(kUpdate).empty(); }));
    ASSERT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_NONE);

    hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    // Checked without a single step after NewLayer: the switch itself has to free the bar and the
    // waiting layer, not some later frame.
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_FALSE(w.data()->m_bWaiting);

    // The late reply now arrives with the menu gone. It must neither raise a box nor lock the bar
    // again.
    w.server().releaseDelays();
    w.settle();
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
}

// The fan page and FAQ addresses are package texts: only a plain web
// address reaches the platform.
TEST(EtcMenu, OnlyAPlainWebAddressIsOpened) {
    struct UrlCase {
        const char* text;
        bool opened;
    };
    const UrlCase cases[] = {
        {"https://www.vexmoor.example/fan", true},
        {"HTTP://www.vexmoor.example/", true},
        {"javascript:alert(1)", false},
        {"file:///data/data/secret", false},
        {"intent://scan/#Intent;end", false},
        {"https://", false},
        {"https://evil.example/\nx", false},
        {"", false},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh world per case gives an empty list of opened pages, so the count below is for
        // this address alone.
        EtcWorld w;
        const std::string text = std::string(c.text);
        std::string quoted;
        // Doubles single quotes for the SQL literal, so a'b becomes a''b. None of the addresses
        // above contains one, but a case added later may.
        for (char ch : text)
            quoted += ch == '\'' ? std::string("''") : std::string(1, ch);
        // The same address goes into the three language columns, so the result does not depend on
        // the language in use.
        ASSERT_TRUE(zrtest::DatabaseWorld::runSQL(
            w.installedPath("zr_data.db2"), "UPDATE tbq8_text SET txt_jpn = '" + quoted + "', txt_kor = '" +
                                                quoted + "', txt_eng = '" + quoted + "' WHERE txt_sq = 223"));
        layerCountryETCTable* menu = w.openMenu(Counters(R"("0")", R"("0")", R"("0")"));
        ASSERT_NE(CellOf(menu), nullptr);
        TapButton(menu, 10);
        EXPECT_EQ(w.host().openedUrls().size(), c.opened ? 1u : 0u);
        // The EXPECT above does not stop the test, so the list is checked again before its first
        // element is read.
        if (c.opened && !w.host().openedUrls().empty()) {
            EXPECT_EQ(w.host().openedUrls()[0], text);
        }
    }
}

} // namespace
