#pragma once
// The boss battle's loading screen: a random tip picture (with the doors
// flag) over a progress bar, instead of the doors and the ring. At the end
// of loading it waits 0.5 s (with the flag; at once without), runs the
// call-back and removes itself. It drops its pictures from the texture
// cache when it goes.
//
// Ownership and threads as BattleLoadingLayer.

#include "battle/BattleLoadingLayer.h"

class BattleTipLoadingLayer : public BattleLoadingLayer {
public:
    static constexpr int kTipCount = 15;

    // Autoreleased; null without a call-back. The scale is not used.
    static BattleTipLoadingLayer* create(gx::FiniteTimeAction* done, bool doors, float scale);

    void Init_Controls() override;
    void OpenDoors() override;

    int GetTipNumber() const { return m_nTipNumber; }
    gx::Sprite* GetTip() const { return m_pTip; }

protected:
    BattleTipLoadingLayer() = default;
    ~BattleTipLoadingLayer() override;

    int m_nTipNumber = 1;
    gx::Sprite* m_pTip = nullptr; // child
    std::string m_strTip;
};
