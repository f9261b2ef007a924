#include "generals/UpgradeStage.h"

#include "SoundBgm.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/layerLoadingIcon.h"

#include "gx/core/Log.h"
#include "gx/texture/Animation.h"

#include <cstdio>

gx::Animation* UpgradeStage::Frames(const char* pattern, const std::vector<int>& frames, float delay,
                                    const char* who) {
    gx::Animation* animation = gx::Animation::create();
    for (int n : frames) {
        const std::string path = ZRUTIL::GetResDir(0, ZRUTIL::FillText(pattern, {n}));
        if (!animation->addSpriteFrameWithFile(path))
            gx::log("%s: no frame %s", who, path.c_str());
    }
    animation->setDelayPerUnit(delay);
    animation->retain();
    return animation;
}

std::vector<int> UpgradeStage::Run(int first, int last, bool backwards) {
    std::vector<int> frames;
    for (int i = 0; i <= last - first; ++i)
        frames.push_back(backwards ? last - i : first + i);
    return frames;
}

void UpgradeStage::SlideBars(bool show) {
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableAction(show);
    if (g_pObjMainButton5)
        g_pObjMainButton5->EnableAction(show);
    if (show)
        SoundBgm::Player().ResumeBgm();
    else
        SoundBgm::Player().PauseBgm();
}

void UpgradeStage::CloseSpinner(layerLoadingIcon*& spinner) {
    if (!spinner)
        return;
    spinner->Close();
    spinner->release();
    spinner = nullptr;
}

std::string UpgradeStage::Print(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string UpgradeStage::Print(const char* format, double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
