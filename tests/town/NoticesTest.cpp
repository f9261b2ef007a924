// The notice screen of the ETC menu: the request it sends for the notice
// counter, the rows in the server's order with their "new" marks, the
// screen without a request, failed, refused and malformed replies, and a
// reply that comes after the screen went.

#include "EtcScreenWorld.h"

#include "data/ST_Notice.h"
#include "town/layerEtcNotification.h"
#include "town/listNotice.h"
#include "ui/DisplayText.h"
#include "ui/ZRNoticeTableViewCell.h"
#include "ui/objScrollbar.h"

#include "gx/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zrtest::EtcScreenWorld;

constexpr int kNoticeButton = 0;
const char* const kNotice = layerEtcNotification::kNoticePath;

// The tests name texts by id and look them up here, so a change of wording in the text table does
// not break them.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// Waits until the screen no longer reports a request, so callers may read the list at once. Null
// means that the menu, the screen or the end of the wait was missing. A test that needs the
// request still open must call openScreen itself.
layerEtcNotification* OpenNotices(EtcScreenWorld& w) {
    layerCountryETCTable* menu = w.openScreen(kNoticeButton);
    if (!menu || !menu->GetNotification())
        return nullptr;
    layerEtcNotification* screen = menu->GetNotification();
    if (!w.advanceUntilReplies([&] { return !screen->IsRequesting(); }))
        return nullptr;
    return screen;
}

// Null when there is no table, when the table has no cell for the row, or when the cell is of
// another class. A row scrolled out of view can lack a cell, so scroll to it first.
ZRNoticeTableViewCell* Row(layerEtcNotification* screen, size_t i) {
    GdTableView* table = screen->GetList()->GetTableView();
    return table ? dynamic_cast<ZRNoticeTableViewCell*>(table->cellAtIndex(i)) : nullptr;
}

// The count goes in without quotes, so "5" is sent as the JSON number 5; replies with a quoted
// count are written out by hand. Items are joined by commas, so one string that already holds two
// joined records also works.
std::string NoticeReply(const std::string& count, const std::vector<std::string>& items) {
    std::string data;
    for (const std::string& item : items)
        data += (data.empty() ? "" : ",") + item;
    return R"({"result":1,"notice_count":)" + count + R"(,"notice_data":[)" + data + "]}";
}

// isNew is pasted in as raw JSON, which lets a case send 1 as well as "0" in quotes, while type is
// sent in quotes. The day is type + 1 behind a fixed zero: type 0 gives 2026-01-01, and types
// above 8 would no longer give a date. The title is not escaped.
std::string Item(int type, const std::string& title, const std::string& isNew) {
    return R"({"type":")" + std::to_string(type) + R"(","title":")" + title + R"(","body":"Body of )" +
           title + R"(","date":"2026-01-0)" + std::to_string(type + 1) + R"(","isNew":)" + isNew + "}";
}

TEST(Notices, TheVeteranSeesTheServersNoticesInItsOrder) {
    EtcScreenWorld w;
    ASSERT_TRUE(w.loginVeteran());
    // The request body and the row count checked below both rest on this counter being 2.
    ASSERT_EQ(w.data()->m_nBadge[layerEtcNotification::kNoticeCounter], 2);
    layerEtcNotification* screen = OpenNotices(w);
    ASSERT_NE(screen, nullptr);

    const auto sent = w.server().requestsTo(kNotice);
    ASSERT_EQ(sent.size(), 1u);
    // Starts at position 0 and asks for as many notices as the counter says.
    EXPECT_EQ(sent[0].body, "fm_pos=0&fm_count=2");
    EXPECT_TRUE(sent[0].hasCookie(w.server().sessionCookieName()));
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_FALSE(layerMsgBox::IsActive());

    listNotice* list = screen->GetList();
    ASSERT_EQ(list->getCount(), 2u);
    GdTableView* table = list->GetTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getParent(), screen);
    EXPECT_EQ(table->getViewSize(), gx::Size(579, 591));
    // The table is centred on x 320 and y 451, which gives (30.5, 155.5). Both sizes are odd, so
    // the division has to be in floats; 579 / 2 in integers would lose the half.
    EXPECT_EQ(table->getPosition(), gx::Point(320 - 579 / 2.0f, 480 - 29 - 591 / 2.0f));
    ASSERT_NE(table->GetScrollbar(), nullptr);

    struct Expected {
        const char* title;
        const char* date;
        bool isNew;
    };
    // The first title has 34 characters: 19 of them stay.
    const Expected rows[] = {{"Winter campaign: th...", "2026-01-01", true},
                             {"Maintenance done", "2025-12-28", false}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        ZRNoticeTableViewCell* cell = Row(screen, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_pTitle->getString(), rows[i].title);
        EXPECT_EQ(cell->m_pDate->getString(), rows[i].date);
        EXPECT_EQ(cell->m_pNewMark->isVisible(), rows[i].isNew);
        EXPECT_EQ(list->cellSizeAt(table, i), gx::Size(579, 250));
    }
}

