#pragma once
// One reward of the result tally: a drop (item or treasure, with its count
// summed over the battle) shown in a closed chest at its place in the
// tally's grid of five a row; MakeItemSprite opens the chest and fades in
// the drop's picture, badge, count and name, each reward half a second
// after the one before.
//
// Owned by the tally (a child, and retained in its reward array); owns its
// sprites as children. Main thread only.

#include "battle/DropItem.h"

#include "gx/scene/Node.h"

namespace gx {
class Sprite;
}

class RewardItemObject : public gx::Node {
public:
    static constexpr float kStep = 0.5f;
    static constexpr float kFadeDelay = 0.4f;
    static constexpr float kFadeTime = 0.4f;
    static constexpr float kPictureWidth = 115;

    // Autoreleased; placed by its index.
    static RewardItemObject* Create(const DropItem& item, int index);
    bool Init(const DropItem& item, int index);

    void Init_Controls();
    // The chest opens and the drop fades in.
    void MakeItemSprite();
    void AddFadeInAction(gx::Node* sprite, float delay, float duration);

    const DropItem& GetItem() const { return m_Item; }
    void AddCount(int count) { m_Item.item_count += count; }
    int GetIndex() const { return m_nIndex; }
    // The grid place of an index.
    static gx::Point PlaceOf(int index);

protected:
    RewardItemObject() = default;

private:
    // The picture of a resource kind, 115 points wide, faded in with the rest.
    void AddPicture(int kind, const std::string& name, float delay);

    DropItem m_Item;
    int m_nIndex = 0;
    gx::Sprite* m_pChest = nullptr; // child until the chest opens
};
