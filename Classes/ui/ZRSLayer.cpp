/*
 * Stops the music even when the base init fails, and still returns that base result.
 */
#include "ui/ZRSLayer.h"

#include "SoundBgm.h"

#include "gx/core/Create.h"

bool ZRSLayer::gBeforeBgmOn = false;

ZRSLayer* ZRSLayer::create() {
    return gx::initialised(new ZRSLayer());
}

bool ZRSLayer::init() {
    const bool ok = ZRLayer::init();
    if (!gBeforeBgmOn)
        SoundBgm::Player().StopBgm();
    return ok;
}
