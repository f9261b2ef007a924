#pragma once
// The header of the town select page: a row of five town tabs at the top
// and three side buttons on the home town. The page creates it, publishes it
// in g_pObjTimeBarTown and clears that before it lets it go; the hub locks
// it during the arrival sequence and tutorials lock and unlock it.
//
// This first form builds the tabs (each a normal and a wider selected
// button, with hidden alert marks), their layout and the side buttons,
// switches them on and off, follows the town shown (tab, side buttons), shows
// the employ tab's marks as the free-recruit notice and places the
// home-event buttons; the caption, the hint line, the event alerts and the
// buttons' actions come later.
//
// Buttons are children of the page's button frame; the object holds them
// without retaining. Main thread only.

#include "data/ZRGameDataTypes.h"

#include "gx/scene/Node.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

// The tabs, left to right; 6 and 7 are the lock values of SetEnableBtn.
enum ETOWN_TOP_TYPE : int {
    ETOWN_TOP_COMMANDER = 0,
    ETOWN_TOP_MANUFACTURE = 1,
    ETOWN_TOP_HOME = 2,
    ETOWN_TOP_EMBASSY = 3,
    ETOWN_TOP_EMPLOY = 4,
    ETOWN_TOP_NONE = 6,
    ETOWN_TOP_ALL = 7,
};

// Where a home-event button leads.
enum EHOME_EV_MOVE_PATH : int {
    EHOME_EV_MOVE_SHOP = 0,
    EHOME_EV_MOVE_GACHA = 1,
    EHOME_EV_MOVE_STORY_EVENT = 2,
};

class objTimeBarTown : public gx::Node {
public:
    static constexpr int kTabCount = 5;
    static constexpr int kSideCount = 3;
    static constexpr float kTabY = 313.5f;
    static constexpr int kTabPriority = -3;
    static constexpr int kHomeEVCount = 3;

    objTimeBarTown(gx::Node* page, gx::Node* buttonFrame);
    ~objTimeBarTown() override;

    // The tab of a town: home 2, embassy 3, employ 4, commander 0,
    // manufacture 1; any other value 2.
    static ETOWN_TOP_TYPE ConvetToTownViewType(ETOWN_VIEWTYPE town);
    // Selects the town's tab and lays the tabs out.
    void setTownName(ETOWN_VIEWTYPE town);
    // 6 every button off, 7 every button on, 0..4 only that tab's two on
    // (side buttons untouched); other values change nothing.
    void SetEnableBtn(ETOWN_TOP_TYPE value);
    // A town became the one shown: its tab; side and home-event buttons
    // only on the home town and never during the first-run tutorial.
    void changeTown(ETOWN_VIEWTYPE town);
    // Shows or hides the employ tab's marks as the free-recruit notice.
    void EnableFreeGacha(bool on);
    // Puts a home-event button (picture: language folder) in slot 1..3,
    // replacing the slot's button; other slots are ignored. Tag = target.
    void CreateGUIHomeEV(const std::string& picture, int slot, EHOME_EV_MOVE_PATH target);

    gx::ControlButton* GetTab(int tab, bool selected) const;
    gx::ControlButton* GetSideButton(int slot) const;
    gx::Sprite* GetAlertMark(int tab, bool selected) const;
    // The home-event button of slot 1..3, or null.
    gx::ControlButton* GetHomeEVButton(int slot) const;
    ETOWN_TOP_TYPE GetShownTab() const { return m_eShownTab; }
    gx::Node* GetPage() const { return m_pPage; }
    gx::Node* GetButtonFrame() const { return m_pButtonFrame; }

private:
    gx::Node* m_pPage = nullptr;
    gx::Node* m_pButtonFrame = nullptr;
    gx::Node* m_pBarFrame = nullptr;
    gx::ControlButton* m_pTab[kTabCount] = {};
    gx::ControlButton* m_pTabSelected[kTabCount] = {};
    gx::Sprite* m_pAlert[kTabCount][2] = {};
    gx::Label* m_pAlertLabel[kTabCount][2] = {};
    gx::ControlButton* m_pSide[kSideCount] = {};
    gx::ControlButton* m_pHomeEV[kHomeEVCount] = {};
    // The tab whose selected button shows.
    ETOWN_TOP_TYPE m_eShownTab = ETOWN_TOP_HOME;
};

extern objTimeBarTown* g_pObjTimeBarTown;
