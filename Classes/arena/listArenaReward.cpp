/*
 * Places the reward table of a ranking screen and switches its visibility; until the table is
 * made, SetVisible does nothing and IsVisible gives false.
 */
#include "arena/listArenaReward.h"

void listArenaReward::CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                                      const gx::Size& cellSize) {
    CreateTable(parent, gx::Point(x, y), viewSize, cellSize.height, kScrollbarGap);
}

void listArenaReward::SetVisible(bool visible) {
    if (GdTableView* table = GetTableView())
        table->setVisible(visible);
}

bool listArenaReward::IsVisible() const {
    const GdTableView* table = GetTableView();
    return table && table->isVisible();
}
