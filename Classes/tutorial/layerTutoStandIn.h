#pragma once
// The tutorial road's stand-in for a screen that is not built yet: while the
// step waits for such a screen's report, the tutorial driver shows this
// layer with the screen's name and what the player would do there; a tap
// anywhere on it reports in the screen's place. It
// lies over the scene's screens and under the talk popup and the pointer.
//
// Owned by the scene the driver attaches it to (the driver moves it when the
// scene changes and takes it away when the road reaches a built screen);
// owns its nodes as children. The report target is not retained: the driver
// outlives its stand-in. Main thread only.

#include "town/layerStandIn.h"

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class layerTutoStandIn : public layerStandIn {
public:
    static constexpr int kTapPriority = -2;
    static constexpr int kZOrder = 1;

    static layerTutoStandIn* create(const std::string& screen, gx::Ref* target, gx::CallFn report);
    // The screen waited for and what the player does there.
    void Show(const std::string& screen, const std::string& action);

    void BtnReport(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetTapArea() const { return m_pTapArea; }
    gx::Label* GetActionLabel() const { return m_pActionLabel; }
    const std::string& GetAction() const { return m_strAction; }

protected:
    layerTutoStandIn() = default;

private:
    bool InitReport(gx::Ref* target, gx::CallFn report);

    gx::Ref* m_pTarget = nullptr;
    gx::CallFn m_pfnReport = nullptr;
    gx::ControlButton* m_pTapArea = nullptr;
    gx::Label* m_pActionLabel = nullptr;
    std::string m_strAction;
};
