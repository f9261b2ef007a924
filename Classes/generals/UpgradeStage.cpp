/*
 * Shared stage work of the upgrade screens, from the frame animations and hub bars to the final
 * clean-up. The helpers keep no state of their own. Pointers that belong to a screen come in by
 * reference, are set on creation and nulled on release, so a repeated call sees from the pointer
 * what is left to do.
 */
#include "generals/UpgradeStage.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "generals/layerResultGeneralUp.h"
#include "town/AniDoor.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"
#include "ui/layerLoadingIcon.h"

#include "gx/core/Log.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

gx::Animation* UpgradeStage::Frames(const char* pattern, const std::vector<int>& frames, float delay,
                                    const char* who) {
    gx::Animation* animation = gx::Animation::create();
    for (int n : frames) {
        const std::string path = ZRUTIL::GetResDir(0, ZRUTIL::FillText(pattern, {n}));
        // A frame that cannot be loaded is logged and skipped, so the animation gets shorter and
        // the caller still receives one.
        if (!animation->addSpriteFrameWithFile(path))
            gx::log("%s: no frame %s", who, path.c_str());
    }
    animation->setDelayPerUnit(delay);
    // This reference belongs to the caller, who gives it back through Release.
    animation->retain();
    return animation;
}

std::vector<int> UpgradeStage::Run(int first, int last, bool backwards) {
    std::vector<int> frames;
    // Both ends are included: 3 to 6 gives 3, 4, 5, 6, or 6, 5, 4, 3 backwards. If last is below
    // first, the list is empty.
    for (int i = 0; i <= last - first; ++i)
        frames.push_back(backwards ? last - i : first + i);
    return frames;
}

void UpgradeStage::SlideBars(bool show) {
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableAction(show);
    if (g_pObjMainButton5)
        g_pObjMainButton5->EnableAction(show);
    // The music follows the bars, so a call with false needs a later one with true to bring both
    // back.
    if (show)
        SoundBgm::Player().ResumeBgm();
    else
        SoundBgm::Player().PauseBgm();
}

void UpgradeStage::CloseSpinner(layerLoadingIcon*& spinner) {
    if (!spinner)
        return;
    // Close is called while the reference is still held. Nulling the caller's pointer afterwards
    // makes a second call return at once.
    spinner->Close();
    spinner->release();
    spinner = nullptr;
}

gx::ControlButton* UpgradeStage::TitleAndBack(gx::Node* frame, const char* icon, const char* name) {
    const ZRGameData* data = ZRGameData::GetInst();
    // m_eCurTownView picks the picture, so it has to name an entry of m_strBuildingImg by the time
    // a screen calls this.
    Defaults::MakeSprite(frame, ZRUTIL::GetResDir(7, data->m_strBuildingImg[data->m_eCurTownView]).c_str(),
                         gx::Point(0, 12));
    gx::ControlButton* back =
        ZR_Default::MakeTitleAndBackButton(frame, ZRUTIL::GetResDir(12, icon).c_str(), false);
    if (back)
        back->setName(name);
    return back;
}

gx::Sprite* UpgradeStage::ShowAniSprite(gx::Node* frame, gx::Sprite*& sprite) {
    frame->setVisible(true);
    if (!sprite) {
        sprite = gx::Sprite::create();
        sprite->setScale(2.0f);
        frame->addChild(sprite);
    }
    sprite->setVisible(true);
    // The sprite is made once and reused, so actions left from an earlier run are stopped before
    // the caller starts new ones.
    sprite->stopAllActions();
    return sprite;
}

void UpgradeStage::ShowResult(gx::Node* parent, layerResultGeneralUp*& result) {
    // An existing result layer is kept, so a second call does not stack another one on top.
    if (result)
        return;
    result = layerResultGeneralUp::create();
    if (result)
        parent->addChild(result, 10);
}

void UpgradeStage::Release(layerLoadingIcon*& spinner, AniDoor*& door, gx::Animation*& animation, int sound) {
    CloseSpinner(spinner);
    if (door) {
        door->CancelLoad();
        door->release();
        door = nullptr;
    }
    GX_SAFE_RELEASE(animation);
    SoundEffect::Player().UnloadEffect(sound);
    // Comes last, because textures still held by the animation or the door would not count as
    // unused.
    gx::TextureCache::getInstance()->removeUnusedTextures();
}

// The format has to take two ints; the overload below is for two floating-point values. Text
// beyond 63 characters is cut.
std::string UpgradeStage::Print(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Float arguments are promoted to double and land here. Mixing an int with a double is ambiguous
// and does not compile.
std::string UpgradeStage::Print(const char* format, double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
