// The gift, notice and system-message rows: what each draws for records as
// the server sends them, that a reused row shows nothing of the record
// before, that its button reports the row it shows now, and rows of kinds
// the row has no look for.

#include "CellKit.h"

#include "ZRUTIL.h"
#include "data/ST_Gift.h"
#include "data/ST_Message.h"
#include "data/ST_Notice.h"
#include "ui/ZRGiftTableViewCell.h"
#include "ui/ZRMessageViewCell.h"
#include "ui/ZRNoticeTableViewCell.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

using namespace zrtest;

const gx::Size kGiftCell(614, 126);

// kind and value go into the gift record as they are, so a case can hold a kind the row does not
// know, such as 42. what doubles as the end of the gift's text, which makes each text in the table
// different.
struct GiftCase {
    const char* what;
    int kind;
    int value;
    const char* cardImg;
    // Tail of the picture's path; "" when the row shows none.
    const char* picture;
};

// The order matters to the reuse test, which starts on the first entry and walks to the last and
// back. Entries with no picture are kept next to entries that have one, so a picture left behind
// is noticed. The index also becomes the day of the gift's date: 16 entries give days 10 to 25.
const GiftCase kGifts[] = {
    {"bonus gold", 1, 0, "", "p_gift/icon_gift_03.png"},
    {"silver", 2, 0, "", "p_gift/icon_gift_02.png"},
    {"tickets", 3, 0, "", "p_gift/icon_gift_01.png"},
    {"points", 4, 0, "", "p_gift/icon_gift_04.png"},
    {"seals", 5, 0, "", "p_gift/icon_gift_05.png"},
    {"a general", 6, 0, "card_1004", "p_card2_tn/card_1004_tn.dat"},
    {"a general without a picture name", 6, 0, "", ""},
    {"a general whose picture name leaves its folder", 6, 0, "../../etc/secret", ""},
    {"potion 1", 7, 1, "", "all/nicon_019.png"},
    {"potion 6", 7, 6, "", "all/nicon_024.png"},
    {"an unknown potion", 7, 7, "", ""},
    {"a ticket up to 20", 8, 20, "", "p_gift/icon_gift_000.png"},
    {"a ticket above 20", 8, 21, "", "p_gift/icon_gift_00.png"},
    {"a treasure of the table", 9, 3, "", "p_equipment/trea_003.png"},
    {"a treasure missing from the table", 9, 999, "", ""},
    {"an unknown kind", 42, 5, "", ""},
};

// Title, date and last argument are all derived from n, so two gifts of the table differ in each
// of them and a label that was not redrawn cannot match by luck. For n = 3 the title is "Gift 3"
// and the date "2013-04-13 09:30:00".
ST_Gift* GiftOf(Records& keep, const GiftCase& c, int n) {
    return keep(new ST_Gift("Gift " + std::to_string(n), std::string("For you: ") + c.what, c.cardImg,
                            "2013-04-" + std::to_string(10 + n) + " 09:30:00",
                            static_cast<EGIFT_KIND>(c.kind), c.value, 500 + n));
}

void ExpectGift(const ZRGiftTableViewCell* cell, const GiftCase& c, int n) {
    SCOPED_TRACE(c.what);
    const std::string picture = PictureOf(cell->m_pPicture);
    // The two outcomes need separate checks: each string ends in the empty string, so testing the
    // tail alone would accept a wrong picture where none is expected.
    if (*c.picture) {
        EXPECT_TRUE(EndsWith(picture, c.picture)) << picture;
        // Whatever the size of the image, it is scaled to 115 on each axis separately. A picture
        // 230 wide and 115 high needs scales of 0.5 and 1.
        EXPECT_FLOAT_EQ(cell->m_pPicture->getContentSize().width * cell->m_pPicture->getScaleX(), 115);
        EXPECT_FLOAT_EQ(cell->m_pPicture->getContentSize().height * cell->m_pPicture->getScaleY(), 115);
    } else {
        EXPECT_EQ(picture, "");
    }
    EXPECT_EQ(cell->m_pTitle->getString(), "Gift " + std::to_string(n));
    EXPECT_EQ(cell->m_pText->getString(), std::string("For you: ") + c.what);
    // The row drops the century and the time of day and swaps the dashes: "2013-04-10 09:30:00" is
    // drawn as "13/04/10".
    EXPECT_EQ(cell->m_pDate->getString(), "13/04/" + std::to_string(10 + n));
}

