#pragma once
// The street's home page, the town select page: the town carousel
// (ListView), three big buttons leading to the chosen town's screens, which
// rise into place one after the other whenever the carousel settles on a
// town, and the town header bar (objTimeBarTown), which the page creates,
// publishes in g_pObjTimeBarTown and owns. On the employ town it shows the
// free-recruit countdown, or a badge once the free recruit is due. When
// first shown it asks the server for the home-event buttons of the header
// bar.
//
// s_nPageIndex (-1 at program start) is a carousel row for the next page,
// used once and set back to -1; without one a new page shows the row shown
// last (ListView::g_StreetCur). Rows: 0 and 5 the manufacture town, 1 and 6
// home, 2 embassy, 3 employ, 4 commander.
//
// Owns the carousel, the header bar and the 15 button pictures (retained);
// the other nodes are its children. Main thread only.

#include "data/ZRGameDataTypes.h"
#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
} // namespace gx

class ListView;
class objTimeBarTown;

class layerTownSelect : public ZRLayer {
public:
    static constexpr int kButtonCount = 3;
    static constexpr int kTownCount = 5;
    static constexpr float kCellWidth = 640;
    static constexpr float kCellHeight = 670;
    static constexpr float kEventRetry = 1.0f;

    static int s_nPageIndex;

    static layerTownSelect* create();
    bool init() override;
    void update(float dt) override;
    // The home-event request goes out when the page is first shown (a page
    // built and dropped at once sends none); a page leaving while it is out
    // takes its waiting layer along.
    void onEnter() override;
    void onExit() override;

    // Turns the carousel to the town's row at once (any other value: home).
    void setListViewPage(ETOWN_VIEWTYPE town);

    // The town buttons (touch-down).
    void BtnLeftClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnCenterClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnRightClickRequestTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    // Both buttons of each header tab (touch-up-inside).
    void BtnTopMenu(gx::Ref* sender, unsigned controlEvent);

    // The home-event request; retried every second while the request slot
    // is busy.
    void CheckEvent();
    void finish_CheckEvent(gx::Ref* sender);

    // The carousel row shown (-1 while it moves).
    int GetRow() const;
    // The town the buttons lead to (-1 before the first settle).
    int GetTownShown() const { return m_nTownShown; }
    ListView* GetListView() const { return m_pListView; }
    objTimeBarTown* GetTimeBarTown() const { return m_pTimeBarTown; }
    gx::ControlButton* GetButton(int b) const;
    gx::Scale9Sprite* GetButtonPicture(int town, int b) const;
    gx::Node* GetFreeGachaTimerBox() const { return m_pFreeGachaBox; }
    gx::Label* GetFreeGachaTimerLabel() const { return m_pFreeGachaLabel; }
    gx::Sprite* GetFreeGachaBadge() const { return m_pFreeGachaBadge; }
    bool IsFreeGachaAvailable() const { return m_bFreeGacha != 0; }
    int GetRiseState() const { return m_nRiseState; }

protected:
    layerTownSelect() = default;
    ~layerTownSelect() override;

private:
    void setPage(int row);
    void UpdateButtonRise();
    void UpdateFreeGacha();
    // Whether the tutorial lets button b act.
    static bool ButtonAllowed(int b);
    // Plays effect 0 and opens the page of button b for the town shown.
    void OpenTownPage(int b);
    void timer_CheckEvent(float dt);

    ListView* m_pListView = nullptr;          // owned
    objTimeBarTown* m_pTimeBarTown = nullptr; // owned
    gx::Node* m_pFrame = nullptr;             // child: at the game centre
    gx::Node* m_pButtonFrame = nullptr;       // child: over the carousel
    gx::ControlButton* m_pButton[kButtonCount] = {};
    gx::Scale9Sprite* m_pButtonImg[kTownCount][kButtonCount] = {}; // retained
    int m_nTownShown = -1;
    // Buttons waiting to rise, with their frame counters.
    gx::ControlButton* m_pRise[kButtonCount] = {};
    int m_nRiseFrame[kButtonCount] = {};
    // 0 idle, 1 hidden while the carousel moves, 2 rising.
    int m_nRiseState = 0;
    gx::Node* m_pFreeGachaBox = nullptr;
    gx::Label* m_pFreeGachaLabel = nullptr;
    gx::Sprite* m_pFreeGachaBadge = nullptr;
    unsigned char m_bFreeGacha = 0;
    bool m_bEventSent = false; // the request slot took the home-event request
};
