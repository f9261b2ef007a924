#pragma once
// The manufacture building's list of treasure recipes (street page 16): the
// recipes the building's level allows, in the reply's order until the player
// picks a sort, each opening the manufacture screen (a makeable recipe) or
// the piece view (one that cannot be made yet). During the first-run
// tutorial it lists the canned recipes; on the first visit it starts the
// treasure-making page tutorial (MakeTreasureTour).
//
// Ownership: the street owns the screen and binds its back handler to
// GetBackButton(). The screen owns the recipe list (one reference, detached
// before it goes), its frame and buttons, the manufacture screen (made on
// the first recipe, then kept hidden between recipes; its animation released
// by DeInit before it goes) and the piece view (made per visit, removed on
// return), all as children. The list request goes on a client of its own
// when the shared one is busy; one still out when the screen leaves goes with
// it (ZRLayer). Main thread only.

#include "ui/ZRLayer.h"

#include "gx/core/Selectors.h"

namespace gx {
class ControlButton;
class Label;
} // namespace gx
class layerMakeTreasure;
class layerMakeTreasurePiece;
class listMakeTreasure;

class layerMakeTreasureList : public ZRLayer {
public:
    static constexpr const char* kListPath = "/manufacture/Mf_MakeTreasure.php";
    static constexpr int kTutorialReply = 13;
    static constexpr int kKindCount = 6;
    // The sort chosen last (kept for the whole run) and each kind's caption.
    static int s_nSortKind;
    static const int s_sort_text_num[kKindCount];

    // Autoreleased; null when the base layer fails.
    static layerMakeTreasureList* create();
    bool init() override;
    ~layerMakeTreasureList() override;

    // Loads the recipes: the canned ones during the first-run tutorial, else
    // from the server.
    void CreateTreasure();
    void finish_CreateTreasure(gx::Ref* sender);
    // A reply: false when it was refused (its box shown), else the rows listed.
    bool ProcessJSON(const ZRReply& reply);

    void OpenLayerMakeTreasure();
    void OpenLayerMakeTreasurePiece();
    void BtnBackLayerMakeTreasure(gx::Ref* sender, unsigned controlEvent);
    void BtnBackLayerMakeTreasurePiece(gx::Ref* sender, unsigned controlEvent);
    // The piece view's data failed: it goes without a sound.
    void CloseLayerMakeTreasurePiece();
    // The tour's make is over: the buttons and the table act again.
    void ClearPageTutorial();

    void BtnSortList(gx::Ref* sender, unsigned controlEvent);
    void BtnPopupSortSelect(gx::Ref* sender, unsigned controlEvent);
    // The retry box of a failed load during the tour: again, or give the tour up.
    void RetryServerYes(gx::Ref* sender, unsigned controlEvent);
    void RetryServerNo(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetSortButton() const { return m_pSortButton; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }
    listMakeTreasure* GetList() const { return m_pList; }
    layerMakeTreasure* GetMakeTreasure() const { return m_pMakeTreasure; }
    layerMakeTreasurePiece* GetMakeTreasurePiece() const { return m_pMakeTreasurePiece; }
    gx::Node* GetFrame() const { return m_pFrame; }

protected:
    layerMakeTreasureList() = default;

private:
    void ShowList(bool shown);
    void UpdateCount(int listed);
    void BuildTable();
    void SetSortCaption();

    gx::Node* m_pFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::ControlButton* m_pSortButton = nullptr;
    gx::Label* m_pCountLabel = nullptr;
    listMakeTreasure* m_pList = nullptr; // owned
    layerMakeTreasure* m_pMakeTreasure = nullptr;
    layerMakeTreasurePiece* m_pMakeTreasurePiece = nullptr;
};
