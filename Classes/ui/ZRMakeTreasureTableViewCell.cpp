/*
 * Shows one treasure recipe, with the texts and pictures looked up in g_pDataDB by the recipe's
 * ids. The constructor makes each element once, mostly empty, and ends in SetData, which is also
 * the refill for reuse; SetData hands the materials one by one to SetMaterial. A failed lookup is
 * logged and blanks only what depended on it, so a row with an unknown treasure still shows its
 * lock, new mark and materials. Because rows are reused, a refill has to write or hide each
 * element that varies.
 */
#include "ui/ZRMakeTreasureTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ITEM_DATA.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRSQLite.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <string>

namespace {

const gx::Size kBackgroundSize(616, 148);
const gx::Size kPictureSize(120, 120);
const gx::Size kMaterialSize(50, 50);
const gx::Color3B kGold(255, 204, 51);

// Slot 0 is at -148 and slot 5 at 102, in steps of 50, which is the width of a material picture.
float MaterialX(int slot) {
    return 50.0f * static_cast<float>(slot) - 148;
}

std::string BackgroundOf(bool locked) {
    return ZRUTIL::GetResDir(11, locked ? "box 007" : "box 018");
}

std::string ButtonOf(bool locked) {
    return ZRUTIL::GetResDir(11, locked ? "button 006" : "button 005");
}

// The description without its line-break marks, copied out of the table's
// buffer; an id without a text gives "" rather than the fallback text.
std::string DescriptionOf(int textId) {
    // The first lookup only tells whether the text exists; the text it returns is dropped.
    bool found = false;
    ZRUI::DisplayTextIfAny(textId, found);
    if (!found || !g_pDataDB)
        return "";
    const char* text = g_pDataDB->GetTextFromIDCharRemoveLF(textId);
    return text ? text : "";
}

// Unlike DescriptionOf this does not test found, so the name is whatever the lookup returns for a
// missing id.
std::string NameOf(int textId) {
    bool found = false;
    return ZRUI::DisplayTextIfAny(textId, found);
}

} // namespace

// Never returns null, so a caller may test the first character to learn whether there is an icon.
const char* ZRMakeTreasureTableViewCell::KindIconName(int kind) {
    switch (kind) {
    case 1:
        return "icon 014";
    case 2:
        return "icon 015";
    case 3:
        return "icon 016";
    case 4:
        return "icon 017";
    }
    return "";
}

ZRMakeTreasureTableViewCell::ZRMakeTreasureTableViewCell(unsigned row, const gx::Size& size,
                                                         const ST_Treasure* recipe)
    : m_nRow(static_cast<int>(row)) {
    const float h = size.height / 2;
    gx::Node* frame = Defaults::MakeNodeFrame(this, gx::Point(size.width / 2, h));
    // Only a count below zero locks the row: 0 gets the normal look, and a null recipe counts as
    // unlocked.
    const bool locked = recipe && recipe->trea_cnt < 0;
    m_pBackground =
        ZRCellParts::MakePicture(frame, BackgroundOf(locked), gx::Point(0, h - 80), kBackgroundSize);
    m_pPicture = ZRCellParts::MakePicture(frame, "", gx::Point(-236, 0), kPictureSize);
    m_pLock =
        ZRCellParts::MakePicture(frame, ZRUTIL::GetResDir(11, "icon_090"), gx::Point(-236, 0), gx::Size());
    m_pNewMark = ZRCellParts::MakePicture(frame, ZRUTIL::GetResDir(11, "icon_021"), gx::Point(-236, h - 21),
                                          gx::Size());
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box 008").c_str(), gx::Size(458, 78),
                               gx::Point(57, h - 51), 0);
    m_pKindIcon = ZRCellParts::MakePicture(frame, "", gx::Point(-142.5f, h - 29), gx::Size());
    m_pName = Defaults::MakeLabelTTF(frame, "",
                                     {.font = EFONT_ROLE_BOX, .size = 26, .colour = kGold, .alignment = 0x10},
                                     gx::Point(-106, h - 33));
    m_pDescription =
        Defaults::MakeLabelTTF(frame, "", {.size = 24, .alignment = 0x10}, gx::Point(-163, h - 68));
    for (int i = 0; i < kSlots; ++i) {
        const float x = MaterialX(i);
        m_pMatFrame[i] = ZRCellParts::MakePicture(frame, "", gx::Point(x, h - 121), kMaterialSize);
        m_pMatPicture[i] = ZRCellParts::MakePicture(frame, "", gx::Point(x, h - 121), kMaterialSize);
        // The shadow is a black copy 2 to the right and 2 lower (h - 122.5 against h - 120.5),
        // made before the gold count so that it lies beneath.
        m_pMatCountShadow[i] = Defaults::MakeLabelTTF(
            frame, "", {.font = EFONT_ROLE_NUMBER, .size = 24, .colour = gx::Color3B::black()},
            gx::Point(x + 2, h - 122.5f));
        m_pMatCount[i] = Defaults::MakeLabelTTF(
            frame, "", {.font = EFONT_ROLE_NUMBER, .size = 24, .colour = kGold}, gx::Point(x, h - 120.5f));
        m_pMatHave[i] = Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box_016").c_str(),
                                                   gx::Size(54, 52), gx::Point(x, h - 121), 0);
    }
    m_pMakeButton = ZR_Default::MakeScale9CButton(
        frame, ButtonOf(locked).c_str(), gx::Size(159, 60), locked ? kLockedTextId : kMakeTextId,
        gx::Point(218.5f, h - 121), {.font = EFONT_ROLE_BOX, .size = 26}, -2);
    if (m_pMakeButton)
        m_pMakeButton->setUserData(&m_nRow);
    SetData(row, recipe);
}

