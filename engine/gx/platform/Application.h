#pragma once
// The application object the platform creates: the module derives from it.
// There is one at a time; making it registers it. Main thread only.

namespace gx {

class Application {
public:
    Application();
    virtual ~Application();

    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: calls applicationDidFinishLaunching. 0 on success.
    int run();
};

} // namespace gx
