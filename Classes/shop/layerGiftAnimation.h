#pragma once
// The full-screen overlay that reveals one reward: a gold chest drops and
// wobbles until tapped, opens with light rays and fireworks, and shows the
// reward's picture, title and name above an OK button.
//
// Gift mode (init) shows a card or treasure with its rarity tag; level-up
// mode (initGachaLevelUp) shows a recruit-level reward and holds the scout
// screen (retained) until OK. There is at most one overlay (s_playerGiftAni,
// cleared by OK and by the destructor); init adds it to the running scene,
// which owns it until OK removes it. It swallows every touch at priority -4
// while up. Main thread only.

#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
class LayerColor;
class Sprite;
class Touch;
} // namespace gx
class layerSelectGacha;
class ShadowLabel;

class layerGiftAnimation : public ZRLayer {
public:
    enum EGIFT_ANI_MODE { EMODE_GIFT = 0, EMODE_LEVEL_UP = 1 };
    static constexpr int kSceneZOrder = 100;
    static constexpr int kTouchPriority = -4;
    static constexpr int kWobbleTag = 0;
    static constexpr const char* kChestPattern =
        "p_battle/animation/chest_drop/gold/gold_chest_drop_%02d.png";

    static layerGiftAnimation* s_playerGiftAni;

    // The live overlay, made (base layer only, autoreleased) when there is none.
    static layerGiftAnimation* sharedlayerGiftAni();
    // "N".."SSR" for 1..6, "" otherwise.
    static const char* RarityTag(int rarity);

    // Gift mode: picture name ("card" in it: a card thumbnail, else a
    // treasure picture), title text id as a decimal string (may be empty),
    // name text id, rarity. A call while shown changes nothing.
    void init(const char* picture, const char* titleId, int nameTextId, int rarity);
    void init(std::string picture, std::string titleId, int nameTextId, int rarity);
    // Level-up mode: picture of the gift folder (with its extension), title
    // text id (its "%d" takes the level), name text id as a decimal string.
    void initGachaLevelUp(std::string picture, int titleTextId, std::string nameTextId, int level,
                          layerSelectGacha* screen);

    void BtnOK(gx::Ref* sender, unsigned controlEvent);
    void ChestAnimationDone();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    int GetMode() const { return m_nMode; }
    const std::string& GetPicture() const { return m_strPicture; }
    const std::string& GetLabel() const { return m_strTitle; }
    int GetNameTextId() const { return m_nNameTextId; }
    int GetRarity() const { return m_nRarity; }
    bool IsTapToOpen() const { return m_bTapToOpen; }
    gx::Node* GetCentre() const { return m_pCentre; }
    gx::LayerColor* GetShade() const { return m_pShade; }
    gx::Sprite* GetChest() const { return m_pChest; }
    gx::Sprite* GetRays() const { return m_pRays; }
    gx::Sprite* GetRewardPicture() const { return m_pReward; }
    ShadowLabel* GetTitleLabel() const { return m_pTitle; }
    ShadowLabel* GetNameLabel() const { return m_pName; }
    gx::ControlButton* GetOKButton() const { return m_pOKButton; }
    layerSelectGacha* GetGachaScreen() const { return m_pGachaScreen; }

protected:
    layerGiftAnimation() = default;
    ~layerGiftAnimation() override;

private:
    using ZRLayer::init;

    void Build();
    void PlayDropSound();
    void StartWobble();
    void OpenChest();
    void IdleStep();
    void PlayRevealSound();
    void StartFireworks();
    void Firework();
    gx::Sprite* MakeRewardPicture() const;
    std::string TitleText() const;
    std::string NameText() const;

    int m_nMode = EMODE_GIFT;
    std::string m_strPicture;
    std::string m_strTitle;
    int m_nNameTextId = 0;
    int m_nRarity = 0;
    bool m_bTapToOpen = false;
    bool m_bClosed = false;
    layerSelectGacha* m_pGachaScreen = nullptr;
    // Children; null when not made yet (or their picture is missing).
    gx::LayerColor* m_pShade = nullptr;
    gx::Node* m_pCentre = nullptr;
    gx::Sprite* m_pChest = nullptr;
    gx::Node* m_pHolder = nullptr;
    gx::Sprite* m_pReward = nullptr;
    gx::Sprite* m_pRays = nullptr;
    ShadowLabel* m_pTitle = nullptr;
    ShadowLabel* m_pName = nullptr;
    gx::ControlButton* m_pOKButton = nullptr;
};
