/*
 * Chooses and builds the effect for a magic. Create serves one target and CreateAll a whole side;
 * both map the magic type to an effect class, then decide parent node, z order and strength, and
 * return these with the effect and its play time in a MagicEffectPlay. Nothing is shown until the
 * caller passes that result to Attach, which adds the effect to the chosen parent. A type without
 * an effect gives a result of class None, with no effect made.
 */
#include "battle/MagicEffectTable.h"

#include "battle/BuffMagicEffect.h"
#include "battle/CutDownMagicEffect.h"
#include "battle/DebuffMagicEffect.h"
#include "battle/DispelMagicEffect.h"
#include "battle/DotMagicEffect.h"
#include "battle/ExplosionMagicEffect.h"
#include "battle/Heal2MagicEffect.h"
#include "battle/InfinitySwordMagicEffect.h"
#include "battle/LightningMagicEffect.h"
#include "battle/Poison2MagicEffect.h"
#include "battle/RainOfArrowsMagicEffect.h"
#include "battle/StoneMagicEffect.h"
#include "battle/SwordDancingMagicEffect.h"
#include "battle/SwordSequenceMagicEffect.h"
#include "battle/Water2MagicEffect.h"

#include "gx/scene/Node.h"

namespace {

// The effect of one class on one target (the status and the debuff are made
// by Create itself).
MagicEffectLayer* CreateSingle(MagicEffectClass cls, const MagicEffectOrder& order, int size, int count,
                               const gx::Point& at) {
    // The zero passed to the factories is their start delay, so the effects begin as soon as they
    // run. The default also covers Dot and Debuff, which Create handles before it gets here.
    switch (cls) {
    case MagicEffectClass_Water2:
        return Water2MagicEffect::Create(size, at, 0, order.callBack);
    case MagicEffectClass_Explosion:
        return ExplosionMagicEffect::Create(size, count, at, 0, order.callBack);
    case MagicEffectClass_Lightning:
        return LightningMagicEffect::Create(size, order.side, count, at, 0, order.callBack);
    case MagicEffectClass_Poison2:
        return Poison2MagicEffect::Create(size, at, 0, order.callBack);
    case MagicEffectClass_Stone:
        return StoneMagicEffect::Create(size, at, 0, order.callBack);
    case MagicEffectClass_SwordDancing:
        return SwordDancingMagicEffect::Create(size, order.casterClass, count, at, 0, order.callBack);
    // Two magic types share this class, so the type is looked at again to tell the variants apart.
    case MagicEffectClass_SwordSequence:
        return SwordSequenceMagicEffect::Create(size, order.targetClass, count, order.side,
                                                order.type == MAGICTYPE_DESSH ? ESWORD_SEQUENCE_DESSH
                                                                              : ESWORD_SEQUENCE_DESSC,
                                                at, 0, order.callBack);
    case MagicEffectClass_Heal2:
        return Heal2MagicEffect::Create(size, count, at, 0, order.callBack);
    case MagicEffectClass_Dispel:
        return DispelMagicEffect::Create(at, 0, order.callBack);
    case MagicEffectClass_Buff:
        return BuffMagicEffect::Create(size, order.buffType, at, 0, order.callBack);
    default:
        return nullptr;
    }
}

} // namespace

MagicEffectClass MagicEffectTable::ClassFor(MagicType type) {
    switch (type) {
    case MAGICTYPE_DEWAT:
        return MagicEffectClass_Water2;
    case MAGICTYPE_DEFIR:
        return MagicEffectClass_Explosion;
    case MAGICTYPE_DETHU:
        return MagicEffectClass_Lightning;
    case MAGICTYPE_DEPSN:
        return MagicEffectClass_Poison2;
    case MAGICTYPE_DESTN:
        return MagicEffectClass_Stone;
    case MAGICTYPE_DESWD:
        return MagicEffectClass_SwordDancing;
    case MAGICTYPE_DESSC:
    case MAGICTYPE_DESSH:
        return MagicEffectClass_SwordSequence;
    case MAGICTYPE_DEHEL:
        return MagicEffectClass_Heal2;
    case MAGICTYPE_DEDSP:
        return MagicEffectClass_Dispel;
    case MAGICTYPE_DEBUF:
        return MagicEffectClass_Buff;
    case MAGICTYPE_DEDBF:
        return MagicEffectClass_Debuff;
    default:
        break;
    }
    // Relies on the order of the enum: whatever lies between these two values counts as Dot. The
    // switch comes first, so a type with its own case keeps it even inside the range; a type newly
    // inserted between them becomes Dot unless it gets a case.
    if (type >= MAGICTYPE_CSZMB && type <= MAGICTYPE_DTHEL)
        return MagicEffectClass_Dot;
    return MagicEffectClass_None;
}

MagicEffectClass MagicEffectTable::ClassForAll(MagicType type) {
    // A separate map for magics on a whole side; a single-target type such as MAGICTYPE_DEFIR
    // gives None here.
    switch (type) {
    case MAGICTYPE_DEROA:
        return MagicEffectClass_RainOfArrows;
    case MAGICTYPE_DEINS:
        return MagicEffectClass_InfinitySword;
    case MAGICTYPE_DECUD:
        return MagicEffectClass_CutDown;
    default:
        return MagicEffectClass_None;
    }
}