struct MarkCase {
    // Raw JSON text, quotes included where the value is to be a string.
    const char* isNew;
    bool shown;
};

TEST(Notices, OneRowPerNoticeAndTheNewMarkFollowsIsNew) {
    // The values 7 and -1 show that any number other than zero sets the mark, not just 1. The
    // quoted "0" must be read as zero and not as a text that is present.
    const MarkCase marks[] = {{"0", false}, {"1", true}, {"7", true}, {"-1", true}, {"\"0\"", false}};
    std::vector<std::string> items;
    for (size_t i = 0; i < std::size(marks); ++i)
        items.push_back(Item(static_cast<int>(i % 3), "Notice " + std::to_string(i), marks[i].isNew));
    EtcScreenWorld w;
    // The screen asks for nothing while the counter is below one, so it is set before the screen
    // opens.
    w.data()->m_nBadge[0] = 5;
    w.server().addJson(kNotice, NoticeReply("5", items));
    layerEtcNotification* screen = OpenNotices(w);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetList()->getCount(), std::size(marks));
    GdTableView* table = screen->GetList()->GetTableView();
    ASSERT_NE(table, nullptr);
    for (size_t i = 0; i < std::size(marks); ++i) {
        SCOPED_TRACE(std::string("isNew ") + marks[i].isNew);
        // Rows below the view are made as the list scrolls to them.
        const float top = 591 - table->getContainerSize().height;
        // With five rows of 250 the content is 1250 high and top is 591 - 1250 = -659, the offset
        // that shows row 0. Each row adds 250: -659, -409, -159. Row 3 would give 91, past the
        // end, so it and row 4 are held at 0, where both are in view.
        table->setContentOffset(gx::Point(0, std::min(0.0f, top + 250 * static_cast<float>(i))));
        w.step();
        ZRNoticeTableViewCell* cell = Row(screen, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->m_pTitle->getString(), "Notice " + std::to_string(i));
        EXPECT_EQ(cell->m_pNewMark->isVisible(), marks[i].shown);
        // The kinds run 0, 1, 2, 0, 1, so a row in the wrong place mostly shows here as well as in
        // its title.
        EXPECT_EQ(screen->GetList()->GetNotice(i)->kind, static_cast<ENOTICE_TYPE>(i % 3));
    }
}

TEST(Notices, ANoticeCounterBelowOneAsksNothingAndShowsNoTable) {
    for (int counter : {0, -3}) {
        SCOPED_TRACE(counter);
        EtcScreenWorld w;
        w.data()->m_nBadge[0] = counter;
        layerCountryETCTable* menu = w.openScreen(kNoticeButton);
        ASSERT_NE(menu, nullptr);
        layerEtcNotification* screen = menu->GetNotification();
        ASSERT_NE(screen, nullptr);
        // There is no reply to wait for, so the world settles to give a wrongly sent request time
        // to show up.
        w.settle();
        EXPECT_TRUE(w.server().requestsTo(kNotice).empty());
        EXPECT_EQ(screen->GetList()->GetTableView(), nullptr);
        // Without a table the player still needs the way back.
        EXPECT_NE(screen->GetBackButton(), nullptr);
        EXPECT_FALSE(layerMsgBox::IsActive());
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    }
}

