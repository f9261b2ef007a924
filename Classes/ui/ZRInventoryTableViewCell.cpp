/*
 * Builds five fixed slots for one row and maps them onto the treasure or material list by index.
 * The kind is set once in the constructor and decides both whether slots exist and which list
 * SetData reads, so a cell can be refilled for another row but not for another kind. SetData asks
 * ZRCellParts::ThingAt for each slot's item and hides the slot when there is none.
 */
#include "ui/ZRInventoryTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "ui/Defaults.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

const gx::Size kPictureSize(115, 115);

bool HasSlots(EINVENTORY_KIND kind) {
    return kind == EINVENTORY_TREASURE || kind == EINVENTORY_MATERIAL;
}

} // namespace

ZRInventoryTableViewCell::ZRInventoryTableViewCell(unsigned row, const gx::Size& size, EINVENTORY_KIND kind)
    : m_eKind(kind) {
    const float h = size.height / 2;
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
    // For other kinds the slot pointers stay null; SetData and IsEnable both return early in that
    // case.
    if (!HasSlots(kind))
        return;
    const ZRTextStyle name{.size = ZRGameData::GetInst()->m_eLanguage == 3 ? 20 : 22};
    for (int s = 0; s < kSlots; ++s) {
        // Slot centres are 119 apart: -237.5, -118.5, 0.5, 119.5 and 238.5 from the frame.
        gx::Node* slot =
            Defaults::MakeNodeFrame(frame, gx::Point(119.0f * static_cast<float>(s) - 237.5f, 0));
        m_pSlot[s] = slot;
        m_pPicture[s] = ZRCellParts::MakePicture(slot, "", gx::Point(0, h - 62.5f), kPictureSize);
        ZRCellParts::MakePicture(slot, ZRUTIL::GetResDir(11, "icon 023"), gx::Point(33, -9), gx::Size());
        m_pCount[s] = Defaults::MakeLabelTTF(
            slot, "", {.font = EFONT_ROLE_NUMBER, .size = 24, .effect = EFONT_EFF_STROKE},
            gx::Point(38, -21));
        Defaults::MakeScale9Sprite(slot, ZRUTIL::GetResDir(11, "box 001").c_str(), gx::Size(120, 56),
                                   gx::Point(0, -59), 0);
        m_pName[s] = Defaults::MakeLabelTTF(slot, "", name, gx::Point(0, -59), gx::Size(110, 0));
    }
    Defaults::MakeScale9Sprite(
        frame, ZRUTIL::GetResDir(11, kind == EINVENTORY_TREASURE ? "frame_006" : "frame_003").c_str(),
        gx::Size(608, 6), gx::Point(0, h - 172), 0);
    SetData(row);
}

void ZRInventoryTableViewCell::SetData(unsigned row) {
    if (!HasSlots(m_eKind))
        return;
    const bool treasures = m_eKind == EINVENTORY_TREASURE;
    for (int s = 0; s < kSlots; ++s) {
        // Row 2, slot 3 gives 2 x 5 + 3 = item 13.
        const size_t index = static_cast<size_t>(row) * kSlots + static_cast<size_t>(s);
        const ZRCellParts::Thing thing = ZRCellParts::ThingAt(treasures, index, "ZRInventoryTableViewCell");
        ZRCellParts::SetPicture(m_pPicture[s], thing.picture, kPictureSize);
        ZRCellParts::SetText(m_pCount[s], std::to_string(thing.count));
        ZRCellParts::SetText(m_pName[s], thing.name);
        ZRCellParts::SetVisible(m_pSlot[s], thing.exists);
        // IsEnable reads this opacity, so a reused row must not keep a dimmed picture from the row
        // before.
        m_pPicture[s]->setOpacity(255);
    }
}

bool ZRInventoryTableViewCell::IsEnable(int slot) const {
    if (slot < 0 || slot >= kSlots || !m_pSlot[slot])
        return false;
    return m_pSlot[slot]->isVisible() && m_pPicture[slot]->getOpacity() == 255;
}
