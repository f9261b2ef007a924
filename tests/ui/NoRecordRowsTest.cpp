// Row-level cells given no record (a list whose array lost the entry): the
// row is built empty, a row that showed a record is emptied, and the
// buttons still report the row.

#include "CellKit.h"

#include "data/ST_Gift.h"
#include "data/ST_Message.h"
#include "data/ST_Notice.h"
#include "data/ST_Treasure.h"
#include "social/ST_ContractFriend.h"
#include "social/ST_RecommendFriend.h"
#include "ui/ZRFriendAcceptTableViewCell.h"
#include "ui/ZRFriendRequestTableViewCell.h"
#include "ui/ZRGiftTableViewCell.h"
#include "ui/ZRMakeTreasureTableViewCell.h"
#include "ui/ZRMessageViewCell.h"
#include "ui/ZRNoticeTableViewCell.h"

#include "gx/text/Label.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace zrtest;

const gx::Size kCell(614, 160);

// The rows are five different cell classes, so an entry hides its class behind gx::Node and four
// functions, and one loop can drive them all. The functions cast back without a check, so within
// an entry they must name the same class.
struct Case {
    const char* what;
    // Builds the row for a record (or none), refills it with a record (or none).
    std::function<gx::Node*(bool)> build;
    // Passes row 4 where build passes 3, so the row reported at the end shows whether SetData took
    // over the new number.
    std::function<void(gx::Node*, bool)> refill;
    // The labels that show the record, and the row's button.
    std::function<std::vector<gx::Label*>(gx::Node*)> labels;
    // Empty for the message row, whose entry gives nullptr. The loop has to test it first, because
    // calling an empty std::function throws std::bad_function_call.
    std::function<gx::ControlButton*(gx::Node*)> button;
};

