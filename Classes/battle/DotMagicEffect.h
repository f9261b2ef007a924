#pragma once
// The status and damage-over-time magics (types 15..34): an icon cut from
// the type's sheet pops up over the target on a white backdrop, runs its
// frames four times with a flash and the type's sound, and goes; the heal
// over time (34) blinks its picture twice in silence; any other type shows
// nothing. Whatever the type, size or delay, the effect waits 3.2 s, runs
// the done call-back (if any) and removes itself.
//
// Owned by its parent once added; owns its sprites and batch node as
// children; retains its call-back (inside its action) until it runs. Main
// thread only.

#include "battle/BattleUtil.h"
#include "battle/MagicEffectLayer.h"

#include "gx/core/Rect.h"

namespace gx {
class FiniteTimeAction;
class Sprite;
class SpriteBatchNode;
} // namespace gx

class DotMagicEffect : public MagicEffectLayer {
public:
    static constexpr float kDoneTime = 3.2f;
    static constexpr int kNoSound = -1;

    // The type's sheet, its columns and frames; false outside 15..33.
    struct Sheet {
        const char* file;
        int columns;
        int frames;
    };
    static bool SheetFor(MagicType type, Sheet* sheet);
    // Cell c (from 0, row by row) of a sheet of `columns` 100 x 100 cells
    // with 2-pixel gutters.
    static gx::Rect CellRect(int cell, int columns);
    // 50 for stun, fear and fire over time, 0 for the other sheet types,
    // kNoSound for the rest.
    static int SoundFor(MagicType type);

    // Size and delay are not used. Autoreleased; null when the layer
    // cannot be made.
    static DotMagicEffect* create(MagicType type, int size, const gx::Point& position, float delay,
                                  gx::FiniteTimeAction* callBack);

    MagicType GetType() const { return m_eType; }
    int GetSoundNo() const { return m_nSoundNo; }
    gx::Sprite* GetIcon() const { return m_pIcon; }
    gx::SpriteBatchNode* GetBatch() const { return m_pBatch; }

private:
    DotMagicEffect() = default;
    bool init(MagicType type, int size, const gx::Point& position, float delay,
              gx::FiniteTimeAction* callBack);
    bool SetFrames(gx::FiniteTimeAction* callBack);
    void SetIcon(const Sheet& sheet);
    void SetHeal();

    MagicType m_eType = MAGICTYPE_NONE;
    int m_nSoundNo = 0;
    gx::Sprite* m_pIcon = nullptr;           // in the batch node; the heal picture for 34
    gx::SpriteBatchNode* m_pBatch = nullptr; // child
};