struct BadReply {
    const char* name;
    // Chooses which of the next two fields counts: true injects failure, false sends reply.
    bool fault;
    zrserver::Fault failure;
    // Not owned. It points to a literal or into a string declared before the table of cases, which
    // has to outlive the loop; null where a fault is injected.
    const char* reply;
    int boxTitle; // 0: no box
    // Read only when boxTitle is not 0. A 0 here is itself looked up as a text id, as in the
    // "result 0" case.
    int boxText;
    // Kept apart from rows because an empty table and no table are different results: a failed
    // reply leaves the first, a good reply with a count below one the second.
    bool table;  // a table is built
    size_t rows; // then with this many rows
};

TEST(Notices, FailedRefusedAndMalformedRepliesNeitherCrashNorLeaveTheWaitingLayer) {
    const std::string two = Item(0, "One", "1") + "," + Item(1, "Two", "0");
    // The count is beyond a 32-bit int, yet the rows must be the two records that are really
    // there.
    const std::string huge = R"({"result":1,"notice_count":"99999999999","notice_data":[)" + two + "]}";
    // The count of 3 limits the entries looked at, not the rows made. Of the four entries the 7 is
    // passed over, the bare record and "One" become rows, and "Two" lies beyond the limit, which
    // leaves 2 rows.
    const std::string holes = R"({"result":1,"notice_count":3,"notice_data":[7,{"type":"1"},)" + two + "]}";
    const BadReply cases[] = {
        {"HTTP 500", true, zrserver::Fault::httpStatus(500), nullptr, 3557, 3665, true, 0},
        {"not JSON", true, zrserver::Fault::notJson(), nullptr, 3557, 3665, true, 0},
        {"cut short", true, zrserver::Fault::cutBody(12), nullptr, 3557, 3665, true, 0},
        {"dropped", true, zrserver::Fault::drop(), nullptr, 3557, 3665, true, 0},
        {"no result", false, {}, R"({"notice_count":"1"})", 3557, 3665, true, 0},
        {"refused", false, {}, R"({"result":-3554})", 3554, 3554, true, 0},
        {"result 0", false, {}, R"({"result":0})", 3554, 0, true, 0},
        {"no notices", false, {}, R"({"result":1,"notice_count":"0","notice_data":[]})", 0, 0, false, 0},
        {"no count", false, {}, R"({"result":1,"notice_data":[]})", 0, 0, false, 0},
        {"negative count", false, {}, R"({"result":1,"notice_count":"-4","notice_data":[]})", 0, 0, false, 0},
        {"count without data", false, {}, R"({"result":1,"notice_count":"2"})", 0, 0, true, 0},
        {"data not an array",
         false,
         {},
         R"({"result":1,"notice_count":"2","notice_data":{"a":1}})",
         0,
         0,
         true,
         0},
        {"huge count", false, {}, huge.c_str(), 0, 0, true, 2},
        {"a non-record and a bare record", false, {}, holes.c_str(), 0, 0, true, 2},
    };
    for (const BadReply& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no message box, request count or waiting layer
        // carries over from the one before.
        EtcScreenWorld w;
        w.data()->m_nBadge[0] = 2;
        if (c.fault) {
            // The reply underneath is a good one, so whatever goes wrong comes from the fault
            // alone.
            w.server().addJson(kNotice, NoticeReply("2", {two}));
            w.server().injectFault(kNotice, c.failure);
        } else {
            w.server().addJson(kNotice, c.reply);
        }
        layerEtcNotification* screen = OpenNotices(w);
        ASSERT_NE(screen, nullptr);
        // A failure must not make the screen ask again by itself.
        EXPECT_EQ(w.server().requestsTo(kNotice).size(), 1u);
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        EXPECT_FALSE(w.data()->m_bWaiting);
        if (c.boxTitle) {
            EXPECT_EQ(EtcScreenWorld::boxTitle(), T(c.boxTitle));
            EXPECT_EQ(EtcScreenWorld::boxText(), T(c.boxText));
        } else {
            EXPECT_FALSE(layerMsgBox::IsActive());
        }
        GdTableView* table = screen->GetList()->GetTableView();
        EXPECT_EQ(table != nullptr, c.table);
        EXPECT_EQ(screen->GetList()->getCount(), c.rows);
        if (table) {
            EXPECT_EQ(screen->GetList()->cellCount(table), c.rows);
        }
    }
}

