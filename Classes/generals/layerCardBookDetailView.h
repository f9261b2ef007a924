#pragma once
// A card of the book at one of the awakening grades the player reached: its
// picture, cost and stats at that grade, and a button per grade (the grades
// not reached are disabled). Owns its nodes as children and a copy of the
// card row. Main thread only.

#include "data/CARD_DATA.h"
#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class layerCardBookDetailView : public ZRLayer {
public:
    static constexpr int kGrades = 3;

    // Autoreleased; null when the card is null or the grade is not 1..3.
    static layerCardBookDetailView* create(const CARD_DATA* card, int grade);
    // Shows the card at grade g; false (nothing changes) outside 1..3.
    bool RefreshData(int g);
    // Text 440 with the grade in place of its "%d".
    static std::string GradeCaption(int grade);

    int GetGrade() const { return m_nGrade; }
    int GetShownGrade() const { return m_nShown; }
    const CARD_DATA& GetCard() const { return m_Card; }
    gx::ControlButton* GetGradeButton(int i) const { return i >= 0 && i < kGrades ? m_pGrade[i] : nullptr; }
    gx::ControlButton* GetBackButton() const { return m_pBack; }
    gx::Label* GetStatLabel(int i) const { return i >= 0 && i < 4 ? m_pStat[i] : nullptr; }
    gx::Label* GetCostLabel() const { return m_pCost; }
    gx::Label* GetMagicCostLabel() const { return m_pMagicCost; }

protected:
    layerCardBookDetailView() = default;

private:
    bool InitView(const CARD_DATA& card, int grade);

    CARD_DATA m_Card;
    int m_nGrade = 0; // highest reached
    int m_nShown = 0;
    gx::ControlButton* m_pGrade[kGrades] = {}; // children
    gx::ControlButton* m_pBack = nullptr;
    gx::Label* m_pStat[4] = {}; // STR, HP, INT, SPD
    gx::Label* m_pCost = nullptr;
    gx::Label* m_pMagicName = nullptr;
    gx::Label* m_pMagicCost = nullptr;
    gx::Label* m_pMagicExpl = nullptr;
};
