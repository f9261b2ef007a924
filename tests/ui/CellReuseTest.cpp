// Rows in a real list: a gift list's data source as the gift screen builds
// it (reuse a free cell through SetData, else make one and bind its
// button), scrolled by dragging through twenty gifts. Every shown row
// shows its own gift, the list makes no new rows once it has enough, and
// a receive button tapped after reuse reports the row it shows.

#include "CellKit.h"
#include "ListRows.h"

#include "data/ST_Gift.h"
#include "ui/GdTableView.h"
#include "ui/ZRGiftTableViewCell.h"

#include "gx/text/Label.h"

#include <gtest/gtest.h>

namespace {

using namespace zrtest;

const gx::Size kCell(614, 126);

struct GiftList : gx::Ref, gx::TableViewDataSource {
    explicit GiftList(size_t n) {
        for (size_t i = 0; i < n; ++i)
            gifts.pushBack(new ST_Gift("Gift " + std::to_string(i), "Text " + std::to_string(i),
                                       i % 3 == 0 ? "card_100" + std::to_string(1 + i % 9) : "",
                                       "2013-04-" + std::to_string(10 + i) + " 00:00:00",
                                       static_cast<EGIFT_KIND>(i % 3 == 0 ? 6 : 1 + i % 5), 0,
                                       static_cast<int>(i)));
        handler = new RowHandler();
    }
    ~GiftList() override { handler->release(); }

    size_t cellCount(gx::TableView*) override { return gifts.size(); }
    gx::Size cellSize(gx::TableView*) override { return kCell; }
    gx::TableViewCell* cellAt(gx::TableView* table, size_t idx) override {
        if (auto* cell = dynamic_cast<ZRGiftTableViewCell*>(table->dequeueCell())) {
            cell->SetData(static_cast<unsigned>(idx), gifts.at(idx));
            return cell;
        }
        auto* cell = new ZRGiftTableViewCell(static_cast<unsigned>(idx), kCell, gifts.at(idx));
        RowHandler::Bind(cell->GetReceiveButton(), handler);
        cell->autorelease();
        ++made;
        return cell;
    }

    gx::RefVector<ST_Gift> gifts;
    RowHandler* handler = nullptr;
    int made = 0;
};

void ExpectRowsShowTheirGifts(const GdTableView* table, const GiftList& list) {
    ASSERT_FALSE(table->getCellsInUse().empty());
    for (gx::TableViewCell* c : table->getCellsInUse()) {
        auto* cell = static_cast<ZRGiftTableViewCell*>(c);
        const size_t idx = cell->getIdx();
        SCOPED_TRACE(idx);
        const ST_Gift* gift = list.gifts.at(idx);
        EXPECT_EQ(cell->m_nRow, static_cast<int>(idx));
        EXPECT_EQ(*static_cast<int*>(cell->GetReceiveButton()->getUserData()), static_cast<int>(idx));
        EXPECT_EQ(cell->m_pTitle->getString(), gift->title);
        EXPECT_EQ(cell->m_pText->getString(), gift->text);
        EXPECT_EQ(cell->m_pDate->getString(), gift->date);
        EXPECT_EQ(PictureOf(cell->m_pPicture).empty(), gift->GetIconFilePath().empty());
        if (!gift->GetIconFilePath().empty()) {
            EXPECT_TRUE(EndsWith(PictureOf(cell->m_pPicture), gift->GetIconFilePath()));
        }
    }
}

TEST(CellReuse, ScrollingAGiftListRefillsReusedRowsAndTheirButtonsReportTheRowShown) {
    BoxWorld w;
    GiftList list(20);
    GdTableView* table = GdTableView::create(&list, gx::Size(614, 378), true, gx::VerticalFillOrder::TopDown);
    table->setPosition(13, 200);
    w.scene()->addChild(table);
    w.step();
    ExpectRowsShowTheirGifts(table, list);
    const int firstMade = list.made;

    // Down the list a row and a half at a time, then back up.
    std::vector<float> drags;
    for (int i = 0; i < 10; ++i)
        drags.push_back(189);
    for (int i = 0; i < 10; ++i)
        drags.push_back(-189);
    size_t lastShown = 0;
    for (float dy : drags) {
        dragBy(gx::Point(320, 350), gx::Point(0, dy), 12);
        w.advance(1.0f);
        ExpectRowsShowTheirGifts(table, list);
        lastShown = std::max(lastShown, table->getCellsInUse().back()->getIdx());
    }
    EXPECT_EQ(lastShown, 19u);
    // Rows for a view of three rows and a bit: no more once scrolling began.
    EXPECT_LE(list.made, firstMade + 2);
    EXPECT_LE(list.made, 6);

    // Scrolled to the bottom, a reused row's button reports its own row.
    dragBy(gx::Point(320, 300), gx::Point(0, 3000), 20);
    w.advance(1.0f);
    ExpectRowsShowTheirGifts(table, list);
    int tapped = 0;
    for (gx::TableViewCell* c : table->getCellsInUse()) {
        auto* cell = static_cast<ZRGiftTableViewCell*>(c);
        const gx::Point at = nodeCentre(cell->GetReceiveButton());
        if (at.y < 210 || at.y > 570)
            continue; // outside the view
        list.handler->rows.clear();
        tapNode(cell->GetReceiveButton());
        EXPECT_EQ(list.handler->rows, std::vector<int>{static_cast<int>(cell->getIdx())});
        ++tapped;
    }
    EXPECT_GE(tapped, 2);
    EXPECT_GE(table->getCellsInUse().back()->getIdx(), 19u);
}

} // namespace
