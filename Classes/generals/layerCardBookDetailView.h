#pragma once
// A card of the book at one of the awakening grades the player reached: its
// picture (of that grade, the plain one when the graded picture is not
// there), rarity and awakening marks, cost and stats at that grade, the
// magic, and a button per grade (the grades not reached are disabled). A
// tap on the picture zooms it (CardPictureZoom), hiding the hub's bars.
// Owns its nodes as children and a copy of the card row. Main thread only.

#include "data/CARD_DATA.h"
#include "generals/CardPictureZoom.h"
#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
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
    void EndTouchActionOn();
    void onTouchesEnded(const gx::TouchSet& touches) override;

    int GetGrade() const { return m_nGrade; }
    int GetShownGrade() const { return m_nShown; }
    int GetZoomState() const { return m_Zoom.GetState(); }
    const CardPictureZoom& GetZoom() const { return m_Zoom; }
    const CARD_DATA& GetCard() const { return m_Card; }
    // The picture file shown ("" when none could be loaded).
    const std::string& GetPictureFile() const { return m_strPicture; }
    gx::ControlButton* GetGradeButton(int i) const { return i >= 0 && i < kGrades ? m_pGrade[i] : nullptr; }
    gx::ControlButton* GetBackButton() const { return m_pBack; }
    gx::Label* GetStatLabel(int i) const { return i >= 0 && i < 4 ? m_pStat[i] : nullptr; }
    gx::Label* GetCostLabel() const { return m_pCost; }
    gx::Label* GetMagicCostLabel() const { return m_pMagicCost; }
    gx::Label* GetNameLabel() const { return m_pName; }
    gx::Sprite* GetMark(int i) const { return i >= 0 && i < 2 ? m_pMark[i] : nullptr; }
    gx::Sprite* GetPicture() const { return m_pPicture; }

protected:
    layerCardBookDetailView() = default;

private:
    bool InitView(const CARD_DATA& card, int grade);

    CARD_DATA m_Card;
    int m_nGrade = 0; // highest reached
    int m_nShown = 0;
    std::string m_strPicture;
    gx::Node* m_pMain = nullptr;
    gx::ControlButton* m_pGrade[kGrades] = {}; // children
    gx::ControlButton* m_pBack = nullptr;
    gx::Label* m_pStat[4] = {}; // STR, HP, INT, SPD
    gx::Label* m_pCost = nullptr;
    gx::Label* m_pMagicName = nullptr;
    gx::Label* m_pMagicCost = nullptr;
    gx::Label* m_pMagicExpl = nullptr;
    gx::Sprite* m_pRarity = nullptr;
    gx::Sprite* m_pMark[2] = {};
    gx::Sprite* m_pPicture = nullptr;
    gx::Node* m_pNameBox = nullptr;
    gx::Label* m_pName = nullptr;
    gx::Node* m_pOverlay = nullptr;
    gx::Label* m_pFullName = nullptr;
    CardPictureZoom m_Zoom;
};
