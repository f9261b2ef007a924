// The list data source every list screen starts from (ZRRowList): rows
// added with and without a reload, removed one at a time or all, reloaded
// after a scroll, every shown cell showing its own record, new cells bound
// once and reused cells refilled, and RowOf telling the row of a button in
// a cell (and -1 for anything else).

#include "BoxWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "data/ST_Message.h"
#include "ui/ZRMessageViewCell.h"
#include "ui/ZRRowList.h"

#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zrtest::BoxWorld;

const gx::Size kView(614, 548);
constexpr float kRow = 126;

struct MessageRows : gx::Ref, ZRRowList<ST_Message, ZRMessageViewCell> {
    int made = 0;
    std::vector<int> deleted; // the rows the delete buttons reported

    void BtnDelete(gx::Ref* sender, unsigned) { deleted.push_back(RowOf(sender)); }

protected:
    void CellReady(ZRMessageViewCell* cell, bool isNew) override {
        if (!isNew)
            return;
        ++made;
        cell->GetDeleteButton()->addHandler(this, GX_CONTROL(MessageRows::BtnDelete),
                                            gx::ControlEvent::TouchDown);
    }
};

// One fixed sheet, no records: its own count and cell.
struct SheetList : gx::Ref, ZRRowList<ST_Message, gx::TableViewCell> {
    int made = 0;
    size_t cellCount(gx::TableView*) override { return 1; }

protected:
    gx::TableViewCell* MakeCell(size_t, ST_Message*) override {
        ++made;
        return gx::TableViewCell::create();
    }
};

ST_Message* Message(int number) {
    return new ST_Message(number, static_cast<EST_MESSAGE_TYPE>(number % 7),
                          "Message " + std::to_string(number), "Body", 0);
}

enum Op { kAdd, kAddAndReload, kReload, kRemove, kRemoveAll, kScrollToEnd };

struct Step {
    const char* what;
    Op op;
    int arg;                  // the message number to add, or the row to remove
    std::vector<int> numbers; // the records' numbers afterwards, in order
    size_t tableCells;        // rows the table knows of
};

TEST(RowList, AddRemoveReloadAndTheRowOfAButton) {
    BoxWorld w;
    auto* list = new MessageRows();
    for (int n = 1; n <= 3; ++n)
        list->AddRow(Message(n), false);
    list->AddRow(nullptr, false);
    GdTableView* table = list->CreateTable(w.scene(), gx::Point(0, -47), kView, kRow, 5);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(list->CreateTable(w.scene(), gx::Point(0, 0), kView, 1, 0), table) << "made once";
    EXPECT_EQ(table->getParent(), w.scene());
    EXPECT_EQ(table->getPosition(), gx::Point(320 - 614 / 2.0f, 480 - 47 - 548 / 2.0f));
    EXPECT_EQ(list->cellSizeAt(table, 0), gx::Size(614, kRow));

    const Step steps[] = {
        {"added before the table", kReload, 0, {1, 2, 3}, 3},
        {"added without a reload", kAdd, 4, {1, 2, 3, 4}, 3},
        {"reloaded", kReload, 0, {1, 2, 3, 4}, 4},
        {"added with a reload", kAddAndReload, 5, {1, 2, 3, 4, 5}, 5},
        {"the second row removed", kRemove, 1, {1, 3, 4, 5}, 4},
        {"a row past the end", kRemove, 9, {1, 3, 4, 5}, 4},
        {"many rows", kAddAndReload, 6, {1, 3, 4, 5, 6}, 5},
        {"many rows", kAddAndReload, 7, {1, 3, 4, 5, 6, 7}, 6},
        {"scrolled to the end", kScrollToEnd, 0, {1, 3, 4, 5, 6, 7}, 6},
        {"the last row removed", kRemove, 5, {1, 3, 4, 5, 6}, 5},
        {"all removed", kRemoveAll, 0, {}, 0},
        {"added to an empty list", kAddAndReload, 8, {8}, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        switch (s.op) {
        case kAdd:
            list->AddRow(Message(s.arg), false);
            break;
        case kAddAndReload:
            list->AddRow(Message(s.arg), true);
            break;
        case kReload:
            list->ReloadRows();
            break;
        case kRemove:
            list->RemoveRow(static_cast<size_t>(s.arg));
            break;
        case kRemoveAll:
            list->RemoveAllRows();
            break;
        case kScrollToEnd:
            table->setContentOffset(table->maxContainerOffset());
            break;
        }
        w.step();
        std::vector<int> numbers;
        for (ST_Message* m : list->Rows())
            numbers.push_back(m->number);
        EXPECT_EQ(numbers, s.numbers);
        EXPECT_EQ(list->RowCount(), s.numbers.size());
        EXPECT_EQ(table->getCellCount(), s.tableCells);
        EXPECT_EQ(list->RowAt(s.numbers.size()), nullptr);
        // Every shown cell shows its row, and its button tells that row.
        for (gx::TableViewCell* c : table->getCellsInUse()) {
            auto* cell = static_cast<ZRMessageViewCell*>(c);
            const size_t row = cell->getIdx();
            ASSERT_LT(row, s.numbers.size());
            EXPECT_EQ(cell->m_pTitle->getString(), "Message " + std::to_string(s.numbers[row]));
            EXPECT_EQ(list->RowOf(cell->GetDeleteButton()), static_cast<int>(row));
            EXPECT_EQ(list->RowOf(cell), static_cast<int>(row));
            EXPECT_EQ(list->RecordOf(cell->GetDeleteButton()), list->RowAt(row));
        }
        // The table's own cells are bound once: never more made than shown at a time plus the free ones.
        EXPECT_LE(static_cast<size_t>(list->made), table->getCellsInUse().size() + table->getFreeCellCount());
    }

    // A tap on a shown row's button reports that row; what is in no cell is row -1.
    ASSERT_FALSE(table->getCellsInUse().empty());
    auto* first = static_cast<ZRMessageViewCell*>(table->getCellsInUse().front());
    zrtest::tapNode(first->GetDeleteButton());
    EXPECT_EQ(list->deleted, std::vector<int>{static_cast<int>(first->getIdx())});
    EXPECT_EQ(list->RowOf(table), -1);
    EXPECT_EQ(list->RowOf(w.scene()), -1);
    EXPECT_EQ(list->RowOf(nullptr), -1);
    EXPECT_EQ(list->RowOf(list), -1);
    EXPECT_EQ(list->RecordOf(table), nullptr);

    list->RemoveTable();
    EXPECT_EQ(list->GetTableView(), nullptr);
    EXPECT_TRUE(zrtest::findNodes<GdTableView>(w.scene()).empty());
    EXPECT_EQ(list->RowCount(), 1u) << "the rows stay";
    list->release();

    // A sheet list reloaded keeps showing its one cell, made once.
    auto* sheet = new SheetList();
    GdTableView* sheetTable = sheet->CreateTable(w.scene(), gx::Point(0, 0), kView, 688, 0);
    ASSERT_NE(sheetTable, nullptr);
    sheet->ReloadRows();
    w.step();
    EXPECT_EQ(sheetTable->getCellCount(), 1u);
    EXPECT_EQ(sheetTable->getCellsInUse().size(), 1u);
    EXPECT_EQ(sheet->made, 1);
    EXPECT_EQ(sheet->RowOf(sheetTable->getCellsInUse().front()), -1) << "no record behind it";
    sheet->release();
}

} // namespace
