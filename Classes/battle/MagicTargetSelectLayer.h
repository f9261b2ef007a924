#pragma once
// The overlay that asks which party tile a one-target heal goes to in the
// field battle. It takes every touch; the first living tile under a touch
// becomes the target, the cut-in starts and the overlay removes itself. A
// touch beside every living tile does nothing: there is no cancel.
//
// Owned by the field battle layer (its parent), whose tiles and speller it
// reads. Main thread only.

#include "gx/scene/Layer.h"

class ZakoBattleLayer;

class MagicTargetSelectLayer : public gx::Layer {
public:
    static constexpr int kTouchPriority = 0;
    static constexpr int kPromptText = 1085;

    static MagicTargetSelectLayer* create();
    bool init() override;
    // The cut-in of the field layer's speller, then the overlay goes.
    void RunMagicStartEffect();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

protected:
    MagicTargetSelectLayer() = default;

private:
    ZakoBattleLayer* Field() const;
    bool m_bChosen = false;
};
