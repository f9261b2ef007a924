#pragma once
// The PvP boss list, over the PvP mode select (its boss banner) or the
// story chapter screen: the bosses the server offers
// ("/pvp/PVP_Boss_List.php"), one row each (PvPBoss_TableViewCell), under
// the seal count. The request runs under the waiting layer and its reply
// comes on the main thread; no reply or a refusal shows its battle box and
// takes the list away (the page tour, if one runs, ends with it). A row's
// challenge button (on a tap) refuses a locked boss (text 1564 with the
// unlocking chapter and section) and a boss the seals do not pay for (text
// 3641 with the shortage and the seals); otherwise it marks
// g_StoryBattleData as a PvP boss battle with the boss's number and seal
// cost and opens the ally choice (PvPBoss_SelectAlly) over the list. The
// screen claims touches only below its top 350 points. Made while the
// boss tour (page tour 1) is due, it starts it (PageTourStart); during a
// tour the back button is off, only the first row acts and its button
// reports to the tour's driver.
//
// Ownership: a child of its opener, removed by its back button (the
// opener may bind its own to GetBackButton) or a failed load; a request
// still out goes with it (ZRLayer) and its reply reaches nothing. Owns its
// rows, its table, its nodes and the ally choice (a child). Main thread
// only.

#include "arena/PvPBossBattleData.h"
#include "arena/PvPBoss_TableViewCell.h"
#include "ui/ZRLayer.h"
#include "ui/ZRRowList.h"

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class PvPBoss_SelectBoss : public ZRLayer, public ZRRowList<PvPBossBattleData, PvPBoss_TableViewCell> {
public:
    static constexpr const char* kListPath = "/pvp/PVP_Boss_List.php";
    // The page tour this list carries.
    static constexpr int kTourType = 1;
    static constexpr int kTouchPriority = 1;
    static constexpr int kHeaderText = 1562;
    static constexpr int kNoticeText = 3554;
    static constexpr int kLockedText = 1564;
    static constexpr int kShortText = 3641;
    static constexpr int kShortSubText = 3642;
    static constexpr int kAllyZOrder = 10;
    static constexpr int kBoxZOrder = 100;

    // Autoreleased, with its request sent; null when it cannot be made.
    static PvPBoss_SelectBoss* create();
    bool init() override;

    void Request_PvPBossList();
    void finish_PvPBossList(gx::Ref* sender);
    void BackButton(gx::Ref* sender, unsigned controlEvent);
    // A row's challenge button.
    void ButtonUpAction(gx::Ref* sender, unsigned controlEvent);

    // Hides what a screen over this one covers.
    void update(float dt) override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    gx::ControlButton* GetBackButton() const { return m_pBack; }
    gx::Label* GetSealLabel() const { return m_pSeals; }

protected:
    PvPBoss_SelectBoss() = default;
    void CellReady(PvPBoss_TableViewCell* cell, bool made) override;

private:
    void Init_Controls();
    // A failed load: the page tour ends and the list goes.
    void Leave();

    gx::Node* m_pFrame = nullptr; // at the window centre
    gx::ControlButton* m_pBack = nullptr;
    gx::Label* m_pSeals = nullptr;
};
