/*
 * Shows a status icon, or the heal picture, over a position. The type selects a row of the sheet
 * table; SetFrames then builds the sprites, each with its own action, and starts a separate timer
 * on the layer. That timer alone ends the effect, so missing pictures change what is seen but not
 * when the call-back runs. The sprites' timelines are matched only by their durations, so a change
 * to one means checking the others.
 */
#include "battle/DotMagicEffect.h"

#include "ZRUTIL.h"
#include "battle/EffectSoundAction.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/FadeTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Repeat.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"
#include "gx/scene/SpriteBatchNode.h"
#include "gx/texture/Animation.h"
#include "gx/texture/SpriteFrame.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kFolder = "p_battle/effect_magic/magic_dot/";
constexpr float kPop = 0.2f; // the icon's pop in and out, the flash's fade
constexpr float kRun = 0.5f; // one run of the icon's frames
constexpr int kRuns = 4;
constexpr int kStatusSound = 50;

std::string Picture(const char* file) {
    return ZRUTIL::GetResDir(0, std::string(kFolder) + file);
}

} // namespace

// The table is indexed by the distance from MAGICTYPE_CSZMB, so its 19 rows must stay in the order
// of the enum; the last four types share one sheet. The sheet may be null when only the range test
// is wanted, as in SoundFor.
bool DotMagicEffect::SheetFor(MagicType type, Sheet* sheet) {
    static const Sheet kSheets[] = {
        {"cs_zombie.png", 4, 4},      {"cc_paralyze.png", 4, 4}, {"cc_silence.png", 5, 5},
        {"cc_stu.png", 5, 5},         {"cc_blind.png", 3, 12},   {"cc_sleep.png", 5, 5},
        {"dt_weaponbreak.png", 5, 5}, {"cc_confuse.png", 5, 5},  {"cc_fear.png", 4, 4},
        {"dt_knockback.png", 5, 5},   {"dt_fire.png", 4, 4},     {"dt_water.png", 3, 6},
        {"dt_stone.png", 3, 6},       {"dt_thunder.png", 4, 4},  {"dt_poison.png", 4, 7},
        {"dt_blood.png", 3, 6},       {"dt_blood.png", 3, 6},    {"dt_blood.png", 3, 6},
        {"dt_blood.png", 3, 6},
    };
    if (type < MAGICTYPE_CSZMB || type > MAGICTYPE_DTPHS)
        return false;
    if (sheet)
        *sheet = kSheets[type - MAGICTYPE_CSZMB];
    return true;
}

// Each cell is preceded by a gutter on both axes, so the first starts at (2, 2). Cell 5 of a 3
// column sheet is column 2, row 1, and starts at x = 200 + 6 = 206, y = 100 + 4 = 104. With no
// columns the first cell is returned, which avoids a division by zero.
gx::Rect DotMagicEffect::CellRect(int cell, int columns) {
    const int col = columns > 0 ? cell % columns : 0;
    const int row = columns > 0 ? cell / columns : 0;
    return gx::Rect(static_cast<float>(100 * col + 2 * (col + 1)),
                    static_cast<float>(100 * row + 2 * (row + 1)), 100, 100);
}

int DotMagicEffect::SoundFor(MagicType type) {
    if (!SheetFor(type, nullptr))
        return kNoSound;
    return type == MAGICTYPE_CCSTU || type == MAGICTYPE_CCFER || type == MAGICTYPE_DTFIR ? kStatusSound : 0;
}

DotMagicEffect* DotMagicEffect::create(MagicType type, int size, const gx::Point& position, float delay,
                                       gx::FiniteTimeAction* callBack) {
    return gx::initialised(new DotMagicEffect(), &DotMagicEffect::init, type, size, position, delay,
                           callBack);
}

bool DotMagicEffect::init(MagicType type, int size, const gx::Point& position, float delay,
                          gx::FiniteTimeAction* callBack) {
    (void)size;
    (void)delay;
    if (!MagicEffectLayer::init(position))
        return false;
    // Must be set before SetFrames, which picks the sheet and the sound by it.
    m_eType = type;
    return SetFrames(callBack);
}

bool DotMagicEffect::SetFrames(gx::FiniteTimeAction* callBack) {
    m_fTotalTime = 0;
    Sheet sheet{};
    if (SheetFor(m_eType, &sheet)) {
        m_nSoundNo = SoundFor(m_eType);
        SetIcon(sheet);
    } else if (m_eType == MAGICTYPE_DTHEL) {
        SetHeal();
    }
    // Without a call-back the effect still goes, or it would stay on the
    // battle layer for good.
    std::vector<gx::FiniteTimeAction*> steps;
    // Longer than both picture timelines, which take 2.4 s each, so nothing is cut off. Raise
    // kDoneTime if those grow past it.
    steps.push_back(gx::DelayTime::create(kDoneTime));
    if (callBack)
        steps.push_back(callBack);
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
    return true;
}

