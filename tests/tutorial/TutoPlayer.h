/*
 * Turns the tutorial's current step into taps, drags and typed text, so a test can run a stretch
 * of it with one call. PlayTo repeats a cycle: PlayStep looks up the step's row in the step table
 * and acts by its event or, for steps that a screen reports, by its screen; then frames run until
 * the step changes, and Settle lets replies land. Progress lives in the global tutorial manager
 * and driver, not here, so screens are looked up afresh for each action. A wait compares Step()
 * with the number noted before acting, and a false result means that nothing could be acted on or
 * that the wait ran out.
 */
#pragma once
// Plays the first-run tutorial as a player would, in any test world that
// steps frames (step, advance, advanceUntil): at the current step it taps
// the guide or the popup, enters the nickname and the country, or acts on
// the screen the step waits for. Main thread only.

#include "ServerWorld.h"
#include "TextInput.h"
#include "TouchInput.h"

#include "SceneQuery.h"

#include "arena/PvPPiece.h"
#include "arena/PvPResultLayer.h"
#include "arena/PvPTreasure_CompleteTreasure.h"
#include "arena/PvPTreasure_OpponentCell.h"
#include "arena/PvPTreasure_SelectPiece.h"
#include "battle/AllyUnit.h"
#include "battle/BattleMsgBoxLayer.h"
#include "battle/BossBattleTutorial.h"
#include "battle/BossBattleTutorial2.h"
#include "battle/MagicListLayer.h"
#include "battle/MagicTargetAllySelectLayer.h"
#include "battle/MagicTargetSelectLayer.h"
#include "battle/MagicUseConfirmLayer.h"
#include "battle/ZakoBattleLayer.h"
#include "data/ST_Treasure.h"
#include "data/ZRCardData.h"
#include "generals/layerGeneralDetailView.h"
#include "generals/layerGeneralList.h"
#include "generals/layerParty.h"
#include "generals/layerPowerUp.h"
#include "generals/listGeneralList.h"
#include "shop/layerMakeTreasureList.h"
#include "shop/layerMakeTreasurePiece.h"
#include "shop/layerTreasure.h"
#include "shop/layerTreasureCntDetailView.h"
#include "shop/listMakeTreasure.h"
#include "shop/listTreasure.h"
#include "story/BattleResultLayer.h"
#include "story/CaptureResultLayer.h"
#include "story/ConfirmPartyLayer.h"
#include "story/SelectAllyCell.h"
#include "story/StorySectionLayer.h"
#include "story/StorySelectAllyLayer.h"
#include "story/VictoryLayer.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/layerTownSelect.h"
#include "town/objTimeBarTown.h"
#include "tutorial/TutoStepTable.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoGacha.h"
#include "tutorial/layerTutoInputNickName.h"
#include "tutorial/layerTutoIntroNPC.h"
#include "tutorial/layerTutoMgr.h"
#include "tutorial/layerTutoPopupNPCTalk.h"
#include "tutorial/layerTutoSelectCountry.h"
#include "ui/GdIMEEditBox.h"
#include "ui/GdTableView.h"
#include "ui/ZRGeneralTableViewCell.h"
#include "ui/ZRMakeTreasureTableViewCell.h"
#include "ui/ZRTreasureTableViewCell.h"

#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zrtest {

