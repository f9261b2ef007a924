#pragma once
// The story chapter screen, the hub's story layer: the chapters the server
// offers for the story kind and difficulty of g_StoryBattleData, the three
// difficulty tabs (plain story only), the switch from story to event
// chapters to the PvP boss list and back, and the material and treasure
// drop guides. A chapter tap opens its section screen (StorySectionLayer)
// while the player is below the card limit, else the card-limit warning.
//
// The screen keeps its choices in g_StoryBattleData, so that they outlive
// the battle scene: the kind (a PvP boss kind left over turns into the plain
// story at creation, or into the boss list when the party confirmation asked
// for it), the difficulty (-1 becomes the plain one) and the chosen chapter.
// Back from a battle result the screen reopens the section screen where the
// flags of the record say so. Each change of kind or difficulty rebuilds the
// screen and asks for the list again; every answer, refusals and failures
// too (after their box), builds the list, empty when nothing came.
// Event chapters with a closing moment count down once a second.
//
// Touch: below the top bar (y 350 and lower, from the window centre) the
// screen takes every touch, so the hub under it does not react; the bars
// keep theirs.
//
// Ownership: a child of the hub; owns its nodes, its rows and the table (as
// the row list), and the screens it opens as children (the section screen
// at z-order 10, a guide at 11, the boss list). Its request goes with it
// when it leaves (ZRLayer). Main thread only.

#include "story/ChapterData.h"
#include "story/StoryChapterCell.h"
#include "story/StoryRowRecord.h"
#include "story/StoryScreenLayer.h"
#include "ui/ZRRowList.h"

#include "battle/StoryBattleData.h"

namespace gx {
class ControlButton;
class Sprite;
} // namespace gx

using StoryChapterRow = StoryRowRecord<ChapterData>;

class StoryChapterLayer : public StoryScreenLayer, public ZRRowList<StoryChapterRow, StoryChapterCell> {
public:
    static constexpr const char* kEventPath = "/story/StoryEvt.php";
    static constexpr const char* kStoryPath = "/story/Story.php";
    static constexpr const char* kNormalPath = "/story/StoryNormal.php";
    static constexpr const char* kHardPath = "/story/StoryHard.php";
    static constexpr const char* kBossListName = "PvPBoss_SelectBoss";
    static constexpr int kSectionZ = 10;
    static constexpr int kGuideZ = 11;
    static constexpr int kGuideButtonZ = 10;
    static constexpr int kGuideButtonPriority = -1;
    static constexpr float kCountdownInterval = 1.0f;

    // Autoreleased; null when it cannot be made.
    static StoryChapterLayer* create();
    bool init() override;

    // Builds the screen and asks for the chapters.
    void Init();
    // Removes every child, the rows and the countdown.
    void Reset_Controls();
    void Init_Controls();
    void Init_TableView();
    void RequestStoryChapter();
    void ProcessJSON(const ZRReply& reply) override;
    void PostProcessNetwork(int result) override;

    void ButtonBattleLevel(gx::Ref* sender, unsigned controlEvent);
    void ChangeUIBattleLevel(int level);
    void ButtonEvent(gx::Ref* sender, unsigned controlEvent);
    void OpenPVPBoss_SelectBoss();
    void BtnBackFromPVPBossSelectBoss(gx::Ref* sender, unsigned controlEvent);
    void ButtonMaterialGuide(gx::Ref* sender, unsigned controlEvent);
    void ButtonTreasureGuide(gx::Ref* sender, unsigned controlEvent);
    // An opened screen's back button: the guide buttons act again.
    void ButtonPopupLayerBtnBack(gx::Ref* sender, unsigned controlEvent);
    void EnableSearchBtns(bool enable);
    void scheduleUpdateEventDay(float dt);

    // The table's row tap.
    void cellTouched(gx::TableView* table, gx::TableViewCell* cell) override;

    // The kind the screen shows.
    ESTORY_BATTLE_KIND GetBattleKind() const { return g_StoryBattleData.m_eBattleKind; }
    gx::ControlButton* GetLevelTab(int level) const;
    gx::ControlButton* GetSwitchButton() const { return m_pSwitchButton; }
    gx::Sprite* GetSwitchBadge() const { return m_pSwitchBadge; }
    gx::ControlButton* GetMaterialGuideButton() const { return m_pMaterialGuideBtn; }
    gx::ControlButton* GetTreasureGuideButton() const { return m_pTreasureGuideBtn; }
    bool IsCountingDown() const { return m_bCountdown; }

protected:
    StoryChapterLayer() = default;
    ~StoryChapterLayer() override;

    StoryChapterCell* MakeCell(size_t row, StoryChapterRow* record) override;
    void FillCell(StoryChapterCell* cell, size_t row, StoryChapterRow* record) override;

private:
    // The section screen of the chosen chapter, with the guides locked until
    // its back button.
    void OpenSection();
    void OpenGuide(int kind);
    // After a battle's result: the section screen again where the record says so.
    void ReturnFromBattle();
    gx::ControlButton* MakeGuideButton(const char* picture, const char* name, const gx::Point& position,
                                       gx::ControlFn handler);
    void Uncovered() override;

    gx::Node* m_pFrame = nullptr; // child at the window centre
    gx::ControlButton* m_pLevelTab[3] = {};
    gx::ControlButton* m_pSwitchButton = nullptr;
    gx::Sprite* m_pSwitchBadge = nullptr;
    // Null when not built.
    gx::ControlButton* m_pMaterialGuideBtn = nullptr;
    gx::ControlButton* m_pTreasureGuideBtn = nullptr;
    bool m_bCountdown = false;
};
