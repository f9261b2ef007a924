#pragma once
// The download screen: a spinning icon, the counter of archives and bytes,
// a bar of the bytes received and a tip that changes every ten seconds. It
// starts the patcher's download (g_pZRPatch) and reads its progress every
// 0.2 s; once every archive is in it ends the patcher, deletes the download
// folder and hands back to the title (the login, or the terms for a player
// without a guest or Facebook key). A failed download shows an error box
// and leaves the screen where it is.
//
// The patcher does not retain its progress target: a screen that leaves the
// scene while the download runs stops being called. Owns its nodes as
// children. Main thread only.

#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class Label;
class Scale9Sprite;
} // namespace gx

class ZRPatch;

class layerSystemDownload : public ZRLayer {
public:
    static constexpr float kBarWidth = 557;
    static constexpr float kBarHeight = 48;
    static constexpr float kTipSeconds = 10;
    static constexpr int kFirstTip = 2539;
    static constexpr int kTipCount = 50;

    static layerSystemDownload* create();
    bool init() override;
    void update(float dt) override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    // The patcher's progress callback.
    void finished_patch(ZRPatch* patch);
    void NextTip();

    // "%d/%d  (%3.2f%%)" of files done, file count and the share of bytes.
    static std::string CounterText(int done, int count, long long bytes, long long total);

    gx::Label* GetCounterLabel() const { return m_pCounterLabel; }
    gx::Label* GetTipLabel() const { return m_pTipLabel; }
    gx::Scale9Sprite* GetBar() const { return m_pBar; }

protected:
    layerSystemDownload() = default;

private:
    void finished_patch_callback(gx::Ref* sender);
    // The box of a failed download (3557, 3664, 3503).
    void ShowFailure();
    void ShowBar(float fraction);

    gx::Label* m_pCounterLabel = nullptr;
    gx::Label* m_pTipLabel = nullptr;
    gx::Scale9Sprite* m_pBar = nullptr;
    float m_fTipTime = 0;
    bool m_bStartFailed = false;
};
