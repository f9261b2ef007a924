#pragma once
// The manufacture screen of one treasure recipe (the game data's
// m_nMakeTreasureSq): the treasure, its silver cost and success rate, its
// three materials with owned and needed amounts, and how many to make (1 to
// 99). The player buys missing materials with silver, looks up where a
// material drops, jumps to the generals' power-up list, and makes the
// treasures; the server decides how many succeed and AniMake shows the
// outcome. Owned amounts and silver follow the replies. During the
// treasure-making tour (MakeTreasureTour) the screen is simplified.
//
// The drop guide (GuideChapterLayer) opens over the screen, which hides
// until the guide's back button brings it back.
//
// Ownership: the manufacture list makes the screen on its first recipe and
// keeps it as a hidden child between recipes (EnableAction); it calls DeInit
// before letting it go. The screen owns its frames and buttons, the result
// animation (released by DeInit, after which the screen plays no more
// results), the drop guide and the general list while they are open; the
// loading icon while result pictures load stands on the running scene. A
// request still out when the screen leaves the scene goes with it (ZRLayer).
// Main thread only.

#include "ui/ZRLayer.h"

#include "data/ITEM_DATA.h"
#include "data/TREASURE_DATA.h"

namespace gx {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
} // namespace gx
class AniMake;
class layerLoadingIcon;

class layerMakeTreasure : public ZRLayer {
public:
    static constexpr const char* kDataPath = "/manufacture/Mf_MakeTreasure_Make.php";
    static constexpr const char* kMakePath = "/manufacture/Mf_MakeTreasure_Make_Set.php";
    static constexpr const char* kTourMakePath = "/manufacture/Mf_MakeTreasure_Make_Set_Tutorial.php";
    static constexpr const char* kBuyPath = "/store/Item_Buy.php";
    static constexpr int kPlaces = 3;
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 99;
    static constexpr int kMinusTag = 1;
    static constexpr int kPlusTag = 2;
    // The manufacture building's town event raises the rate.
    static constexpr int kRateEvent = 6;

    // Autoreleased; null when the base layer fails.
    static layerMakeTreasure* create();
    bool init() override;
    ~layerMakeTreasure() override;

    // Shown and refreshed, or hidden with the count back at 1.
    void EnableAction(bool show);
    // The minus and plus buttons off (true) or on.
    void EnableTutorial(bool on);
    // Releases the result animation; the list calls it before it frees the screen.
    void DeInit();

    void RequestData();
    void finish_Make(gx::Ref* sender);
    void MsgBoxBtnManufacture(gx::Ref* sender, unsigned controlEvent);
    void finish_Make_Set(gx::Ref* sender);
    void BtnMsgBuyMaterial(gx::Ref* sender, unsigned controlEvent);
    void finish_BuyItem(gx::Ref* sender);
    void RetryServerYes(gx::Ref* sender, unsigned controlEvent);
    void RetryServerNo(gx::Ref* sender, unsigned controlEvent);

    void BtnCountTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnGeneralUpgrade(gx::Ref* sender, unsigned controlEvent);
    void BtnBuyMaterial(gx::Ref* sender, unsigned controlEvent);
    void BtnMake(gx::Ref* sender, unsigned controlEvent);
    void MaterialClick_1(gx::Ref* sender, unsigned controlEvent);
    void MaterialClick_2(gx::Ref* sender, unsigned controlEvent);
    void MaterialClick_3(gx::Ref* sender, unsigned controlEvent);
    // The shortage box's button: the drop guide of every material.
    void BtnMaterialGuide(gx::Ref* sender, unsigned controlEvent);
    void BtnUpgradeBuilding(gx::Ref* sender, unsigned controlEvent);
    void BtnGoShopSilver(gx::Ref* sender, unsigned controlEvent);
    void GuideBack();
    void BtnGuideBack(gx::Ref* sender, unsigned controlEvent);
    void BtnGeneralListBack(gx::Ref* sender, unsigned controlEvent);

    // The result animation's steps.
    void ResultPicturesLoaded();
    void EndAnimation();

    // The rate text: "base%" or "base + bonus%".
    void UpdateGUITreasure();
    void UpdateGUITreasureCnt();
    void UpdateNeedSilverCointTTF();
    // Per place: the amount missing for the count, -1 when none (or no material).
    void CheckItem();
    void UpdateGUIAll();

    // The rate label's text and its colour for a rate (hundredths of a
    // percent), a count and an event bonus in whole percent.
    static std::string RateText(int rate, int count, int eventBonus, int* total);
    static gx::Color3B RateColour(int total);

