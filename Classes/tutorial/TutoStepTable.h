#pragma once
// The first-run tutorial's 146 steps as data: for each step, what ends it
// (the event and the screen it comes from) and what that event does, in
// order (the driver's operations). The driver (layerTutoMgr) runs a row when
// its event comes at its step and ignores every other event; the talk
// popup's texts, the guide's lines and the pointer's places of the step the
// row leads to are kept by those layers' own tables.
//
// Constant data; any thread.

#include <cstddef>

// The driver's children (ELAYER_TUTO_KIND) and the pointer's parts
// (ETUTO_ARROW_TYPE).
#include "tutorial/TutoKinds.h"

// What ends a step.
enum ETUTO_EVENT : unsigned char {
    // A tap on the guide once its line is complete (TouchClickIntroNPC).
    ETUTO_EVENT_TAP = 0,
    // The talk popup's button or tap area (BtnETCInfoTouchInsideUp).
    ETUTO_EVENT_POPUP,
    // The same, acted on only while the scripted boss battle is paused.
    ETUTO_EVENT_POPUP_PAUSED,
    // OK on the nickname entry (BtnETCInfoTouchInsideUp).
    ETUTO_EVENT_NICKNAME_OK,
    // OK on the country confirmation (BtnETCInfoTouchInsideUp).
    ETUTO_EVENT_COUNTRY_OK,
    // The step's screen reports that the player did what was shown (NextStep).
    ETUTO_EVENT_REPORT,
};

// Where the player acts at a step: the screen whose event ends it.
enum ETUTO_SCREEN : unsigned char {
    ETUTO_SCREEN_GUIDE = 0,          // layerTutoIntroNPC
    ETUTO_SCREEN_TALK_POPUP,         // layerTutoPopupNPCTalk
    ETUTO_SCREEN_NICKNAME,           // layerTutoInputNickName
    ETUTO_SCREEN_COUNTRY,            // layerTutoSelectCountry
    ETUTO_SCREEN_RECRUIT,            // layerTutoGacha
    ETUTO_SCREEN_STORY_SECTION,      // StorySectionLayer
    ETUTO_SCREEN_STORY_ALLY,         // StorySelectAllyLayer
    ETUTO_SCREEN_CONFIRM_PARTY,      // ConfirmPartyLayer
    ETUTO_SCREEN_FIELD_BATTLE,       // ZakoBattleLayer
    ETUTO_SCREEN_BOSS_BATTLE1,       // BossBattleTutorial (its unit area too)
    ETUTO_SCREEN_BOSS_BATTLE2,       // BossBattleTutorial2
    ETUTO_SCREEN_MAGIC_LIST,         // MagicListLayer
    ETUTO_SCREEN_RESULT_TALLY,       // BattleResultLayer
    ETUTO_SCREEN_TOWN_SELECT,        // layerTownSelect
    ETUTO_SCREEN_FREE_SCOUT,         // layerFreeGacha
    ETUTO_SCREEN_GENERAL_DETAIL,     // layerGeneralDetailView
    ETUTO_SCREEN_PARTY,              // layerParty
    ETUTO_SCREEN_GENERAL_LIST,       // layerGeneralList
    ETUTO_SCREEN_MAKE_TREASURE_LIST, // layerMakeTreasureList
    ETUTO_SCREEN_TREASURE_PIECE,     // layerMakeTreasurePiece
    ETUTO_SCREEN_PIECE_BOARD,        // PvPTreasure_SelectPiece
    ETUTO_SCREEN_PIECE_OPPONENT,     // PvPTreasure_SelectOpponent
    ETUTO_SCREEN_PVP_RESULT,         // PvPResultLayer
    ETUTO_SCREEN_POWER_UP,           // layerPowerUp
    ETUTO_SCREEN_TREASURE_LIST,      // listTreasure
    ETUTO_SCREEN_TREASURE_COUNT,     // layerTreasureCntDetailView
    ETUTO_SCREEN_COUNT
};

// The scenes of the road.
enum ETUTO_SCENE : unsigned char {
    ETUTO_SCENE_NONE = 0,     // (a screen that does not change the scene)
    ETUTO_SCENE_MAIN_SELECT,  // gsMainSelect, the first-run scene
    ETUTO_SCENE_HUB,          // gsSelectOffice
    ETUTO_SCENE_STORY_BATTLE, // the story battle scene
    ETUTO_SCENE_PVP,          // PvPScene
    ETUTO_SCENE_ANY,          // (the guide and the popup live in every scene)
};