// Lays out three sprites: the backdrop on the layer, and the icon and flash inside the batch node.
// A missing backdrop is skipped, while a missing sheet or an empty frame list ends the set-up
// early and leaves m_pIcon null.
void DotMagicEffect::SetIcon(const Sheet& sheet) {
    gx::Sprite* back = gx::Sprite::create(Picture("back_white.png"));
    if (back) {
        back->setScale(1.2f);
        addChild(back);
        // The 2.2 s is the icon's pop in plus its runs, 0.2 + 4 * 0.5, so backdrop and icon fade
        // out together. It is written out, so it must be changed by hand along with kPop, kRun or
        // kRuns.
        back->runAction(gx::Sequence::create({
            gx::DelayTime::create(2.2f),
            gx::Spawn::create({gx::FadeOut::create(kPop), gx::ScaleTo::create(kPop, 5.0f)}),
        }));
    }

    m_pBatch = gx::SpriteBatchNode::create(Picture(sheet.file), 29);
    if (!m_pBatch)
        return;
    addChild(m_pBatch);
    std::vector<gx::SpriteFrame*> frames;
    // Frames are cut from the batch node's own texture because a batch node can only draw children
    // that share it.
    for (int c = 0; c < sheet.frames; ++c) {
        if (gx::SpriteFrame* f =
                gx::SpriteFrame::createWithTexture(m_pBatch->getTexture(), CellRect(c, sheet.columns)))
            frames.push_back(f);
    }
    if (frames.empty())
        return;

    m_pIcon = gx::Sprite::createWithSpriteFrame(frames[0]);
    if (m_pIcon) {
        m_pIcon->setOpacity(0);
        m_pIcon->setScale(5.0f);
        m_pBatch->addChild(m_pIcon);
        // The time per frame is taken from the frames really made, so a run lasts 0.5 s for any
        // sheet: 4 frames get 0.125 s each, 5 get 0.1 s.
        gx::Animation* animation =
            gx::Animation::createWithSpriteFrames(frames, kRun / static_cast<float>(frames.size()));
        // The icon shrinks from five times its size while fading in, and the sound comes once it
        // has landed, at 0.2 s.
        m_pIcon->runAction(gx::Sequence::create({
            gx::Spawn::create({gx::FadeIn::create(kPop), gx::ScaleTo::create(kPop, 1.0f)}),
            EffectSoundAction::create(m_nSoundNo),
            gx::Repeat::create(gx::Animate::create(animation), kRuns),
            gx::Spawn::create({gx::FadeOut::create(kPop), gx::ScaleTo::create(kPop, 5.0f)}),
        }));
    }

    // A second copy of the first frame, hidden until the icon has landed. The zero-length fade
    // sets its opacity to 80 at 0.2 s, it grows and fades until 0.4 s, and it removes itself at
    // 0.6 s.
    gx::Sprite* flash = gx::Sprite::createWithSpriteFrame(frames[0]);
    if (flash) {
        flash->setScale(2.0f);
        flash->setOpacity(0);
        m_pBatch->addChild(flash);
        flash->runAction(gx::Sequence::create({
            gx::DelayTime::create(kPop),
            gx::FadeTo::create(0, 80),
            gx::Spawn::create({gx::FadeOut::create(kPop), gx::ScaleTo::create(kPop, 5.0f)}),
            gx::DelayTime::create(kPop),
            gx::RemoveSelf::create(),
        }));
    }
}

void DotMagicEffect::SetHeal() {
    gx::Sprite* heal = gx::Sprite::create(Picture("dt_heal.png"));
    if (!heal)
        return;
    // Anchored at the middle of its bottom edge, so the picture stands on the position instead of
    // being centred on it.
    heal->setAnchorPoint(gx::Point(0.5f, 0));
    addChild(heal);
    m_pIcon = heal;
    // One round is 0.6 + 0.3 + 0.3 = 1.2 s and ends faded in, so the picture is still showing
    // after the second until the layer goes.
    heal->runAction(
        gx::Repeat::create(gx::Sequence::create({gx::DelayTime::create(0.6f), gx::FadeOut::create(0.3f),
                                                 gx::FadeIn::create(0.3f)}),
                           2));
}
