#pragma once
// The arena missions, opened over the lobby by its mission button: a
// full-window page with the mission level, the progress to the next level
// and the list of level rewards with the received mark on the ones the
// player has ("/arena/ARENA_MissionReward.php"). It only shows; the server
// grants the rewards. While it is up the hub's bars are away and the page
// takes every touch (the lobby below gets none); its table, asked before
// it, scrolls with its own.
//
// Ownership: a child of the lobby's group node, placed so that it covers
// the window; its back button removes it. Owns the list (one reference) and
// its nodes. When it leaves, the hub's bars come back and a request still
// out goes with it (ZRLayer). Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class listArenaMissionReward;

class ArenaMissionReward : public ZRLayer {
public:
    static constexpr const char* kMissionPath = "/arena/ARENA_MissionReward.php";
    static constexpr int kTouchPriority = 0;
    // Rewards read from the reply at most.
    static constexpr int kMostRewards = 11;
    static constexpr int kNoticeText = 7229;

    // Autoreleased, with its request sent; null when it cannot be made.
    static ArenaMissionReward* create();
    bool init() override;

    void ApiCall_MissionReward();
    void finish_ApiCall_MissionReward(gx::Ref* sender);
    void BtnBack(gx::Ref* sender, unsigned controlEvent);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;
    void onExit() override;

    listArenaMissionReward* GetList() const { return m_pList; }
    gx::Label* GetLevelLabel() const { return m_pLevel; }
    gx::Sprite* GetFill() const { return m_pFill; }
    gx::ControlButton* GetBackButton() const { return m_pBack; }

protected:
    ArenaMissionReward() = default;
    ~ArenaMissionReward() override;

private:
    void CreateUI();

    gx::Node* m_pGroup = nullptr;
    gx::Label* m_pLevel = nullptr;
    gx::Sprite* m_pFill = nullptr;
    gx::ControlButton* m_pBack = nullptr;
    listArenaMissionReward* m_pList = nullptr; // owned
};
