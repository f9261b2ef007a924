// The first-run tutorial's steps, one row a step: what ends the step, where
// the player acts, and what the driver then does, in order.

#include "tutorial/TutoStepTable.h"

#include <initializer_list>

namespace {

// The argument is narrowed to a short, which holds what the rows pass, from -1 in HubStreet(-1) to
// 3169 in Guide(3169). Operations that need no argument carry 0.
constexpr TutoOp Op(ETUTO_OP op, int arg = 0) {
    return TutoOp{op, static_cast<short>(arg)};
}

// Next usually opens a row, so that what follows works on the step the row leads to: in row 10 it
// stands before Guide(3067), and the line shown is that of step 11. A few rows do some work ahead
// of it, such as Free(Section) in row 18. Row 146 has no Next, because no step follows.
constexpr TutoOp Next = Op(ETUTO_OP_NEXT);
// Each row that has Move runs it after Next, because the pointer's place goes by the step. Before
// Next, the pointer would be placed for the step just ended.
constexpr TutoOp Move = Op(ETUTO_OP_MOVE);
constexpr TutoOp GuideHide = Op(ETUTO_OP_GUIDE_HIDE);
// Row 79 frees the guide ahead of the battle scene, and row 106 brings in a new one with GuideNew.
// Rows 80 to 105 neither show the guide nor wait for a tap on it, and a row added among them can't
// count on it either.
constexpr TutoOp GuideFree = Op(ETUTO_OP_GUIDE_FREE);
// Showcase changes come in with the guide's lines, so there is no operation here to show it, only
// this one to take it down.
constexpr TutoOp ShowcaseHide = Op(ETUTO_OP_SHOWCASE_HIDE);
// Shows the popup without touching its text. Row 126 uses it to put PopupTapOff between the
// showing and the new text; other rows that bring the popup back use Popup, which does both.
constexpr TutoOp PopupShow = Op(ETUTO_OP_POPUP_SHOW);
constexpr TutoOp PopupHide = Op(ETUTO_OP_POPUP_HIDE);
// Row 22 creates the popup before any row waits for its button; the first such row is 23. Popup
// operations placed earlier would have nothing to act on, and Run passes over a null popup without
// a word.
constexpr TutoOp PopupCreate = Op(ETUTO_OP_POPUP_CREATE);
// Taken back by PopupTapOn one row later: 68 and 69, then 126 and 127. In steps 69 and 127 the
// popup stays up while the detail view or the treasure list, not the popup's button, ends the
// step. Leaving out PopupTapOn would carry the setting into the later Button steps.
constexpr TutoOp PopupTapOff = Op(ETUTO_OP_POPUP_TAP_OFF);
constexpr TutoOp PopupTapOn = Op(ETUTO_OP_POPUP_TAP_ON);
// Rows 33 and 38 switch it on for steps 34 and 39, which end with a drag the battle reports. The
// rows of those two steps switch it off again.
constexpr TutoOp PopupDragOn = Op(ETUTO_OP_POPUP_DRAG_ON);
constexpr TutoOp PopupDragOff = Op(ETUTO_OP_POPUP_DRAG_OFF);
// Follows Open(Boss1) in row 26, so the boss battle has been opened by the time it runs.
constexpr TutoOp PopupBind = Op(ETUTO_OP_POPUP_BIND);
// Row 14 creates the pointer before switching on its arrow and placing it. Run ignores pointer
// operations while the pointer is null, so the other order would lose them silently.
constexpr TutoOp PointerCreate = Op(ETUTO_OP_POINTER_CREATE);
constexpr TutoOp PointerShow = Op(ETUTO_OP_POINTER_SHOW);
constexpr TutoOp PointerHide = Op(ETUTO_OP_POINTER_HIDE);
constexpr TutoOp BarsShow = Op(ETUTO_OP_BARS_SHOW);
// Each BarsHide goes with a stretch of guide talk and is undone when the player has to act again:
// 15 by 17, 18 by 19, 46 by 48 and 49 by 50.
constexpr TutoOp BarsHide = Op(ETUTO_OP_BARS_HIDE);
// The lock closes every header tab, so in rows 48 and 119 HeaderTabs comes after it. In the other
// order the tab the player needs would be closed again.
constexpr TutoOp HudLock = Op(ETUTO_OP_HUD_LOCK);
constexpr TutoOp Callback = Op(ETUTO_OP_CALLBACK);
constexpr TutoOp CallbackClear = Op(ETUTO_OP_CALLBACK_CLEAR);
constexpr TutoOp BattleStep = Op(ETUTO_OP_BATTLE_STEP);
constexpr TutoOp BattleResume = Op(ETUTO_OP_BATTLE_RESUME);
constexpr TutoOp SchemeOn = Op(ETUTO_OP_SCHEME_ON);
// Stands before Open(Boss1) and Open(Boss2), so old textures can go before the boss battle brings
// in its own. Run afterwards, it would leave both sets in memory during loading.
constexpr TutoOp DropTextures = Op(ETUTO_OP_DROP_TEXTURES);
// First in row 5, while the nickname entry is still open; Free(NickName) and SaveTutor(1) come
// after it.
constexpr TutoOp NickCheck = Op(ETUTO_OP_NICK_CHECK);
// First in row 10, ahead of Free(Country) and of the guide's line, whose text at step 11 depends
// on the affiliation.
constexpr TutoOp Register = Op(ETUTO_OP_REGISTER);
// Row 13 keeps the order build, install the starters, open the recruit, run. The hub is complete,
// with the recruit opened, before it becomes the running scene, and HudLock follows once it runs.
constexpr TutoOp BuildHub = Op(ETUTO_OP_BUILD_HUB);
constexpr TutoOp InstallStarters = Op(ETUTO_OP_INSTALL_STARTERS);
constexpr TutoOp RunHub = Op(ETUTO_OP_RUN_HUB);
constexpr TutoOp SecondAlly = Op(ETUTO_OP_SECOND_ALLY);
constexpr TutoOp BattleScene = Op(ETUTO_OP_BATTLE_SCENE);
constexpr TutoOp EndTutorial = Op(ETUTO_OP_END_TUTORIAL);

// Run does not read the number; it calls UpdateText, which takes no argument. The guide's lines
// have a text of their own for each step, so a change of text here has to be made there too.
constexpr TutoOp Guide(int text) {
    return Op(ETUTO_OP_GUIDE, text);
}
constexpr TutoOp GuideNew(int text) {
    return Op(ETUTO_OP_GUIDE_NEW, text);
}
// Shows the popup and updates its text. It is for rows that find the popup hidden, such as 41,
// after row 40 hid it.
constexpr TutoOp Popup(int text) {
    return Op(ETUTO_OP_POPUP, text);
}
// Updates the text and leaves visibility alone, for a popup that is already up: row 27 shows it
// with 3079, and row 28 only moves on to 3080.
constexpr TutoOp PopupText(int text) {
    return Op(ETUTO_OP_POPUP_TEXT, text);
}
// Adds a part to those already on. Row 28 lights Frame1 and row 30 adds Frame2, so step 31 has
// both frames.
constexpr TutoOp On(ETUTO_ARROW_TYPE part) {
    return Op(ETUTO_OP_PART_ON, part);
}
// A part stays on until a row names it or AllParts: Frame1, lit by row 28, goes out only in row
// 38. When adding an On, look for the row that ends it.
constexpr TutoOp Off(ETUTO_ARROW_TYPE part) {
    return Op(ETUTO_OP_PART_OFF, part);
}
// Each layer opened in the table is let go by a later row, with Free or Forget. NickName, for
// example, is opened by row 4 and freed by row 5.
constexpr TutoOp Open(ELAYER_TUTO_KIND kind) {
    return Op(ETUTO_OP_OPEN, kind);
}
constexpr TutoOp Free(ELAYER_TUTO_KIND kind) {
    return Op(ETUTO_OP_FREE, kind);
}
// Used for the ally selection alone. Row 21, which leaves for the story battle, only hides it, and
// row 22 frees it once the field battle has reported.
constexpr TutoOp Hide(ELAYER_TUTO_KIND kind) {
    return Op(ETUTO_OP_HIDE, kind);
}
// Used for the two boss battles, which hang on the driver's parent and not on the driver. Rows 45
// and 103 use it after the result tally has taken over; the layers on the driver are ended with
// Free.
constexpr TutoOp Forget(ELAYER_TUTO_KIND kind) {
    return Op(ETUTO_OP_FORGET, kind);
}
constexpr TutoOp TownLock(int lock) {
    return Op(ETUTO_OP_TOWN_LOCK, lock);
}
constexpr TutoOp HeaderTabs(int tabs) {
    return Op(ETUTO_OP_HEADER_TABS, tabs);
}
constexpr TutoOp BottomButtons(int buttons) {
    return Op(ETUTO_OP_BOTTOM_BUTTONS, buttons);
}
constexpr TutoOp SaveTutor(int value) {
    return Op(ETUTO_OP_SAVE_TUTOR, value);
}
constexpr TutoOp HubStreet(int row) {
    return Op(ETUTO_OP_HUB_STREET, row);
}

// These are bare parts, to be wrapped in On or Off. In the page tutorials' table the same names
// stand for whole switch-on operations, so rows can't be copied across unchanged.
constexpr ETUTO_ARROW_TYPE Arrow = ETUTO_ARROW_ARROW;
constexpr ETUTO_ARROW_TYPE Hand = ETUTO_ARROW_HAND;
constexpr ETUTO_ARROW_TYPE Frame1 = ETUTO_ARROW_FRAME1;
constexpr ETUTO_ARROW_TYPE Frame2 = ETUTO_ARROW_FRAME2;
constexpr ETUTO_ARROW_TYPE AllParts = ETUTO_ARROW_ALL;

// Layer kinds, for Open, Free, Hide and Forget. The screens have similar names further down, such
// as Boss1 here and BossBattle1 there; the two enums don't convert into each other, so a mix-up
// fails to compile.
constexpr ELAYER_TUTO_KIND NickName = ELAYER_TUTO_NICKNAME;
constexpr ELAYER_TUTO_KIND Country = ELAYER_TUTO_COUNTRY;
constexpr ELAYER_TUTO_KIND Recruit = ELAYER_TUTO_GACHA;
constexpr ELAYER_TUTO_KIND Section = ELAYER_TUTO_STORY_SECTION;
constexpr ELAYER_TUTO_KIND Ally = ELAYER_TUTO_STORY_ALLY;
constexpr ELAYER_TUTO_KIND Boss1 = ELAYER_TUTO_BOSS_BATTLE1;
constexpr ELAYER_TUTO_KIND Boss2 = ELAYER_TUTO_BOSS_BATTLE2;

// Rows 5 and 10 call this directly, because the nickname and country confirmations have events of
// their own. The other rows go through the helpers below, which fix the event and, for the guide
// and the popup, the screen as well.
constexpr TutoStep Row(int step, ETUTO_EVENT event, ETUTO_SCREEN screen, std::initializer_list<TutoOp> ops,
                       ETUTO_SCENE leaves = ETUTO_SCENE_NONE) {
    TutoStep row;
    row.step = static_cast<short>(step);
    row.event = event;
    row.screen = screen;
    row.leaves = leaves;
    size_t i = 0;
    // Nothing checks the length here, but the table is constexpr, so a row too long for TutoStep's
    // array stops the build. Row 110 is the longest, with 11 operations.
    for (const TutoOp& op : ops)
        row.ops[i++] = op;
    return row;
}

constexpr TutoStep Tap(int step, std::initializer_list<TutoOp> ops) {
    return Row(step, ETUTO_EVENT_TAP, ETUTO_SCREEN_GUIDE, ops);
}
// Ends on the popup's button, so the popup has to be visible when the step begins: row 50 shows it
// for step 51.
constexpr TutoStep Button(int step, std::initializer_list<TutoOp> ops) {
    return Row(step, ETUTO_EVENT_POPUP, ETUTO_SCREEN_TALK_POPUP, ops);
}
// Same screen as Button but another event. It occurs only within the two scripted boss battles, in
// steps 30 to 40 and in step 93, where plain Button rows such as 31 and 36 stand between.
constexpr TutoStep Paused(int step, std::initializer_list<TutoOp> ops) {
    return Row(step, ETUTO_EVENT_POPUP_PAUSED, ETUTO_SCREEN_TALK_POPUP, ops);
}
// A step the screen reports; what the player does there is in the comment
// after the row.
constexpr TutoStep Report(int step, ETUTO_SCREEN screen, std::initializer_list<TutoOp> ops,
                          ETUTO_SCENE leaves = ETUTO_SCENE_NONE) {
    // `leaves` names the scene the reporting screen itself goes to. Row 21 is reported in the hub
    // and leaves for the story battle, where step 22 takes place. Rows 13 and 79 also change
    // scene, but through RunHub and BattleScene, so they leave it unset.
    return Row(step, ETUTO_EVENT_REPORT, screen, ops, leaves);
}

// Screens that report a step, for the third column of the rows. Each one's class name and scene
// are in kScreens below.
constexpr ETUTO_SCREEN Recruited = ETUTO_SCREEN_RECRUIT;
constexpr ETUTO_SCREEN SectionScreen = ETUTO_SCREEN_STORY_SECTION;
constexpr ETUTO_SCREEN AllyScreen = ETUTO_SCREEN_STORY_ALLY;
constexpr ETUTO_SCREEN ConfirmParty = ETUTO_SCREEN_CONFIRM_PARTY;
constexpr ETUTO_SCREEN Field = ETUTO_SCREEN_FIELD_BATTLE;
constexpr ETUTO_SCREEN BossBattle1 = ETUTO_SCREEN_BOSS_BATTLE1;
constexpr ETUTO_SCREEN BossBattle2 = ETUTO_SCREEN_BOSS_BATTLE2;
constexpr ETUTO_SCREEN MagicList = ETUTO_SCREEN_MAGIC_LIST;
constexpr ETUTO_SCREEN Tally = ETUTO_SCREEN_RESULT_TALLY;
constexpr ETUTO_SCREEN TownSelect = ETUTO_SCREEN_TOWN_SELECT;
constexpr ETUTO_SCREEN FreeScout = ETUTO_SCREEN_FREE_SCOUT;
constexpr ETUTO_SCREEN Detail = ETUTO_SCREEN_GENERAL_DETAIL;
constexpr ETUTO_SCREEN Party = ETUTO_SCREEN_PARTY;
constexpr ETUTO_SCREEN GeneralList = ETUTO_SCREEN_GENERAL_LIST;
constexpr ETUTO_SCREEN MakeList = ETUTO_SCREEN_MAKE_TREASURE_LIST;
constexpr ETUTO_SCREEN PieceView = ETUTO_SCREEN_TREASURE_PIECE;
constexpr ETUTO_SCREEN PieceBoard = ETUTO_SCREEN_PIECE_BOARD;
constexpr ETUTO_SCREEN PieceOpponent = ETUTO_SCREEN_PIECE_OPPONENT;
constexpr ETUTO_SCREEN PvPResult = ETUTO_SCREEN_PVP_RESULT;
constexpr ETUTO_SCREEN PowerUp = ETUTO_SCREEN_POWER_UP;
constexpr ETUTO_SCREEN TreasureList = ETUTO_SCREEN_TREASURE_LIST;
constexpr ETUTO_SCREEN TreasureCount = ETUTO_SCREEN_TREASURE_COUNT;

constexpr ETUTO_SCENE ToHub = ETUTO_SCENE_HUB;

// clang-format off
constexpr TutoStep kSteps[] = {
    Tap(1, {Next, Guide(3062)}),
    Tap(2, {Next, Guide(3164)}),
    Tap(3, {Next, Guide(3063)}),
    Tap(4, {Next, GuideHide, Open(NickName)}),
    Row(5, ETUTO_EVENT_NICKNAME_OK, ETUTO_SCREEN_NICKNAME,
        {NickCheck, Free(NickName), Next, Guide(3064), SaveTutor(1)}),
    Tap(6, {Next, Guide(3065)}),
    Tap(7, {Next, Guide(3165)}),
    Tap(8, {Next, Guide(3066)}),
    Tap(9, {Next, GuideHide, Open(Country)}),
    // The guide's line of step 11 is 3067, 3068 or 3069 by the affiliation.
    Row(10, ETUTO_EVENT_COUNTRY_OK, ETUTO_SCREEN_COUNTRY, {Register, Free(Country), Next, Guide(3067)}),
    Tap(11, {Next, Guide(3071)}),
    Tap(12, {Next, Guide(3167)}),
    Tap(13, {Next, GuideHide, BuildHub, InstallStarters, Open(Recruit), RunHub, HudLock}),
    Report(14, Recruited, {Next, PointerCreate, On(Arrow), Move}), // the reveal ends
    Report(15, Recruited, // the detail view is closed
           {Free(Recruit), BarsHide, Next, Guide(3072), PointerHide, Off(Arrow)}),
    Tap(16, {Next, Guide(3073)}),
    Tap(17, {Next, GuideHide, BarsShow, HudLock, Open(Section), PointerShow, On(Frame1), Move}),
    Report(18, SectionScreen, // a section is chosen
           {Free(Section), BarsHide, Next, Off(Frame1), PointerHide, Guide(3074)}),
    Tap(19, {Next, BarsShow, GuideHide, Open(Ally), PointerShow, On(Arrow), Move}),
    Report(20, AllyScreen, {Next, On(Arrow), Move}), // the ally of the first row is chosen
    Report(21, ConfirmParty, {Next, Off(Arrow), PointerHide, Hide(Ally)},
           ETUTO_SCENE_STORY_BATTLE), // the start button
    Report(22, Field, {Next, Free(Ally), PopupCreate, PopupText(3075)}), // the team bonuses have been shown
    Button(23, {Callback, Next, PopupHide}),
    Report(24, Field, {Next, Popup(3077)}), // the first fight is over
    Button(25, {CallbackClear, Next, PopupHide}),
    Report(26, Field, {Next, DropTextures, Open(Boss1), PopupBind}), // the boss comes
    Report(27, BossBattle1, {Next, Popup(3079)}), // the battle starts
    Button(28, {Next, PopupText(3080), PointerShow, On(Frame1), Move}),
    Button(29, {Next, BattleStep}),
    Paused(30, {Next, On(Frame2), Move, PopupText(3081)}),
    Button(31, {BattleStep, Next}),
    Paused(32, {Next, Off(Frame2), Move, PopupText(3082)}),
    Paused(33, {Next, On(Hand), Move, PopupText(3083), PopupDragOn}),
    Report(34, BossBattle1, // a drag upward on the unit area
           {Next, Off(Hand), Move, PopupText(3084), PopupDragOff, BattleStep}),
    Paused(35, {Next, On(Frame2), Move, PopupText(3085), BattleStep}),
    Button(36, {Next, Off(Frame2), Move, PopupText(3086)}),
    Paused(37, {Next, Off(Frame2), Move, PopupText(3087), BattleStep}),
    Paused(38, {Next, Off(Frame1), On(Hand), Move, PopupText(3088), PopupDragOn}),
    Report(39, BossBattle1, // a drag downward on the unit area
           {Next, Off(Hand), On(Arrow), On(Frame1), Move, PopupText(3089), PopupDragOff, BattleStep}),
    Paused(40, {Next, Off(Arrow), Off(Frame1), PointerHide, PopupHide, BattleStep}),
    Report(41, BossBattle1, // 2 s after its next scripted step
           {Next, On(Arrow), Off(Frame1), Move, Popup(3090)}),
    Button(42, {Next, Move, PopupText(3091)}),
    Button(43, {Next, PointerHide, Off(AllParts), PopupHide, BattleStep}),
    // The boss battle reports the result tally's opening (its hand-over).
    Report(44, BossBattle1, {Next, PointerShow, On(Frame1), Move}), // the result tally opens
    Report(45, Tally, {Next, Forget(Boss1), On(Frame1), Move}), // the level-up OK
    Report(46, Tally, // the tally ends the battle
           {Next, PointerHide, Off(Frame1), BarsHide, Guide(3092)}, ToHub),
    Tap(47, {Next, Guide(3093)}),
    Tap(48, {Next, BarsShow, GuideHide, PointerShow, On(Arrow), Move, TownLock(1), HudLock, HeaderTabs(4)}),
    Report(49, TownSelect, {Next, Guide(3094), BarsHide, PointerHide, Off(Arrow)}), // the top menu button
    Tap(50, {Next, BarsShow, PointerShow, On(Arrow), Move, TownLock(2), GuideHide, Popup(3095)}),
    Button(51, {Next, PopupHide}),
    Report(52, TownSelect, {Next, PointerHide, Off(Arrow)}), // the left building button
    Report(53, FreeScout, {Next, PointerShow, On(Arrow), Move}), // the scout's animation ends
    Report(54, Detail, // OK on the scouted general
           {Next, HubStreet(-1), PointerHide, Off(Arrow), Guide(3096)}),
    Tap(55, {Next, GuideHide, PointerShow, On(Arrow), Move, TownLock(1), BottomButtons(7), HeaderTabs(2)}),
    Report(56, TownSelect, {Next, On(Arrow), Move, TownLock(2)}), // the top menu button
    Report(57, TownSelect, {Next, Off(Arrow), Popup(3097)}), // the left building button
    Button(58, {Next, PopupHide, PointerShow, On(Arrow), Move}),
    Report(59, Party, {Next, Move}), // general slot 4 is tapped
    Report(60, Party, {Next, Move}), // the change button
    Report(61, GeneralList, {Next, PointerHide, Popup(3098)}), // the selection animation ends
    Button(62, {Next, PopupText(3099), PointerShow, On(Arrow), On(Frame1), Move}),
    Button(63, {Next, PopupText(3100), Move}),
    Button(64, {Next, PopupText(3101), Move}),
    Button(65, {Next, PopupText(3102), Move}),
    Button(66, {Next, PopupText(3103), Move}),
    Button(67, {Next, PopupText(3104), Move}),
    Button(68, {Next, PopupText(3105), PopupTapOff, Move}),
    Report(69, Detail, {Next, PopupTapOn, PopupHide, Off(Frame1), Move}), // OK on the detail view
    Report(70, Party, {Next, Move}), // general slot 5 is tapped
    Report(71, Party, {Next, Move}), // the change button
    Report(72, GeneralList, {Next, On(Frame1), Move}), // the selection animation ends
    Report(73, Detail, {Next, Off(Arrow), Move, Popup(3106)}), // OK on the detail view
    Button(74, {Next, Move, PopupText(3107), CallbackClear}),
    Button(75, {Next, On(Frame1), Move, PopupText(3108)}),
    Button(76, {Next, PointerHide, Off(AllParts), PopupText(3109)}),
    Button(77, {Next, PointerShow, On(Arrow), Move, PopupText(3110)}),
    Button(78, {Next, PointerHide, Off(Arrow), PopupHide, Guide(3111)}),
    Tap(79, {Next, GuideHide, SecondAlly, DropTextures, GuideFree, BattleScene}),
    Report(80, Field, {Next, Popup(3112)}), // 1.5 s after the scripted first attack
    Button(81, {Next, PopupText(3113), PointerShow, On(Frame1), Move}),
    Button(82, {Next, PopupText(3115), Move, CallbackClear}),
    Button(83, {Next, PopupHide, PointerShow, On(Arrow), On(Frame1), Move}),
    Report(84, Field, {Next, Move}), // the card button of unit 6
    Report(85, Field, {Next, PointerHide, Off(AllParts)}), // the magic start effect begins
    Report(86, Field, {Next, Popup(3117)}), // 2 s after the magic took effect
    Button(87, {Next, PopupHide, CallbackClear}),
    Report(88, Field, {Next, DropTextures, Open(Boss2)}), // the boss comes
    Report(89, BossBattle2, {Next}), // the battle starts
    Report(90, BossBattle2, {Next, Popup(3118)}), // its pause at step 90
    Button(91, {Next, PopupText(3119)}),
    Button(92, {Next, BattleStep}),
    Paused(93, {Next, PopupText(3120), PointerShow, On(Arrow), On(Frame1), Move}),
    Button(94, {Next, PopupText(3121)}),
    Button(95, {Next, PopupHide, SchemeOn}),
    Report(96, BossBattle2, {Next, PointerHide, Off(AllParts), Popup(3122)}), // the scheme button
    Button(97, {Next, PopupText(3123)}),
    Button(98, {Next, PopupHide, PointerShow, On(Arrow), On(Frame1), Move}),
    Report(99, MagicList, {Next, PointerHide, Off(AllParts), PopupHide}), // magic 6 is chosen
    Report(100, BossBattle2, {Next, Popup(3124)}), // its pause at step 100
    Button(101, {Next, PopupHide, BattleStep, BattleResume}),
    Report(102, BossBattle2, {Next}), // the result tally opens
    Report(103, Tally, // 2 s after the level-up effect
           {Next, Forget(Boss2), PointerHide, Off(AllParts), Popup(3125)}),
    Button(104, {Next, PopupHide, PointerShow, On(Frame1), Move}),
    Report(105, Tally, {Next, Move}), // the level-up OK
    Report(106, Tally, {Next, PointerHide, Off(Frame1), GuideNew(3126)}, ToHub), // the tally ends the battle
    Tap(107, {Next, Guide(3168)}),
    Tap(108, {Next, Guide(3127), PointerShow, On(Frame1), Move}),
    Tap(109, {Next, Guide(3128)}),
    Tap(110, {Next, ShowcaseHide, GuideHide, HudLock, TownLock(2), HubStreet(5), PopupHide, PointerShow, On(Frame1),
              On(Arrow), Move}),
    Report(111, TownSelect, {Next, Move}), // the left building button
    Report(112, MakeList, {Next, Move}), // a recipe's button
    Report(113, PieceView, {Next, Move}), // the PvP button
    Report(114, PieceBoard, {Next, Move, Off(AllParts), Popup(3129)}), // piece 6 is tapped
    Button(115, {Next, PopupHide, On(Frame1), On(Arrow), Move}),
    Report(116, PieceOpponent, // an opponent row's button
           {Next, PointerHide, Off(AllParts)}, ETUTO_SCENE_PVP),
    Report(117, PvPResult, {Next, PointerShow, On(Arrow), On(Frame1), Move}), // the result screen opens
    Report(118, PvPResult, {Next, PointerHide, Off(AllParts), Guide(3130)}, ToHub), // OK on the result
    Tap(119, {Next, HudLock, TownLock(2), HeaderTabs(6), GuideHide, ShowcaseHide, PointerShow, On(Arrow), Move}),
    Report(120, TownSelect, {Next, PointerHide, Off(AllParts), Guide(3131)}), // the left building button
    Tap(121, {Next, GuideHide, Popup(3132)}),
    Button(122, {Next, PointerShow, On(Frame1), On(Arrow), Move, PopupHide}),
    Report(123, GeneralList, {Next, Off(Frame1), Move}), // the selection animation ends
    Report(124, Detail, {Next, PointerHide, Off(Arrow), Popup(3133)}), // OK on the detail view
    Button(125, {Next, PopupHide, PointerShow, On(Arrow), On(Frame1), Move}),
    Report(126, PowerUp, {Next, Move, PopupShow, PopupTapOff, PopupText(3134)}), // the treasure button
    Report(127, TreasureList, {Next, Move, PopupHide, PopupTapOn}), // a treasure is tapped
    Report(128, TreasureCount, {Next, Move, Popup(3135)}), // OK on the count
    Button(129, {Next, Move, PopupHide}),
    Report(130, PowerUp, {Next, PointerHide, Off(AllParts)}), // the upgrade button
    Report(131, PowerUp, {Next, Popup(3136)}), // the door animation ends
    Button(132, {Next, PopupHide, Guide(3137), CallbackClear}),
    Tap(133, {Next, GuideHide, Popup(3138)}),
    Button(134, {Next, PopupHide, PointerShow, On(Arrow), On(Frame1), Move}),
    Report(135, PowerUp, {Next, Move}), // the treasure button
    Report(136, TreasureList, {Next, Move, PopupHide}), // a treasure is tapped
    Report(137, TreasureCount, {Next, Popup(3140), Move}), // OK on the count
    Button(138, {Next, Move, PopupHide}),
    Report(139, PowerUp, {Next, PointerHide, Off(AllParts)}), // the upgrade button
    Report(140, PowerUp, {Next, Popup(3141)}), // the awakening animation ends
    Button(141, {Next, CallbackClear, PopupHide, Guide(3142)}),
    Tap(142, {Next, Guide(3166)}),
    Tap(143, {Next, Guide(3143)}),
    Tap(144, {Next, ShowcaseHide, Guide(3144)}),
    Tap(145, {Next, Guide(3169)}),
    Tap(146, {EndTutorial}),
};
// clang-format on

constexpr size_t kStepCount = sizeof kSteps / sizeof kSteps[0];

// Checks that row i holds step i + 1. A missing, doubled or swapped row breaks the build.
constexpr bool EveryRowInPlace() {
    for (size_t i = 0; i < kStepCount; ++i)
        if (kSteps[i].step != static_cast<short>(i + 1))
            return false;
    // A new step means changing this count and renumbering the rows after it. The guide's lines
    // are keyed by the same numbers, so they have to move along.
    return kStepCount == 146;
}
static_assert(EveryRowInPlace(), "one row a step, 1 to 146, in order");

// What a screen value stands for: the class that reports the step, and the scene that class is
// found in.
struct ScreenTerm {
    const char* name;
    ETUTO_SCENE scene;
};

// Indexed by the ETUTO_SCREEN value, so the entries must keep the enum's order; two swapped
// entries would still compile. The guide and the popup have ETUTO_SCENE_ANY because they serve in
// several scenes: the popup's button ends step 23 in the story battle and step 51 in the hub.
constexpr ScreenTerm kScreens[ETUTO_SCREEN_COUNT] = {
    {"layerTutoIntroNPC", ETUTO_SCENE_ANY},
    {"layerTutoPopupNPCTalk", ETUTO_SCENE_ANY},
    {"layerTutoInputNickName", ETUTO_SCENE_MAIN_SELECT},
    {"layerTutoSelectCountry", ETUTO_SCENE_MAIN_SELECT},
    {"layerTutoGacha", ETUTO_SCENE_HUB},
    {"StorySectionLayer", ETUTO_SCENE_HUB},
    {"StorySelectAllyLayer", ETUTO_SCENE_HUB},
    {"ConfirmPartyLayer", ETUTO_SCENE_HUB},
    {"ZakoBattleLayer", ETUTO_SCENE_STORY_BATTLE},
    {"BossBattleTutorial", ETUTO_SCENE_STORY_BATTLE},
    {"BossBattleTutorial2", ETUTO_SCENE_STORY_BATTLE},
    {"MagicListLayer", ETUTO_SCENE_STORY_BATTLE},
    {"BattleResultLayer", ETUTO_SCENE_STORY_BATTLE},
    {"layerTownSelect", ETUTO_SCENE_HUB},
    {"layerFreeGacha", ETUTO_SCENE_HUB},
    {"layerGeneralDetailView", ETUTO_SCENE_HUB},
    {"layerParty", ETUTO_SCENE_HUB},
    {"layerGeneralList", ETUTO_SCENE_HUB},
    {"layerMakeTreasureList", ETUTO_SCENE_HUB},
    {"layerMakeTreasurePiece", ETUTO_SCENE_HUB},
    {"PvPTreasure_SelectPiece", ETUTO_SCENE_HUB},
    {"PvPTreasure_SelectOpponent", ETUTO_SCENE_HUB},
    {"PvPResultLayer", ETUTO_SCENE_PVP},
    {"layerPowerUp", ETUTO_SCENE_HUB},
    {"listTreasure", ETUTO_SCENE_HUB},
    {"layerTreasureCntDetailView", ETUTO_SCENE_HUB},
};

} // namespace

// The row is constant static data, so the pointer stays valid and the caller frees nothing. Steps
// 0 and 147 give null, which callers have to check.
const TutoStep* TutoStepTable::Find(int step) {
    if (step < 1 || step > static_cast<int>(kStepCount))
        return nullptr;
    // Direct indexing works because the static_assert above fixes the order: step 146 is
    // kSteps[145].
    return &kSteps[step - 1];
}

const char* TutoStepTable::ScreenName(ETUTO_SCREEN screen) {
    // A value past the last screen gets a string too, not null, so the result can be printed
    // without a check.
    return screen < ETUTO_SCREEN_COUNT ? kScreens[screen].name : "";
}

ETUTO_SCENE TutoStepTable::ScreenScene(ETUTO_SCREEN screen) {
    // ETUTO_SCENE_NONE for an unknown screen differs from ETUTO_SCENE_ANY, which the guide and the
    // popup have: the one means no scene, the other no particular scene.
    return screen < ETUTO_SCREEN_COUNT ? kScreens[screen].scene : ETUTO_SCENE_NONE;
}
