/*
 * Tells the first surface from a re-created one by whether the director already holds a GL view,
 * then starts the application or refreshes drawing. The application pointer is kept here, created
 * at most once until ZRApplicationEnd clears it.
 */
#include "ZRRendererInit.h"

#include "ZRApplication.h"

#include "gx/core/NotificationCenter.h"
#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"

namespace {
ZRApplication* s_pApplication = nullptr;
}

void ZRRendererInit(int width, int height) {
    gx::Director* director = gx::Director::getInstance();
    if (!director->getOpenGLView()) {
        auto* view = new gx::GLView();
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        // Set before run(), so start-up code finds the view in the director.
        director->setOpenGLView(view);
        if (!s_pApplication) {
            s_pApplication = new ZRApplication();
            s_pApplication->run();
        }
        return;
    }
    director->setGLDefaultValues();
    gx::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
}

ZRApplication* ZRGetApplication() {
    return s_pApplication;
}

void ZRApplicationEnd() {
    // Deleting null does nothing, so a second call is harmless.
    delete s_pApplication;
    s_pApplication = nullptr;
}
