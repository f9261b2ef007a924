/*
 * Builds one reward of the tally in two stages and times its reveal by its index. Create and Init
 * place the node and draw the backing, the closed chest and an empty name plate. MakeItemSprite
 * later swaps the chest for the opening effect, looks the drop up in the data tables and hands
 * what it finds to the fade-in helper. Init must come first, since the start time and the chest to
 * remove are both set there. Counts must be summed by then too, as the count label is written once
 * from the drop.
 */
#include "story/RewardItemObject.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "battle/ChestOpenEffect.h"
#include "battle/CutInUtil.h"
#include "data/ITEM_DATA.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRSQLite.h"
#include "ui/Defaults.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

// Shared by the closed chest and the opening effect, so that the one replaces the other without a
// jump.
const gx::Point kChestAt(-2, 7);

} // namespace

RewardItemObject* RewardItemObject::Create(const DropItem& item, int index) {
    return gx::initialised(new RewardItemObject(), &RewardItemObject::Init, item, index);
}

gx::Point RewardItemObject::PlaceOf(int index) {
    // The integer division picks the row and the remainder the column. Index 7 is column 2 of row
    // 1: x = 2 * 122 - 248 = -4 and y = -73 - 174 = -247.
    return gx::Point(static_cast<float>(index % 5) * 122 - 248, -73 - static_cast<float>(index / 5) * 174);
}

bool RewardItemObject::Init(const DropItem& item, int index) {
    if (!gx::Node::init())
        return false;
    m_Item = item;
    m_nIndex = index;
    setPosition(PlaceOf(index));
    Init_Controls();
    return true;
}

void RewardItemObject::Init_Controls() {
    if (gx::Sprite* base = CutInUtil::Picture(ZRUTIL::GetResDir(0, "p_battle/boss/icon_035.png")))
        addChild(base);
    // The same rare flag later chooses the opening effect in MakeItemSprite, so the two chests
    // have to be kept in step.
    const char* chest = m_Item.rare ? "p_battle/effect/chest_gold/chest_gold_01.png"
                                    : "p_battle/effect/chest_silver/chest_silver_01.png";
    m_pChest = CutInUtil::Picture(ZRUTIL::GetResDir(0, chest));
    if (m_pChest) {
        m_pChest->setPosition(kChestAt);
        addChild(m_pChest, 1);
    }
    // The plate stays empty until MakeItemSprite puts the name over it.
    if (gx::Scale9Sprite* plate = gx::Scale9Sprite::create(ZRUTIL::GetResDir(11, "box 001"))) {
        plate->setPreferredSize(gx::Size(118, 64));
        plate->setPosition(0, -88);
        addChild(plate);
    }
}

void RewardItemObject::AddFadeInAction(gx::Node* sprite, float delay, float duration) {
    if (!sprite)
        return;
    // Made invisible at once, because the sequence first waits out the delay and the sprite would
    // otherwise show during it.
    sprite->setOpacity(0);
    sprite->runAction(
        gx::Sequence::createWithTwoActions(gx::DelayTime::create(delay), gx::FadeIn::create(duration)));
}

// A picture that can't be made is skipped without telling the caller, so the badge, count and name
// still appear.
void RewardItemObject::AddPicture(int kind, const std::string& name, float delay) {
    gx::Sprite* sprite = CutInUtil::Picture(ZRUTIL::GetResDir(kind, name));
    if (!sprite)
        return;
    CutInUtil::ScaleToWidth(sprite, kPictureWidth);
    addChild(sprite, 2);
    AddFadeInAction(sprite, delay, kFadeTime);
}

void RewardItemObject::MakeItemSprite() {
    // Index 3 starts at 1.5 s, its contents begin to fade in at 1.9 s and are fully shown at 2.3
    // s.
    const float start = static_cast<float>(m_nIndex) * kStep;
    if (ChestOpenEffect* open = ChestOpenEffect::CreateWithType(m_Item.rare, start)) {
        open->setPosition(kChestAt);
        addChild(open, 1);
    }
    if (m_pChest) {
        // The pointer is not retained and the parent's hold ends here, so it is cleared at once.
        m_pChest->removeFromParentAndCleanup(true);
        m_pChest = nullptr;
    }
    const float t = start + kFadeDelay;
    std::string name;
    // Stays null for treasures and for item types without a badge, and the badge step below is
    // then skipped.
    const char* badge = nullptr;
    if (m_Item.IsItem()) {
        ITEM_DATA row;
        if (g_pDataDB && g_pDataDB->GetItemData(m_Item.item_sq, row)) {
            if (row.itm_type == "HAMAT") {
                AddPicture(6, row.bg_img, t);
                name = g_pDataDB->GetTextFromID(row.itm_nm_sq);
                badge = "battle/icon_075";
            } else if (row.itm_type == "HAPIC") {
                // A treasure piece may show two pictures: its frame, added first, and the
                // treasure's image. Both go to the same z-order, so the order of these calls
                // matters.
                const std::string frame = ITEM_DATA::GetTreasurePieceImgName(row.trea_piece);
                if (!frame.empty())
                    AddPicture(5, frame, t);
                AddPicture(5, row.bg_img, t);
                TREASURE_DATA treasure;
                // The name comes from the treasure the piece belongs to, not from the item row; if
                // that treasure isn't found the name stays empty but the badge is still set.
                if (g_pDataDB->GetTreasureData(row.itm_trea_sq, treasure))
                    name = g_pDataDB->GetTextFromID(treasure.trea_nm_sq);
                badge = "battle/icon_076";
            } else if (row.itm_type == "HASEA") {
                AddPicture(4, "icon_gift_05", t);
                name = g_pDataDB->GetTextFromID(row.itm_nm_sq);
            }
        } else {
            gx::log("RewardItemObject: no item %d", m_Item.item_sq);
        }
    } else if (m_Item.IsTreasure()) {
        TREASURE_DATA row;
        if (g_pDataDB && g_pDataDB->GetTreasureData(m_Item.item_sq, row)) {
            AddPicture(5, row.trea_img, t);
            name = g_pDataDB->GetTextFromID(row.trea_nm_sq);
        } else {
            gx::log("RewardItemObject: no treasure %d", m_Item.item_sq);
        }
    }
    if (badge) {
        if (gx::Sprite* mark = CutInUtil::Picture(ZRUTIL::GetResDir(12, badge))) {
            mark->setPosition(-27, 35);
            mark->setScale(0.8f);
            addChild(mark, 3);
            AddFadeInAction(mark, t, kFadeTime);
        }
    }
    // A count of zero or less gets neither the plate nor the number.
    if (m_Item.item_count > 0) {
        if (gx::Sprite* plate = CutInUtil::Picture(ZRUTIL::GetResDir(11, "icon 023"))) {
            plate->setPosition(32.5f, -32.5f);
            addChild(plate, 3);
            AddFadeInAction(plate, t, kFadeTime);
        }
        AddFadeInAction(Defaults::MakeLabelTTF(this, std::to_string(m_Item.item_count).c_str(),
                                               ZRTextStyle{.size = 22}, gx::Point(40, -43), 4),
                        t, kFadeTime);
    }
    AddFadeInAction(Defaults::MakeLabelTTF(this, name.c_str(), ZRTextStyle{.size = 20}, gx::Point(0, -86),
                                           gx::Size(105, 0)),
                    t, kFadeTime);
}
