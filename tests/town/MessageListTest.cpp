// The system-message screen of the ETC menu: the messages and the count
// label, deleting one row and deleting all (the bodies sent, the list, the
// counter and the badges afterwards), failed and refused deletes, bad
// message replies, a message of an unknown kind, and a delete whose reply
// comes after the screen went.

#include "EtcScreenWorld.h"

#include "ZRTextFill.h"
#include "data/ST_Message.h"
#include "town/layerMessageList.h"
#include "town/listMessage.h"
#include "ui/DisplayText.h"
#include "ui/ZRMessageViewCell.h"

#include "gx/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zrtest::EtcScreenWorld;

// The button number handed to openScreen to reach the message screen from the ETC menu.
constexpr int kMessageButton = 1;
// Both paths are read from the screen class, so the replies, faults and request counts set up here
// stay on the addresses the screen really asks.
const char* const kMessages = layerMessageList::kMessagePath;
const char* const kDelete = layerMessageList::kDeletePath;

// Expected wording is looked up by id, so a changed text does not break a test; a wrong id does.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// The expected count label: text 210 with n filled in.
std::string CountText(int n) {
    return ZRUTIL::FillText(T(210), {n});
}

// A reference into the game data's badge counters, separate from the list's rows. The count label
// follows this number: a list reply with two rows still leaves the label at 0 when the menu's
// counters said 0.
int& Counter(EtcScreenWorld& w) {
    return w.data()->m_nBadge[layerMessageList::kMessageCounter];
}

// Goes through the menu as a player would and returns once the screen's first request has ended,
// whether it succeeded or failed. Null means the menu, the screen or the end of the request did
// not come, so callers assert on it. The pointer is not retained: a test that reads the screen
// after leaving it must retain it first.
layerMessageList* OpenMessages(EtcScreenWorld& w) {
    layerCountryETCTable* menu = w.openScreen(kMessageButton);
    if (!menu || !menu->GetMessageList())
        return nullptr;
    layerMessageList* screen = menu->GetMessageList();
    if (!w.advanceUntilReplies([&] { return !screen->IsRequesting(); }))
        return nullptr;
    return screen;
}

// The veteran logged in, its three messages shown and counted.
layerMessageList* OpenVeterans(EtcScreenWorld& w) {
    return w.loginVeteran() ? OpenMessages(w) : nullptr;
}

// The cell the table holds at i, or null when there is no list, no table or no message cell at
// that place. Fetch it again after a delete, since the rows behind it move up.
ZRMessageViewCell* Row(layerMessageList* screen, size_t i) {
    GdTableView* table = screen->GetList() ? screen->GetList()->GetTableView() : nullptr;
    return table ? dynamic_cast<ZRMessageViewCell*>(table->cellAtIndex(i)) : nullptr;
}

// Reads the list's records, not the labels drawn in the cells, so the tests check the cells'
// titles separately. No list and an empty list both give an empty vector; where the difference
// matters, GetList() is checked too.
std::vector<std::string> Titles(layerMessageList* screen) {
    std::vector<std::string> out;
    if (listMessage* list = screen->GetList())
        for (unsigned i = 0; i < list->getCount(); ++i)
            out.push_back(list->GetMessage(i)->title);
    return out;
}

// Deletes a row with its button and waits for the reply to be handled.
bool DeleteRow(EtcScreenWorld& w, layerMessageList* screen, size_t i) {
    ZRMessageViewCell* cell = Row(screen, i);
    if (!cell || !cell->GetDeleteButton())
        return false;
    zrtest::tapNode(cell->GetDeleteButton());
    // True means the screen is no longer requesting, not that the row went: a refused delete ends
    // the same way, and so would a tap that sent nothing. Callers therefore check the bodies sent,
    // the rows and the counter.
    return w.advanceUntilReplies([&] { return !screen->IsRequesting(); });
}

// The delete-all button and the box's Yes.
bool DeleteAll(EtcScreenWorld& w, layerMessageList* screen) {
    zrtest::tapNode(screen->GetDeleteAllButton());
    // The box needs some frames to come up before the pointer to it is read.
    w.advance(0.4f);
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    if (!box)
        return false;
    // Button 1 is Yes and button 2 is No.
    zrtest::tapNode(box->GetButton1());
    return w.advanceUntilReplies([&] { return !screen->IsRequesting(); });
}