// Only the type is given. The record still counts as a notice: absent texts become empty strings
// and an absent isNew means not new.
TEST(Notices, ABareRecordMakesARowOfEmptyTexts) {
    EtcScreenWorld w;
    w.data()->m_nBadge[0] = 1;
    w.server().addJson(kNotice, R"({"result":1,"notice_count":"1","notice_data":[{"type":"2"}]})");
    layerEtcNotification* screen = OpenNotices(w);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GetList()->getCount(), 1u);
    ST_Notice* notice = screen->GetList()->GetNotice(0);
    EXPECT_EQ(notice->title, "");
    EXPECT_EQ(notice->body, "");
    EXPECT_EQ(notice->date, "");
    EXPECT_FALSE(notice->isNew);
    ZRNoticeTableViewCell* cell = Row(screen, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->m_pNewMark->isVisible());
}

TEST(Notices, ABusySlotShowsTheRetryBoxAndNoTable) {
    EtcScreenWorld w;
    w.data()->m_nBadge[0] = 2;
    w.server().addJson("/slow.php", R"({"result":1})");
    w.server().injectFault("/slow.php", zrserver::Fault::delay(60));
    w.openQuietHub();
    zrtest::tapNode(g_pObjMainButton5->GetBtn(EOBJ_BUTTON5_ETC));
    layerCountryETCTable* menu = g_pSelectOffice->GetCountryETCTable();
    // The menu's own request has to finish first, or it would be the one holding the slot.
    ASSERT_TRUE(menu && w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));
    // The order matters. The screen is made first and the slow call takes the slot before any time
    // passes; the screen's own request, made as time advances, then finds the slot busy.
    menu->NewLayer(ELAYER_NAME_ETC_NOTICE);
    ASSERT_EQ(g_pAPICall->Call(menu, GX_CALLO(layerCountryETCTable::finishRequsetUpdate),
                               g_strDomain + "/slow.php", ""),
              0);
    w.advance(0.3f);
    layerEtcNotification* screen = menu->GetNotification();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsRequesting());
    EXPECT_EQ(EtcScreenWorld::boxText(), T(3796));
    EXPECT_EQ(screen->GetList()->GetTableView(), nullptr);
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    w.server().releaseDelays();
}

TEST(Notices, AReplyAfterTheScreenWentIsDroppedAndTheWaitingLayerGoesWithIt) {
    EtcScreenWorld w;
    w.data()->m_nBadge[0] = 1;
    w.server().addJson(kNotice, NoticeReply("1", {Item(0, "Late", "1")}));
    w.server().injectFault(kNotice, zrserver::Fault::delay(60));
    // OpenNotices would wait for the reply, which is held back here.
    layerCountryETCTable* menu = w.openScreen(kNoticeButton);
    ASSERT_NE(menu, nullptr);
    layerEtcNotification* screen = menu->GetNotification();
    ASSERT_NE(screen, nullptr);
    // Together with the next check this proves that a request and its waiting layer exist, so
    // their absence later means something.
    ASSERT_TRUE(screen->IsRequesting());
    ASSERT_NE(w.data()->m_pWaitingLayer, nullptr);
    // Keeps the object alive after the hub drops it, so its list can still be read at the end.
    // Only EXPECT checks stand between this and the release, so a failed one cannot skip it.
    screen->retain();
    // The waiting layer takes touches, so the way back comes from the hub.
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    w.step();
    // Checked while the reply is still held, so it is the leaving that takes the layer away and
    // not the answer.
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_FALSE(w.data()->m_bWaiting);
    // The reply goes out only now, and the time that follows lets it arrive; without that an empty
    // list would prove nothing.
    w.server().releaseDelays();
    w.settle();
    w.advance(0.5f);
    EXPECT_EQ(screen->GetList()->getCount(), 0u) << "the reply is not handed to a screen that went";
    EXPECT_FALSE(layerMsgBox::IsActive());
    screen->release();
}

} // namespace
