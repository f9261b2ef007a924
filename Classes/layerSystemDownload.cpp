/*
 * Starts the patch download and shows its progress until the title can go on. init builds the
 * labels and the bar and then hands itself to g_pZRPatch as callback target; from there
 * finished_patch drives the screen, while update only changes the tips. The patch object is shared
 * and global, so onExit takes this screen out of it again. When the last file is in, the patch is
 * destroyed and the title opens the next step.
 */
#include "layerSystemDownload.h"

#include "StartupFrame.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/ZRSQLite.h"
#include "gsMainMenu.h"
#include "network/ZRPatch.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

#include <cstdio>

layerSystemDownload* layerSystemDownload::create() {
    return gx::initialised(new layerSystemDownload(), &layerSystemDownload::init);
}

bool layerSystemDownload::init() {
    if (!ZRLayer::init())
        return false;
    scheduleUpdate();
    gx::Node* frame = StartupFrame::Make(this, nullptr);

    gx::Sprite* icon = Defaults::MakeSprite(frame, ZRUTIL::GetResDir(11, "loading icon").c_str(),
                                            gx::Point(-262, 434), gx::Size(50, 50));
    ZR_Actions::RotateBy(icon, 1.0f, 180, true);
    Defaults::MakeLabelTTF(frame, ZRUI::DisplayText(7040).c_str(), {}, gx::Point(-177, 435));
    char counter[32];
    if (g_pZRPatch)
        std::snprintf(counter, sizeof counter, "0/%d", g_pZRPatch->count);
    else
        std::snprintf(counter, sizeof counter, "0000/0000");
    m_pCounterLabel = Defaults::MakeLabelTTF(frame, counter, {}, gx::Point(50, 435));
    m_pTipLabel = Defaults::MakeLabelTTF(frame, "", {}, gx::Point(2.5f, 252), gx::Size(585, 0));
    m_pBar = Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(20, "boss_007").c_str(),
                                        gx::Size(kBarWidth, kBarHeight), gx::Point(-278, 388), 0);
    if (m_pBar) {
        // Anchored at its left edge, so that ShowBar makes the bar grow to the right only.
        m_pBar->setAnchorPoint(gx::Point(0, 0.5f));
        ShowBar(0);
    }
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(20, "boss_006").c_str(), gx::Size(561, 54),
                               gx::Point(0, 388), 0);

    NextTip();
    // Comes after the labels and the bar are made, so the first callback finds them. A result of 0
    // means that the download started.
    if (g_pZRPatch &&
        g_pZRPatch->StartPatch(this, GX_CALLO(layerSystemDownload::finished_patch_callback)) != 0) {
        // No progress will ever come: the player is told as for a failed download,
        // once the screen is on the scene being shown (a box goes to the running scene).
        gx::log("layerSystemDownload: the download did not start");
        m_bStartFailed = true;
    }
    return true;
}

void layerSystemDownload::onEnterTransitionDidFinish() {
    ZRLayer::onEnterTransitionDidFinish();
    if (m_bStartFailed) {
        // Cleared first, so the box comes up once even if the screen enters again.
        m_bStartFailed = false;
        ShowFailure();
    }
}

void layerSystemDownload::ShowFailure() {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (box)
        box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(3557).c_str(), ZRUI::DisplayTextLF(3664).c_str(),
                  ZRUI::DisplayText(3503).c_str(), nullptr);
}

void layerSystemDownload::onExit() {
    // Lets go only if this screen is still the target, so a later target is left alone. Without
    // this the patch would go on calling a screen that has left.
    if (g_pZRPatch && g_pZRPatch->m_pTarget == this) {
        g_pZRPatch->m_pTarget = nullptr;
        g_pZRPatch->m_pfnCallback = nullptr;
    }
    ZRLayer::onExit();
}

void layerSystemDownload::NextTip() {
    // Tips have consecutive text ids from kFirstTip on. The last tip is not remembered, so the
    // same one can come up twice in a row.
    if (m_pTipLabel)
        m_pTipLabel->setString(ZRUI::DisplayTextLF(kFirstTip + ZR_Random::Range(0, kTipCount - 1)));
}

void layerSystemDownload::update(float dt) {
    m_fTipTime += dt;
    if (m_fTipTime > kTipSeconds) {
        m_fTipTime = 0;
        NextTip();
    }
}

std::string layerSystemDownload::CounterText(int done, int count, long long bytes, long long total) {
    // Divided as doubles, since whole numbers would give 0 until the end; a total of 0 gives 0
    // instead of a division by zero. With 3 of 12 files and 512 of 2048 bytes the text is "3/12
    // (25.00%)".
    const double share = total > 0 ? static_cast<double>(bytes) / static_cast<double>(total) * 100.0 : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d  (%3.2f%%)", done, count, share);
    return text;
}

void layerSystemDownload::ShowBar(float fraction) {
    if (m_pBar)
        m_pBar->setPreferredSize(gx::Size(kBarWidth * fraction, kBarHeight));
}

void layerSystemDownload::finished_patch_callback(gx::Ref* sender) {
    // The cast is unchecked: this callback may be given only to a ZRPatch.
    finished_patch(static_cast<ZRPatch*>(sender));
}

// Runs for progress as well as for the end: each call refreshes the counter and the bar, and only
// one with index at or past count goes on to close the download.
void layerSystemDownload::finished_patch(ZRPatch* patch) {
    if (!patch)
        return;
    if (patch->error) {
        ShowFailure();
        return;
    }
    if (m_pCounterLabel)
        m_pCounterLabel->setString(
            CounterText(patch->index, patch->count, patch->downloadedBytes, patch->totalSize));
    const float fraction = patch->totalSize > 0
                               ? static_cast<float>(static_cast<double>(patch->downloadedBytes) /
                                                    static_cast<double>(patch->totalSize))
                               : 0.0f;
    ShowBar(fraction);
    // A patch with a count of 0 passes here on its first call, as 0 < 0 is false.
    if (patch->index < patch->count)
        return;

    // Handing back removes this screen: it stays alive to the end of the call.
    gx::RefGuard keep(this);
    // From here on patch must not be read; its numbers were used above.
    ZRPatch::Destroy();
    ZRUTIL::FS_DeleteDirectory(ZRUTIL::g_sDownloadDir);
    auto* title = dynamic_cast<gsMainMenu*>(getParent());
    if (!title)
        return;
    // Read from the database and not from m_UserLocal. Without a database the key is empty, which
    // leads to the terms of use, as for a player with no stored login.
    const std::string key = g_pUserDB ? g_pUserDB->GetUDID() : std::string();
    if (key.find("guest") != std::string::npos || key.find("fbook") != std::string::npos)
        title->FreeAllLayer();
    else
        title->NewLayer(EMAIN_MENU_LAYER_CONDITIONS);
}