// The ETC menu's own cell, which carries the system-message badge, or null if the hub, the menu or
// its list is not there.
ZRETCTableViewCell* MenuCell() {
    layerCountryETCTable* menu = g_pSelectOffice ? g_pSelectOffice->GetCountryETCTable() : nullptr;
    return menu && menu->GetList() ? menu->GetList()->GetCell() : nullptr;
}

// One message record as the server writes it, numbers as strings: Message(5, 0, "Only") has msg_sq
// "5", msg_type "0" and the body "About Only". The title is pasted in unescaped, so it must hold
// no quotes or backslashes.
std::string Message(int number, int kind, const std::string& title) {
    return R"({"msg_sq":")" + std::to_string(number) + R"(","msg_type":")" + std::to_string(kind) +
           R"(","msg_title":")" + title + R"(","msg_body":"About )" + title + R"(","date":"1767220000"})";
}

// The count is pasted in as raw JSON and is not tied to the number of items, so a case can send a
// bare 1, a quoted huge number or a count that disagrees with the data. An item may itself hold
// several records joined by commas.
std::string MessageReply(const std::string& count, const std::vector<std::string>& items) {
    std::string data;
    for (const std::string& item : items)
        data += (data.empty() ? "" : ",") + item;
    return R"({"result":1,"sysmsg_count":)" + count + R"(,"sysmsg_data":[)" + data + "]}";
}

TEST(MessageList, TheVeteranSeesItsMessagesInTheServersOrderAndTheirCount) {
    EtcScreenWorld w;
    layerMessageList* screen = OpenVeterans(w);
    ASSERT_NE(screen, nullptr);
    const auto sent = w.server().requestsTo(kMessages);
    ASSERT_EQ(sent.size(), 1u);
    // The list is asked for without parameters; the session cookie tells the server whose messages
    // are meant.
    EXPECT_EQ(sent[0].body, "");
    EXPECT_TRUE(sent[0].hasCookie(w.server().sessionCookieName()));
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);

    EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Welcome back", "Friend request", "Arena season"}));
    // The scenario's messages are numbered 9103, 9102 and 9101 from the top; the delete tests rely
    // on that order.
    EXPECT_EQ(screen->GetList()->GetMessage(0)->number, 9103);
    EXPECT_EQ(screen->GetList()->GetMessage(2)->kind, static_cast<EST_MESSAGE_TYPE>(5));
    EXPECT_EQ(screen->GetList()->GetMessage(1)->time, 1767139200L);
    GdTableView* table = screen->GetList()->GetTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getParent(), screen);
    EXPECT_EQ(table->getViewSize(), gx::Size(614, 548));
    // 307 and 274 are half of the 614 by 548 view, so the corner at (13, 159) puts the middle of
    // the table at (320, 433).
    EXPECT_EQ(table->getPosition(), gx::Point(320 - 307, 480 - 47 - 274));
    ASSERT_NE(table->GetScrollbar(), nullptr);
    for (size_t i = 0; i < 3; ++i) {
        ZRMessageViewCell* cell = Row(screen, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_pTitle->getString(), Titles(screen)[i]);
        EXPECT_EQ(screen->GetList()->cellSizeAt(table, i), gx::Size(614, 126));
    }
    ASSERT_NE(screen->GetCountLabel(), nullptr);
    EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(3));
    ASSERT_NE(screen->GetDeleteAllButton(), nullptr);
    EXPECT_EQ(screen->GetDeleteAllButton()->getTitleForState(gx::ControlState::Normal), T(2671));
    EXPECT_EQ(screen->GetDeleteAllButton()->getPosition(), gx::Point(239.5f, 310.5f));
}

