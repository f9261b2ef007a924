#pragma once
// The story section screen: the sections of the chapter chosen on the
// chapter screen (g_StoryBattleData), for its story kind and difficulty. A
// section tap checks the AP (StoryStartCheck: a cost above the player's
// maximum gets the plain message, one above the AP now the AP potion box,
// whose middle button opens the shop), stores the section and whether it
// was cleared in g_StoryBattleData, and opens the ally selection
// (StorySelectAllyLayer) below the card limit, else the card-limit warning.
// No AP is taken here. During the first-run tutorial the list is the canned
// one and a tap only reports to the tutorial driver.
//
// When the list came, two one-off popups may open: the first-clear reward
// of a one-section chapter (as the reply announces it: a picture and a
// caption of eight kinds; nothing changes in the player's record) and, in
// chapter 1 with two or three sections while "mem_review" is 0, the review
// prompt, whose OK opens the store page and claims the review reward
// (StoryReviewReply: the record changes only when the server grants it; a
// failure shows its box). While a popup is open the list, the back button
// and both bars are locked; closing it, or the screen leaving, frees them.
//
// Touch: below the top bar (y 350 and lower, from the window centre) the
// screen takes every touch; the bars keep theirs.
//
// Ownership: a child of the chapter screen (z-order 10), removed by its back
// button (the chapter screen binds its own handler too); owns its nodes, its
// rows and the table, and the ally selection as a child; the open popup
// sits on the running scene and goes with the screen. Main thread only.

#include "story/SectionData.h"
#include "story/StoryRowRecord.h"
#include "story/StoryScreenLayer.h"
#include "story/StorySectionCell.h"
#include "ui/ZRRowList.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Sprite;
} // namespace gx

using StorySectionRow = StoryRowRecord<SectionData>;

class StorySectionLayer : public StoryScreenLayer, public ZRRowList<StorySectionRow, StorySectionCell> {
public:
    static constexpr const char* kEventPath = "/story/StoryEvt_Chapter.php";
    static constexpr const char* kStoryPath = "/story/Story_Chapter.php";
    static constexpr const char* kNormalPath = "/story/Story_ChapterNormal.php";
    static constexpr const char* kHardPath = "/story/Story_ChapterHard.php";
    static constexpr const char* kReviewPath = "/event/Event_Review.php";
    static constexpr const char* kStorePage = "market://details?id=co.kr.hollowmere.vexmoor";
    static constexpr const char* kRewardPopupName = "StoryRewardPopup";
    static constexpr const char* kReviewPopupName = "StoryReviewPopup";
    static constexpr int kAllyZ = 10;
    static constexpr int kPopupZ = 99;

    // Autoreleased, with the section request sent; null when it cannot be made.
    static StorySectionLayer* create();
    bool init() override;

    void Init_Controls();
    void Init_TableView();
    void RequestStorySection();
    void RequestTutoSection();
    void ProcessJSON(const ZRReply& reply) override;
    void PostProcessNetwork(int result) override;

    void BackButton(gx::Ref* sender, unsigned controlEvent);
    void BtnMsgBoxGoShop(gx::Ref* sender, unsigned controlEvent);
    void createGUIReward();
    void BtnRemoveRewardNode(gx::Ref* sender, unsigned controlEvent);
    void createGUIReview();
    void BtnReviewOK(gx::Ref* sender, unsigned controlEvent);
    void BtnReviewCancel(gx::Ref* sender, unsigned controlEvent);
    void RequestReviewPage();

    // The picture path and the caption of a first-clear reward; "" for a
    // type outside 1..8.
    static std::string RewardPicture(int type, int value);
    static std::string RewardCaption(int type, int value);

    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;
    void onExit() override;

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    int GetRewardType() const { return m_nRewardType; }
    int GetRewardValue() const { return m_nRewardValue; }
    // The open popup (on the running scene), null when none.
    gx::Node* GetPopupNode() const { return m_pPopupNode; }
    gx::Sprite* GetRewardSprite() const { return m_pRewardSprite; }
    gx::Label* GetRewardCaption() const { return m_pRewardCaption; }
    gx::ControlButton* GetPopupOKButton() const { return m_pPopupOK; }
    gx::ControlButton* GetPopupCancelButton() const { return m_pPopupCancel; }

protected:
    StorySectionLayer() = default;
    ~StorySectionLayer() override;

    StorySectionCell* MakeCell(size_t row, StorySectionRow* record) override;
    void FillCell(StorySectionCell* cell, size_t row, StorySectionRow* record) override;

private:
    // The frame both popups share, on the running scene with the screen
    // locked; null when there is no scene or a popup is open already.
    gx::Node* OpenPopup(const char* name);
    void ClosePopup();
    void LockScreen(bool locked);

    gx::Node* m_pFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    int m_nRewardType = 0;
    int m_nRewardValue = 0;
    gx::Node* m_pPopupNode = nullptr; // retained while open
    gx::Sprite* m_pRewardSprite = nullptr;
    gx::Label* m_pRewardCaption = nullptr;
    gx::ControlButton* m_pPopupOK = nullptr;
    gx::ControlButton* m_pPopupCancel = nullptr;
};