TEST(GiftRow, DrawsEachKindsPictureTitleTextAndDate) {
    BoxWorld w;
    Records keep;
    int n = 0;
    for (const GiftCase& c : kGifts) {
        ST_Gift* gift = GiftOf(keep, c, n);
        // Each gift gets a row of its own here, so a failure in this test lies in building a row
        // and not in reusing one.
        auto* cell = Placed(w, new ZRGiftTableViewCell(static_cast<unsigned>(n), kGiftCell, gift));
        ExpectGift(cell, c, n);
        EXPECT_EQ(cell->m_pReceiveButton->getTitleForState(gx::ControlState::Normal), "Receive");
        ++n;
    }
}

TEST(GiftRow, AReusedRowRedrawsEveryElementAndItsButtonReportsTheNewRow) {
    BoxWorld w;
    Records keep;
    // One row shows every gift in turn, forwards and back, as a list does
    // when it scrolls; a gift without a picture follows one with a picture.
    ST_Gift* first = GiftOf(keep, kGifts[0], 0);
    auto* cell = Placed(w, new ZRGiftTableViewCell(0, kGiftCell, first));
    auto* handler = RowHandler::Make(keep);
    // The handler is bound once, before the loop. SetData must therefore keep the binding and
    // change only the row number that the button reports.
    RowHandler::Bind(cell->GetReceiveButton(), handler);
    const int count = static_cast<int>(std::size(kGifts));
    // Entry 0 is on the row already, so the walk is 1 to 15 and then 14 down to 0, 30 steps in
    // all. Each pair of neighbours is met in both directions, once with the picture appearing and
    // once with it going away.
    std::vector<int> order;
    for (int i = 1; i < count; ++i)
        order.push_back(i);
    for (int i = count - 2; i >= 0; --i)
        order.push_back(i);
    for (int n : order) {
        // The offset of 40 keeps the row number apart from both the gift's number and the 0 the
        // row was built with. A button that reported either of those would fail below.
        cell->SetData(static_cast<unsigned>(n + 40), GiftOf(keep, kGifts[n], n));
        w.step();
        ExpectGift(cell, kGifts[n], n);
        tapNode(cell->GetReceiveButton());
        // Calling back() on an empty vector is undefined, so the test has to stop here if the tap
        // reported nothing.
        ASSERT_FALSE(handler->rows.empty());
        EXPECT_EQ(handler->rows.back(), n + 40) << kGifts[n].what;
    }
    // One report per tap: a SetData that bound the handler a second time would still pass the
    // check on the last row, but would make this count too high.
    EXPECT_EQ(handler->rows.size(), order.size());
}

