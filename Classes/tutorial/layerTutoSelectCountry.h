#pragma once
// The tutorial's country choice: three country banners that slide in, each
// under a tap area that chooses its country (affiliation 1, 2 or 3 in the
// game data) and turns to the confirmation: the country's picture with OK
// (wired by the tutorial driver, which registers the player) and No (back to
// the choice).
//
// Owned by the tutorial driver; owns its nodes as children. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Node;
class Sprite;
} // namespace gx

class layerTutoSelectCountry : public ZRLayer {
public:
    static constexpr int kCountries = 3;

    static layerTutoSelectCountry* create();
    bool init() override;

    // Mode 0: the choice (tag unused); mode 1: the confirmation of the
    // country of the tag (0..2).
    void ChangeGUI(int mode, int tag);
    // True: the banners slide in and the confirmation picture fades out;
    // false: the confirmation picture fades in.
    void EnableAction(bool choosing);

    void BtnSelectCountry(gx::Ref* sender, unsigned controlEvent);
    void BtnNoTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetOKButton() const { return m_pOKButton; }
    gx::ControlButton* GetNoButton() const { return m_pNoButton; }
    gx::ControlButton* GetCountryButton(int i) const {
        return i >= 0 && i < kCountries ? m_pCountry[i] : nullptr;
    }
    gx::Sprite* GetBanner(int i) const { return i >= 0 && i < kCountries ? m_pBanner[i] : nullptr; }
    gx::Sprite* GetConfirmPicture() const { return m_pConfirmPicture; }
    gx::Node* GetChoiceFrame() const { return m_pChoiceFrame; }
    gx::Node* GetConfirmFrame() const { return m_pConfirmFrame; }

protected:
    layerTutoSelectCountry() = default;

private:
    gx::Node* m_pChoiceFrame = nullptr;
    gx::Node* m_pConfirmFrame = nullptr;
    gx::Sprite* m_pBanner[kCountries] = {};
    gx::ControlButton* m_pCountry[kCountries] = {};
    gx::Sprite* m_pConfirmPicture = nullptr;
    gx::ControlButton* m_pOKButton = nullptr;
    gx::ControlButton* m_pNoButton = nullptr;
};
