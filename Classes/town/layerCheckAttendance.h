#pragma once
// The daily attendance popup that the hub's arrival sequence opens when the
// login brought attendance rewards. Until the reward calendar exists it is a
// stand-in popup showing its name and the days attended, with the one button
// that closes it: the button asks the hub to free the popup (which goes on
// with the arrival sequence), sets the hub's start layer to 6 and the
// street's start page to the town select, and opens the hub's street.
//
// The hub adds it at z-order 99 and removes it. Main thread only.

#include "ui/layerPopup.h"

class layerCheckAttendance : public layerPopup {
public:
    // Autoreleased; null when it cannot be made.
    static layerCheckAttendance* create();

    // The close button (touch-up-inside).
    void BtnClick(gx::Ref* sender, unsigned controlEvent);
    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }

protected:
    layerCheckAttendance() = default;
    bool init() override;

private:
    gx::ControlButton* m_pCloseButton = nullptr;
};
