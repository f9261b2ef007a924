#pragma once
// The read-only sheet of one general: name, picture, rarity tag and
// awakening marks, cost, the four stats against their limits, up to three
// skills and the magic, with an OK and a back button that close it. A tap on
// the picture shows it full size (CardFullLayer) on the running scene.
//
// The sheet keeps its own copy of the card and never changes it. Its nodes
// are laid out around its origin, which Init puts at the window centre. While
// it is up it takes every touch below the top bar (y 350 and lower in its
// own coordinates) at the blockers' priority, so lists, ordinary buttons and
// the blockers registered before it do not react; its buttons sit at the box
// buttons' priority in front of that. Box buttons (-5) of an opener that is
// itself a box are asked before any blocker: such an opener keeps them clear
// of the sheet or disables them while it is up.
//
// Create autoreleases it; the opener adds it as a child of its own layer and
// owns it from then on; OK and back remove it from that parent. It owns its
// node tree only. Main thread only.

#include "data/ZRCardData.h"

#include "gx/scene/Layer.h"

#include <array>
#include <vector>

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class ShadowLabel;

class CardDetailLayer : public gx::Layer {
public:
    // Blocks what lies under the sheet.
    static constexpr int kTouchPriority = -4;
    // The sheet's own buttons, asked before the blocker.
    static constexpr int kButtonPriority = -5;
    // Touches above this line (sheet coordinates) go on to the screen below.
    static constexpr float kTouchTop = 350;

    // A sheet for a copy of the card; null when the layer cannot be made.
    static CardDetailLayer* Create(ZRCardData card);

    bool Init(ZRCardData card);
    void OKButton(gx::Ref* sender, unsigned controlEvent);
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    // The rarity tag at point + (-110, 3) and one mark per awakening grade
    // above the first (two at most); nothing for a rarity outside 1..6.
    void DrawRarity(const gx::Point& point);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    // What the sheet shows, for the screens and tests that look at it.
    const ZRCardData& GetCard() const { return m_Card; }
    gx::Sprite* GetPicture() const { return m_pPicture; }
    ShadowLabel* GetNameLabel() const { return m_pNameLabel; }
    gx::Label* GetCostLabel() const { return m_pCostLabel; }
    // STR, HP, INT, SPD.
    const std::array<gx::Label*, 4>& GetStatLabels() const { return m_aStatLabels; }
    // One row node per skill shown, top first.
    const std::vector<gx::Node*>& GetSkillRows() const { return m_vecSkillRows; }
    const std::vector<gx::Label*>& GetSkillLabels() const { return m_vecSkillLabels; }
    gx::Label* GetMagicNameLabel() const { return m_pMagicName; }
    gx::Label* GetMagicCostLabel() const { return m_pMagicCost; }
    gx::Label* GetMagicExplLabel() const { return m_pMagicExpl; }
    gx::Sprite* GetRarityTag() const { return m_pRarityTag; }
    const std::vector<gx::Sprite*>& GetMarks() const { return m_vecMarks; }
    gx::ControlButton* GetOKButton() const { return m_pOKButton; }
    gx::ControlButton* GetBackButton() const { return m_pBackButton; }

protected:
    CardDetailLayer() = default;
    ~CardDetailLayer() override;
    void Init_Controls();

private:
    void MakeStatRows();
    void MakeSkillRows();
    void MakeMagic();
    void MakeButtons();
    void OpenFullPicture();

    ZRCardData m_Card;
    // Children (or deeper descendants) of the sheet; null when not made.
    gx::Sprite* m_pPicture = nullptr;
    ShadowLabel* m_pNameLabel = nullptr;
    gx::Label* m_pCostLabel = nullptr;
    std::array<gx::Label*, 4> m_aStatLabels = {};
    std::vector<gx::Node*> m_vecSkillRows;
    std::vector<gx::Label*> m_vecSkillLabels;
    gx::Label* m_pMagicName = nullptr;
    gx::Label* m_pMagicCost = nullptr;
    gx::Label* m_pMagicExpl = nullptr;
    gx::Sprite* m_pRarityTag = nullptr;
    std::vector<gx::Sprite*> m_vecMarks;
    gx::ControlButton* m_pOKButton = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
};
