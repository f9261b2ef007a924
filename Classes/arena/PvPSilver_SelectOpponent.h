#pragma once
// The silver-robbery list, over the arena lobby (its waving flag) or the
// PvP mode select: players whose silver the player may rob
// ("/pvp/PVP_RobSilver_UserList.php"; the page tour's own list while it
// runs), one row each (PvPSilver_TableViewCell), under the battle-point
// bar; an empty list shows the "nobody" panel. A row's rob button acts on a
// tap (scrolling robs nothing): below one battle point it opens the BP
// potion box; otherwise it sends the robbery's start under the waiting
// layer (the frame loop runs on) and, for a good start, replaces the
// running scene with the robbery (PvPScene); a failed start leaves the list
// as it was, its box up and nothing paid. A tap on a row elsewhere shows
// the opponent leader's card. The screen claims touches only below its top
// 350 points (the hub's top bar stays usable). When the silver tour is due
// the list starts it and asks for the tour's list; a failed (or empty) tour
// list gives the tour up with a battle box (ErrorMsg), not the list's box.
//
// Ownership: a child of its opener, removed by its back button; a request
// still out goes with it (ZRLayer) and its reply reaches nothing. Owns its
// opponents (the rows), its table and its nodes; the scene copies the
// opponent it is given. Main thread only.

#include "arena/BattleUser.h"
#include "arena/PvPRobStart.h"
#include "arena/PvPSilver_TableViewCell.h"
#include "ui/ZRLayer.h"
#include "ui/ZRRowList.h"

#include <string>

namespace gx {
class ControlButton;
} // namespace gx

class BattlePointBar;

class PvPSilver_SelectOpponent : public ZRLayer, public ZRRowList<BattleUser, PvPSilver_TableViewCell> {
public:
    static constexpr const char* kUserListPath = "/pvp/PVP_RobSilver_UserList.php";
    static constexpr const char* kTutorialUserListPath = "/pvp/PVP_RobSilver_UserList_Tutorial.php";
    static constexpr int kTouchPriority = 1;
    // The least BP seconds a robbery needs: one battle point.
    static constexpr int kRobSeconds = 1200;
    // The page tour this list carries.
    static constexpr int kTourType = 2;
    static constexpr int kHeaderText = 1565;
    static constexpr int kNobodyText = 1601;

    // Autoreleased, with its request sent; null when it cannot be made.
    static PvPSilver_SelectOpponent* create();
    bool init() override;

    void Request_PvPRobSilverUserList();
    void finish_PvPRobSilverUserList(gx::Ref* sender);
    // While the silver tour runs: the tour is given up (its driver and
    // counter go, the HUD unlocked), the back button works again, and the
    // "Error !" battle box with the text and code, or the network-error box
    // for an empty text, shows centred on the running scene.
    void ErrorMsg(const std::string& message, const std::string& code);
    void finish_RobSilverStart(gx::Ref* sender);
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void ButtonOpenBP(gx::Ref* sender, unsigned controlEvent);
    void ButtonMsgBoxGoShop(gx::Ref* sender, unsigned controlEvent);
    // A row's rob button.
    void ButtonUpAction(gx::Ref* sender, unsigned controlEvent);

    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    BattlePointBar* GetBar() const { return m_pBar; }
    gx::ControlButton* GetBackButton() const { return m_pBack; }
    gx::Node* GetFrame() const { return m_pFrame; }
    // The "nobody" panel; null while there are rows or no reply yet.
    gx::Node* GetNobody() const { return m_pNobody; }

protected:
    PvPSilver_SelectOpponent() = default;
    void CellReady(PvPSilver_TableViewCell* cell, bool made) override;

private:
    // The tour's list reply when "result" is 1; else ErrorMsg and an empty one.
    ZRReply TakeTourReply(gx::Ref* sender);
    void Init_Controls();
    void Init_TableView();
    void Init_Nobody();

    gx::Node* m_pFrame = nullptr; // at the window centre
    BattlePointBar* m_pBar = nullptr;
    gx::ControlButton* m_pBack = nullptr;
    gx::Node* m_pNobody = nullptr;
    PvPRobStart m_Robbing;
    // The silver tour started with this list and shows its errors itself.
    bool m_bOwnErrors = false;
};
