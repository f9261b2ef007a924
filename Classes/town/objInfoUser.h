#pragma once
// The player-information bar at the top of the hub: affiliation emblem,
// leader portrait, nickname, level, EXP bar with percentage, AP bar with
// "cur/max" and the seconds to the next AP point, gold and silver. The
// portrait opens the party page of the street, the AP area the AP-potion
// popup. It only reads the game data.
//
// The hub's bar: init builds the elements into the given parent (the bar
// object itself stays out of the scene); the hub owns the object, publishes
// it in g_pObjInfoUser and clears that before it lets it go. A free-standing
// copy (Create) puts its frame inside itself and is added by the caller to
// its own screen; it is not published.
//
// Both bars are drawn by cutting their picture's texture rectangle to a part
// of its full width, so they grow from the left. The AP bar moves only on
// whole AP points; the countdown changes every second.
//
// Main thread only.

#include "gx/core/Point.h"
#include "gx/scene/Node.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class objInfoUser : public gx::Node {
public:
    static constexpr float kSlideHeight = 136;
    static constexpr float kSlideTime = 0.1f;
    static constexpr float kSlideRate = 3;
    static constexpr float kPortraitSize = 118;

    objInfoUser() = default;
    ~objInfoUser() override;

    using gx::Node::init;
    // A free-standing bar (frame inside the node), autoreleased.
    static objInfoUser* Create(const gx::Point& position, int z);
    // Builds the bar's frame at the position in the parent, then UpdateAll.
    void init(gx::Node* parent, const gx::Point& position, int z);

    void UpdateAll();
    void UpdateGold();
    void UpdateSilver();
    void UpdateExp();
    // The AP text only; the next UpdateAPTime moves the bar.
    void UpdateAP();
    // The countdown every call; the bar and the AP text on a new whole point.
    void UpdateAPTime();
    void PlayAnimationAP();
    void UpdateLeader();
    void EnableTopBtn(bool enable);
    // Slides the bar back home (true) or 136 points up out of view (false).
    void EnableAction(bool show);
    // A slide of EnableAction is still moving the bar.
    bool IsSliding() const;

    void BtnTop(gx::Ref* sender, unsigned controlEvent);
    void BtnAP(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgBoxGoShop(gx::Ref* sender, unsigned controlEvent);

    gx::Node* GetFrame() const { return m_pFrame; }
    const gx::Point& GetHomePosition() const { return m_HomePos; }
    gx::Sprite* GetPortrait() const { return m_pPortrait; }
    gx::Sprite* GetExpBar() const { return m_pExpBar; }
    gx::Sprite* GetAPBar() const { return m_pAPBar; }
    gx::Label* GetNickLabel() const { return m_pNickLabel; }
    gx::Label* GetLevelLabel() const { return m_pLevelLabel; }
    gx::Label* GetExpLabel() const { return m_pExpLabel; }
    gx::Label* GetAPLabel() const { return m_pAPLabel; }
    gx::Label* GetAPTimeLabel() const { return m_pAPTimeLabel; }
    gx::Label* GetGoldLabel() const { return m_pGoldLabel; }
    gx::Label* GetSilverLabel() const { return m_pSilverLabel; }
    gx::ControlButton* GetTopButton() const { return m_pTopButton; }
    gx::ControlButton* GetAPButton() const { return m_pAPButton; }
    float GetFullBarWidth() const { return m_fBarWidth; }
    float GetFullBarHeight() const { return m_fBarHeight; }

private:
    // The texture rectangle of a bar for a part (0..1) of the full width.
    void SetBarPart(gx::Sprite* bar, float part) const;
    // The portrait picture of the leader slot (the unknown card without one).
    std::string LeaderPicture() const;

    // Every node below is a descendant of the frame.
    gx::Node* m_pFrame = nullptr;
    gx::Node* m_pPortraitFrame = nullptr;
    gx::Point m_HomePos;
    gx::Sprite* m_pPortrait = nullptr;
    gx::Sprite* m_pExpBar = nullptr;
    gx::Sprite* m_pAPBar = nullptr;
    gx::Label* m_pNickLabel = nullptr;
    gx::Label* m_pLevelLabel = nullptr;
    gx::Label* m_pExpLabel = nullptr;
    gx::Label* m_pAPLabel = nullptr;
    gx::Label* m_pAPTimeLabel = nullptr;
    gx::Label* m_pGoldLabel = nullptr;
    gx::Label* m_pSilverLabel = nullptr;
    gx::ControlButton* m_pTopButton = nullptr;
    gx::ControlButton* m_pAPButton = nullptr;
    float m_fBarWidth = 0;
    float m_fBarHeight = 0;
    int m_nShownExp = -1;
    int m_nShownAP = -1;
    int m_nShownWholeAP = 0;
    bool m_bZeroAPDrawn = false;
};

extern objInfoUser* g_pObjInfoUser;
