#pragma once
// The magic list of the boss battle: one row per party card with its magic,
// its morale cost and a cast button whose caption says whether (and why
// not) the card can cast now. Casting a magic aimed at one party unit or
// one enemy (and its neighbours) resumes the battle and opens the matching
// target picker on the battle layer; any other magic plays the cut-in and
// casts when it ends. Create pauses the battle; closing resumes it.
//
// It acts on the battle it is a child of (a ZRBattleLayer that is also the
// BossBattleHooks); away from one it casts nothing. Owned by its parent;
// owns its rows, buttons and labels as children. The list takes every touch
// at priority 0 while it is up, its buttons at -1. Main thread only.

#include "data/MAGIC_DATA.h"

#include "gx/core/Selectors.h"
#include "gx/scene/Layer.h"

#include <string>

class BossBattleHooks;
class ZRBattleLayer;

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class MagicListLayer : public gx::Layer {
public:
    static constexpr int kSlots = 6;
    static constexpr int kTouchPriority = 0;
    static constexpr int kButtonPriority = -1;
    static constexpr int kPickerZ = 10;
    static constexpr int kCutInZ = 10;

    static constexpr int kTitleText = 1086;
    static constexpr int kCloseText = 1059;
    static constexpr int kCastText = 1114;
    static constexpr int kNoMoraleText = 1119;
    static constexpr int kNoTargetText = 1112;
    static constexpr int kDownText = 1113;
    static constexpr int kCannotText = 71;

    // Pauses the battle and builds the list; the caller adds it to the
    // battle layer. Null (battle untouched) when the layer is not a boss
    // battle.
    static MagicListLayer* Create(ZRBattleLayer* battle);

    // The caption text of slot i's cast button, and whether it is enabled;
    // 0 and null for a slot without a unit.
    int GetCaptionText(int slot) const { return InSlots(slot) ? m_nCaption[slot] : 0; }
    gx::ControlButton* GetCastButton(int slot) const { return InSlots(slot) ? m_pButtons[slot] : nullptr; }
    gx::Label* GetCaption(int slot) const { return InSlots(slot) ? m_pCaptions[slot] : nullptr; }
    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }
    const MAGIC_DATA& GetMagic(int slot) const { return m_Magic[InSlots(slot) ? slot : 0]; }
    int GetChosenSlot() const { return m_nChosen; }

    // Resumes the battle, casts the chosen slot's magic and closes the list.
    void SpellMagic();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

private:
    MagicListLayer() = default;
    bool Init(BossBattleHooks* hooks);
    void Init_Controls(BossBattleHooks* hooks);
    void AddRow(BossBattleHooks* hooks, int slot);
    BossBattleHooks* Hooks() const;
    ZRBattleLayer* Battle() const;
    void MagicButtonAction(gx::Ref* sender, unsigned controlEvent);
    void CloseButtonAction(gx::Ref* sender, unsigned controlEvent);
    void Close();
    static bool InSlots(int slot) { return slot >= 0 && slot < kSlots; }

    MAGIC_DATA m_Magic[kSlots];
    gx::ControlButton* m_pButtons[kSlots] = {}; // children of the rows
    gx::Label* m_pCaptions[kSlots] = {};        // children of the rows
    int m_nCaption[kSlots] = {};
    gx::ControlButton* m_pCloseButton = nullptr; // child
    int m_nChosen = -1;
    bool m_bClosed = false;
};
