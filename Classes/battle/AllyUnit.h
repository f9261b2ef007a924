#pragma once
// One party card as a tile along the bottom of the field battle: the card's
// thumbnail as a button, an HP gauge with the number, a blood overlay while
// the card is dead and a highlight while its heal magic can be cast. It takes
// the enemy's strikes, shows damage and heal numbers and receives heal
// magics. Its HP is the card's battle HP, so what it loses here carries into
// the boss battle.
//
// Owned by the field battle layer (its parent and owner); the card belongs to
// g_StoryBattleData or the game data and outlives the battle; the magic
// record is a copy. Main thread only.

#include "data/MAGIC_DATA.h"

#include "gx/core/Selectors.h"
#include "gx/scene/Layer.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class ZRCard;
class ZakoBattleLayer;

class AllyUnit : public gx::Layer {
public:
    static constexpr float kSize = 100;
    static constexpr float kGaugeY = -63.5f;
    static constexpr float kRaisedY = 8;
    static constexpr int kNumberZ = 8;
    static constexpr int kEffectZ = 7;
    // The only magic code the field battle casts.
    static constexpr const char* kHealCode = "DEHEL";

    static AllyUnit* create();
    // Builds the tile for the card; the selector is bound to the button's
    // touch-down with the owner as its target.
    void SetUnit(ZRCard* card, ZakoBattleLayer* owner, gx::ControlFn selector);

    // The card's battle HP loses the amount (a negative one counts as 0),
    // floored at 0; the amount adds to the pending damage.
    void Damaged(int amount);
    bool isAlive() const;
    // Slash, shake and the pending damage in red; the pending damage is then 0.
    void RunDamagedEffect();
    void UpdateUnit();
    void CheckDeath();
    // Battle HP back to the battle maximum, blood overlay hidden.
    void ResetUnit();
    // Lights the tile when it lives, its magic heals and the owner's morale
    // pays for it; otherwise nothing changes.
    void EnableMagic();
    void DisableMagic();
    // The caster's heal on this tile (alive, and the magic has an HP formula).
    void ApplyMagic(AllyUnit* caster);
    // The end of the heal effect: the heal lands.
    void Recover();

    ZRCard* GetCard() const { return m_pCard; }
    const MAGIC_DATA& GetMagic() const { return m_Magic; }
    gx::ControlButton* GetButton() const { return m_pButton; }
    gx::Sprite* GetHighlight() const { return m_pHighlight; }
    gx::Sprite* GetBlood() const { return m_pBlood; }
    gx::Sprite* GetGauge() const { return m_pGauge; }
    gx::Label* GetHPLabel() const { return m_pHPLabel; }
    int GetPendingDamage() const { return m_nPendingDamage; }
    int GetPendingHeal() const { return m_nPendingHeal; }
    bool IsMagicEnabled() const { return m_bMagicEnabled; }

protected:
    AllyUnit() = default;

private:
    void ShowNumber(int value, const gx::Color3B& colour);

    ZRCard* m_pCard = nullptr; // not owned
    MAGIC_DATA m_Magic;
    gx::ControlButton* m_pButton = nullptr; // child
    ZakoBattleLayer* m_pOwner = nullptr;    // the parent
    gx::Sprite* m_pHighlight = nullptr;     // child
    gx::Sprite* m_pBlood = nullptr;         // child
    gx::Sprite* m_pGauge = nullptr;         // child
    float m_fFullGaugeScale = 1;
    gx::Label* m_pHPLabel = nullptr; // child
    int m_nPendingDamage = 0;
    int m_nPendingHeal = 0;
    bool m_bMagicEnabled = false;
};