TEST(MessageList, DeletingOneRowSendsItsNumberAndTakesItOutOfListCounterAndBadges) {
    EtcScreenWorld w;
    layerMessageList* screen = OpenVeterans(w);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Counter(w), 3);
    // The bar's badge adds other counters to the messages: 9 with three messages, 8 after one
    // delete and 6 when the messages are gone.
    ASSERT_EQ(g_pObjMainButton5->GetBadgeLabel()->getString(), "9");

    ASSERT_TRUE(DeleteRow(w, screen, 1));
    auto sent = w.server().requestsTo(kDelete);
    ASSERT_EQ(sent.size(), 1u);
    // The body names the message by its server number, not by its row: row 1 is message 9102. The
    // flag 0 marks a single delete.
    EXPECT_EQ(sent[0].body, "fm_total_flag=0&fm_sq=9102");
    EXPECT_FALSE(layerMsgBox::IsActive()) << "no confirmation, no box";
    EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Welcome back", "Arena season"}));
    EXPECT_EQ(Row(screen, 1)->m_pTitle->getString(), "Arena season");
    EXPECT_EQ(Row(screen, 2), nullptr);
    EXPECT_EQ(Counter(w), 2);
    EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(2));
    ASSERT_NE(MenuCell(), nullptr);
    EXPECT_EQ(MenuCell()->GetBadgeLabel(ZRETCTableViewCell::EBADGE_SYSTEM_MESSAGE)->getString(), "2");
    EXPECT_EQ(g_pObjMainButton5->GetBadgeLabel()->getString(), "8");

    // The row that moved up is deleted by its new place.
    ASSERT_TRUE(DeleteRow(w, screen, 1));
    sent = w.server().requestsTo(kDelete);
    ASSERT_EQ(sent.size(), 2u);
    // "Arena season", number 9101, moved from row 2 to row 1. Its button must go by the present
    // row, not by the one the cell was first built for.
    EXPECT_EQ(sent[1].body, "fm_total_flag=0&fm_sq=9101");
    EXPECT_EQ(Titles(screen), (std::vector<std::string>{"Welcome back"}));
    EXPECT_EQ(Counter(w), 1);
}

TEST(MessageList, DeletingAllAsksFirstThenEmptiesListCounterAndBadges) {
    EtcScreenWorld w;
    layerMessageList* screen = OpenVeterans(w);
    ASSERT_NE(screen, nullptr);
    // Effect plays add up from earlier taps, so the click is checked as one more than before.
    const size_t clicks = zrtest::effectPlays(0);
    zrtest::tapNode(screen->GetDeleteAllButton());
    EXPECT_EQ(zrtest::effectPlays(0), clicks + 1);
    w.advance(0.4f);
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetType(), ELAYER_MSG_BOX_TYPE_YESNO);
    EXPECT_EQ(EtcScreenWorld::boxTitle(), T(3554));
    EXPECT_EQ(EtcScreenWorld::boxText(), ZRUI::DisplayTextLF(3762));
    EXPECT_EQ(box->GetButton1()->getTitleForState(gx::ControlState::Normal), T(3504));
    EXPECT_EQ(box->GetButton2()->getTitleForState(gx::ControlState::Normal), T(3505));

    // No only closes.
    zrtest::tapNode(box->GetButton2());
    w.advance(0.5f);
    // Gives a request sent by mistake time to reach the server, so that the empty record below
    // proves No sent nothing.
    w.settle();
    EXPECT_TRUE(w.server().requestsTo(kDelete).empty());
    EXPECT_EQ(Titles(screen).size(), 3u);
    EXPECT_EQ(Counter(w), 3);

    ASSERT_TRUE(DeleteAll(w, screen));
    const auto sent = w.server().requestsTo(kDelete);
    ASSERT_EQ(sent.size(), 1u);
    // Deleting everything sends the flag 1 and no message number.
    EXPECT_EQ(sent[0].body, "fm_total_flag=1");
    EXPECT_TRUE(Titles(screen).empty());
    ASSERT_NE(screen->GetList()->GetTableView(), nullptr) << "the table stays, empty";
    EXPECT_EQ(Row(screen, 0), nullptr);
    EXPECT_EQ(Counter(w), 0);
    EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(0));
    // At 0 the menu's badge is hidden rather than showing a zero.
    EXPECT_FALSE(MenuCell()->GetBadge(ZRETCTableViewCell::EBADGE_SYSTEM_MESSAGE)->isVisible());
    EXPECT_EQ(g_pObjMainButton5->GetBadgeLabel()->getString(), "6");

    // With the counter at 0 the button does nothing.
    w.advance(0.5f);
    zrtest::tapNode(screen->GetDeleteAllButton());
    w.advance(0.4f);
    EXPECT_FALSE(layerMsgBox::IsActive());
    // The one request is still the earlier delete.
    EXPECT_EQ(w.server().requestsTo(kDelete).size(), 1u);
}

