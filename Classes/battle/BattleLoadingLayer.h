#pragma once
// The loading screen of a battle: caches two lists of pictures through the
// texture cache's loader thread while a ring shows the progress, then runs
// the caller's call-back and removes itself; with doors, the two doors
// first open outwards. The second list is made as 16-bit (RGBA4444)
// textures: the default pixel format is switched when the first list is
// done and switched back when everything is. Every touch is swallowed while
// the screen is up.
//
// Owned by its parent (the caller adds it); retains its call-back until it
// runs. The texture cache retains the layer until each of its loads has
// called back. Main thread only (the loads complete on the main thread).

#include "gx/core/Point.h"
#include "gx/scene/Layer.h"
#include "gx/texture/PixelFormat.h"

#include <string>
#include <vector>

namespace gx {
class FiniteTimeAction;
class ProgressTimer;
class Sprite;
} // namespace gx

class BattleLoadingLayer : public gx::Layer {
public:
    static constexpr float kDoorX = 175;
    static constexpr float kDoorOpenX = 495;

    // Autoreleased; null without a call-back. The call-back runs once, when
    // every queued file has loaded (at once when RunCaching finds none).
    static BattleLoadingLayer* create(gx::FiniteTimeAction* done, bool doors, float scale);

    // First list.
    void AddFile(const std::string& file);
    // Second list; it always loads as RGBA4444, whatever the format given.
    void AddFile(const std::string& file, gx::PixelFormat format);
    // The names the pattern gives for first..last inclusive. A pattern with
    // anything but one "%d" (flags and width allowed) queues nothing.
    void AddFiles(const char* pattern, int first, int last);
    void AddFiles(const char* pattern, int first, int last, gx::PixelFormat format);

    void RunCaching();
    void SetProgressPosition(const gx::Point& point);
    void CachingCallBack(gx::Ref* texture);

    virtual void Init_Controls();
    virtual void OpenDoors();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    int GetLoadedCount() const { return m_nLoaded; }
    const std::vector<std::string>& GetFiles() const { return m_vecFiles; }
    const std::vector<std::string>& GetFiles4444() const { return m_vecFiles4444; }
    size_t GetFileCount() const { return m_vecFiles.size() + m_vecFiles4444.size(); }
    gx::Sprite* GetLeftDoor() const { return m_pLeftDoor; }
    gx::Sprite* GetRightDoor() const { return m_pRightDoor; }
    gx::Sprite* GetRingFrame() const { return m_pRingFrame; }
    gx::ProgressTimer* GetProgress() const { return m_pProgress; }

protected:
    BattleLoadingLayer() = default;
    ~BattleLoadingLayer() override;
    bool initWith(gx::FiniteTimeAction* done, bool doors, float scale);
    // Hands the call-back to a sequence on this layer that then removes it.
    void RunCallBackAfter(float seconds);

    gx::Sprite* m_pLeftDoor = nullptr;        // child
    gx::Sprite* m_pRightDoor = nullptr;       // child
    gx::Sprite* m_pRingFrame = nullptr;       // child
    gx::ProgressTimer* m_pProgress = nullptr; // child
    float m_fScale = 1;
    std::vector<std::string> m_vecFiles;
    std::vector<std::string> m_vecFiles4444;
    int m_nLoaded = 0;
    gx::FiniteTimeAction* m_pCallBack = nullptr; // retained until it is handed on
    bool m_bDoors = false;
};