MagicEffectPlay MagicEffectTable::Create(const MagicEffectOrder& order) {
    MagicEffectPlay play;
    // With None the function returns before order.callBack is used, so nothing made here will run
    // it; the caller has to notice the class and go on by itself.
    play.effectClass = ClassFor(order.type);
    if (play.effectClass == MagicEffectClass_None)
        return play;
    const bool onBoss = order.targetType == UnitType_Boss;
    const int size = onBoss ? EMAGIC_EFFECT_SIZE_BOSS : EMAGIC_EFFECT_SIZE_CARD;
    const bool casterHigh = IsHigh(order.casterRarity);
    const bool targetHigh = IsHigh(order.targetRarity);
    gx::Point at = order.position;
    int count = 1;
    play.parent = MagicEffectParent_BattleLayer;
    // Starting values for the switch below, where several classes overwrite the z order and some
    // the parent.
    play.z = onBoss ? 10 : 9;
    switch (play.effectClass) {
    case MagicEffectClass_Explosion:
    case MagicEffectClass_Lightning:
        // Explosion knows only one or three blasts, so a grade of 2 would look like 1 there;
        // Lightning takes the number as bolts per strike.
        count = casterHigh ? 3 : 1;
        break;
    case MagicEffectClass_Poison2:
    case MagicEffectClass_Dispel:
        play.z = 9;
        break;
    case MagicEffectClass_Dot:
        play.z = 9;
        // Built here and returned at once, because this factory needs the magic type, which tells
        // the many Dot magics apart.
        play.effect = DotMagicEffect::create(order.type, size, at, 0, order.callBack);
        play.totalTime = MagicEffectLayer::TotalTimeOf(play.effect);
        return play;
    case MagicEffectClass_SwordDancing:
        count = casterHigh ? 2 : 1;
        // Lowers the effect by an eighth of the target's height: a height of 160 moves it down by
        // 20.
        at.y -= order.targetHeight / 8;
        break;
    case MagicEffectClass_SwordSequence:
        // The weapons are the target's, so grade by the target too.
        count = targetHigh ? 2 : 1;
        at.y -= order.targetHeight / 8;
        break;
    case MagicEffectClass_Heal2:
        // Both numbers fit the twelve places of the cross tables in Heal2MagicEffect; a larger one
        // would be cut to twelve there.
        count = targetHigh ? 12 : 8;
        play.z = 9;
        break;
    case MagicEffectClass_Buff:
        // The parent is the card node, so the position is relative to it and the order's position
        // in the battle layer no longer applies.
        at = gx::Point(0, 0);
        play.parent = MagicEffectParent_CardNode;
        play.z = 3;
        break;
    case MagicEffectClass_Debuff:
        play.z = 3;
        // A card's debuff hangs on the unit at its origin. For the boss, the battle layer and the
        // order's position set above stay in force, but with z 3 instead of 10.
        if (!onBoss) {
            at = gx::Point(0, 0);
            play.parent = MagicEffectParent_Unit;
        }
        play.effect = DebuffMagicEffect::Create(size, at, 0, order.callBack);
        play.totalTime = MagicEffectLayer::TotalTimeOf(play.effect);
        return play;
    default:
        break;
    }
    play.effect = CreateSingle(play.effectClass, order, size, count, at);
    // Zero for a null effect, but also for Explosion, which leaves its play time at 0; test
    // play.effect, not the time, to learn whether something was made.
    play.totalTime = MagicEffectLayer::TotalTimeOf(play.effect);
    return play;
}

MagicEffectPlay MagicEffectTable::CreateAll(MagicType type, EMAGIC_TAGET side, const gx::Point& firstTarget,
                                            gx::FiniteTimeAction* callBack) {
    MagicEffectPlay play;
    play.effectClass = ClassForAll(type);
    if (play.effectClass == MagicEffectClass_None)
        return play;
    play.parent = MagicEffectParent_BattleLayer;
    play.z = kAllTargetZ;
    const int size = EMAGIC_EFFECT_SIZE_BOSS;
    // ClassForAll returns just three classes besides None, so the last branch can only mean
    // CutDown. A fourth class would need its own branch or it would end up there. The 2 for
    // InfinitySword is its number of waves, giving 36 swords.
    if (play.effectClass == MagicEffectClass_RainOfArrows)
        play.effect = RainOfArrowsMagicEffect::Create(size, side, firstTarget, 0, callBack);
    else if (play.effectClass == MagicEffectClass_InfinitySword)
        play.effect = InfinitySwordMagicEffect::Create(size, side, 2, firstTarget, 0, callBack);
    else
        play.effect = CutDownMagicEffect::Create(size, firstTarget, 0, callBack);
    play.totalTime = MagicEffectLayer::TotalTimeOf(play.effect);
    return play;
}

bool MagicEffectTable::Attach(const MagicEffectPlay& play, gx::Node* battleLayer, gx::Node* unit,
                              gx::Node* cardNode) {
    // A parent value other than card node or unit falls back to the battle layer.
    gx::Node* parent = play.parent == MagicEffectParent_CardNode ? cardNode
                       : play.parent == MagicEffectParent_Unit   ? unit
                                                                 : battleLayer;
    // On false the effect was not added anywhere, so it has no owner, will not play and will not
    // run its call-back; the caller must carry on without it.
    if (!play.effect || !parent)
        return false;
    // From here the parent owns the effect, so this has to happen before an autoreleased effect is
    // let go.
    parent->addChild(play.effect, play.z);
    return true;
}
