#pragma once
// The victory banner of the arena: three fireworks, the black line, the
// light sweep and the "victory" title, over the battle as it ends. One
// banner at a time, made on first use and forgotten when it is destroyed
// with its scene. Its fireworks draw from a stream of their own, never the
// battle's. Owned by the running scene (it adds itself). Main thread only.

#include "arena/ArenaBannerLayer.h"

class ArenaVictoryLayer : public ArenaBannerLayer {
public:
    static constexpr int kSound = 59;

    static ArenaVictoryLayer* sharedArenaVictoryLayer();
    static ArenaVictoryLayer* GetShared() { return s_pShared; }
    ~ArenaVictoryLayer() override;

    void makeAni() override;
    // The black line both banners sweep through the middle: in from the
    // right in 0.2 s, 1.8 s still, out to the left in 0.12 s.
    static gx::Node* MakeBlackLine(gx::Node* group);

private:
    ArenaVictoryLayer() = default;
    static ArenaVictoryLayer* s_pShared;
};