// Keeps no progress of its own, so a player can be made at any step and several can share one
// world. W's advanceUntil must return whether its condition came true, because PlayStep passes
// that on as its own result.
template <class W> class TutoPlayer {
public:
    explicit TutoPlayer(W& world) : w(world) {}

    // Gives 0 once the manager is gone, so a wait for "Step() != step" also ends when the tutorial
    // ends. A test such as "Step() < target" would stay true at 0, which is why PlayTo checks the
    // manager as well.
    static int Step() { return g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : 0; }
    static layerTutoMgr* Driver() { return g_pLayerTutoMgr; }
    // Null covers three cases at once: no driver, no layer of that kind, or a layer of another
    // class. Callers therefore need a single check.
    template <class T> static T* Child(int kind) {
        return g_pLayerTutoMgr ? dynamic_cast<T*>(g_pLayerTutoMgr->GetLayer(kind)) : nullptr;
    }

    // The guide's line shown whole, then reported.
    bool TapGuide() { return TapGuideOf(Child<layerTutoIntroNPC>(ELAYER_TUTO_INTRO_NPC)); }
    // The same for any driver's guide.
    static bool TapGuideOf(layerTutoIntroNPC* guide) {
        if (!guide || !guide->isVisible())
            return false;
        // A line still being typed takes two taps, the first to show it whole and the second to
        // report it. A line already whole takes one, since a second would reach whatever comes
        // after the report.
        if (guide->GetTextState() == layerTutoIntroNPC::ETEXT_TYPING)
            tapNode(guide->GetTapButton());
        tapNode(guide->GetTapButton());
        return true;
    }
    bool TapPopup() {
        auto* popup = Child<layerTutoPopupNPCTalk>(ELAYER_TUTO_NPC_TALK);
        if (!popup || !popup->isVisible())
            return false;
        // Some popups show a button and others are dismissed by their whole area; the button's
        // visibility decides which one gets the tap.
        tapNode(popup->GetButton()->isVisible() ? popup->GetButton() : popup->GetTapArea());
        return true;
    }
    // Types the name into the nickname entry and presses OK.
    bool EnterName(const std::string& name) {
        auto* screen = Child<layerTutoInputNickName>(ELAYER_TUTO_NICKNAME);
        if (!screen)
            return false;
        tapNode(screen->GetEditBox());
        // Clears what the entry already holds, up to 20 characters, since typing would otherwise
        // add to it. The tap on the box has to come first to give it the keyboard.
        pressBackspace(20);
        typeText(name);
        tapNode(screen->GetOKButton());
        return true;
    }
    // Chooses the country (0..2) and confirms.
    bool ChooseCountry(int country) {
        auto* screen = Child<layerTutoSelectCountry>(ELAYER_TUTO_COUNTRY);
        if (!screen)
            return false;
        w.advance(0.6f); // the banners slide in
        // The index goes to the screen unchecked, so the caller keeps it within 0 to 2. The choice
        // has to come before OK, which confirms it.
        tapNode(screen->GetCountryButton(country));
        tapNode(screen->GetOKButton());
        return true;
    }

    // Does what the player does at the current step; false when nothing
    // that the step waits for is there to act on.
    bool PlayStep() {
        const TutoStep* row = TutoStepTable::Find(Step());
        if (!row)
            return false;
        // The events handled here name the action by themselves. A reported step says only that
        // some screen will report, so it leaves this switch and the screen decides below.
        switch (row->event) {
        case ETUTO_EVENT_TAP:
            return TapGuide();
        case ETUTO_EVENT_POPUP:
        case ETUTO_EVENT_POPUP_PAUSED:
            return TapPopup();
        case ETUTO_EVENT_NICKNAME_OK:
            // The name goes through a server transfer, so the step changes only after a reply;
            // Replied waits for the workers as well as stepping frames. If the entry is not open,
            // the && skips that wait and the result is false at once.
            return EnterName("Ryn") && Replied([] { return Step() != 5; });
        case ETUTO_EVENT_COUNTRY_OK:
            return ChooseCountry(2);
        case ETUTO_EVENT_REPORT:
            break;
        }
        // A fixed copy for the lambdas and loops below: they ask whether the tutorial has left
        // this step, which a fresh Step() on both sides could never show.
        const int step = row->step;
        switch (row->screen) {
        case ETUTO_SCREEN_RECRUIT:
            if (step == 15) {
                // The detail view walks the three starters; past the last it closes.
                auto* recruit = Child<layerTutoGacha>(ELAYER_TUTO_GACHA);
                // The view is fetched again before each tap, because a tap may replace or close
                // it. Nothing is fetched after the last tap, so the view closing then does not
                // count as a failure.
                for (int card = 0; card < layerGeneralDetailView::kTutoGachaCards; ++card) {
                    auto* view =
                        recruit ? dynamic_cast<layerGeneralDetailView*>(recruit->GetDetailView()) : nullptr;
                    if (!view || !view->GetSecondButton())
                        return false;
                    tapNode(view->GetSecondButton());
                    // Gives the screen a frame to act on the tap before the next round looks for
                    // its view.
                    w.step();
                }
                return true;
            }
            // The other recruit steps need no tap; the screen reports by itself within 10 virtual
            // seconds or the step fails.
            return w.advanceUntil([step] { return Step() != step; }, 10);
        case ETUTO_SCREEN_FREE_SCOUT:
            return w.advanceUntil([step] { return Step() != step; }, 15);
        case ETUTO_SCREEN_STORY_SECTION: {
            // The first section, in the left half of its row (clear of its marks).
            auto* section = Child<StorySectionLayer>(ELAYER_TUTO_STORY_SECTION);
            gx::TableView* table = section ? section->GetTableView() : nullptr;
            gx::Node* cell = table ? table->cellAtIndex(0) : nullptr;
            if (!cell)
                return false;
            // The size comes from the table's data source, so the point follows the row's layout.
            // A row of 600 by 120, for example, would be tapped at (150, 60) in its own
            // coordinates, then converted to the world's.
            const gx::Size size = table->getDataSource()->cellSizeAt(table, 0);
            tap(cell->convertToWorldSpace(gx::Point(size.width / 4, size.height / 2)));
            return true;
        }
        case ETUTO_SCREEN_STORY_ALLY: {
            auto* allies = Child<StorySelectAllyLayer>(ELAYER_TUTO_STORY_ALLY);
            gx::TableView* table = allies ? allies->GetTableView() : nullptr;
            // A missing row and a cell of another class both come out of the cast as null, so the
            // one check below covers them.
            auto* cell = table ? dynamic_cast<SelectAllyCell*>(table->cellAtIndex(0)) : nullptr;
            if (!cell || !cell->GetChooseButton())
                return false;
            tapNode(cell->GetChooseButton());
            return true;
        }
        case ETUTO_SCREEN_CONFIRM_PARTY: {
            auto* allies = Child<StorySelectAllyLayer>(ELAYER_TUTO_STORY_ALLY);
            // The confirmation is not a layer of the driver; it lies as a cover over the ally list
            // and has to be reached through it.
            auto* party = allies ? dynamic_cast<ConfirmPartyLayer*>(allies->GetCover()) : nullptr;
            if (!party || !party->GetOKButton())
                return false;
            tapNode(party->GetOKButton());
            return true;
        }
        case ETUTO_SCREEN_FIELD_BATTLE:
            // Here the player has to press the unit in slot 5 itself; a tap elsewhere on the
            // field, as in the fights below, would not do.
            if (step == 84) {
                auto* field = findNode<ZakoBattleLayer>(gx::Director::getInstance()->getRunningScene());
                AllyUnit* unit = field ? field->GetAllyUnit(5) : nullptr;
                if (!unit || !unit->GetButton())
                    return false;
                tapNode(unit->GetButton());
                return true;
            }
            if (step == 85) {
                // Yes on the confirmation, then the heal's target.
                gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
                auto* field = findNode<ZakoBattleLayer>(scene);
                // Each call does one action and returns. The step is still 85 after Yes, so PlayTo
                // calls again, and that call finds the target selection instead. The confirmation
                // is looked for first for this reason.
                if (auto* confirm = findNode<MagicUseConfirmLayer>(scene)) {
                    tapNode(confirm->GetYesButton());
                    return true;
                }
                if (findNode<MagicTargetSelectLayer>(scene) && field && field->GetAllyUnit(0)) {
                    tapNode(field->GetAllyUnit(0));
                    return true;
                }
                // Neither screen is up, so there is nothing to tap: the step gets 5 virtual
                // seconds to end by itself.
                return w.advanceUntil([step] { return Step() != step; }, 5);
            }
            // The fights wait for a touch on the field.
            for (int i = 0; i < 80 && Step() == step; ++i) {
                // One tap each half second, at most 80, which gives a fight 40 virtual seconds.
                // The loop stops as soon as the step changes, so no further taps go to the next
                // step's screen.
                tap(gx::Point(320, 420));
                w.advance(0.5f);
            }
            return Step() != step;
        case ETUTO_SCREEN_BOSS_BATTLE1:
            if (step == 34 || step == 39) {
                auto* battle = Child<BossBattleTutorial>(ELAYER_TUTO_BOSS_BATTLE1);
                if (!battle || !battle->GetUnitAreaNode())
                    return false;
                const gx::Point from = nodeCentre(battle->GetUnitAreaNode());
                // Step 34 drags y by +60 and step 39 by -60: from a centre at y 300, the finger
                // ends at 360 or at 240. x stays the same, so the drag is purely vertical.
                const gx::Point to(from.x, from.y + (step == 34 ? 60.0f : -60.0f));
                touchDown(from);
                // A frame after the press and another after the move let the battle see the drag
                // as separate phases rather than a press and release in one place.
                w.step();
                touchMove(to);
                w.step();
                touchUp(to);
                return true;
            }
            return UntilNextStep(step);
        case ETUTO_SCREEN_BOSS_BATTLE2:
            if (step == 96) {
                auto* battle = Child<BossBattleTutorial2>(ELAYER_TUTO_BOSS_BATTLE2);
                if (!battle || !battle->GetMagicButton())
                    return false;
                tapNode(battle->GetMagicButton());
                return true;
            }
            if (step == 100) {
                // A magic on one ally asks for its target once its cut-in played.
                auto* battle = Child<BossBattleTutorial2>(ELAYER_TUTO_BOSS_BATTLE2);
                // Up to 60 rounds of half a second, 30 virtual seconds in all. The battle is
                // looked up once, the scene and its target selection in each round.
                for (int i = 0; i < 60 && battle && Step() == step; ++i) {
                    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
                    if (findNode<MagicTargetAllySelectLayer>(scene))
                        for (int slot = 0; slot < 6; ++slot)
                            if (BattleUnitAlly* ally = battle->GetAllyUnit(slot);
                                ally && ally->isAlive() && ally->GetCardSprite()) {
                                // The first living ally from slot 0 up is chosen; the break ends
                                // only the slot search. If the selection is still open half a
                                // second later, the next round taps again.
                                tapNode(ally->GetCardSprite());
                                break;
                            }
                    w.advance(0.5f);
                }
                return Step() != step;
            }
            return UntilNextStep(step);
        case ETUTO_SCREEN_RESULT_TALLY:
            // The level-up box's OK (45, 105), the captured general put away
            // and the tally's OK (46, 106); the 2-second step (103) comes on
            // time.
            for (int i = 0; i < 60 && Step() == step; ++i) {
                gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
                auto* box = findNode<BattleMsgBoxLayer>(scene);
                auto* tally = findNode<BattleResultLayer>(scene);
                if ((step == 45 || step == 105) && box && box->GetOKButton() &&
                    box->GetOKButton()->isVisible())
                    tapNode(box->GetOKButton());
                // The captured general's screen goes before the tally: while it is there the taps
                // go to it, and the tally's OK gets its turn in a later round, once enabled.
                if ((step == 46 || step == 106) && findNode<CaptureResultLayer>(scene))
                    zrtest::tap(gx::Point(320, 480));
                else if ((step == 46 || step == 106) && tally && tally->GetOKButton() &&
                         tally->GetOKButton()->isEnabled())
                    tapNode(tally->GetOKButton());
                // Returns as soon as the step changes and otherwise after half a second, so the 60
                // rounds last at most 30 virtual seconds. For step 103 this wait is all that
                // happens.
                w.advanceUntil([step] { return Step() != step; }, 0.5f);
            }
            return Step() != step;
        case ETUTO_SCREEN_MAGIC_LIST: {
            auto* list = findNode<MagicListLayer>(gx::Director::getInstance()->getRunningScene());
            if (!list || !list->GetCastButton(5))
                return false;
            tapNode(list->GetCastButton(5));
            return true;
        }
        case ETUTO_SCREEN_MAKE_TREASURE_LIST:
        case ETUTO_SCREEN_TREASURE_PIECE: {
            // Both treasure screens hang from the page shown in the country street, the piece
            // screen one level below the recipe list, so they share this lookup.
            layerCountryStreet* street = g_pSelectOffice ? g_pSelectOffice->GetCountryStreet() : nullptr;
            auto* list = street ? dynamic_cast<layerMakeTreasureList*>(street->GetPage()) : nullptr;
            if (!list)
                return false;
            if (row->screen == ETUTO_SCREEN_TREASURE_PIECE) {
                layerMakeTreasurePiece* pieces = list->GetMakeTreasurePiece();
                if (!pieces)
                    return false;
                tapNode(pieces->GetRobberyButton());
                return true;
            }
            // The recipe of the treasure the tutorial makes.
            for (gx::Node* child : list->GetList()->GetTableView()->getContainer()->getChildren()) {
                // The container may hold children other than recipe cells, which the cast skips. A
                // cell knows only its row number; the recipe comes from the list's own rows.
                auto* cell = dynamic_cast<ZRMakeTreasureTableViewCell*>(child);
                ST_Treasure* recipe =
                    cell ? list->GetList()->GetRow(static_cast<size_t>(cell->m_nRow)) : nullptr;
                // The recipe is recognised by its trea_sq of 1, not by its position, so the order
                // of the list does not matter. Hidden cells are passed over because they cannot be
                // tapped.
                if (recipe && recipe->trea_sq == 1 && cell->isVisible()) {
                    tapNode(cell->GetMakeButton());
                    return true;
                }
            }
            return false;
        }
        case ETUTO_SCREEN_PIECE_BOARD: {
            gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
            auto* board = findNode<PvPTreasure_SelectPiece>(scene);
            // Taps wait until the board says it is ready, up to 5 virtual seconds. The lambda
            // holds the plain board pointer over those frames, so the board has to stay open
            // meanwhile.
            if (!board || !w.advanceUntil([board] { return board->IsReady(); }, 5))
                return false;
            const size_t piece = PvPTreasure_SelectPiece::kTutorialPiece;
            // The count is checked before the index is used: if kTutorialPiece were 3, the board
            // would need at least 4 pieces. The picture is checked too, since it is what gets
            // tapped.
            if (board->GetPieces().size() <= piece || !board->GetPieces().at(piece)->m_pPicture)
                return false;
            tapNode(board->GetPieces().at(piece)->m_pPicture);
            return true;
        }
        case ETUTO_SCREEN_PIECE_OPPONENT: {
            gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
            for (PvPTreasure_OpponentCell* cell : findNodes<PvPTreasure_OpponentCell>(scene))
                if (cell->isVisible() && cell->GetFightButton()) {
                    // The first visible opponent with a fight button will do; the return keeps the
                    // tap to a single fight.
                    tapNode(cell->GetFightButton());
                    return true;
                }
            return false;
        }
        case ETUTO_SCREEN_PVP_RESULT:
            // The versus scene ends on a tap once it is ready (117); the
            // completed treasure goes on a tap, then the result's OK (118).
            for (int i = 0; i < 60 && Step() == step; ++i) {
                gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
                auto* result = findNode<PvPResultLayer>(scene);
                // Taps stop once the result layer exists, so none of them lands on the result
                // itself.
                if (step == 117 && !result)
                    zrtest::tap(gx::Point(320, 480));
                if (step == 118 && result) {
                    // The completed treasure is looked for first, and while it is there OK is left
                    // alone. A later round presses OK, and only when it is enabled.
                    if (auto* complete = findNode<PvPTreasure_CompleteTreasure>(scene))
                        zrtest::tap(gx::Point(320, 480));
                    else if (result->GetOKButton() && result->GetOKButton()->isEnabled())
                        tapNode(result->GetOKButton());
                }
                w.advanceUntil([step] { return Step() != step; }, 0.5f);
            }
            return Step() != step;
        case ETUTO_SCREEN_GENERAL_DETAIL: {
            // OK on the scouted general (54) and on the list's view (69, 73, 124).
            layerGeneralDetailView* view = Shown<layerGeneralDetailView>();
            if (!view || !view->GetFirstButton() || !view->GetFirstButton()->isEnabled())
                return false;
            tapNode(view->GetFirstButton());
            return true;
        }
        case ETUTO_SCREEN_PARTY: {
            w.advance(0.3f); // the screen slides in
            layerParty* party = Shown<layerParty>();
            if (!party)
                return false;
            if (step == 59 || step == 70) {
                // Step 59 opens slot 3 and step 70 slot 4; the remaining party steps press a
                // change button instead.
                tapNode(party->GetSlotButton(step == 59 ? 3 : 4));
                return true;
            }
            // Change: the large button of an empty slot or the member's small one.
            for (int i : {1, 4})
                if (gx::ControlButton* change = party->GetModeButton(i); change && change->isVisible()) {
                    // Slot button 1 is tried before 4 and the first visible one wins, so only one
                    // change is started.
                    tapNode(change);
                    return true;
                }
            return false;
        }
        case ETUTO_SCREEN_GENERAL_LIST: {
            w.advance(0.3f); // the list slides in
            // The general each step expects, by card_sq: 129 at step 61, 114 at step 72 and 12 at
            // the other list steps.
            const int kind = step == 61 ? 129 : step == 72 ? 114 : 12;
            gx::ControlButton* card = CardButton(Shown<layerGeneralList>(), kind);
            if (!card)
                return false;
            tapNode(card);
            // Waits here so that true means the card was accepted and the step moved on, not
            // merely that it was tapped.
            return w.advanceUntil([step] { return Step() != step; }, 2);
        }
        case ETUTO_SCREEN_POWER_UP:
        case ETUTO_SCREEN_TREASURE_LIST:
        case ETUTO_SCREEN_TREASURE_COUNT:
            // The treasure picker and its count belong to the power-up screen, so all three are
            // found along one chain in PowerUpStep.
            return PowerUpStep(*row);
        case ETUTO_SCREEN_TOWN_SELECT: {
            w.advance(1.0f); // the carousel settles
            layerCountryStreet* street = g_pSelectOffice ? g_pSelectOffice->GetCountryStreet() : nullptr;
            layerTownSelect* page = street ? street->GetTownSelect() : nullptr;
            if (!page || !g_pObjTimeBarTown)
                return false;
            if (step == 49 || step == 56) {
                const int tab = step == 49 ? ETOWN_TOP_EMPLOY : ETOWN_TOP_HOME;
                // GetTab wants to know whether the tab is the one now shown, so that is read just
                // before the tap.
                const bool selected = g_pObjTimeBarTown->GetShownTab() == tab;
                tapNode(g_pObjTimeBarTown->GetTab(tab, selected));
                return true;
            }
            tapNode(page->GetButton(0));
            return true;
        }
        default:
            return false;
        }
    }

    // On the power-up screen the general list opened: the treasure button
    // (126, 135), the first treasure of the picker (127, 136), the count's
    // OK (128, 137), the upgrade (130, 139); the doors' and the awakening's
    // ends (131, 140) come in their time.
    bool PowerUpStep(const TutoStep& row) {
        const int step = row.step;
        layerPowerUp* powerUp = Shown<layerPowerUp>();
        // The lookups form a chain: without the power-up screen there is no picker, and without
        // the picker no list or count. Each case below checks only the end it needs.
        layerTreasure* picker = powerUp ? powerUp->GetTreasurePicker() : nullptr;
        switch (row.screen) {
        case ETUTO_SCREEN_TREASURE_LIST: {
            w.advance(0.3f); // the picker slides in
            GdTableView* table = picker && picker->GetList() ? picker->GetList()->GetTableView() : nullptr;
            auto* cell = table ? dynamic_cast<ZRTreasureTableViewCell*>(table->cellAtIndex(0)) : nullptr;
            // The first treasure is the first slot of the first row; an empty slot there counts as
            // nothing to tap.
            if (!cell || !cell->m_pSlot[0])
                return false;
            tapNode(cell->m_pSlot[0]);
            return true;
        }
        case ETUTO_SCREEN_TREASURE_COUNT: {
            layerTreasureCntDetailView* count = picker ? picker->GetCountPicker() : nullptr;
            if (!count || !count->GetOKButton())
                return false;
            tapNode(count->GetOKButton());
            return true;
        }
        default:
            if (!powerUp)
                return false;
            // These two steps end by themselves after an animation, so they only wait, up to 30
            // virtual seconds. A tap here would go to a screen that is still busy.
            if (step == 131 || step == 140)
                return w.advanceUntil([step] { return Step() != step; }, 30);
            w.advance(0.3f); // the screen slides in
            // The step test as a whole picks the button: 126 and 135 open the treasure picker,
            // other steps such as 130 and 139 press the upgrade.
            tapNode(step == 126 || step == 135 ? powerUp->GetTreasureButton() : powerUp->GetUpgradeButton());
            return true;
        }
    }

    // The visible screen of the class in the running scene (the last one
    // made), or null.
    template <class T> static T* Shown() {
        T* shown = nullptr;
        for (T* node : findNodes<T>(gx::Director::getInstance()->getRunningScene())) {
            bool visible = true;
            // A node's own flag is not enough, since a hidden parent hides it too. The walk goes
            // up to the scene and stops at the first hidden node.
            for (gx::Node* n = node; n && visible; n = n->getParent())
                visible = n->isVisible();
            // Each visible match overwrites the one before, so the last in the search order is
            // returned.
            if (visible)
                shown = node;
        }
        return shown;
    }
    // The card button of the first general of the kind the list shows.
    static gx::ControlButton* CardButton(layerGeneralList* list, int cardSq) {
        GdTableView* table = list && list->GetList() ? list->GetList()->GetTableView() : nullptr;
        if (!table)
            return nullptr;
        // Only the cells now in use are searched, so a general whose row is scrolled out of view
        // is not found and gives null.
        for (gx::TableViewCell* used : table->getCellsInUse())
            if (auto* cell = dynamic_cast<ZRGeneralTableViewCell*>(used))
                for (int s = 0; s < ZRGeneralTableViewCell::kSlots; ++s)
                    if (cell->m_Slot[s].card && cell->m_Slot[s].card->card_sq == cardSq)
                        return cell->m_pCardButton[s];
        return nullptr;
    }

    // The scripted battle plays on until the step changes; a won battle's
    // victory screen is taken to the result.
    bool UntilNextStep(int step) {
        // At most 180 rounds of half a second, 90 virtual seconds for a battle. No taps go to the
        // battle itself; only the victory screen's button is pressed, once visible.
        for (int i = 0; i < 180 && Step() == step; ++i) {
            auto* victory = findNode<VictoryLayer>(gx::Director::getInstance()->getRunningScene());
            if (victory && victory->GetResultButton() && victory->GetResultButton()->isVisible())
                tapNode(victory->GetResultButton());
            w.advanceUntil([step] { return Step() != step; }, 0.5f);
        }
        return Step() != step;
    }

    // Plays until the step is reached (or the tutorial ended); the steps
    // seen on the way, in order.
    std::vector<int> PlayTo(int target, int maxActions = 400) {
        // The starting step is the first entry: a run from 17 to 20 that meets each step gives 17,
        // 18, 19, 20. A step passed within one action is not listed, since only the step found
        // afterwards is added.
        std::vector<int> seen{Step()};
        // The manager is checked beside the step because Step() gives 0 after the end, which is
        // below any positive target. maxActions bounds a step that never moves on.
        for (int i = 0; i < maxActions && g_pTutorialMgr && Step() < target; ++i) {
            const int before = Step();
            // A failed action marks the test as failed but does not end the run; the same step is
            // tried again until maxActions is used up.
            EXPECT_TRUE(PlayStep()) << "nothing to act on at step " << before;
            for (int frames = 0; frames < 30 && Step() == before && g_pTutorialMgr; ++frames)
                w.step();
            // Replies and short animations finish here, before the next action looks for its
            // screen. The step may change in this time, so it is read again only afterwards.
            Settle();
            // The tutorial may have ended during the action or while settling; leaving now keeps a
            // 0 out of the list.
            if (!g_pTutorialMgr)
                break;
            // An action that leaves the step as it was adds nothing, so step 85 appears once
            // although it takes several.
            if (Step() != before)
                seen.push_back(Step());
        }
        return seen;
    }

    // Steps while a transfer is out, until pred holds (a few virtual seconds).
    template <class Pred> bool Replied(Pred pred) {
        // Runs at most 600 frames and none if pred already holds. In each round the workers finish
        // first, so that the frame after them can hand their result to the screens.
        for (int i = 0; i < 600 && !pred(); ++i) {
            ServerWorld::waitForWorkers();
            w.step();
        }
        return pred();
    }
    void Settle() {
        // The order matters: the workers finish first, then the frames that follow deal with what
        // they brought.
        ServerWorld::waitForWorkers();
        w.advance(0.2f);
    }

private:
    // A reference, not a copy: the player drives the caller's world, which has to outlive it.
    W& w;
};

} // namespace zrtest
