#pragma once
// The defeat banner of the arena: a dark veil, the black line and the
// "defeat" title, over the battle as it ends. One banner at a time, made on
// first use and forgotten when it is destroyed with its scene. Owned by the
// running scene (it adds itself). Main thread only.

#include "arena/ArenaBannerLayer.h"

class ArenaDefeatLayer : public ArenaBannerLayer {
public:
    static constexpr int kSound = 60;

    static ArenaDefeatLayer* sharedArenaDefeatLayer();
    static ArenaDefeatLayer* GetShared() { return s_pShared; }
    ~ArenaDefeatLayer() override;

    void makeAni() override;

private:
    ArenaDefeatLayer() = default;
    static ArenaDefeatLayer* s_pShared;
};
