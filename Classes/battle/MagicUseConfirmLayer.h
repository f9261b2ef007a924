#pragma once
// The popup a tap on a lit party tile opens in the field battle: the card,
// the magic's name, its morale cost and description, Yes and No. Yes opens
// the target picker for a one-target heal (MagicTargetSelectLayer) or starts
// the cast at once; No closes the popup, except while the first-run
// tutorial's driver runs. Every touch is taken while it is up.
//
// Owned by the field battle layer (its parent), laid out around the parent's
// origin (the screen centre); removes itself after the choice. Main thread
// only.

#include "gx/scene/Layer.h"

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class AllyUnit;
class ZakoBattleLayer;

class MagicUseConfirmLayer : public gx::Layer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr int kButtonPriority = -1;
    static constexpr int kPickerZ = 2;
    static constexpr int kCutInZ = 10;

    static MagicUseConfirmLayer* create();
    bool init() override;
    // Shows the speller's card, magic name, cost and description.
    void SetUnit(AllyUnit* unit);

    void YesButtonAction(gx::Ref* sender, unsigned controlEvent);
    void NoButtonAction(gx::Ref* sender, unsigned controlEvent);
    // The magic cut-in on the field layer, ending in its SpellMagic.
    void RunMagicStartEffect();
    // The same cut-in for any speller, as the target picker starts it too.
    static void StartCutIn(ZakoBattleLayer* field, AllyUnit* speller);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    AllyUnit* GetUnit() const { return m_pUnit; }
    gx::ControlButton* GetYesButton() const { return m_pYes; }
    gx::ControlButton* GetNoButton() const { return m_pNo; }
    gx::Label* GetNameLabel() const { return m_pName; }
    gx::Label* GetCostLabel() const { return m_pCost; }

protected:
    MagicUseConfirmLayer() = default;

private:
    ZakoBattleLayer* Field() const;
    gx::ControlButton* MakeButton(const char* picture, int textId, float x, gx::ControlFn handler);

    AllyUnit* m_pUnit = nullptr;         // a child of the field layer
    gx::ControlButton* m_pYes = nullptr; // child
    gx::ControlButton* m_pNo = nullptr;  // child
    gx::Label* m_pName = nullptr;        // child
    gx::Label* m_pCost = nullptr;        // child
    bool m_bChosen = false;
};