// The icon numbers do not follow the kinds: 0, 1 and 2 map to 109, 111 and 110. Kinds 3 and -1 are
// outside the known ones on either side, and the last case returns to a known kind to show that
// the reused row recovers from them.
TEST(NoticeRow, ShowsTheKindsIconTextsAndNewMarkAndOnlyFrameAndStripForOtherKinds) {
    struct Case {
        const char* what;
        int kind;
        bool isNew;
        const char* icon; // tail of the language picture; "" none
    } cases[] = {
        {"kind 0, new", 0, true, "/icon_109.png"},
        {"kind 1", 1, false, "/icon_111.png"},
        {"kind 2, new", 2, true, "/icon_110.png"},
        {"kind 3", 3, true, ""},
        {"negative kind", -1, true, ""},
        {"kind 1 again after the odd ones", 1, true, "/icon_111.png"},
    };
    BoxWorld w;
    Records keep;
    // Built for a kind without an icon first, then reused for every case:
    // a row made reduced must still show a notice of a known kind.
    auto* reused = Placed(
        w, new ZRNoticeTableViewCell(0, gx::Size(614, 260),
                                     keep(new ST_Notice(static_cast<ENOTICE_TYPE>(7), "t", "b", "d", true))));
    // The record is marked new and has a title, yet kind 7 keeps both off the row straight from
    // the constructor, before any SetData.
    EXPECT_FALSE(Seen(reused->m_pTitle, reused));
    EXPECT_FALSE(Seen(reused->m_pNewMark, reused));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string title = "Notice " + std::to_string(n);
        auto* notice = keep(new ST_Notice(static_cast<ENOTICE_TYPE>(c.kind), title.c_str(), "Body text",
                                          ("2026-12-" + std::to_string(n + 1)).c_str(), c.isNew));
        auto* fresh =
            Placed(w, new ZRNoticeTableViewCell(static_cast<unsigned>(n), gx::Size(614, 260), notice));
        reused->SetData(static_cast<unsigned>(n), notice);
        // Both rows now hold the same record and must pass the same checks. If only the reused one
        // fails, something was left over from an earlier notice.
        for (ZRNoticeTableViewCell* cell : {fresh, reused}) {
            const bool shown = *c.icon != '\0';
            // With an empty tail the EndsWith half is true for whatever path the icon has, so it
            // is the visibility half that must be false. With a real tail both halves must hold.
            EXPECT_EQ(EndsWith(PictureOf(cell->m_pKindIcon), c.icon) && Seen(cell->m_pKindIcon, cell), shown)
                << PictureOf(cell->m_pKindIcon);
            if (shown) {
                EXPECT_TRUE(PictureOf(cell->m_pKindIcon).find("p_kor/") != std::string::npos);
            }
            EXPECT_EQ(Seen(cell->m_pTitle, cell), shown);
            EXPECT_EQ(Seen(cell->m_pDate, cell), shown);
            EXPECT_EQ(Seen(cell->m_pText, cell), shown);
            EXPECT_EQ(Seen(cell->m_pTextBox, cell), shown);
            // The mark needs both a known kind and a new notice. Kind 3 is new but has no mark,
            // and the first kind 1 case is drawn in full but without one.
            EXPECT_EQ(Seen(cell->m_pNewMark, cell), shown && c.isNew);
            if (shown) {
                EXPECT_EQ(cell->m_pTitle->getString(), title);
                EXPECT_EQ(cell->m_pText->getString(), "Body text");
                // Unlike the gift row, this row draws the date just as the record has it, so
                // "2026-12-1" keeps its single digit.
                EXPECT_EQ(cell->m_pDate->getString(), "2026-12-" + std::to_string(n + 1));
            }
        }
        ++n;
    }
}

// The limit is 19 characters, and the dots come on top of it. "Twenty characters!!!" has 20, so it
// loses one and gains three dots. In the last case 20 characters of two bytes each are cut to 19,
// that is 38 bytes, plus the dots.
TEST(NoticeRow, ALongTitleKeepsNineteenCharactersAndDots) {
    struct Case {
        const char* title;
        const char* shown;
    } cases[] = {
        {"Nineteen characters", "Nineteen characters"},
        {"Twenty characters!!!", "Twenty characters!!..."},
        {"", ""},
        // Two-byte characters count once each; the cut falls between them.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9..."},
    };
    BoxWorld w;
    for (const Case& c : cases) {
        auto* notice = new ST_Notice(ENOTICE_TYPE_0, c.title, "", "", false);
        auto* cell = Placed(w, new ZRNoticeTableViewCell(0, gx::Size(614, 260), notice));
        EXPECT_EQ(cell->m_pTitle->getString(), c.shown) << c.title;
    }
}

