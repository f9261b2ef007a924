#pragma once
// The hub's bottom bar: six main buttons (Town, Story, Battle, Recruit,
// Shop, ETC) with the highlight of the current one, the ETC badge counting
// unread gifts, friend requests and system messages, and the news ticker
// that scrolls the server's messages across the strip above the buttons.
//
// The hub owns the bar, publishes it in g_pObjMainButton5 and binds its own
// handlers to the buttons after the bar's own (which highlights). The bar's
// nodes live in a frame inside the hub; the bar object itself stays out of
// the scene.
//
// The enable value says which buttons may act: -1 all, 0..5 only that one,
// 7 none. The hub's handlers read it, and so does SelectBtn, which only
// highlights a button that may act. Nothing is redrawn when it changes.
//
// The ticker fetches with a request client of its own, so it never holds
// the shared one that the player's own requests use. While a fetch is in
// flight the client keeps the bar alive; a bar whose hub is gone by the time
// the reply comes is not called. Failures are silent: the messages held in
// the game data keep scrolling.
//
// Main thread only.

#include "gx/core/Point.h"
#include "ui/ZRRequest.h"

#include "gx/scene/Node.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class ZRRequestAPI;

enum EOBJ_BUTTON5_NAME : int {
    EOBJ_BUTTON5_ALL = -1,
    EOBJ_BUTTON5_TOWN = 0,
    EOBJ_BUTTON5_STORY = 1,
    EOBJ_BUTTON5_BATTLE = 2,
    EOBJ_BUTTON5_RECRUIT = 3,
    EOBJ_BUTTON5_SHOP = 4,
    EOBJ_BUTTON5_ETC = 5,
    EOBJ_BUTTON5_NONE = 7,
};

class objMainButton5 : public gx::Node {
public:
    static constexpr int kButtonCount = 6;
    static constexpr int kScrollLimit = 50;
    static constexpr float kSlideDepth = 160;
    static constexpr float kSlideTime = 0.1f;
    static constexpr float kSlideRate = 3;
    static constexpr float kTickerPause = 1.0f;
    static constexpr float kTickerScroll = 8.0f;
    static constexpr float kTickerRetry = 1.0f;
    // The ticker label's left edge at the start of each scroll.
    static constexpr float kTickerStartX = 320;
    static constexpr float kTickerY = -343;

    // Scrolls since the last fetch; shared by every bar of the run.
    static int s_nSendCnt;

    objMainButton5() = default;
    ~objMainButton5() override;

    using gx::Node::init;
    // Builds the bar in the parent, highlights Town, shows the badge and
    // sends the first ticker fetch.
    void init(gx::Node* parent, const gx::Point& position, int z);

    gx::ControlButton* GetBtn(EOBJ_BUTTON5_NAME n) const;
    void SelectBtn(EOBJ_BUTTON5_NAME n);
    void Btn(gx::Ref* sender, unsigned controlEvent);
    void SetEnableBtn(EOBJ_BUTTON5_NAME value) { m_eEnableBtn = value; }
    EOBJ_BUTTON5_NAME GetEnableBtn() const { return m_eEnableBtn; }
    int GetSelectedBtn() const { return m_nSelected; }
    // Slides the bar home (true) or 160 points down out of view (false).
    void EnableAction(bool show);
    void UpdateTTFNoticeETC();

    void sendUpdateTicker();
    void finish_UpdateTicker(gx::Ref* sender);
    // true: fetch again after 1.0 s; false: StartTickerAnimation.
    void WaitUpdateTicker(bool wait);
    void StartTickerAnimation();
    void EndTickerAnimation();

    gx::Node* GetFrame() const { return m_pFrame; }
    const gx::Point& GetHomePosition() const { return m_HomePos; }
    gx::Label* GetTickerLabel() const { return m_pTickerLabel; }
    bool IsTickerRunning() const { return m_bTickerRunning; }
    int GetTickerIndex() const { return m_nTickerIndex; }
    gx::Sprite* GetBadge() const { return m_pBadge; }
    gx::Label* GetBadgeLabel() const { return m_pBadgeLabel; }
    ZRRequestAPI* GetTickerAPI() const { return m_pTickerAPI; }

private:
    void CallTickerSendDelayed();

    gx::Node* m_pParent = nullptr;
    gx::Point m_HomePos;
    gx::Node* m_pFrame = nullptr; // child of the parent; the nodes below are its children
    gx::ControlButton* m_pButtons[kButtonCount] = {};
    int m_nSelected = -1;
    EOBJ_BUTTON5_NAME m_eEnableBtn = EOBJ_BUTTON5_ALL;
    gx::Label* m_pTickerLabel = nullptr;
    bool m_bTickerRunning = false;
    int m_nScrollLimit = kScrollLimit;
    int m_nTickerIndex = 0;
    gx::Sprite* m_pBadge = nullptr;
    gx::Label* m_pBadgeLabel = nullptr;
    ZRRequestAPI* m_pTickerAPI = nullptr; // retained; the ticker's own client
    ZRRequest m_TickerRequest{this};      // on m_pTickerAPI, in the background
};

extern objMainButton5* g_pObjMainButton5;