TEST(NoRecordRows, ARowWithoutARecordIsEmptyAndItsButtonStillReportsTheRow) {
    BoxWorld w;
    Records keep;
    // The factories make a new record on each call and hand back the pointer they get from keep.
    // The entries below capture them by reference, which holds because both live until the end of
    // the test.
    auto gift = [&] { return keep(new ST_Gift("Title", "Text", "", "2013-04-12", EGIFT_SILVER, 0, 1)); };
    auto message = [&] {
        return keep(new ST_Message(1, static_cast<EST_MESSAGE_TYPE>(1), "Title", "Text", 0));
    };
    auto request = [&] { return keep(new ST_ContractFriend(nullptr, 1, "Nick", 4, 0, 0, "fbook.5")); };
    auto player = [&] { return keep(new ST_RecommendFriend(nullptr, 1, "Nick", 4, 0, "", "guest.5")); };
    auto recipe = [&] { return keep(new ST_Treasure(1, 1, true)); };
    const Case cases[] = {
        {"gift", [&](bool r) { return new ZRGiftTableViewCell(3, kCell, r ? gift() : nullptr); },
         [&](gx::Node* n, bool r) { static_cast<ZRGiftTableViewCell*>(n)->SetData(4, r ? gift() : nullptr); },
         [](gx::Node* n) {
             auto* c = static_cast<ZRGiftTableViewCell*>(n);
             return std::vector<gx::Label*>{c->m_pTitle, c->m_pText, c->m_pDate};
         },
         [](gx::Node* n) { return static_cast<ZRGiftTableViewCell*>(n)->GetReceiveButton(); }},
        {"message", [&](bool r) { return new ZRMessageViewCell(3, kCell, r ? message() : nullptr); },
         [&](gx::Node* n, bool r) {
             static_cast<ZRMessageViewCell*>(n)->SetData(4, r ? message() : nullptr);
         },
         [](gx::Node* n) {
             auto* c = static_cast<ZRMessageViewCell*>(n);
             return std::vector<gx::Label*>{c->m_pTitle, c->m_pText, c->m_pTime};
         },
         nullptr},
        {"friend request",
         [&](bool r) { return new ZRFriendAcceptTableViewCell(3, kCell, r ? request() : nullptr); },
         [&](gx::Node* n, bool r) {
             static_cast<ZRFriendAcceptTableViewCell*>(n)->SetData(4, r ? request() : nullptr);
         },
         [](gx::Node* n) {
             auto* c = static_cast<ZRFriendAcceptTableViewCell*>(n);
             return std::vector<gx::Label*>{c->m_pName, c->m_pLevel, c->m_pLastLogin};
         },
         [](gx::Node* n) { return static_cast<ZRFriendAcceptTableViewCell*>(n)->GetRefuseButton(); }},
        {"recommended player",
         [&](bool r) { return new ZRFriendRequestTableViewCell(3, kCell, r ? player() : nullptr); },
         [&](gx::Node* n, bool r) {
             static_cast<ZRFriendRequestTableViewCell*>(n)->SetData(4, r ? player() : nullptr);
         },
         [](gx::Node* n) {
             auto* c = static_cast<ZRFriendRequestTableViewCell*>(n);
             return std::vector<gx::Label*>{c->m_pName, c->m_pLevel, c->m_pLastLogin};
         },
         [](gx::Node* n) { return static_cast<ZRFriendRequestTableViewCell*>(n)->GetRequestButton(); }},
        {"recipe", [&](bool r) { return new ZRMakeTreasureTableViewCell(3, kCell, r ? recipe() : nullptr); },
         [&](gx::Node* n, bool r) {
             static_cast<ZRMakeTreasureTableViewCell*>(n)->SetData(4, r ? recipe() : nullptr);
         },
         [](gx::Node* n) {
             auto* c = static_cast<ZRMakeTreasureTableViewCell*>(n);
             return std::vector<gx::Label*>{c->m_pName, c->m_pDescription};
         },
         [](gx::Node* n) { return static_cast<ZRMakeTreasureTableViewCell*>(n)->GetMakeButton(); }},
    };
    // One handler serves all entries, so its list of rows has to be cleared before a tap.
    RowHandler* handler = RowHandler::Make(keep);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This row covers the constructor given no record; the second one covers SetData given
        // none.
        gx::Node* empty = Placed(w, static_cast<gx::TableViewCell*>(c.build(false)));
        for (gx::Label* l : c.labels(empty))
            EXPECT_EQ(l->getString(), "");
        // Taken out before the next row is placed, so the tap further down meets one row alone.
        empty->removeFromParent();
        // A row that showed a record, refilled with none.
        gx::Node* cell = Placed(w, static_cast<gx::TableViewCell*>(c.build(true)));
        // Without this check, the one after the refill would also pass for a row whose labels had
        // been empty all along.
        for (gx::Label* l : c.labels(cell))
            EXPECT_NE(l->getString(), "");
        c.refill(cell, false);
        for (gx::Label* l : c.labels(cell))
            EXPECT_EQ(l->getString(), "");
        if (c.button) {
            RowHandler::Bind(c.button(cell), handler);
            handler->rows.clear();
            tapNode(c.button(cell));
            // The row was built as 3 and refilled as 4: {3} would mean a stale row number, an
            // empty list a button that went dead with the record, and {4, 4} a handler called
            // twice.
            EXPECT_EQ(handler->rows, std::vector<int>{4});
        }
        cell->removeFromParent();
        w.step();
    }
    // A notice row without a notice shows the frame and the strip only.
    auto* notice = Placed(
        w, new ZRNoticeTableViewCell(0, kCell, keep(new ST_Notice(ENOTICE_TYPE_1, "T", "B", "D", true))));
    // Checked apart from the table because its parts are judged by whether they are seen, not by
    // their text. The row starts with a notice and then loses it, so SetData itself has to hide
    // the icon, the title and the mark.
    notice->SetData(1, nullptr);
    EXPECT_FALSE(Seen(notice->m_pKindIcon, notice));
    EXPECT_FALSE(Seen(notice->m_pTitle, notice));
    EXPECT_FALSE(Seen(notice->m_pNewMark, notice));
}

} // namespace
