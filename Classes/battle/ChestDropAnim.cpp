/*
 * Plays a timed reward scene from a chest, a node that rises with the reward, and a fade on each
 * part of the reward. Init adds the chest first so that the reward is drawn over it, then
 * BuildReward looks the drop up and fills the picture list and the caption. The fades start only
 * after that, because FadeInOut needs each part's final scale. The rise sits on the shared node
 * and the fades on its parts, so each can be timed separately.
 */
#include "battle/ChestDropAnim.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/CutInUtil.h"
#include "data/ZRSQLite.h"
#include "ui/ControlUtil.h"
#include "ui/ShadowLabel.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveBy.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

const gx::Color3B kOrange(255, 127, 0);

} // namespace

ChestDropAnim* ChestDropAnim::Create(const DropItem& item) {
    return gx::initialised(new ChestDropAnim(), &ChestDropAnim::Init, item);
}

bool ChestDropAnim::Init(const DropItem& item) {
    if (!gx::Layer::init())
        return false;
    BuildChest(item.rare);
    m_pItemNode = gx::Node::create();
    m_pItemNode->setPosition(-20, -80);
    addChild(m_pItemNode);
    // Waits 0.7 s while the chest opens, then climbs from y -80 to 70 in 0.3 s.
    m_pItemNode->runAction(
        gx::Sequence::create({gx::DelayTime::create(0.7f), gx::MoveBy::create(0.3f, gx::Point(0, 150))}));
    BuildReward(item);
    if (item.item_count > 0) {
        m_pCountLabel = ControlUtil::CreateNumLabel(ZRUTIL::Format("X %d", item.item_count).c_str(), 36,
                                                    gx::Point(75, -45), gx::Color3B(255, 255, 255));
        // Anchored at its left edge, so a longer number grows to the right and its start stays
        // put.
        m_pCountLabel->setAnchorPoint(gx::Point(0, 0.5f));
        m_pItemNode->addChild(m_pCountLabel);
    }
    for (gx::Sprite* picture : m_vecPictures)
        FadeInOut(picture, picture->getScale());
    if (m_pCountLabel)
        FadeInOut(m_pCountLabel, m_pCountLabel->getScale());
    if (m_pCaption) {
        // Both of its labels, which is where its text is drawn.
        gx::Label* labels[2] = {m_pCaption->GetShadowLabel(), m_pCaption->GetTextLabel()};
        for (gx::Label* label : labels)
            if (label)
                FadeInOut(label, label->getScale());
    }
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(item.rare ? kGoldSound : kSilverSound, false);
    runAction(gx::Sequence::create({gx::DelayTime::create(kLifeTime), gx::RemoveSelf::create()}));
    return true;
}

void ChestDropAnim::BuildChest(bool gold) {
    const char* pattern = gold ? "p_battle/animation/chest_drop/gold/gold_chest_drop_%02d.png"
                               : "p_battle/animation/chest_drop/silver/silver_chest_drop_%02d.png";
    m_pChest = gx::Sprite::create();
    m_pChest->setPosition(0, 50);
    m_pChest->setScale(1.5f);
    addChild(m_pChest);
    std::vector<gx::FiniteTimeAction*> steps;
    // An animation that cannot be loaded is left out, and the other steps still run.
    if (gx::Animate* opening = CutInUtil::Frames(0, pattern, 1, 7, 0.0625f))
        steps.push_back(opening);
    steps.push_back(gx::DelayTime::create(0.2f));
    // Gold has eleven more frames (8 to 18), silver two (8 and 9). The holds even this out: 0.6875
    // + 0.5 s against 0.125 + 1.0 s, so either chest starts to fade about 1.8 s in.
    if (gx::Animate* open = CutInUtil::Frames(0, pattern, 8, gold ? 18 : 9, 0.0625f))
        steps.push_back(open);
    steps.push_back(gx::DelayTime::create(gold ? 0.5f : 1.0f));
    steps.push_back(gx::FadeOut::create(0.2f));
    m_pChest->runAction(gx::Sequence::create(steps));
}

void ChestDropAnim::BuildReward(const DropItem& item) {
    const bool isItem = item.IsItem();
    // Neither kind means no lookup and no log line; Init still adds the count.
    if (!isItem && !item.IsTreasure())
        return;
    std::string caption;
    bool found = false;
    if (isItem) {
        ITEM_DATA row;
        found = g_pDataDB && g_pDataDB->GetItemData(item.item_sq, row);
        if (found) {
            caption = g_pDataDB->GetTextFromID(row.itm_nm_sq);
            // The category decides which resource folder the picture comes from. A category not
            // listed here keeps its caption but gets no picture.
            if (row.itm_type == "HAMAT") {
                AddPicture(ZRUTIL::GetResDir(6, row.bg_img));
            } else if (row.itm_type == "HAPIC") {
                // Added before the picture because children are drawn in the order they are added;
                // an empty name means no frame.
                const std::string frame = ITEM_DATA::GetTreasurePieceImgName(row.trea_piece);
                if (!frame.empty())
                    AddPicture(ZRUTIL::GetResDir(5, frame));
                AddPicture(ZRUTIL::GetResDir(5, row.bg_img));
            } else if (row.itm_type == "HASEA") {
                AddPicture(ZRUTIL::GetResDir(4, "icon_gift_05"));
            }
        }
    } else {
        TREASURE_DATA row;
        found = g_pDataDB && g_pDataDB->GetTreasureData(item.item_sq, row);
        if (found) {
            caption = g_pDataDB->GetTextFromID(row.trea_nm_sq);
            AddPicture(ZRUTIL::GetResDir(5, row.trea_img));
        }
    }
    // The log tells a missing row from a drop without a picture. With no database at all the
    // caption is empty, and the check below leaves it out.
    if (!found) {
        gx::log("ChestDropAnim: no %s row %d", isItem ? "item" : "treasure", item.item_sq);
        caption = g_pDataDB ? g_pDataDB->GetTextFromID(0) : "";
    }
    if (caption.empty())
        return;
    m_pCaption = ShadowLabel::Create(caption.c_str(), 32, gx::Point(5, -84), kOrange);
    if (m_pCaption)
        m_pItemNode->addChild(m_pCaption);
}

void ChestDropAnim::AddPicture(const std::string& file) {
    gx::Sprite* sprite = CutInUtil::Picture(file);
    // Only real sprites reach the list, which Init walks without a null check.
    if (!sprite)
        return;
    CutInUtil::ScaleToWidth(sprite, kPictureWidth);
    m_pItemNode->addChild(sprite);
    m_vecPictures.push_back(sprite);
}

void ChestDropAnim::FadeInOut(gx::Node* node, float scale) {
    // Starts at half size and invisible, then returns to `scale`. The spawn lasts as long as its
    // longer part, 0.5 s, so the whole takes 0.7 + 0.5 + 0.5 + 0.2 = 1.9 s, within the layer's 2
    // s.
    node->setScale(scale / 2);
    node->setOpacity(0);
    node->runAction(gx::Sequence::create({
        gx::DelayTime::create(0.7f),
        gx::Spawn::create({gx::ScaleTo::create(0.3f, scale), gx::FadeIn::create(0.5f)}),
        gx::DelayTime::create(0.5f),
        gx::FadeOut::create(0.2f),
    }));
}
