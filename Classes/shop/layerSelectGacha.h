#pragma once
// The scout screen: run type 0 when the hub opens it (its back button makes
// the hub open its street), 1 when it is a street page (the street's town
// select page). It hides the hub's bars, shows its own title bar with the
// card count and four currencies, the recruit gauge with its level and help
// popup, the rank ticker of other players' pulls and the list of offers
// (listSelectGacha: the banner carousel, then the paid offers) loaded from
// the server. A pull of generals plays the reveal (GachaReveal: the film,
// then the cards) and opens the result view (ScoutResultView); a silver
// pull shows its treasure with the gift overlay. After each gold or ticket
// pull the gauge counts up to the server's count, with the reward overlay at
// each recruit level reached.
//
// The screen's parts live in files by topic: layerSelectGacha.cpp (building,
// the offers, the result, the bars), layerSelectGachaGauge.cpp (the gauge and
// its help popup) and layerSelectGachaRank.cpp (the rank ticker).
//
// Ownership: the hub or the street owns the screen; the screen owns its
// frames, labels and buttons, the reveal frame and the result view as
// children, the list (one reference, detached before it goes), the ticker's
// lines and the building-upgrade screen it opened. Its own requests (the
// offers, the ticker) go when it leaves; a pull out is the list's and still
// applies. Leaving gives the hub its bars back. Main thread only.

#include "shop/GachaGauge.h"
#include "ui/ZRLayer.h"

#include "gx/core/RefVector.h"

#include <memory>
#include <string>

namespace gx {
class ControlButton;
class Label;
class LayerColor;
class Node;
class Sprite;
} // namespace gx
class GachaReveal;
class ST_GachaRank;
class layerTownUpgrade;
class listSelectGacha;

enum ESELECT_GACHA_RUN_TYPE : int {
    ESELECT_GACHA_RUN_TYPE_HUB = 0,
    ESELECT_GACHA_RUN_TYPE_STREET = 1,
};

class layerSelectGacha : public ZRLayer {
public:
    static constexpr const char* kListPath = "/employ/GachaList.php";
    static constexpr const char* kRankPath = "/etc/Etc_GachaRank.php";
    static constexpr int kDetailViewZOrder = 2;
    static constexpr float kBannerInterval = 4.0f;
    static constexpr float kRankInterval = 300.0f;
    static constexpr float kRankFirstDelay = 0.2f;
    static constexpr float kRankBusyRetry = 10.0f;
    static constexpr float kGaugeTick = 0.01f;
    static constexpr int kGaugeSound = 63;
    static constexpr int kLevelUpTitle = 4614;
    // The ticker keeps at most this many lines of the replies it got.
    static constexpr size_t kMaxRankRows = 200;

    // Autoreleased; null only when the base layer fails.
    static layerSelectGacha* create(ESELECT_GACHA_RUN_TYPE run);
    bool init(ESELECT_GACHA_RUN_TYPE run);
    ~layerSelectGacha() override;
    void onExit() override;

    ESELECT_GACHA_RUN_TYPE GetRunType() const { return m_eRun; }

    // The offers.
    void getJSON();
    void finish_getJSON(gx::Ref* sender);
    void readJson(const ZRReply& reply);

    // The hub's bars in view and acting (true), or away (false).
    void ShowObjMainButton(bool show);
    // The labels: owned cards of the limit, gold plus bonus gold, silver,
    // honor points, tickets.
    void UpdateGUICount();
    // The card-limit box.
    void PopupMaxInventory();
    void BtnGoUpgradeTouchInsideUp(gx::Ref* sender, unsigned controlEvent);
    void BtnTownUpgradeBack(gx::Ref* sender, unsigned controlEvent);
    // The shop's gold or silver tab, in the hub.
    void NewLayerShopGold();
    void NewLayerShopSliver();
    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    void scheduleChangeGachaCard(float dt);
    // The next-banner button's tap stands for the next automatic change.
    void SkipNextBannerChange() { m_bSkipBannerChange = true; }

    // The reveal of the recruit result, then the result view.
    void StartAnimation();
    // Drops the textures the reveal kept for the last multi-card result.
    void ReleaseTextures();
    // The result view of the cards just recruited.
    void GachaResultGeneralDetailViewLoad();
    // The detail view of the banner card in the recruit result.
    void OpenDetailView();
    // The result view's leave: the view goes, the screen and its list come
    // back and the film is made ready for the next pull.
    void CloseGeneralDetailView();
    // The result view's back and close buttons: the result emptied, the view
    // closed, the gauge counting on.
    void DetailViewBack();
    // The result view's "scout again": the view goes and the same pull is
    // posted again (its price and the barracks tested first).
    void ReStartGacha(int count);
    // After a pull's reply: the screen back at its place, the list hidden.
    void ShowPullResult();
    // A gold pull's level-up reward for the gauge's overlay.
    void SetLevelUpReward(const std::string& picture, const std::string& nameTextId);

    // The recruit gauge (layerSelectGachaGauge.cpp): evaluates and draws the
    // shown count; whether a new level was reached.
    bool GaugeBarDataLoad();
    // Starts the count-up while the shown count lags the server's.
    void CheckGachaGauge();
    void gachaGaugeSchedule(float dt);
    void OpenRecruitHelp(gx::Ref* sender, unsigned controlEvent);
    void CloseRecruitHelp(gx::Ref* sender, unsigned controlEvent);
    void BtnBlock(gx::Ref* sender, unsigned controlEvent);

