/*
 * Turns touches on a treasure table and on its sort popup into changes of the shared game data,
 * leaving each further step to the calling screen.
 */
#include "shop/TreasureTableScreen.h"

#include "SoundEffect.h"
#include "data/ZRTreasureData.h"
#include "ui/DisplayText.h"

namespace TreasureTableScreen {

bool ChooseTouched(int slot, bool usable, bool popupShown) {
    ZRGameData* data = ZRGameData::GetInst();
    ZRTreasureData* treasure =
        data->m_pTreasureList ? data->m_pTreasureList->at(static_cast<size_t>(slot)) : nullptr;
    if (!treasure)
        return false;
    // Played before the usable and popup tests, so a refused touch still sounds although nothing
    // is selected.
    SoundEffect::Player().PlaySE(0, false);
    if (!usable || popupShown)
        return false;
    data->SetSelectTreasureData(treasure);
    return true;
}

int ChooseSort(gx::Ref* sender, gx::ControlButton* sortButton) {
    auto* option = dynamic_cast<gx::Node*>(sender);
    if (!option)
        return -1;
    SoundEffect::Player().PlaySE(0, false);
    // Tag 1 gives kind 1 and every other tag falls back to 0.
    const int kind = option->getTag() == 1 ? 1 : 0;
    ZRGameData::GetInst()->SetEquipmentSort(static_cast<ESORT_EQUIPMENT_KIND>(kind));
    if (sortButton)
        sortButton->setTitleForState(ZRUI::DisplayText(ZRGameData::GetEquipmentSortTextNumber(kind)),
                                     gx::ControlState::Normal);
    return kind;
}

} // namespace TreasureTableScreen
