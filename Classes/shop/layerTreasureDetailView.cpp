/*
 * Builds the sheet for the game data's selected treasure, which must be set before create is
 * called. The sheet's two buttons are only kept here, without handlers.
 */
#include "shop/layerTreasureDetailView.h"

#include "data/TREASURE_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "data/ZRTreasureData.h"
#include "shop/TreasureSheet.h"

#include "gx/core/Create.h"

layerTreasureDetailView* layerTreasureDetailView::create() {
    return gx::initialised(new layerTreasureDetailView(), &layerTreasureDetailView::init);
}

bool layerTreasureDetailView::init() {
    if (!ZRLayer::init())
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    const ZRTreasureData* treasure = data->GetSelectTreasureData();
    TREASURE_DATA row;
    if (!treasure || !g_pDataDB || !g_pDataDB->GetTreasureData(treasure->trea_sq, row))
        return false;
    const TreasureSheet::Parts parts =
        TreasureSheet::Build(this, row, treasure->trea_cnt, 270, "treasuredetail");
    m_pBtnBack = parts.back;
    m_pBtnOK = parts.ok;
    // Set last, so a failed init leaves the earlier count alone.
    data->m_nSelectTreasureCnt = 1;
    return true;
}