// The menu's default reply puts system_count at 0 while the list reply brings one message. Taking
// one off for the deleted row would give -1, so the counter has to be held at 0.
TEST(MessageList, DeletingTheLastRowLeavesAnEmptyTableAndTheCounterStopsAtZero) {
    EtcScreenWorld w;
    w.server().addJson(kMessages, MessageReply("1", {Message(5, 0, "Only")}));
    w.server().addJson(kDelete, R"({"result":1})");
    layerMessageList* screen = OpenMessages(w);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Counter(w), 0) << "the menu's counters say none";
    ASSERT_EQ(Titles(screen).size(), 1u);
    ASSERT_TRUE(DeleteRow(w, screen, 0));
    EXPECT_EQ(w.server().requestsTo(kDelete).back().body, "fm_total_flag=0&fm_sq=5");
    EXPECT_TRUE(Titles(screen).empty());
    EXPECT_NE(screen->GetList()->GetTableView(), nullptr);
    EXPECT_EQ(Counter(w), 0);
    EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(0));
}

TEST(MessageList, AMessageOfAnUnknownKindIsCountedButGoesOnlyWithDeleteAll) {
    EtcScreenWorld w;
    // The counter must start above 0 here, because the delete-all button does nothing at 0. It
    // counts both messages, the unknown kind included.
    w.server().addJson("/etc/Etc_Update.php",
                       R"({"result":1,"frdreq_count":"0","gift_count":"0","system_count":"2"})");
    w.server().addJson(kMessages, MessageReply("2", {Message(1, 0, "Known"), Message(2, 7, "Unknown")}));
    w.server().addJson(kDelete, R"({"result":1})");
    layerMessageList* screen = OpenMessages(w);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Titles(screen).size(), 2u);
    ZRMessageViewCell* odd = Row(screen, 1);
    ASSERT_NE(odd, nullptr);
    // The record keeps its title, but the row for kind 7 shows none.
    EXPECT_EQ(odd->m_pTitle->getString(), "");
    EXPECT_FALSE(odd->GetDeleteButton()->isVisible());
    // A hidden button must not answer a touch at its place either.
    zrtest::tapNode(odd->GetDeleteButton());
    w.settle();
    EXPECT_TRUE(w.server().requestsTo(kDelete).empty());

    ASSERT_TRUE(DeleteAll(w, screen));
    EXPECT_TRUE(Titles(screen).empty());
    EXPECT_EQ(Counter(w), 0);
}

// One way for a delete to go wrong. With fault set, failure is injected and reply stays null;
// otherwise reply is the server's answer and failure is unused. The last two fields are text ids.
struct DeleteFailure {
    const char* name;
    bool fault;
    zrserver::Fault failure;
    const char* reply;
    int boxTitle;
    int boxText;
};

TEST(MessageList, AFailedOrRefusedDeleteShowsTheBoxAndKeepsListAndCounter) {
    // Broken transfers and a reply without a result share one box, 3557 with 3665. A result other
    // than 1 uses title 3554 and takes its text from the result without the sign: -3554 shows text
    // 3554, 2 shows text 2.
    const DeleteFailure cases[] = {
        {"HTTP 500", true, zrserver::Fault::httpStatus(500), nullptr, 3557, 3665},
        {"not JSON", true, zrserver::Fault::notJson(), nullptr, 3557, 3665},
        {"cut short", true, zrserver::Fault::cutBody(4), nullptr, 3557, 3665},
        {"dropped", true, zrserver::Fault::drop(), nullptr, 3557, 3665},
        {"no result", false, {}, R"({"ok":1})", 3557, 3665},
        {"refused", false, {}, R"({"result":-3554})", 3554, 3554},
        {"result 2", false, {}, R"({"result":2})", 3554, 2},
    };
    // Both ways of deleting meet the same seven failures, each in a new world, so no box or fault
    // is carried into the next case.
    for (bool all : {false, true}) {
        for (const DeleteFailure& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (all ? ", all" : ", one"));
            EtcScreenWorld w;
            layerMessageList* screen = OpenVeterans(w);
            ASSERT_NE(screen, nullptr);
            if (c.fault)
                w.server().injectFault(kDelete, c.failure);
            else
                w.server().addJson(kDelete, c.reply, true);
            ASSERT_TRUE(all ? DeleteAll(w, screen) : DeleteRow(w, screen, 0));
            EXPECT_EQ(w.server().requestsTo(kDelete).size(), 1u);
            // The waiting layer has to go on the failure paths as well as after a success.
            EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
            EXPECT_EQ(EtcScreenWorld::boxTitle(), T(c.boxTitle));
            EXPECT_EQ(EtcScreenWorld::boxText(), T(c.boxText));
            // Rows and counter change after a result of 1, not when the request is sent, so a
            // failure has nothing to restore.
            EXPECT_EQ(Titles(screen).size(), 3u);
            EXPECT_EQ(Row(screen, 0)->m_pTitle->getString(), "Welcome back");
            EXPECT_EQ(Counter(w), 3);
            EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(3));
        }
    }
}

