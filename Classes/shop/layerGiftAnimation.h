#pragma once
// The reward-reveal overlay a ticket gift opens. Until the reveal exists it
// is a stand-in popup naming itself and what it reveals (the picture, the
// label and the name text), with the OK button (display text 205) that
// closes it.
//
// There is at most one live instance (s_pGiftAni, cleared by the destructor
// and by the OK button); init adds it to the running scene at z-order 100.
// Main thread only.

#include "ui/layerPopup.h"

#include <string>

class layerGiftAnimation : public layerPopup {
public:
    static constexpr int kSceneZOrder = 100;

    static layerGiftAnimation* s_pGiftAni;

    // The live instance, made on first use (autoreleased until it is shown).
    static layerGiftAnimation* sharedlayerGiftAni();
    // Shows the reward named by the picture, the label and the name text in
    // the look of the rarity; a second call while shown changes nothing.
    void init(const std::string& picture, const std::string& label, int nameTextId, int rarity);
    void BtnOK(gx::Ref* sender, unsigned controlEvent);

    const std::string& GetPicture() const { return m_strPicture; }
    const std::string& GetLabel() const { return m_strLabel; }
    int GetNameTextId() const { return m_nNameTextId; }
    int GetRarity() const { return m_nRarity; }
    gx::ControlButton* GetOKButton() const { return m_pOKButton; }

protected:
    layerGiftAnimation() = default;
    ~layerGiftAnimation() override;

private:
    using layerPopup::init;

    std::string m_strPicture;
    std::string m_strLabel;
    int m_nNameTextId = 0;
    int m_nRarity = 0;
    gx::ControlButton* m_pOKButton = nullptr;
};
