#pragma once
// The reveal of a paid scout's generals on the scout screen: the opening film
// (AniGacha), then one card revealed with a light wipe, rarity banners and
// particle bursts, or several cards flashed one after another with a rarity
// effect each; then the screen's result view. The cards are the game data's
// recruit result (count and slots, at most 11 read).
//
// The reveal is the screen's reveal frame: a node at the screen centre, a
// child of the screen, holding the card, effect and film sprites. It keeps
// the film, the textures of a multi-card result (until ReleaseTextures) and
// its background loads. The screen parts it hides and shows, and the screen
// it calls back when the reveal is over, are the screen's own (not retained:
// the screen is this node's parent). Leaving the scene closes the loading
// icon and drops the loads still out. Main thread only.

#include "gx/core/Selectors.h"
#include "gx/scene/Node.h"
#include "gx/scene/ParticleDefinition.h"

#include <string>
#include <vector>

namespace gx {
class Animation;
class ParticleSystem;
class Sprite;
class Texture2D;
} // namespace gx
class AniGacha;
class ZRCardData;
class ZRTextureBatch;
class layerLoadingIcon;

class GachaReveal : public gx::Node {
public:
    static constexpr int kMaxCards = 11;
    static constexpr int kLightWipes = 3;
    static constexpr int kParticles = 3;
    static constexpr float kCardWidth = 280;
    static constexpr float kCardHeight = 373;
    static constexpr float kFrameDelay = 1.0f / 12;
    static constexpr int kBackLineFirst = 4;
    static constexpr int kBackLineLast = 53;
    static constexpr int kLightWipeFirst = 1;
    static constexpr int kLightWipeLast = 6;
    static constexpr int kRevealSound = 17;
    // Actions of the back-line sprite: its animation and, per card, its flash.
    static constexpr int kBackLineTag = 0x6ac50;
    static constexpr int kBackLineFlashTag = 0x6ac51;
    static constexpr const char* kBackLinePattern =
        "p_animation/gacha/back line silver/backline silver_%05d.png";
    static constexpr const char* kLightWipePattern = "p_animation/gacha/light wipe/light wipe_%05d.png";
    static constexpr const char* kParticleName = "card back particle";

    // Autoreleased, hidden. The screen adds it at its centre; onEnd runs on
    // the screen when the reveal is over.
    static GachaReveal* create(gx::Ref* screen, gx::CallFn onEnd);
    ~GachaReveal() override;

    // The screen's parts hidden while the reveal runs (any may be null):
    // the back button, ticker frame and main frame from the start, the
    // background while the film and the cards show.
    void SetScreenParts(gx::Node* backButton, gx::Node* tickerFrame, gx::Node* mainFrame,
                        gx::Node* background);

    // The picture of a rarity 1..6; "" for any other.
    static std::string RarityPicture(int rarity);

    // The steps, chained by loads and action call-backs.
    void StartAnimation();
    void EndAniTexture();
    void CachingCallBack();
    void PlayAnimation();
    void EndOpenAnimation();
    void EndFadeAnimation();
    void CardOpenEffect();
    void EndParticle();
    void EndAnimation();
    // Drops the textures of the last multi-card result.
    void ReleaseTextures();
    // Makes the film ready for the next pull (AniGacha::Disable).
    void DisableFilm();

    void onExit() override;

    AniGacha* GetFilm() const { return m_pAniGacha; }
    gx::Sprite* GetCardSprite() const { return m_pCardSprite; }
    gx::Sprite* GetBackLine() const { return m_pBackLine; }
    gx::Sprite* GetLightWipe(int i) const { return i >= 0 && i < kLightWipes ? m_pLightWipe[i] : nullptr; }
    gx::Sprite* GetRaritySprite(int i) const { return i == 0 ? m_pRarity1 : i == 1 ? m_pRarity2 : nullptr; }
    gx::ParticleSystem* GetParticle(int i) const {
        return i >= 0 && i < kParticles ? m_pParticle[i] : nullptr;
    }
    layerLoadingIcon* GetLoadingIcon() const { return m_pLoadingIcon; }
    int GetRevealIndex() const { return m_nRevealIndex; }
    int GetCardCount() const { return static_cast<int>(m_vecCards.size()); }
    bool IsRunning() const { return m_bRunning; }
    // The retained texture of result card i (from 0), null when none.
    gx::Texture2D* GetCardTexture(int i) const {
        return i >= 0 && i < kMaxCards ? m_pCardTextures[i] : nullptr;
    }

protected:
    GachaReveal(gx::Ref* screen, gx::CallFn onEnd) : m_pScreen(screen), m_pfnEnd(onEnd) {}
    bool init() override;

private:
    bool Single() const { return m_vecCards.size() == 1; }
    int RarityOf(int index) const;
    bool NeedsEffects() const;
    std::vector<std::string> EffectPaths() const;
    void CardsLoaded();
    void KeepCardTexture(int index);
    void MakeEffectSprites();
    void MakeCardSprite();
    void SetCardPicture(int index);
    gx::Animation* BackLineAnimation();
    gx::Animation* LightWipeAnimation();
    gx::ParticleSystem* MakeParticle();
    void CloseLoadingIcon();
    // The icon closed and every load still out dropped.
    void DropLoads();
    void ShowPart(gx::Node* part, bool shown);
    // Card 1 on the card sprite, shown transparent at a tenth of its size.
    void ShowFirstCard();
    void SingleOpen();
    void MultiOpen();

    gx::Ref* m_pScreen;
    gx::CallFn m_pfnEnd;
    gx::Node* m_pBackButton = nullptr;
    gx::Node* m_pTickerFrame = nullptr;
    gx::Node* m_pMainFrame = nullptr;
    gx::Node* m_pBackground = nullptr;

    std::vector<ZRCardData*> m_vecCards; // owned by the game data's card list
    bool m_bRunning = false;
    bool m_bEffectsLoaded = false;
    int m_nRevealIndex = 0;
    int m_nNextParticle = 0;
    gx::Size m_CardScale = gx::Size(1, 1);

    AniGacha* m_pAniGacha = nullptr;                // retained
    ZRTextureBatch* m_pPreload = nullptr;           // retained while it may call back
    ZRTextureBatch* m_pCardLoad = nullptr;          // retained while it may call back
    layerLoadingIcon* m_pLoadingIcon = nullptr;     // on the running scene, retained
    gx::Texture2D* m_pCardTextures[kMaxCards] = {}; // retained
    // Built once: the effects' frames and the bursts' description.
    gx::Animation* m_pBackLineAnimation = nullptr;  // retained
    gx::Animation* m_pLightWipeAnimation = nullptr; // retained
    bool m_bParticleRead = false;
    gx::ParticleDefinition m_ParticleDef;
    std::string m_strParticleFolder;

    // Children.
    gx::Sprite* m_pCardSprite = nullptr;
    gx::Sprite* m_pBackLine = nullptr;
    gx::Sprite* m_pLightWipe[kLightWipes] = {};
    gx::Sprite* m_pRarity1 = nullptr;
    gx::Sprite* m_pRarity2 = nullptr;
    gx::ParticleSystem* m_pParticle[kParticles] = {};
};
