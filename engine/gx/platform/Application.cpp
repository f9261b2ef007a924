/*
 * Registers the current application and turns its launch result into an exit code.
 */
#include "gx/platform/Application.h"

namespace gx {

namespace {
Application* s_application = nullptr;
}

Application::Application() { s_application = this; }

Application::~Application() {
    // A newer instance may have taken the slot; its registration must stay.
    if (s_application == this)
        s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

} // namespace gx