    int GetTreasure() const { return m_nTreasure; }
    int GetCount() const { return m_nCount; }
    int GetOwned(int place) const { return Place(place) ? m_nOwn[place] : 0; }
    int GetShort(int place) const { return Place(place) ? m_nShort[place] : -1; }
    int GetRate() const { return m_nRareRate; }
    bool GetSuccess() const { return m_bSuccess; }
    int GetSuccessCount() const { return m_nSuccessCnt; }
    AniMake* GetAniMake() const { return m_pAniMake; }
    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetButton(int tag) const;
    gx::ControlButton* GetMaterialButton(int place) const {
        return Place(place) ? m_pMatButton[place] : nullptr;
    }
    gx::Label* GetRateLabel() const { return m_pRateLabel; }
    gx::Label* GetSilverLabel() const { return m_pSilverLabel; }
    gx::Label* GetCountLabel() const { return m_pCountLabel; }
    gx::Label* GetOwnLabel(int place) const { return Place(place) ? m_pOwnLabel[place] : nullptr; }
    gx::Label* GetNeedLabel(int place) const { return Place(place) ? m_pNeedLabel[place] : nullptr; }
    gx::Scale9Sprite* GetMarker(int place) const { return Place(place) ? m_pMarker[place] : nullptr; }
    gx::Node* GetPlaceFrame(int place) const { return Place(place) ? m_pPlaceFrame[place] : nullptr; }
    gx::Node* GetMainFrame() const { return m_pMainFrame; }
    gx::Node* GetAnimationFrame() const { return m_pAniFrame; }
    gx::Node* GetGuide() const { return m_pGuide; }
    gx::Node* GetGeneralList() const { return m_pGeneralList; }
    layerLoadingIcon* GetLoadingIcon() const { return m_pLoadingIcon; }

    // Button tags of GetButton beyond the count buttons.
    static constexpr int kGeneralTag = 3;
    static constexpr int kBuyTag = 4;
    static constexpr int kMakeTag = 5;

protected:
    layerMakeTreasure() = default;

private:
    static bool Place(int place) { return place >= 0 && place < kPlaces; }
    bool HasMaterial(int place) const { return m_nMatSq[place] != 0; }
    int Needed(int place) const { return m_nCount * m_nMatCnt[place]; }
    void LoadTreasure();
    void BuildLayout();
    void FillTreasure();
    void ShowPlaces(bool shown);
    void SetCountField();
    // The reply of a request with its result, judged here; empty when none
    // came with a result (ReplyOf: after the error-retry box).
    ZRReply ReplyWithResult(gx::Ref* sender, int& result);
    ZRReply ReplyOf(gx::Ref* sender, int& result);
    void SetOwned(int place, int owned);
    void StartResultAnimation();
    void PlayResult();
    void OpenGuide(int item, bool hideScreen);
    void MaterialClick(int place);

    int m_nTreasure = 0;
    TREASURE_DATA m_Treasure;
    int m_nMatSq[kPlaces] = {};
    int m_nMatCnt[kPlaces] = {};
    ITEM_DATA m_Items[kPlaces];
    int m_nCount = kMinCount;
    int m_nOwn[kPlaces] = {};
    int m_nRareRate = 0;
    int m_nShort[kPlaces] = {-1, -1, -1};
    long long m_nTotalPrice = 0;
    bool m_bSuccess = false;
    int m_nSuccessCnt = 0;
    bool m_bDeInit = false;

    AniMake* m_pAniMake = nullptr;              // retained
    layerLoadingIcon* m_pLoadingIcon = nullptr; // on the running scene, retained
    gx::Node* m_pGuide = nullptr;               // child while open
    bool m_bGuideHides = false;
    gx::Node* m_pGeneralList = nullptr; // child while open

    gx::Node* m_pMainFrame = nullptr;
    gx::Node* m_pPlaceFrame[kPlaces] = {};
    gx::Node* m_pAniFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::Label* m_pRateLabel = nullptr;
    gx::Label* m_pSilverLabel = nullptr;
    gx::Sprite* m_pPicture = nullptr;
    gx::Sprite* m_pGradeIcon = nullptr;
    gx::Label* m_pNameLabel = nullptr;
    gx::Label* m_pDescriptionLabel = nullptr;
    gx::Scale9Sprite* m_pMarker[kPlaces] = {};
    gx::ControlButton* m_pMatButton[kPlaces] = {};
    gx::Label* m_pMatName[kPlaces] = {};
    gx::Label* m_pOwnLabel[kPlaces] = {};
    gx::Label* m_pNeedLabel[kPlaces] = {};
    gx::Label* m_pCountLabel = nullptr;
    gx::ControlButton* m_pMinus = nullptr;
    gx::ControlButton* m_pPlus = nullptr;
    gx::ControlButton* m_pGeneralButton = nullptr;
    gx::ControlButton* m_pBuyButton = nullptr;
    gx::ControlButton* m_pMakeButton = nullptr;
};
