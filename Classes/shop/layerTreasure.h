#pragma once
// The treasure picker of the power-up screen: the owned treasures in a
// sortable table, five to a row (listTreasure, kind 1: each dimmed unless
// the selected general can use it). A usable treasure touched becomes the
// game data's selected treasure and opens the count picker
// (layerTreasureCntDetailView); its OK hands the treasure and the count to
// the power-up screen (the parent), its back forgets them.
//
// The street's treasure page (11) shows the same screen as a page; there
// its back button returns the street to its town select page.
//
// Ownership: a child of the power-up screen (made on first use, slid in and
// out by it) or of the street; owns its nodes, the table's list (one
// reference, detached on destruction) and the count picker while shown.
// Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
class Node;
} // namespace gx

class listTreasure;
class layerTreasureCntDetailView;

class layerTreasure : public ZRLayer {
public:
    static layerTreasure* create();
    bool init() override;

    void EnableLayer(bool show);
    void ReloadTableView();
    void EnableTreasureCntDetailView(bool open);
    void UpdateGUICNT();
    // A slot of the table touched (listTreasure).
    void TreasureTouched(int slot, bool usable);

    void BtnBackListTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnSortListTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnPopupSortSelect(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailViewBackTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnDetailViewOKTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetSortButton() const { return m_pBtnSort; }
    gx::Label* GetCountLabel() const { return m_pCount; }
    listTreasure* GetList() const { return m_pList; }
    layerTreasureCntDetailView* GetCountPicker() const { return m_pDetail; }
    bool IsShown() const { return m_bShown; }

protected:
    layerTreasure() = default;
    ~layerTreasure() override;

private:
    gx::Node* m_pFrame = nullptr; // child
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtnSort = nullptr;
    gx::Label* m_pCount = nullptr;
    listTreasure* m_pList = nullptr;                 // one reference
    layerTreasureCntDetailView* m_pDetail = nullptr; // child while shown
    bool m_bShown = true;
};
