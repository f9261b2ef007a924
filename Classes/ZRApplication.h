#pragma once
// The application object the platform runs: its start hook sets the design
// resolution and creates CGameMain; the background and foreground hooks
// follow the app out of and back into view. Main thread only.

#include "gx/platform/Application.h"

class CGameMain;

class ZRApplication : public gx::Application {
public:
    ZRApplication() = default;
    // Releases CGameMain (which releases the services) and ends the audio engine.
    ~ZRApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    CGameMain* GetGameMain() const { return m_pGameMain; }

private:
    CGameMain* m_pGameMain = nullptr;
};
