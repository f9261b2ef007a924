#pragma once
// The upgrade page of building s_eViewTownNum (1 embassy, 2 employ, 3
// commander, 4 manufacture; street pages 6, 9, 15 and 18): the current and
// next level, what the next brings, the materials and the money it costs,
// the upgrade request, and the building, door and stamp animations. The
// street binds its back handler to GetBackButton() and calls CloseAction.
//
// Ownership: owns its nodes as children, the AniDoor and the building
// animation (one reference each, released by the destructor). An upgrade in
// flight is answered to a small reply object of its own, so the player's
// levels, money and materials change even when the page has gone; the page
// only animates while it lives. An information request in flight when the
// page leaves the scene takes its waiting layer with it. Main thread only.

#include "ui/ZRLayer.h"

#include "gx/core/Selectors.h"

#include <string>

namespace gx {
class Animation;
class ControlButton;
class Label;
class Sprite;
} // namespace gx

class AniDoor;
class layerMsgBox;
class layerLoadingIcon;
class TownUpgradeReply;

enum EVIEW_TOWN_UPGRADE_MODE {
    EVIEW_TOWN_UPGRADE_MODE_INFO = 0,
    EVIEW_TOWN_UPGRADE_MODE_RESULT = 1,
};

class layerTownUpgrade : public ZRLayer {
public:
    static constexpr int kMaterials = 3;
    static constexpr int kBuildingFrames = 63;
    static constexpr float kFrameDelay = 1.0f / 12;
    static constexpr float kSlide = 640;

    struct SMaterial {
        int item_sq = 0;
        int need = 0;
        int own = 0;
        int name_sq = 0;
    };

    // The building of the next page (1 at program start).
    static int s_eViewTownNum;

    // Autoreleased; null when it cannot be made.
    static layerTownUpgrade* create();
    bool init() override;
    void onExit() override;

    int GetBuilding() const { return m_nBuilding; }
    void OpenAction(float seconds);
    // See the street's back handler; target->selector() once the title
    // frame has left (not retained: the street is the page's parent).
    void CloseAction(float seconds, gx::Ref* target, gx::CallFn selector);
    void EnableViewer(int mode);

    void UpdateJSON();
    void JSON_EmbUpgrade_Set();
    void JSON_EmpUpgrade_Set();
    void JSON_CommUpgrade_Set();
    void JSON_MfUpgrade_Set();
    void finish_UpdateJSON(gx::Ref* sender);

    void BtnUpgradeTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void MsgBoxBtnYes(gx::Ref* sender, unsigned controlEvent);
    void MaterialClick_1(gx::Ref* sender, unsigned controlEvent);
    void MaterialClick_2(gx::Ref* sender, unsigned controlEvent);
    void MaterialClick_3(gx::Ref* sender, unsigned controlEvent);
    // The drop guide's back button: the page again.
    void BtnGuideBack(gx::Ref* sender, unsigned controlEvent);
    void BtnBlock(gx::Ref* sender, unsigned controlEvent);

    // After a successful upgrade reply (the player already paid).
    void StartAnimation();

