#pragma once
// The header of the town select page: a row of five town tabs at the top, a
// caption with the building level of the town shown, a hint line where a
// small character says rotating tips or the current town event, blinking
// alert marks on the tabs of towns with an active timed event, three side
// buttons and up to three home-event buttons on the home town. The page
// creates it, publishes it in g_pObjTimeBarTown and clears that before it
// lets it go; the hub locks it during the arrival sequence, tutorials lock
// and unlock it, and the town-event request redraws its alerts.
//
// Buttons, labels and marks are children of the page's button frame; the
// object holds them without retaining, except the hint label, the speaker
// and its event mark, which carry actions that call back here (retained, so
// the destructor can stop them whatever was freed first). Also retains the
// six speaker textures. The object itself stays out of the scene. Main
// thread only.

#include "data/ZRGameDataTypes.h"

#include "gx/core/Color.h"
#include "gx/scene/Node.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
class Texture2D;
} // namespace gx

struct SEVENT_DATA;
class layerETC_Gift;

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
    static constexpr int kSpeakerCount = 6;
    // Hint states.
    static constexpr int kTextTips = 0;
    static constexpr int kTextEvent = 2;
    // Event types the bar reads.
    static constexpr int kEventCommander = 8;
    static constexpr int kEventCommander2 = 9;
    static constexpr int kEventManufacture = 6;
    static constexpr int kEventEmploy = 7;
    // Where the hint label stands still, and how long a tip stays and moves.
    static constexpr float kTextX = -70;
    static constexpr float kTextY = -107;
    static constexpr float kTipStay = 5;
    static constexpr float kTipMove = 2;

    objTimeBarTown(gx::Node* page, gx::Node* buttonFrame);
    ~objTimeBarTown() override;

    // The tab of a town: home 2, embassy 3, employ 4, commander 0,
    // manufacture 1; any other value 2.
    static ETOWN_TOP_TYPE ConvetToTownViewType(ETOWN_VIEWTYPE town);
    // Selects the town's tab and lays the tabs out.
    void setTownName(ETOWN_VIEWTYPE town);
    // 6 every tab, side and home-event button off, 7 all on, 0..4 only that
    // tab's two on (side and home-event buttons untouched); other values
    // change nothing.
    void SetEnableBtn(ETOWN_TOP_TYPE value);
    // A town became the one shown: its tab, gift mark, caption and hint
    // line; side and home-event buttons only on the home town and never
    // during the first-run tutorial. Any other value counts as home.
    void changeTown(ETOWN_VIEWTYPE town);
    // Switches the current tab's caption and hint line; nothing when the tab
    // is already current.
    void ChangeTopText(ETOWN_TOP_TYPE tab);
    // Starts the blinking alerts of the tabs whose event is active at the
    // server time and stops those whose event is not (the employ tab keeps
    // its free-recruit notice). Also re-decides the current tab's hint line
    // when its event came or went.
    void DrawEventAlert();
    // Starts (true) or stops (false) the employ tab's alerts as the
    // free-recruit notice.
    void EnableFreeGacha(bool on);
    // Puts a home-event button (picture: language folder) in slot 1..3,
    // replacing the slot's button; other slots are ignored. Tag = target.
    void CreateGUIHomeEV(const std::string& picture, int slot, EHOME_EV_MOVE_PATH target);

    // Whether the event of the type exists and its window is open at the
    // server time.
    static bool IsTownEventActive(int type);
    // Whether the window is open at the time (seconds of the epoch, read in
    // the local calendar).
    static bool ChecktownEventDay(const SEVENT_DATA& event, long now);

    // The side buttons (touch-down): 0 web popup, 1 Facebook friends page, 2
    // gift box; the gift box's back button (touch-up-inside).
    void BtnClickSide(gx::Ref* sender, unsigned controlEvent);
    void BtnPopupBack(gx::Ref* sender, unsigned controlEvent);
    // A home-event button (touch-down): by its tag, the shop, the recruit
    // page or the story event's chapters.
    void BtnClickHomeEV(gx::Ref* sender, unsigned controlEvent);

    // The rolling tips' steps (action call-backs).
    void UpdateRandomText();
    void EndActionChangeRandomText();

    gx::ControlButton* GetTab(int tab, bool selected) const;
    gx::ControlButton* GetSideButton(int slot) const;
    gx::Sprite* GetAlertMark(int tab, bool selected) const;
    gx::Label* GetAlertLabel(int tab, bool selected) const;
    // The home-event button of slot 1..3, or null.
    gx::ControlButton* GetHomeEVButton(int slot) const;
    ETOWN_TOP_TYPE GetShownTab() const { return m_eShownTab; }
    ETOWN_TOP_TYPE GetCurrentTab() const { return m_eCurTab; }
    gx::Node* GetPage() const { return m_pPage; }
    gx::Node* GetButtonFrame() const { return m_pButtonFrame; }
    gx::Node* GetBarFrame() const { return m_pBarFrame; }
    // The white caption and its black copy.
    gx::Label* GetTopText(bool shadow) const { return m_pTopText[shadow ? 1 : 0]; }
    gx::Scale9Sprite* GetTextStrip() const { return m_pTextBG; }
    // The black hint label and its grey copy.
    gx::Label* GetRandomText(bool copy) const { return copy ? m_pRandomTextCopy : m_pRandomText; }
    gx::Sprite* GetSpeaker() const { return m_pSpeaker; }
    gx::Sprite* GetEventMark() const { return m_pEventMark; }
    gx::Sprite* GetGiftMark() const { return m_pGiftMark; }
    gx::Texture2D* GetSpeakerTexture(int n) const;
    int GetTextState() const { return m_nTextState; }
    int GetEventType() const { return m_nEventType; }
    layerETC_Gift* GetGiftPopup() const { return m_pGiftPopup; }