// One answer to the list request and what the screen shows for it. The fault flag chooses between
// failure and reply, as for the deletes; boxText is not looked at when boxTitle is 0.
struct ListReply {
    const char* name;
    bool fault;
    zrserver::Fault failure;
    std::string reply;
    int boxTitle; // 0: no box
    int boxText;
    size_t rows; // 0: no table
};

TEST(MessageList, BadMessageRepliesShowTheBoxOrNoTableWithoutACrash) {
    const std::string two = Message(1, 0, "One") + "," + Message(2, 1, "Two");
    // The row count is bounded by both the stated count and the usable records. A count of 1 with
    // two records gives one row. 4294967297 is 2^32 + 1, which cut to 32 bits would be 1, yet both
    // rows must show. -2 gives none, and of null, [1] and two records the two records remain. A
    // refused reply shows no rows even though it carries good ones.
    const ListReply cases[] = {
        {"HTTP 404", true, zrserver::Fault::httpStatus(404), "", 3557, 3665, 0},
        {"not JSON", true, zrserver::Fault::notJson(), "", 3557, 3665, 0},
        {"cut short", true, zrserver::Fault::cutBody(20), "", 3557, 3665, 0},
        {"dropped", true, zrserver::Fault::drop(), "", 3557, 3665, 0},
        {"no result", false, {}, R"({"sysmsg_count":"1","sysmsg_data":[)" + two + "]}", 3557, 3665, 0},
        {"refused",
         false,
         {},
         R"({"result":-3554,"sysmsg_count":"2","sysmsg_data":[)" + two + "]}",
         3554,
         3554,
         0},
        {"no messages", false, {}, MessageReply("0", {}), 0, 0, 0},
        {"no data", false, {}, R"({"result":1,"sysmsg_count":"2"})", 0, 0, 0},
        {"data not an array", false, {}, R"({"result":1,"sysmsg_count":"2","sysmsg_data":"x"})", 0, 0, 0},
        {"count short of the data", false, {}, MessageReply("1", {two}), 0, 0, 1},
        {"huge count", false, {}, MessageReply("\"4294967297\"", {two}), 0, 0, 2},
        {"negative count", false, {}, MessageReply("-2", {two}), 0, 0, 0},
        {"non-records skipped", false, {}, MessageReply("4", {"null,[1]", two}), 0, 0, 2},
    };
    for (const ListReply& c : cases) {
        SCOPED_TRACE(c.name);
        EtcScreenWorld w;
        if (c.fault) {
            // A good reply lies under the fault, so the fault alone accounts for the missing rows.
            w.server().addJson(kMessages, MessageReply("2", {two}));
            w.server().injectFault(kMessages, c.failure);
        } else {
            w.server().addJson(kMessages, c.reply);
        }
        layerMessageList* screen = OpenMessages(w);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        if (c.boxTitle) {
            EXPECT_EQ(EtcScreenWorld::boxTitle(), T(c.boxTitle));
            EXPECT_EQ(EtcScreenWorld::boxText(), T(c.boxText));
        } else {
            EXPECT_FALSE(layerMsgBox::IsActive());
        }
        // A first reply without rows builds no list at all, unlike delete all, which leaves an
        // emptied list with its table in place.
        if (c.rows == 0) {
            EXPECT_EQ(screen->GetList(), nullptr) << "no list without messages";
            EXPECT_TRUE(zrtest::findNodes<GdTableView>(screen).empty());
        } else {
            ASSERT_NE(screen->GetList(), nullptr);
            EXPECT_EQ(screen->GetList()->getCount(), c.rows);
            EXPECT_NE(screen->GetList()->GetTableView(), nullptr);
        }
        EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(0));
        EXPECT_NE(screen->GetDeleteAllButton(), nullptr);
    }
}