    // What the last information reply said.
    int GetLevel() const { return m_nCurLevel; }
    int GetNextLevel() const { return m_nNextLevel; }
    int GetMoney() const { return m_nMoney; }
    int GetCost() const { return m_nCost; }
    const SMaterial& GetMaterial(int i) const { return m_Mat[i < 0 || i >= kMaterials ? 0 : i]; }
    bool IsUpgradable() const { return m_bUpgradable; }
    bool IsBuilt() const { return m_bBuilt; }
    int GetViewMode() const { return m_eViewMode; }

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetActionButton() const { return m_pActionButton; }
    gx::ControlButton* GetBlockButton() const { return m_pBlockButton; }
    gx::ControlButton* GetMaterialButton(int i) const { return Slot(i) ? m_pMatButton[i] : nullptr; }
    gx::Label* GetMaterialOwnLabel(int i) const { return Slot(i) ? m_pMatOwn[i] : nullptr; }
    gx::Label* GetMaterialNeedLabel(int i) const { return Slot(i) ? m_pMatNeed[i] : nullptr; }
    gx::Label* GetMaterialNameLabel(int i) const { return Slot(i) ? m_pMatName[i] : nullptr; }
    gx::Label* GetCostLabel() const { return m_pCostLabel; }
    gx::Label* GetDescLabel() const { return m_pDescLabel; }
    gx::Label* GetNextDescLabel() const { return m_pNextDescLabel; }
    gx::Label* GetLevelFromLabel() const { return m_pLevelFrom; }
    gx::Label* GetLevelToLabel() const { return m_pLevelTo; }
    gx::Sprite* GetNextThumb() const { return m_pNextThumb; }
    gx::Sprite* GetResultThumb() const { return m_pResultThumb; }
    gx::Node* GetTitleFrame() const { return m_pTitleFrame; }
    gx::Node* GetInfoFrame() const { return m_pInfoFrame; }
    gx::Node* GetResultFrame() const { return m_pResultFrame; }
    gx::Node* GetAnimationFrame() const { return m_pAniFrame; }
    // The open drop guide (GuideChapterLayer), null when none.
    gx::Node* GetGuide() const { return m_pGuide; }
    gx::Sprite* GetAnimationSprite() const { return m_pAniSprite; }
    AniDoor* GetAniDoor() const { return m_pAniDoor; }
    gx::Animation* GetBuildingAnimation() const { return m_pBuildingAni; }

protected:
    layerTownUpgrade() = default;
    ~layerTownUpgrade() override;

private:
    friend class TownUpgradeReply;
    static bool Slot(int i) { return i >= 0 && i < kMaterials; }
    bool ReadReply(const ZRReply& data);
    void BuildPanels();
    void BuildInfoPanel();
    void BuildResultPanel();
    void BuildMaterialSlot(int i);
    void UpdateGUI();
    void UpdateResultPanel();
    void SwapToInfo();
    void EndSwapToInfo();
    void SendUpgrade(const char* path);
    void ShowItemGuide(int item_sq);
    void TextureLoaded(gx::Ref* texture);
    void ConstructionLoaded();
    void EndLoadTexture();
    void PlayAnimation();
    void EndAnimation();
    void PointAnimation1();
    void PointAnimation2();
    void EndDoorAnimation();
    void RestoreAfterAnimation();
    bool MaterialsSatisfied() const;

    int m_nBuilding = 1;
    int m_nCurLevel = 0;
    int m_nMoney = 0;
    SMaterial m_Mat[kMaterials];
    int m_nCost = 0;
    int m_nNextLevel = 0;
    std::string m_strBuildingImg;
    std::string m_strNextBuildingImg;
    int m_nDescSq = 0;
    int m_nNextDescSq = 0;

    bool m_bUpgradable = false;
    int m_eViewMode = EVIEW_TOWN_UPGRADE_MODE_INFO;
    bool m_bBuilt = false;
    bool m_bAnimating = false;
    gx::Animation* m_pBuildingAni = nullptr; // retained
    int m_nFrameCount = 0;
    AniDoor* m_pAniDoor = nullptr; // retained
    layerLoadingIcon* m_pLoadingIcon = nullptr;

    gx::Node* m_pBackgroundFrame = nullptr;
    gx::Node* m_pTitleFrame = nullptr;
    gx::Node* m_pInfoFrame = nullptr;
    gx::Node* m_pResultFrame = nullptr;
    gx::Node* m_pAniFrame = nullptr;
    // The drop guide while open (a child); the page's frames hide meanwhile.
    gx::Node* m_pGuide = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::ControlButton* m_pBlockButton = nullptr;
    gx::ControlButton* m_pActionButton = nullptr;
    gx::Sprite* m_pAniSprite = nullptr;
    gx::Sprite* m_pNextThumb = nullptr;
    gx::Label* m_pDescLabel = nullptr;
    gx::Label* m_pNextDescLabel = nullptr;
    gx::Node* m_pMatSlot[kMaterials] = {};
    gx::ControlButton* m_pMatButton[kMaterials] = {};
    gx::Label* m_pMatName[kMaterials] = {};
    gx::Label* m_pMatOwn[kMaterials] = {};
    gx::Label* m_pMatNeed[kMaterials] = {};
    gx::Label* m_pCostLabel = nullptr;
    gx::Sprite* m_pResultThumb = nullptr;
    gx::Label* m_pLevelFrom = nullptr;
    gx::Sprite* m_pArrowIcon = nullptr;
    gx::Label* m_pLevelTo = nullptr;
    gx::Label* m_pResultDesc = nullptr;
    gx::Label* m_pResultNextDesc = nullptr;
};