private:
    void BuildTabs();
    void BuildHintLine();
    void CheckTownEvent();
    bool ChecktownEventType(int type);
    void ChangeRandomText(float value);
    void StartRollingRandomText();
    void StopEventMark();
    void HopSpeaker();
    // Runs and shows (true) or stops and hides (false) a tab's four alert nodes.
    void BlinkAlert(int tab, bool on);
    bool AlertShown(int tab) const;

    gx::Node* m_pPage = nullptr;
    gx::Node* m_pButtonFrame = nullptr;
    gx::Node* m_pBarFrame = nullptr;
    gx::ControlButton* m_pTab[kTabCount] = {};
    gx::ControlButton* m_pTabSelected[kTabCount] = {};
    gx::Sprite* m_pAlert[kTabCount][2] = {};
    gx::Label* m_pAlertLabel[kTabCount][2] = {};
    gx::Label* m_pTopText[2] = {};
    gx::ControlButton* m_pSide[kSideCount] = {};
    gx::ControlButton* m_pHomeEV[kHomeEVCount] = {};
    gx::Sprite* m_pGiftMark = nullptr;
    gx::Scale9Sprite* m_pTextBG = nullptr;
    gx::Label* m_pRandomText = nullptr;               // retained
    gx::Label* m_pRandomTextCopy = nullptr;           // child of m_pRandomText
    gx::Sprite* m_pSpeaker = nullptr;                 // retained
    gx::Sprite* m_pEventMark = nullptr;               // retained; child of m_pSpeaker
    gx::Texture2D* m_pSpeakerTex[kSpeakerCount] = {}; // retained
    // The tab whose selected button shows.
    ETOWN_TOP_TYPE m_eShownTab = ETOWN_TOP_HOME;
    // The tab the caption and the hint line are for.
    ETOWN_TOP_TYPE m_eCurTab = ETOWN_TOP_HOME;
    int m_nTextState = kTextTips;
    int m_nEventType = 0;
    int m_nSideTag = -1;
    // The employ tab's alerts stand for the free recruit too.
    bool m_bFreeGacha = false;
    layerETC_Gift* m_pGiftPopup = nullptr; // child of the page while open
};

extern objTimeBarTown* g_pObjTimeBarTown;

// Display-text ids of the tips of each tab, drawn with equal chance.
extern const int g_nTextNumMsgCmd[10];
extern const int g_nTextNumMsgMfc[10];
extern const int g_nTextNumMsgHome[10];
extern const int g_nTextNumMsgEmb[6];
extern const int g_nTextNumMsgEmp[2];