// The driver's operations, run in the order of a row.
enum ETUTO_OP : unsigned char {
    ETUTO_OP_END = 0,          // (the end of a row's list)
    ETUTO_OP_NEXT,             // the step becomes one higher
    ETUTO_OP_GUIDE,            // the guide shown with the line of the new step (arg: its text)
    ETUTO_OP_GUIDE_HIDE,       //
    ETUTO_OP_GUIDE_NEW,        // a new guide made, showing the line of the new step (arg: its text)
    ETUTO_OP_GUIDE_FREE,       //
    ETUTO_OP_SHOWCASE_HIDE,    // the guide's treasure showcase hidden
    ETUTO_OP_POPUP,            // the talk popup shown with the text of the new step (arg: its text)
    ETUTO_OP_POPUP_TEXT,       // its text becomes that of the new step, shown or not (arg: its text)
    ETUTO_OP_POPUP_SHOW,       //
    ETUTO_OP_POPUP_HIDE,       //
    ETUTO_OP_POPUP_CREATE,     // the talk popup made, at minus half the window
    ETUTO_OP_POPUP_TAP_OFF,    // its tap area off
    ETUTO_OP_POPUP_TAP_ON,     //
    ETUTO_OP_POPUP_DRAG_ON,    // its drag detection on (and its tap area off)
    ETUTO_OP_POPUP_DRAG_OFF,   //
    ETUTO_OP_POPUP_BIND,       // its drags watched on the first boss battle's unit area
    ETUTO_OP_POINTER_CREATE,   // the pointer made and shown
    ETUTO_OP_POINTER_SHOW,     //
    ETUTO_OP_POINTER_HIDE,     //
    ETUTO_OP_PART_ON,          // a pointer part shown (arg: ETUTO_ARROW_TYPE)
    ETUTO_OP_PART_OFF,         // a pointer part hidden (arg: ETUTO_ARROW_TYPE)
    ETUTO_OP_MOVE,             // the pointer placed for the new step
    ETUTO_OP_BARS_SHOW,        // EnableActionMainGUI(true)
    ETUTO_OP_BARS_HIDE,        // EnableActionMainGUI(false)
    ETUTO_OP_HUD_LOCK,         // EnableObjGUI(false)
    ETUTO_OP_TOWN_LOCK,        // the town select button lock (arg)
    ETUTO_OP_HEADER_TABS,      // the town header bar's tabs (arg: objTimeBarTown::SetEnableBtn)
    ETUTO_OP_BOTTOM_BUTTONS,   // the bottom bar's buttons (arg: objMainButton5::SetEnableBtn)
    ETUTO_OP_OPEN,             // a child made and attached (arg: ELAYER_TUTO_KIND)
    ETUTO_OP_FREE,             // a child detached and forgotten (arg: ELAYER_TUTO_KIND)
    ETUTO_OP_HIDE,             // a child hidden (arg: ELAYER_TUTO_KIND)
    ETUTO_OP_FORGET,           // a child forgotten, left where it is (arg: ELAYER_TUTO_KIND)
    ETUTO_OP_CALLBACK,         // the screens' event callback, kept
    ETUTO_OP_CALLBACK_CLEAR,   // the same, then emptied
    ETUTO_OP_BATTLE_STEP,      // the scripted boss battle's next step
    ETUTO_OP_BATTLE_RESUME,    // the second boss battle resumes
    ETUTO_OP_SCHEME_ON,        // the second boss battle's scheme button enabled
    ETUTO_OP_DROP_TEXTURES,    // the texture cache drops what is not in use
    ETUTO_OP_NICK_CHECK,       // the nickname checks and request; the row stops on a failure
    ETUTO_OP_SAVE_TUTOR,       // the settings row's tutorial field (arg) saved
    ETUTO_OP_REGISTER,         // the registration; the row stops on a failure
    ETUTO_OP_BUILD_HUB,        // a hub scene without main layer, the driver moved into it
    ETUTO_OP_INSTALL_STARTERS, // the starter generals (ZRTutorialMgr::LoadJSONGeneralData)
    ETUTO_OP_RUN_HUB,          // the hub scene of BUILD_HUB replaces the running scene
    ETUTO_OP_HUB_STREET,       // the hub's main layer becomes the street (arg: carousel row, -1 as it is)
    ETUTO_OP_SECOND_ALLY,      // the second battle's ally from its canned reply
    ETUTO_OP_BATTLE_SCENE,     // the story battle scene replaces the running one, the driver moved into it
    ETUTO_OP_END_TUTORIAL,     // the end request, the login again and the hand-over to the hub
};

struct TutoOp {
    ETUTO_OP op = ETUTO_OP_END;
    short arg = 0;
};

struct TutoStep {
    static constexpr size_t kMaxOps = 14;

    short step = 0;
    ETUTO_EVENT event = ETUTO_EVENT_TAP;
    ETUTO_SCREEN screen = ETUTO_SCREEN_GUIDE;
    // Where the reporting screen itself takes the road with its report: a
    // scene of its own making, or none.
    ETUTO_SCENE leaves = ETUTO_SCENE_NONE;
    TutoOp ops[kMaxOps] = {};
};

class TutoStepTable {
public:
    // The row of a step; null for a step outside 1..146.
    static const TutoStep* Find(int step);
    // The class name of a screen ("" outside the terms).
    static const char* ScreenName(ETUTO_SCREEN screen);
    // The scene a screen lives in (ETUTO_SCENE_ANY for the guide and the
    // popup).
    static ETUTO_SCENE ScreenScene(ETUTO_SCREEN screen);
};
