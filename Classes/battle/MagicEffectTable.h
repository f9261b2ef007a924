#pragma once
// Which effect the battle plays for a magic, with what arguments, on which
// parent and at which z-order; and the effect built for it. The battle
// layer's dispatcher fills an order from the target unit and the caster,
// creates the play and attaches it; the effect's call-back (normally a
// call-back on the target's ApplyMagic) runs when the effect reaches its
// hit, and the dispatcher waits the play's total time. Holds no state. Main
// thread only.

#include "battle/BattleUtil.h"
#include "battle/MagicEffectTypes.h"
#include "battle/UnitType.h"

#include "gx/core/Point.h"

namespace gx {
class FiniteTimeAction;
class Node;
} // namespace gx

class MagicEffectLayer;

// Where an effect goes.
enum MagicEffectParent : int {
    MagicEffectParent_BattleLayer = 0,
    MagicEffectParent_CardNode = 1, // the target unit's card node
    MagicEffectParent_Unit = 2,     // the target unit itself
};

// One magic on one target, as the dispatcher sees it.
struct MagicEffectOrder {
    MagicType type = MAGICTYPE_NONE;
    UnitType targetType = UnitType_Ally; // size 2 on the main boss, else 1
    EMAGIC_TAGET side = EMAGIC_TAGET_OWN;
    CardClass casterClass = CARDCLASS_RIDER;
    CardClass targetClass = CARDCLASS_RIDER;
    int casterRarity = 0;
    int targetRarity = 0;
    int buffType = 0;       // BattleUtil::GetBuffType of the magic
    gx::Point position;     // the target unit's, in the battle layer
    float targetHeight = 0; // the target unit's height
    gx::FiniteTimeAction* callBack = nullptr;
};

struct MagicEffectPlay {
    MagicEffectClass effectClass = MagicEffectClass_None;
    MagicEffectLayer* effect = nullptr; // autoreleased until attached
    MagicEffectParent parent = MagicEffectParent_BattleLayer;
    int z = 0;
    float totalTime = 0; // 0 when nothing plays
};

class MagicEffectTable {
public:
    static constexpr int kAllTargetZ = 12;

    // A rarity above 4 counts as high.
    static bool IsHigh(int cardRarity) { return cardRarity > 4; }

    // The class for one target; none for the all-target magics and codes
    // without an effect.
    static MagicEffectClass ClassFor(MagicType type);
    // The class for a magic that strikes every enemy at once.
    static MagicEffectClass ClassForAll(MagicType type);

    static MagicEffectPlay Create(const MagicEffectOrder& order);
    // At the first target's position; `callBack` applies the magic to every
    // target. Size 2; always on the battle layer at z-order 12.
    static MagicEffectPlay CreateAll(MagicType type, EMAGIC_TAGET side, const gx::Point& firstTarget,
                                     gx::FiniteTimeAction* callBack);

    // Adds the play's effect to its parent; false (and nothing added) when
    // there is no effect or no such parent.
    static bool Attach(const MagicEffectPlay& play, gx::Node* battleLayer, gx::Node* unit,
                       gx::Node* cardNode);
};