TEST(MessageList, WithTheSlotBusyNothingIsSentAndTheRetryBoxShows) {
    EtcScreenWorld w;
    w.server().addJson("/slow.php", R"({"result":1})");
    // The reply is held until releaseDelays, which keeps the shared request client occupied for
    // the whole check.
    w.server().injectFault("/slow.php", zrserver::Fault::delay(60).always());
    w.openQuietHub();
    zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
    layerCountryETCTable* menu = g_pSelectOffice->GetCountryETCTable();
    // The menu's own update request must end first, or the slow call below could not take the
    // slot.
    ASSERT_TRUE(menu && w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));
    menu->NewLayer(ELAYER_NAME_ETC_SYSTEM_MESSAGE);
    // The slow call follows NewLayer directly, with no frame between, and its 0 shows the slot was
    // still free. The screen's own request then finds it taken during the frames that follow.
    ASSERT_EQ(g_pAPICall->Call(menu, GX_CALLO(layerCountryETCTable::finishRequsetUpdate),
                               g_strDomain + "/slow.php", ""),
              0);
    w.advance(0.3f);
    layerMessageList* screen = menu->GetMessageList();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(EtcScreenWorld::boxText(), T(3796));
    EXPECT_TRUE(w.server().requestsTo(kMessages).empty());
    EXPECT_EQ(screen->GetList(), nullptr);
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    w.server().releaseDelays();
}

TEST(MessageList, ADeleteWithTheSlotBusySendsNothingAndKeepsTheRow) {
    EtcScreenWorld w;
    layerMessageList* screen = OpenVeterans(w);
    ASSERT_NE(screen, nullptr);
    w.server().addJson("/slow.php", R"({"result":1})");
    w.server().injectFault("/slow.php", zrserver::Fault::delay(60).always());
    // A reply the screen does not wait for: dropped when it comes.
    ASSERT_EQ(
        g_pAPICall->Call(screen, GX_CALLO(layerMessageList::finish_DeleteAll), g_strDomain + "/slow.php", ""),
        0);
    zrtest::tapNode(Row(screen, 0)->GetDeleteButton());
    w.advance(0.4f);
    EXPECT_EQ(EtcScreenWorld::boxText(), T(3796));
    // A request that could not go out must not leave the screen marked as waiting, as no reply
    // would come to clear it.
    EXPECT_FALSE(screen->IsRequesting());
    EXPECT_TRUE(w.server().requestsTo(kDelete).empty());
    w.server().releaseDelays();
    w.settle();
    w.advance(0.5f);
    // The slow reply carries result 1 and is addressed to finish_DeleteAll. Had the screen taken
    // it for an answer of its own, the list and the counter would be empty now.
    EXPECT_EQ(Titles(screen).size(), 3u);
    EXPECT_EQ(Counter(w), 3);
}

TEST(MessageList, ADeleteWhoseReplyComesAfterTheScreenWentLeavesNoWaitingLayer) {
    EtcScreenWorld w;
    layerMessageList* screen = OpenVeterans(w);
    ASSERT_NE(screen, nullptr);
    // Injected after the list has loaded, so the delete alone hangs.
    w.server().injectFault(kDelete, zrserver::Fault::delay(60));
    zrtest::tapNode(Row(screen, 0)->GetDeleteButton());
    w.advance(0.2f);
    ASSERT_TRUE(screen->IsRequesting());
    ASSERT_NE(w.data()->m_pWaitingLayer, nullptr);
    // The hub drops the screen when it changes layers. This reference keeps it readable for the
    // checks below, and the release at the end gives it back.
    screen->retain();
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    w.step();
    // The waiting layer is gone one step after the change, before the reply arrives; otherwise it
    // would stay up over the street.
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_FALSE(w.data()->m_bWaiting);
    // The reply really comes in now, with the screen still in memory but out of the hub.
    w.server().releaseDelays();
    w.settle();
    w.advance(0.5f);
    EXPECT_EQ(Counter(w), 3) << "the reply is not handed to a screen that went";
    EXPECT_EQ(Titles(screen).size(), 3u);
    screen->release();
}

// The box stays up when its screen goes, so Yes can still be tapped with nothing behind it. That
// tap must neither send the delete nor raise a waiting layer, which no reply would take down.
TEST(MessageList, AConfirmationLeftUpAfterTheScreenWentSendsNothing) {
    EtcScreenWorld w;
    layerMessageList* screen = OpenVeterans(w);
    ASSERT_NE(screen, nullptr);
    zrtest::tapNode(screen->GetDeleteAllButton());
    w.advance(0.4f);
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    ASSERT_NE(box, nullptr);
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    w.step();
    zrtest::tapNode(box->GetButton1());
    w.settle();
    w.advance(0.5f);
    EXPECT_TRUE(w.server().requestsTo(kDelete).empty());
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
}

} // namespace
