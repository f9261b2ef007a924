#pragma once
// A chest dropped in the field battle: the gold (rare) or silver chest
// opens, the reward's picture, name and count rise out of it and fade, and
// after 2 s the layer removes itself. No call-back; touches pass through.
//
// The reward is read from the game tables (g_pDataDB): kind "I" an item row,
// "T" a treasure row. The item category codes ("HAMAT", "HAPIC", "HASEA")
// count as "I" too, since the battle start reply names drops by them. A row
// that is not found shows no picture and display text 0; any other kind
// shows only the count.
//
// Owned by its parent (the caller adds it at the screen centre). Main thread
// only.

#include "battle/DropItem.h"

#include "gx/scene/Layer.h"

#include <string>
#include <vector>

namespace gx {
class Label;
class Node;
class Sprite;
} // namespace gx

class ShadowLabel;

class ChestDropAnim : public gx::Layer {
public:
    static constexpr int kGoldSound = 28;
    static constexpr int kSilverSound = 29;
    static constexpr float kLifeTime = 2.0f;
    static constexpr float kPictureWidth = 125;

    // Autoreleased.
    static ChestDropAnim* Create(const DropItem& item);

    gx::Sprite* GetChest() const { return m_pChest; }
    gx::Node* GetItemNode() const { return m_pItemNode; }
    // In the order they are drawn (a piece's grade frame under its picture).
    const std::vector<gx::Sprite*>& GetPictures() const { return m_vecPictures; }
    ShadowLabel* GetCaption() const { return m_pCaption; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }

    // The gift variant's name; the game never sets it.
    std::string m_strName;

private:
    ChestDropAnim() = default;
    bool Init(const DropItem& item);
    void BuildChest(bool gold);
    // The pictures and caption of the reward.
    void BuildReward(const DropItem& item);
    void AddPicture(const std::string& file);
    void FadeInOut(gx::Node* node, float scale);

    gx::Sprite* m_pChest = nullptr;    // child
    gx::Node* m_pItemNode = nullptr;   // child
    ShadowLabel* m_pCaption = nullptr; // child of the item node
    gx::Label* m_pCountLabel = nullptr;
    std::vector<gx::Sprite*> m_vecPictures; // children of the item node
};