void ZRMakeTreasureTableViewCell::SetData(unsigned row, const ST_Treasure* recipe) {
    m_nRow = static_cast<int>(row);
    const bool locked = recipe && recipe->trea_cnt < 0;
    ZRCellParts::SetPicture(m_pBackground, BackgroundOf(locked), kBackgroundSize);
    ZRCellParts::SetVisible(m_pLock, locked);
    ZRCellParts::SetVisible(m_pNewMark, recipe && recipe->is_new);

    TREASURE_DATA treasure;
    // Each test guards the next: the table is asked only with a recipe and a non-null g_pDataDB,
    // and treasure is read below only when known is true.
    const bool known = recipe && g_pDataDB && g_pDataDB->GetTreasureData(recipe->trea_sq, treasure);
    if (recipe && !known)
        gx::log("ZRMakeTreasureTableViewCell: no treasure %d", recipe->trea_sq);
    ZRCellParts::SetPicture(m_pPicture, known ? ZRUTIL::GetResDir(5, treasure.trea_img) : "", kPictureSize);
    ZRCellParts::SetText(m_pName, known ? NameOf(treasure.trea_nm_sq) : "");
    ZRCellParts::SetText(m_pDescription, known ? DescriptionOf(treasure.trea_expl_sq) : "");
    const char* icon = known ? KindIconName(treasure.trea_grade) : "";
    // An empty name is passed on as an empty path; GetResDir is called only for a real name.
    ZRCellParts::SetPicture(m_pKindIcon, *icon ? ZRUTIL::GetResDir(11, icon) : "", gx::Size());

    // A null recipe still visits each slot, so that materials of the row's last recipe are
    // cleared.
    for (int i = 0; i < kSlots; ++i)
        SetMaterial(i, recipe ? &recipe->mat[i] : nullptr);

    if (m_pMakeButton) {
        // The background is set again on each refill, since the reused row may have had the other
        // locked state. If the picture does not load, the old background stays but the title below
        // still changes.
        gx::Scale9Sprite* background = gx::Scale9Sprite::create(ButtonOf(locked));
        if (background)
            m_pMakeButton->setBackgroundForState(background, gx::ControlState::Normal);
        else
            gx::log("Error... MakeScale9CButton: %s", ButtonOf(locked).c_str());
        m_pMakeButton->setTitleForState(ZRUI::DisplayText(locked ? kLockedTextId : kMakeTextId),
                                        gx::ControlState::Normal);
    }
}

void ZRMakeTreasureTableViewCell::SetMaterial(int slot, const ST_Treasure::Material* material) {
    ITEM_DATA item;
    // Item 0 is an unused slot.
    bool shown = material && material->itm_sq != 0;
    // An unused slot skips the lookup and the log; an id missing from the table is logged and then
    // treated like an unused slot.
    if (shown && !(g_pDataDB && g_pDataDB->GetItemData(material->itm_sq, item))) {
        gx::log("ZRMakeTreasureTableViewCell: no item %d", material->itm_sq);
        shown = false;
    }
    // item is filled only if shown is still true here, so each read of it hangs on shown.
    const std::string piece = shown ? ITEM_DATA::GetTreasurePieceImgName(item.trea_piece) : "";
    ZRCellParts::SetPicture(m_pMatFrame[slot], piece.empty() ? "" : ZRUTIL::GetResDir(5, piece),
                            kMaterialSize);
    if (shown)
        ZRCellParts::SetPicture(m_pMatPicture[slot], ZRUTIL::GetResDir(5, item.bg_img), kMaterialSize);
    else
        ZRCellParts::SetVisible(m_pMatPicture[slot], false);
    const std::string count = shown ? std::to_string(material->itm_cnt) : "";
    ZRCellParts::SetText(m_pMatCountShadow[slot], count);
    ZRCellParts::SetText(m_pMatCount[slot], count);
    ZRCellParts::SetVisible(m_pMatCountShadow[slot], shown);
    ZRCellParts::SetVisible(m_pMatCount[slot], shown);
    // The flag alone is not enough: an unused slot or an unknown item must not carry the mark.
    ZRCellParts::SetVisible(m_pMatHave[slot], shown && material->flag);
}