    // The rank ticker (layerSelectGachaRank.cpp).
    void scheduleUpdateGachaRank(float dt);
    void scheduleSendGachRank(float dt);
    void SendGachaRank();
    void finish_UpdateGachaRank(gx::Ref* sender);
    void EndActionDelayTTF();
    void StartActionTTF();
    void EndActionTTF();

    listSelectGacha* GetList() const { return m_pList; }
    GachaReveal* GetReveal() const { return m_pReveal; }
    gx::Node* GetDetailView() const { return m_pDetailView; }
    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::ControlButton* GetHelpButton() const { return m_pHelpButton; }
    gx::ControlButton* GetGaugeBlock() const { return m_pGaugeBlock; }
    gx::Node* GetMainFrame() const { return m_pMainFrame; }
    gx::Node* GetTickerFrame() const { return m_pTickerFrame; }
    gx::LayerColor* GetHelpPopup() const { return m_pHelpLayer; }
    gx::ControlButton* GetHelpOKButton() const { return m_pHelpOK; }
    layerTownUpgrade* GetTownUpgrade() const { return m_pTownUpgrade; }
    gx::Label* GetCardCountLabel() const { return m_pCardCount; }
    gx::Label* GetGoldLabel() const { return m_pGoldLabel; }
    gx::Label* GetSilverLabel() const { return m_pSilverLabel; }
    gx::Label* GetHonorLabel() const { return m_pHonorLabel; }
    gx::Label* GetTicketLabel() const { return m_pTicketLabel; }
    gx::Label* GetLevelLabel() const { return m_pLevelLabel; }
    gx::Label* GetProgressLabel() const { return m_pProgressLabel; }
    gx::Sprite* GetGaugeFill() const { return m_pGaugeFill; }
    gx::Label* GetRankNameLabel() const { return m_pRankName; }
    gx::Label* GetRankCardLabel() const { return m_pRankCard; }
    gx::Sprite* GetRankIcon() const { return m_pRankIcon; }
    const GachaGauge::State& GetGauge() const { return m_Gauge; }
    bool IsCounting() const { return m_bCounting; }
    bool IsRankIdle() const { return m_bRankIdle; }
    size_t GetRankCount() const { return m_pRankRows ? m_pRankRows->size() : 0; }
    const std::string& GetRewardPicture() const { return m_strRewardImg; }
    const std::string& GetRewardName() const { return m_strRewardName; }
    // How often the count-up was asked to run.
    int GetGaugeChecks() const { return m_nGaugeChecks; }

protected:
    layerSelectGacha() = default;
    // Left while the offers or the ticker's lines loaded: nothing to undo
    // but the ticker's wait.
    void RequestDropped() override;

private:
    void BuildLayout();
    void BuildGauge();
    void BuildTicker();
    void DrawGauge();
    void EndCounting();
    void RemoveDetailView();
    // The hub's shop on the tab (-1 the first), the hub's bars back.
    void OpenShop(int tab);
    void LayUpgrade();

    ESELECT_GACHA_RUN_TYPE m_eRun = ESELECT_GACHA_RUN_TYPE_HUB;
    bool m_bBarsHidden = false;
    bool m_bSkipBannerChange = false;
    listSelectGacha* m_pList = nullptr; // owned
    GachaReveal* m_pReveal = nullptr;   // child
    gx::Node* m_pDetailView = nullptr;  // child
    layerTownUpgrade* m_pTownUpgrade = nullptr;
    gx::Sprite* m_pBackground = nullptr;
    gx::Node* m_pMainFrame = nullptr;
    gx::Node* m_pTitleFrame = nullptr;
    gx::Node* m_pTickerFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::Label* m_pCardCount = nullptr;
    gx::Label* m_pGoldLabel = nullptr;
    gx::Label* m_pSilverLabel = nullptr;
    gx::Label* m_pHonorLabel = nullptr;
    gx::Label* m_pTicketLabel = nullptr;
    std::string m_strRewardImg;
    std::string m_strRewardName;

    // The gauge.
    GachaGauge::State m_Gauge;
    gx::Label* m_pLevelLabel = nullptr;
    gx::Label* m_pProgressLabel = nullptr;
    gx::Sprite* m_pGaugeFill = nullptr;
    gx::ControlButton* m_pHelpButton = nullptr;
    gx::ControlButton* m_pGaugeBlock = nullptr; // child while counting
    bool m_bCounting = false;
    int m_nGaugeChecks = 0;
    // The help popup, on the running scene while open (retained).
    gx::LayerColor* m_pHelpLayer = nullptr;
    gx::ControlButton* m_pHelpBlock = nullptr;
    gx::ControlButton* m_pHelpOK = nullptr;

    // The ticker.
    std::unique_ptr<gx::RefVector<ST_GachaRank>> m_pRankRows;
    size_t m_nRankIndex = 0;
    bool m_bRankIdle = false;
    float m_fRankOffset = 0;
    gx::Label* m_pRankName = nullptr;
    gx::Label* m_pRankCard = nullptr;
    gx::Sprite* m_pRankIcon = nullptr;
};