// Kinds 0, 1 and 4 share one title colour and kinds 2, 3, 5 and 6 the other. The table ends on
// kind 2 again, right after two kinds that leave the row empty, so the reused row has to bring all
// its parts back.
TEST(MessageRow, TitleColourByKindTimeSinceAndAnEmptyRowForOtherKinds) {
    struct Case {
        int kind;
        bool shown;
        // Not read for cases that are not shown; the loop moves on before it gets to the colour.
        gx::Color3B colour;
    } cases[] = {
        {0, true, gx::Color3B(255, 255, 0)},
        {1, true, gx::Color3B(255, 255, 0)},
        {2, true, gx::Color3B(229, 195, 146)},
        {3, true, gx::Color3B(229, 195, 146)},
        {4, true, gx::Color3B(255, 255, 0)},
        {5, true, gx::Color3B(229, 195, 146)},
        {6, true, gx::Color3B(229, 195, 146)},
        {7, false, gx::Color3B()},
        {-3, false, gx::Color3B()},
        {2, true, gx::Color3B(229, 195, 146)},
    };
    BoxWorld w;
    Records keep;
    const long now = static_cast<long>(std::time(nullptr));
    // Made for an unknown kind, then reused through every case.
    auto* reused = Placed(w, new ZRMessageViewCell(0, gx::Size(614, 126),
                                                   new ST_Message(1, static_cast<EST_MESSAGE_TYPE>(99), "old",
                                                                  "old body", now)));
    EXPECT_FALSE(Seen(reused->GetDeleteButton(), reused));
    auto* handler = RowHandler::Make(keep);
    // The handler is bound while the row is still empty and its button hidden. The binding has to
    // last until a later SetData brings the button back.
    RowHandler::Bind(reused->GetDeleteButton(), handler);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The sending times lie three hours and n minutes back. With n at most 9 that is 3 h 9
        // min, far enough from four hours that a slow run cannot change the leading 3.
        const long sent = now - 3 * 3600 - 60 * n;
        auto* message = keep(new ST_Message(n, static_cast<EST_MESSAGE_TYPE>(c.kind),
                                            "Title " + std::to_string(n), "Body " + std::to_string(n), sent));
        auto* fresh = Placed(w, new ZRMessageViewCell(static_cast<unsigned>(n), gx::Size(614, 126), message));
        // Numbers 10 to 19 belong to the reused row and 0 to 9 to the fresh ones, so the reported
        // number shows which row was pressed and that SetData updated it.
        reused->SetData(static_cast<unsigned>(n + 10), message);
        w.step();
        for (ZRMessageViewCell* cell : {fresh, reused}) {
            // The six parts must appear and vanish together. The casts give the braced list one
            // element type, without which the loop does not compile.
            for (gx::Node* node :
                 {static_cast<gx::Node*>(cell->m_pPicture), static_cast<gx::Node*>(cell->m_pTitle),
                  static_cast<gx::Node*>(cell->m_pTime), static_cast<gx::Node*>(cell->m_pText),
                  static_cast<gx::Node*>(cell->m_pBox), static_cast<gx::Node*>(cell->GetDeleteButton())})
                EXPECT_EQ(Seen(node, cell), c.shown);
            if (!c.shown)
                continue;
            EXPECT_TRUE(EndsWith(PictureOf(cell->m_pPicture), "all/card_unknown_tn.png"));
            EXPECT_EQ(cell->m_pTitle->getString(), "Title " + std::to_string(n));
            EXPECT_EQ(cell->m_pTitle->getColor(), c.colour);
            EXPECT_EQ(cell->m_pText->getString(), "Body " + std::to_string(n));
            // Three hours ago, whatever the unit's text.
            EXPECT_EQ(cell->m_pTime->getString().rfind("3", 0), 0u) << cell->m_pTime->getString();
            EXPECT_EQ(cell->m_pTime->getString(), ZRUTIL::CalcDay2(sent));
        }
        // Only the reused row stays under the finger.
        fresh->removeFromParent();
        w.step();
        // An empty row has no button to press. The row number differs from case to case, so a
        // report left from an earlier tap cannot satisfy the check.
        if (c.shown) {
            tapNode(reused->GetDeleteButton());
            ASSERT_FALSE(handler->rows.empty());
            EXPECT_EQ(handler->rows.back(), n + 10);
        }
        ++n;
    }
}

} // namespace
