#pragma once
// The power-up screen: spends treasures on the selected general (the game
// data's m_pSelectCard). A stat treasure raises STR or INT or lowers SPD, an
// awakening treasure raises the awakening grade. The treasure and the count
// are chosen in the treasure picker (layerTreasure, a child made on first
// use); the server decides the outcome (PowerUpReply); then the hammer runs
// behind the closing doors (AniDoor) or the awakening plays (layerAniAwake),
// and the result screen (layerResultGeneralUp) comes over this one.
//
// Type 0 is opened over the general list (which slides it in and out), 1
// over the party screen, which binds its own close handler to GetBackButton.
//
// Ownership: owned by its parent; owns its nodes, the picker, the result
// screen while shown (children), the door animator and the hammer
// animation (retained) and the awakening layer (on the running scene,
// removed by the destructor). A request out goes with the screen (its
// reply still changes the general, PowerUpReply); leaving during the
// animation gives the bars and the music back. Main thread only.

#include "generals/PowerUpReply.h"
#include "ui/ZRLayer.h"

#include <string>

namespace gx {
class Animation;
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class AniDoor;
class layerAniAwake;
class layerLoadingIcon;
class layerResultGeneralUp;
class layerTreasure;

enum ELAYER_POWER_UP_TYPE : int {
    ELAYER_POWER_UP_TYPE_GENERAL_LIST = 0,
    ELAYER_POWER_UP_TYPE_PARTY = 1,
};

class layerPowerUp : public ZRLayer {
public:
    static constexpr int kHammerFrames = 66;
    static constexpr int kSound = 14;

    // Autoreleased; null when it cannot be made.
    static layerPowerUp* create(ELAYER_POWER_UP_TYPE type);
    bool init(ELAYER_POWER_UP_TYPE type);

    ELAYER_POWER_UP_TYPE GetType() const { return m_eType; }
    void EnableLayer(bool show);
    void EnableLayerTown20Equipment(bool open);
    void UpdateGUIFromTreasure();
    void UpdateGUIFromGenral();
    void UpdateGUIPowerUp();
    void CreateGUIWakeUp();
    void UpdateGUIWakeUp();
    void FreeLayerResult();
    void SetMode(int mode) { m_nMode = mode; }
    // The picker reloads its table the next time it opens.
    void SetReloadPending() { m_bReloadPending = true; }

    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    void BtnChangeGeneralTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnSelectTreasureTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnUpgradeTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnArchievement(gx::Ref* sender, unsigned controlEvent);

    // PowerUpReply's hand-over: applied (animation) or failed (box shown).
    void ReplyApplied(const PowerUpReply::Outcome& outcome);
    void RequestFailed();

    // The animation's steps.
    void StartAnimation();
    void TextureLoaded(gx::Ref* texture);
    void EndLoadTexture();
    void PlayAnimation();
    void EndAnimation();
    void PointAnimation1();
    void PointAnimation2();
    void EndDoorAnimation();
    void EndAwakeLoad();
    void EndAwakeAnimation();
    void RollHint();
    void HintLoop();
    void RollHintIn();

    int GetMode() const { return m_nMode; }
    int GetHintSet() const { return m_nHintSet; }
    float GetCritical() const { return m_fCritical; }
    bool IsUpgrading() const { return m_bRequesting; }
    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetUpgradeButton() const { return m_pBtnUpgrade; }
    gx::ControlButton* GetTreasureButton() const { return m_pBtnTreasure; }
    gx::ControlButton* GetChangeButton() const { return m_pBtnChange; }
    gx::Label* GetCurrentLabel() const { return m_pCurLabel; }
    gx::Label* GetNewLabel() const { return m_pNewLabel; }
    gx::Label* GetRateLabel() const { return m_pRateLabel; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }
    gx::Label* GetKindLabel() const { return m_pKindLabel; }
    layerTreasure* GetTreasurePicker() const { return m_pTreasure; }
    layerResultGeneralUp* GetResult() const { return m_pResult; }
    layerAniAwake* GetAniAwake() const { return m_pAniAwake; }
    gx::Node* GetArchievement() const { return m_pArchievement; }

    void onExit() override;

protected:
    layerPowerUp() = default;
    ~layerPowerUp() override;

private:
    void BuildGeneralPanel();
    void BuildTreasurePanel();
    void BuildStatPanel();
    void EnableButtons(bool enable);
    void BlockBars(bool block);
    void ShowBox(int text);
    void ShowResult();
    void RequestUpgradeFP();
    void CreateGUIArchievement(int gold);
    void ShowHint(bool show);
    void CloseSpinner();
    void RestoreAfterAnimation();

    ELAYER_POWER_UP_TYPE m_eType = ELAYER_POWER_UP_TYPE_GENERAL_LIST;
    int m_nMode = 0;
    int m_nHintSet = 0;
    int m_nPrevValue = 0;
    float m_fPrevSpeed = 0;
    float m_fCritical = 0;
    bool m_bRequesting = false;
    bool m_bReloadPending = false;
    bool m_bAnimating = false;
    bool m_bBarsBlocked = false;
    int m_nGoldReward = 0;
    int m_nFramesArrived = 0;

    gx::Node* m_pMainFrame = nullptr; // children
    gx::Node* m_pAniFrame = nullptr;
    gx::Node* m_pStatPanel = nullptr;
    gx::Node* m_pWakePanel = nullptr;
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtnChange = nullptr;
    gx::ControlButton* m_pBtnTreasure = nullptr;
    gx::ControlButton* m_pBtnUpgrade = nullptr;
    gx::Sprite* m_pThumb = nullptr;
    gx::Label* m_pName = nullptr;
    gx::Node* m_pEmptySlot = nullptr;
    gx::Label* m_pEmptyHint = nullptr;
    gx::Sprite* m_pTreasurePic = nullptr;
    gx::Label* m_pCountLabel = nullptr;
    gx::Label* m_pTreasureName = nullptr;
    gx::Label* m_pHint = nullptr;
    gx::Label* m_pKindLabel = nullptr;
    gx::Label* m_pCurTitle = nullptr;
    gx::Label* m_pNewTitle = nullptr;
    gx::Label* m_pCurLabel = nullptr;
    gx::Label* m_pRateLabel = nullptr;
    gx::Label* m_pNewLabel = nullptr;
    gx::Label* m_pWakeCur[4] = {};
    gx::Label* m_pWakeNext[4] = {};
    gx::Sprite* m_pWakeArrow[4] = {};
    gx::Sprite* m_pAniSprite = nullptr;
    gx::Node* m_pArchievement = nullptr;

    layerTreasure* m_pTreasure = nullptr;       // child once made
    layerResultGeneralUp* m_pResult = nullptr;  // child while shown
    layerAniAwake* m_pAniAwake = nullptr;       // on the running scene, retained
    layerLoadingIcon* m_pLoadingIcon = nullptr; // on the running scene, retained
    AniDoor* m_pAniDoor = nullptr;              // retained
    gx::Animation* m_pHammer = nullptr;         // retained while it plays
};
