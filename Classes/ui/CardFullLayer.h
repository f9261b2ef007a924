#pragma once
// A general's picture shown full size over a darkened screen, with the name
// on a banner. The picture grows out of where the detail sheet shows it; the
// first tap hides the banner, the next one shrinks the picture back while the
// screen clears, and the layer then removes itself. A tap during that starts
// it again.
//
// It takes every touch while it is up, at the box buttons' priority: it lies
// over the detail sheet, whose buttons must not react through it. Create
// autoreleases it; the opener adds it to the running scene, which owns it
// until it removes itself. It owns its node tree only. Main thread only.

#include "gx/core/Size.h"
#include "gx/scene/Layer.h"

#include <cstdint>
#include <string>

namespace gx {
class Sprite;
} // namespace gx

class CardFullLayer : public gx::Layer {
public:
    static constexpr int kTouchPriority = -5;
    static constexpr float kZoomTime = 0.2f;
    static constexpr uint8_t kBackdropOpacity = 220;
    // Where the detail sheet shows the picture and how wide.
    static constexpr float kRestX = -170;
    static constexpr float kRestY = 87;
    static constexpr float kRestWidth = 246;
    static constexpr float kZoomScale = 1.6666666f;

    // picture: the card's picture name (its card_img); null when the layer
    // cannot be made.
    static CardFullLayer* Create(std::string picture, int nameTextId, int descriptionTextId);

    // Banner hidden, state 1.
    void HideExpl();
    // The reverse of the opening, then the layer leaves its parent.
    void FadeOutLayer();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    // 0 banner shown, 1 banner hidden.
    uint8_t GetState() const { return m_nState; }
    const std::string& GetPictureName() const { return m_strPicture; }
    int GetNameTextId() const { return m_nNameTextId; }
    int GetDescriptionTextId() const { return m_nExplTextId; }
    gx::Sprite* GetBackdrop() const { return m_pBackdrop; }
    gx::Sprite* GetPicture() const { return m_pPicture; }
    gx::Node* GetBanner() const { return m_pBanner; }

protected:
    CardFullLayer() = default;
    ~CardFullLayer() override;
    bool Init(const std::string& picture, int nameTextId, int descriptionTextId);

private:
    void RemoveLayer();
    // The scale that makes the picture kRestWidth wide (1 without a width).
    float RestScale() const;

    gx::Size m_WinSize;
    std::string m_strPicture;
    int m_nNameTextId = 0;
    // Kept for the opener; not shown.
    int m_nExplTextId = 0;
    // Children; null when their picture is missing.
    gx::Sprite* m_pBackdrop = nullptr;
    gx::Sprite* m_pPicture = nullptr;
    gx::Node* m_pBanner = nullptr;
    uint8_t m_nState = 0;
};
