#pragma once
// Stands in for the login event banners until they are built: there are no
// banners to show, so Init hands the title its login buttons at once. The
// one instance (s_playerPopupImg, cleared by the destructor) is never added
// to a scene and goes with the frame's autorelease pool. Main thread only.

#include "ui/layerPopup.h"

class layerEventPopup : public layerPopup {
public:
    static layerEventPopup* s_playerPopupImg;

    static layerEventPopup* sharedlayerEventPopup();
    // The mode has no effect (the title passes 1). A parent that is the
    // title gets its login buttons.
    void Init(int mode, gx::Node* parent);

protected:
    layerEventPopup() = default;
    ~layerEventPopup() override;
};
