#include "ui/ZRTreasureTableViewCell.h"

#include "ZRUTIL.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

const gx::Size kPictureSize(115, 115);

bool HasSlots(EEQUIPMENT_KIND kind) {
    return kind == EEQUIPMENT_TREASURE || kind == EEQUIPMENT_TREASURE_SELECT || kind == EEQUIPMENT_MATERIAL;
}

} // namespace

bool ZRTreasureTableViewCell::IsUsable(const TREASURE_DATA& treasure, const ZRCardData* general) {
    // With no general there is nothing to use a treasure on.
    if (!general)
        return false;
    if (treasure.trea_kind == "IAWEA")
        return !(static_cast<float>(general->GetSTR()) > treasure.trea_limit);
    if (treasure.trea_kind == "IABOK")
        return !(static_cast<float>(general->GetINT()) > treasure.trea_limit);
    if (treasure.trea_kind == "IAHOS")
        return !(general->GetSPD() - 0.009f <= general->GetMaxSPD());
    return general->card_rarity == treasure.trea_grade;
}

ZRTreasureTableViewCell::ZRTreasureTableViewCell(unsigned row, const gx::Size& size, EEQUIPMENT_KIND kind)
    : m_eKind(kind) {
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, size.height / 2));
    if (!HasSlots(kind))
        return;
    for (int s = 0; s < kSlots; ++s) {
        gx::Node* slot =
            Defaults::MakeNodeFrame(frame, gx::Point(119.0f * static_cast<float>(s) - 240.5f, 0));
        m_pSlot[s] = slot;
        m_pPicture[s] = ZRCellParts::MakePicture(slot, "", gx::Point(0, 27), kPictureSize);
        ZRCellParts::MakePicture(slot, ZRUTIL::GetResDir(11, "icon 023"), gx::Point(32, -5), gx::Size());
        m_pCount[s] = Defaults::MakeLabelTTF(
            slot, "", {.colour = gx::Color3B(255, 255, 0), .effect = EFONT_EFF_STROKE}, gx::Point(38, -13));
        Defaults::MakeScale9Sprite(slot, ZRUTIL::GetResDir(11, "box 001").c_str(), gx::Size(120, 64),
                                   gx::Point(0, -63), 0);
        m_pName[s] = Defaults::MakeLabelTTF(slot, "", {.size = 20}, gx::Point(0, -62), gx::Size(105, 0));
    }
    SetData(row);
}

void ZRTreasureTableViewCell::SetData(unsigned row) {
    if (!HasSlots(m_eKind))
        return;
    const bool treasures = m_eKind != EEQUIPMENT_MATERIAL;
    const ZRCardData* general = ZRGameData::GetInst()->m_pSelectCard;
    for (int s = 0; s < kSlots; ++s) {
        const size_t index = static_cast<size_t>(row) * kSlots + static_cast<size_t>(s);
        const ZRCellParts::Thing thing = ZRCellParts::ThingAt(treasures, index, "ZRTreasureTableViewCell");
        ZRCellParts::SetPicture(m_pPicture[s], thing.picture, kPictureSize);
        ZRCellParts::SetText(m_pCount[s], std::to_string(thing.count));
        ZRCellParts::SetText(m_pName[s], thing.name);
        ZRCellParts::SetVisible(m_pSlot[s], thing.exists);
        uint8_t opacity = 255;
        if (thing.exists && m_eKind == EEQUIPMENT_TREASURE_SELECT &&
            !(thing.known && IsUsable(thing.row, general)))
            opacity = kDimmed;
        m_pPicture[s]->setOpacity(opacity);
    }
}

bool ZRTreasureTableViewCell::IsEnable(int slot) const {
    if (slot < 0 || slot >= kSlots || !m_pSlot[slot])
        return false;
    return m_pSlot[slot]->isVisible() && m_pPicture[slot]->getOpacity() == 255;
}
