#pragma once
// The HP-up screen: raises the selected general's HP (the game data's
// m_pSelectCard) by consuming up to ten material generals (the game data's
// multi-selection, chosen in a general list of purpose 6 made as a child)
// and paying silver for each (returnHpSilver). It previews the gain, checks
// the silver, asks when a valuable material is among them, sends the
// request (HPUpReply), plays the soldier animation behind the closing doors
// (AniDoor) and shows the result screen (layerResultGeneralUp).
//
// Type 0 is opened by the general list or by the street's HP-up page: its
// back button and the general's portrait lead back to the list (or, on the
// street, to the town select page and to the street's general list); type
// 1 by the party screen, which binds its own handler to GetBackButton.
//
// Ownership: owned by its parent; owns its nodes, the material list and the
// result screen while shown (children), the door animator and the soldier
// animation (retained). A request out goes with the screen (its reply still
// changes the record, HPUpReply); leaving during the animation gives the
// bars and the music back. Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class Animation;
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

class AniDoor;
class layerGeneralList;
class layerLoadingIcon;
class layerMsgBox;
class layerResultGeneralUp;

enum ELAYER_HP_UP_TYPE : int {
    ELAYER_HP_UP_TYPE_STREET = 0,
    ELAYER_HP_UP_TYPE_PARTY = 1,
};

class layerHPUp : public ZRLayer {
public:
    static constexpr int kSlots = 10;
    static constexpr int kSoldierFrames = 78;
    static constexpr int kSound = 16;

    // Autoreleased; null when it cannot be made.
    static layerHPUp* create(ELAYER_HP_UP_TYPE type);
    bool init(ELAYER_HP_UP_TYPE type);

    // 50, 100, 250, 500, 1100, 1950 for rarity 1..6; 0 for any other.
    static int returnHpSilver(int rarity);

    ELAYER_HP_UP_TYPE GetType() const { return m_eType; }
    void EnableLayer(bool show);
    void FreeLayerResult();
    void drawSelectedGeneralList();

    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    void BtnChangeGeneral(gx::Ref* sender, unsigned controlEvent);
    void BtnMaterialGeneral(gx::Ref* sender, unsigned controlEvent);
    void BtnInitMaterialGeneral(gx::Ref* sender, unsigned controlEvent);
    void BtnUpgradeTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void MsgBoxBtnYesTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnSelectGeneralList(gx::Ref* sender, unsigned controlEvent);
    void BtnRemoveGeneralList(gx::Ref* sender, unsigned controlEvent);

    // HPUpReply's hand-over of an applied reply.
    void ReplyApplied(float critical);

    void StartAnimation();
    void TextureLoaded(gx::Ref* texture);
    void EndLoadTexture();
    void PlayAnimation();
    void EndAnimation();
    void PointAnimation1();
    void PointAnimation2();
    void EndDoorAnimation();

    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::ControlButton* GetUpgradeButton() const { return m_pBtnUpgrade; }
    gx::ControlButton* GetMaterialButton() const { return m_pBtnMaterial; }
    gx::ControlButton* GetClearButton() const { return m_pBtnClear; }
    gx::ControlButton* GetPortraitButton() const { return m_pBtnPortrait; }
    gx::Label* GetCostLabel() const { return m_pCostLabel; }
    gx::Label* GetCurrentLabel() const { return m_pCurLabel; }
    gx::Label* GetNewLabel() const { return m_pNewLabel; }
    gx::Sprite* GetSlotThumb(int i) const { return i >= 0 && i < kSlots ? m_pSlotThumb[i] : nullptr; }
    layerGeneralList* GetMaterialList() const { return m_pMaterialList; }
    layerResultGeneralUp* GetResult() const { return m_pResult; }
    float GetCritical() const { return m_fCritical; }

    void onExit() override;

protected:
    layerHPUp() = default;
    ~layerHPUp() override;

private:
    void RestoreListMode();
    void CloseMaterialList();
    void RequestUpgradeHP();
    void ShowBox(int title, const std::string& text);
    void CloseSpinner();
    void RestoreAfterAnimation();

    ELAYER_HP_UP_TYPE m_eType = ELAYER_HP_UP_TYPE_STREET;
    int m_nSavedType = 0;
    int m_nSavedViewMode = 0;
    int m_nCurHP = 0;
    bool m_bAtLimit = false;
    float m_fCritical = 0;
    bool m_bAnimating = false;
    int m_nFramesArrived = 0;

    gx::Node* m_pMainFrame = nullptr; // children
    gx::Node* m_pAniFrame = nullptr;
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::ControlButton* m_pBtnPortrait = nullptr;
    gx::ControlButton* m_pBtnMaterial = nullptr;
    gx::ControlButton* m_pBtnClear = nullptr;
    gx::ControlButton* m_pBtnUpgrade = nullptr;
    gx::Sprite* m_pThumb = nullptr;
    gx::Label* m_pName = nullptr;
    gx::Label* m_pCostLabel = nullptr;
    gx::Label* m_pCurLabel = nullptr;
    gx::Label* m_pNewLabel = nullptr;
    gx::Node* m_pSlotEmpty[kSlots] = {};
    gx::Sprite* m_pSlotThumb[kSlots] = {};
    gx::Label* m_pSlotName[kSlots] = {};
    gx::Sprite* m_pAniSprite = nullptr;
    layerMsgBox* m_pConfirmBox = nullptr; // the shared box while it asks

    layerGeneralList* m_pMaterialList = nullptr; // child while open
    layerResultGeneralUp* m_pResult = nullptr;   // child while shown
    layerLoadingIcon* m_pLoadingIcon = nullptr;  // on the running scene, retained
    AniDoor* m_pAniDoor = nullptr;               // retained
    gx::Animation* m_pSoldier = nullptr;         // retained
};
