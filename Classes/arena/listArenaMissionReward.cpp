/*
 * Fits the shared row list to the mission popup; only cellSize's height counts, and SetVisible
 * does nothing before the table exists.
 */
#include "arena/listArenaMissionReward.h"

void listArenaMissionReward::CreateTableView(gx::Node* parent, float x, float y, const gx::Size& viewSize,
                                             const gx::Size& cellSize) {
    CreateTable(parent, gx::Point(x, y), viewSize, cellSize.height, kScrollbarGap);
}

void listArenaMissionReward::SetVisible(bool visible) {
    if (GdTableView* table = GetTableView())
        table->setVisible(visible);
}
