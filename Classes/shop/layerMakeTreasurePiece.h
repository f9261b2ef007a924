#pragma once
// The six pieces of a treasure that cannot be made yet: each piece's frame
// and picture, its name and how many the player owns (a mark for a piece
// never had), and the way to the treasure-piece robbery to take the missing
// ones. During the first-run tutorial it shows the canned pieces.
//
// The robbery's piece choice (PvPTreasure_SelectPiece) is the PvP corner's
// and not built yet: the robbery button opens the PvP screen's stand-in in
// its treasure-robbery mode (PvPBattleSelectLayer) over this view instead.
//
// Ownership: the manufacture list makes the view for the game data's recipe
// (m_nMakeTreasureSq), owns it as a child and removes it on return or when
// its data fails (CloseLayerMakeTreasurePiece). The view owns its nodes.
// A request still out when the view leaves the scene goes with it
// (ZRLayer). Main thread only.

#include "ui/ZRLayer.h"

#include "data/TREASURE_DATA.h"

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class layerMakeTreasurePiece : public ZRLayer {
public:
    static constexpr const char* kViewPath = "/manufacture/Mf_ViewTreasure.php";
    static constexpr int kTutorialReply = 14;
    static constexpr int kSlots = 6;
    // The count of a piece never had.
    static constexpr int kNeverHad = -1;
    static constexpr int kRobberyZOrder = 10;

    struct Slot {
        int item_sq = 0;
        int item_cnt = 0;
    };

    // Autoreleased; null when the base layer fails.
    static layerMakeTreasurePiece* create();
    bool init() override;
    void onEnter() override;

    void RequestTreasurePiece(int treasure);
    void finish_TreasurePiece(gx::Ref* sender);
    // False (after its box) when the reply was refused.
    bool ProcessJSON(const ZRReply& reply);
    void BtnOKTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnClickPVPTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    // The centre of place 0..5.
    static gx::Point PlaceOf(int place);

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetRobberyButton() const { return m_pRobberyButton; }
    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }
    const Slot& GetSlot(int i) const { return m_Slots[i >= 0 && i < kSlots ? i : 0]; }
    gx::Label* GetCountLabel(int i) const { return i >= 0 && i < kSlots ? m_pCount[i] : nullptr; }
    gx::Sprite* GetNeverHadMark(int i) const { return i >= 0 && i < kSlots ? m_pNeverHad[i] : nullptr; }
    gx::Label* GetNameLabel(int i) const { return i >= 0 && i < kSlots ? m_pName[i] : nullptr; }
    gx::Node* GetRobbery() const { return m_pRobbery; }
    bool IsBuilt() const { return m_bBuilt; }

protected:
    layerMakeTreasurePiece() = default;

private:
    void BuildView();
    void Close();

    gx::Node* m_pFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::ControlButton* m_pRobberyButton = nullptr;
    gx::ControlButton* m_pCloseButton = nullptr;
    TREASURE_DATA m_Treasure;
    int m_nTreasure = 0;
    bool m_bBuilt = false;
    bool m_bCloseOnEnter = false;
    Slot m_Slots[kSlots];
    gx::Label* m_pCount[kSlots] = {};
    gx::Sprite* m_pNeverHad[kSlots] = {};
    gx::Label* m_pName[kSlots] = {};
    gx::Node* m_pRobbery = nullptr; // child
};
