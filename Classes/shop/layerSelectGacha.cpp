/*
 * Builds the scout screen and steers it from the offer request to the end of a pull. The init lays
 * out the frames and labels, creates the list, then asks for the offers, whose reply turns into
 * list rows and starts the rank ticker. A pull's reveal calls back into this class, which opens
 * the result view; closing that view empties the selected cards in ZRGameData, restores the frames
 * and lets the gauge catch up. A non-null m_pDetailView marks a result as open and blocks both a
 * second one and the back button. m_bBarsHidden records whether the hub's bars still have to be
 * given back on leaving.
 */
#include "shop/layerSelectGacha.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "shop/CBannerData.h"
#include "shop/CardLimitBox.h"
#include "shop/GachaReveal.h"
#include "shop/ST_GachaList.h"
#include "shop/ST_GachaRank.h"
#include "shop/ScoutResultView.h"
#include "shop/layerShopMenu.h"
#include "shop/listSelectGacha.h"
#include "town/gsSelectOffice.h"
#include "town/layerCountryStreet.h"
#include "town/layerTownUpgrade.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/actions/RemoveSelf.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/LayerColor.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <climits>

namespace {

constexpr int kCommanderBuilding = 3;
constexpr int kBannerVoice = 69;
// The list is two cells high: 2 x 358 = 716, so two rows fit in view at a time.
const gx::Size kListSize(640, 716);
const gx::Size kCellSize(640, 358);
constexpr int kListY = -121;

std::string Money(long long value) {
    return Defaults::GetMoneyNumString(value, 15);
}

} // namespace

layerSelectGacha* layerSelectGacha::create(ESELECT_GACHA_RUN_TYPE run) {
    return gx::initialised(new layerSelectGacha(), &layerSelectGacha::init, run);
}

// The list is detached before the release because another holder may keep it alive past this
// screen. The help popup's nodes hang on the running scene, not under this layer, so the base
// class would not remove them; each is taken off its parent and then gives up the reference held
// here.
layerSelectGacha::~layerSelectGacha() {
    if (m_pList) {
        m_pList->Detach();
        m_pList->release();
    }
    if (m_pHelpLayer) {
        m_pHelpLayer->removeFromParent();
        m_pHelpLayer->release();
    }
    if (m_pHelpBlock) {
        m_pHelpBlock->removeFromParent();
        m_pHelpBlock->release();
    }
}

// The order matters: the bars go away first, the layout must exist before the labels and the gauge
// are filled, and the list must exist before getJSON, since readJson uses m_pList without a null
// test.
bool layerSelectGacha::init(ESELECT_GACHA_RUN_TYPE run) {
    if (!ZRLayer::init())
        return false;
    m_eRun = run;
    // The Recruit button's highlight (the hub's screen), before the bar is
    // put away and with it the opener's own highlighting.
    if (run == ESELECT_GACHA_RUN_TYPE_HUB && g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_RECRUIT);
    ShowObjMainButton(false);
    schedule(GX_TIMER(layerSelectGacha::scheduleChangeGachaCard), kBannerInterval);
    schedule(GX_TIMER(layerSelectGacha::scheduleUpdateGachaRank), kRankInterval);
    BuildLayout();
    // The reference that comes with new is the one the destructor releases; the list is not added
    // as a child here.
    m_pList = new listSelectGacha(this);
    listSelectGacha::s_pParent = this;
    getJSON();
    ZRGameData* data = ZRGameData::GetInst();
    // Reaching the limit is enough: with a limit of 100, the box opens at 100 cards as well as at
    // 101, but not at 99.
    if (static_cast<long long>(data->m_pCardList->size()) >= data->card_limit_cnt)
        PopupMaxInventory();
    m_Gauge = GachaGauge::State();
    GaugeBarDataLoad();
    SoundEffect::Player().PlayVoice(ZR_Random::Range(61, 8));
    UpdateGUICount();
    return true;
}

// Puts back what reaches beyond this layer: the hub's bars, a running count-up, the popup on the
// scene, the shared card selection and the list's static parent. The base onExit comes last, when
// these are settled.
void layerSelectGacha::onExit() {
    // Leaving by any way gives the hub its bars back.
    if (m_bBarsHidden)
        ShowObjMainButton(true);
    if (m_bCounting)
        EndCounting();
    if (m_pHelpLayer) {
        m_pHelpLayer->removeFromParent();
        CloseRecruitHelp(nullptr, 0);
    }
    // A banner's card in the recruit result goes with the list.
    ZRGameData* data = ZRGameData::GetInst();
    // The first selected card decides for the whole selection. Cards the list does not own stay
    // selected, as they do not go away with it.
    if (m_pList && m_pList->OwnsCard(data->m_pSelectCardDatas[0]))
        data->ClearSelectCardDatas();
    // A newer scout screen may already have put itself here in its init, before this one leaves;
    // the test keeps that newer pointer.
    if (listSelectGacha::s_pParent == this)
        listSelectGacha::s_pParent = nullptr;
    ZRLayer::onExit();
}

// Takes off the waiting ticker timer, so no further rank request starts from it after the screen
// has gone.
void layerSelectGacha::RequestDropped() {
    unschedule(GX_TIMER(layerSelectGacha::scheduleSendGachRank));
}

// Both frames sit at (0, 0), so their children are placed by offsets from the game centre; only
// the two sprites inside the bar use the bar's own coordinates. The back button hangs in a title
// frame of its own, so hiding the main frame leaves it in view.
void layerSelectGacha::BuildLayout() {
    const gx::Point centre = RVP::GetGameCenter();
    auto at = [&](float x, float y) { return centre + gx::Point(x, y); };
    m_pBackground = Defaults::MakeSprite(this, ZRUTIL::GetResDir(11, "bg_004").c_str(), centre);
    // The order -1 draws the background behind the frames, which are added later at the default
    // order.
    if (m_pBackground)
        m_pBackground->setZOrder(-1);
    m_pMainFrame = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
    if (gx::Sprite* bar =
            Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(11, "bar 006").c_str(), at(0, 445))) {
        Defaults::MakeSprite(bar, ZRUTIL::GetResDir(12, "icon_094").c_str(), gx::Point(317, 36));
        Defaults::MakeSprite(bar, ZRUTIL::GetResDir(11, "button 003").c_str(), gx::Point(56, 36));
    }
    Defaults::MakeScale9Sprite(m_pMainFrame, ZRUTIL::GetResDir(11, "box 003").c_str(), gx::Size(107, 32),
                               at(241.5f, 445), 0);
    Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(11, "gachaicon_001").c_str(), at(171.5f, 447));
    // The labels start empty; UpdateGUICount fills them, first at the end of init and again after
    // pulls.
    m_pCardCount =
        Defaults::MakeLabelTTF(m_pMainFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 24}, at(240, 445.5f));
    Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(11, "gacbar_001").c_str(), at(0, 386.5f));
    const ZRTextStyle currency = {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = 0x12};
    m_pGoldLabel = Defaults::MakeLabelTTF(m_pMainFrame, "", currency, at(-160, 385));
    m_pSilverLabel = Defaults::MakeLabelTTF(m_pMainFrame, "", currency, at(-6, 385));
    m_pHonorLabel = Defaults::MakeLabelTTF(m_pMainFrame, "", currency, at(150, 385));
    m_pTicketLabel = Defaults::MakeLabelTTF(m_pMainFrame, "", currency, at(304, 385));
    BuildGauge();

    m_pTitleFrame = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
    m_pBackButton = ZR_Default::MakeScale9CButton(m_pTitleFrame, ZRUTIL::GetResDir(12, "button 004").c_str(),
                                                  gx::Size(81, 44), 0, at(-260, 445), {});
    if (m_pBackButton) {
        m_pBackButton->setName("btn.scout.back");
        m_pBackButton->addHandler(this, GX_CONTROL(layerSelectGacha::BtnBack), gx::ControlEvent::TouchDown);
    }
    BuildTicker();
}

// --- the offers -------------------------------------------------------------

void layerSelectGacha::getJSON() {
    // The hub's own requests may hold the shared client: a client of its own then.
    SendRequest(kListPath, {}, GX_CALLO(layerSelectGacha::finish_getJSON), EREQUEST_BUSY_OWN_CLIENT);
}

// The rank request is put off by kRankFirstDelay and made only after a good reply. The gauge check
// runs either way, so a failed offer list does not hold back a count that lags.
void layerSelectGacha::finish_getJSON(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender);
    if (reply) {
        readJson(reply);
        ZR_Actions::DelayTime(this, kRankFirstDelay, this, GX_CALL(layerSelectGacha::SendGachaRank));
    }
    CheckGachaGauge();
}

// Adds the rows in display order: one carousel row holding all the banners, then one row for each
// paid offer. The table is created after the rows are in, and also when the reply held none.
void layerSelectGacha::readJson(const ZRReply& reply) {
    // A carousel without banners has nothing to show or turn: no banner row.
    const ZRReply::Rows banners = reply.List("banner_data");
    if (!banners.Empty()) {
        auto* row = new ST_GachaList();
        for (const ZRReply banner : banners)
            row->AddBannerData(new CBannerData(banner));
        if (row->BannerCount() > 0)
            m_pList->AddGachaList(row);
    }
    for (const ZRReply item : reply.List("gacha_count", "gacha_data")) {
        auto* offer = new SGachaData();
        offer->g_sq = item.Int("g_sq");
        offer->g_type = item.Int("g_type");
        // The bounds 0 to INT_MAX match a non-negative int, so the narrowing cast cannot change
        // the price.
        offer->g_value = static_cast<int>(item.Clamped("g_value", 0, INT_MAX, 0));
        offer->g_sale_value = static_cast<int>(item.Clamped("g_sale_value", 0, INT_MAX, 0));
        offer->bg_img = item.Text("bg_img");
        offer->btn_img = item.Text("btn_img");
        auto* row = new ST_GachaList();
        row->SetData(offer);
        m_pList->AddGachaList(row);
    }
    m_pList->CreateTableView(m_pMainFrame, 0, kListY, kListSize, kCellSize);
    m_pList->UpdateTableView();
}

void layerSelectGacha::UpdateGUICount() {
    const ZRGameData* data = ZRGameData::GetInst();
    if (m_pCardCount)
        m_pCardCount->setString(ZRUTIL::FillText(
            "%d/%d", {static_cast<long long>(data->m_pCardList->size()), data->card_limit_cnt}));
    // The cast makes the sum 64-bit: 2,000,000,000 gold plus 500,000,000 bonus gives
    // 2,500,000,000, which a 32-bit int could not hold.
    if (m_pGoldLabel)
        m_pGoldLabel->setString(Money(static_cast<long long>(data->mem_gold) + data->mem_bonus_gold));
    if (m_pSilverLabel)
        m_pSilverLabel->setString(Money(data->mem_silv));
    if (m_pHonorLabel)
        m_pHonorLabel->setString(Money(data->mem_honor_cnt));
    if (m_pTicketLabel)
        m_pTicketLabel->setString(Money(data->mem_gt_cnt));
}

// A set flag uses up exactly one tick. With the 4 second interval, a tap at second 3 skips the
// change at second 4 and the next comes at second 8, so the tapped banner stays for 5 seconds
// instead of 1.
void layerSelectGacha::scheduleChangeGachaCard(float) {
    if (m_bSkipBannerChange) {
        m_bSkipBannerChange = false;
        return;
    }
    if (m_pList)
        m_pList->UpdateCardData();
}

// --- the hub's bars, the way out, the shop and the barracks ----------------

void layerSelectGacha::ShowObjMainButton(bool show) {
    // Noted even when the bars do not exist, so onExit relies on the last request made here and
    // not on the bars themselves.
    m_bBarsHidden = !show;
    if (g_pObjMainButton5) {
        g_pObjMainButton5->SetEnableBtn(show ? EOBJ_BUTTON5_ALL : EOBJ_BUTTON5_NONE);
        g_pObjMainButton5->EnableAction(show);
    }
    if (g_pObjInfoUser) {
        g_pObjInfoUser->EnableTopBtn(show);
        g_pObjInfoUser->EnableAction(show);
    }
}

void layerSelectGacha::BtnBack(gx::Ref*, unsigned) {
    // The gauge's count-up and the help popup block the screen; the result
    // view over it leaves by its own buttons.
    if (m_bCounting || m_pHelpLayer || m_pDetailView)
        return;
    // Opening another page can take this screen out of its parent, which may drop the last
    // reference while this method still runs; the guard holds it until the return.
    gx::RefGuard keep(this);
    // The bars come back before the page changes, which also clears m_bBarsHidden, so onExit does
    // not show them a second time.
    ShowObjMainButton(true);
    SoundEffect::Player().PlaySE(1, false);
    if (m_eRun == ESELECT_GACHA_RUN_TYPE_STREET) {
        if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
            street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
        return;
    }
    if (auto* hub = dynamic_cast<gsSelectOffice*>(getParent())) {
        hub->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        if (g_pObjMainButton5)
            g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_TOWN);
    }
}

void layerSelectGacha::NewLayerShopGold() {
    OpenShop(-1);
}

void layerSelectGacha::NewLayerShopSliver() {
    OpenShop(ESHOP_TAB_SILVER);
}

// The click sounds even when no hub is running, but then nothing else happens. The guard is needed
// because the hub may replace this screen with the shop inside NewLayer, and the Shop button is
// highlighted only after that change.
void layerSelectGacha::OpenShop(int tab) {
    SoundEffect::Player().PlaySE(0, false);
    gsSelectOffice* hub = gsSelectOffice::GetRunningHub();
    if (!hub)
        return;
    gx::RefGuard keep(this);
    ShowObjMainButton(true);
    hub->NewLayer(ESELECT_OFFICE_LAYER_SHOP, tab);
    if (g_pObjMainButton5)
        g_pObjMainButton5->SelectBtn(EOBJ_BUTTON5_SHOP);
}

void layerSelectGacha::PopupMaxInventory() {
    CardLimitBox::Show(this, nullptr, GX_CONTROL(layerSelectGacha::BtnGoUpgradeTouchInsideUp));
}

// A second tap while the upgrade screen is open does nothing. The building is passed through a
// static member, so it is set ahead of create().
void layerSelectGacha::BtnGoUpgradeTouchInsideUp(gx::Ref*, unsigned) {
    if (m_pTownUpgrade)
        return;
    ShowObjMainButton(true);
    layerTownUpgrade::s_eViewTownNum = kCommanderBuilding;
    m_pTownUpgrade = layerTownUpgrade::create();
    if (!m_pTownUpgrade)
        return;
    if (gx::ControlButton* back = m_pTownUpgrade->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerSelectGacha::BtnTownUpgradeBack), gx::ControlEvent::TouchDown);
    // One above kDetailViewZOrder, so 3. The list is hidden meanwhile and comes back in
    // BtnTownUpgradeBack.
    addChild(m_pTownUpgrade, kDetailViewZOrder + 1);
    if (m_pList)
        m_pList->setVisible(false);
}

void layerSelectGacha::BtnTownUpgradeBack(gx::Ref*, unsigned) {
    if (!m_pTownUpgrade)
        return;
    ShowObjMainButton(false);
    // Its button is still being pressed: the screen leaves at the end of the frame.
    m_pTownUpgrade->setVisible(false);
    m_pTownUpgrade->runAction(gx::RemoveSelf::create());
    // Cleared at once although the node lives until its action runs, so the upgrade screen can be
    // opened again without waiting.
    m_pTownUpgrade = nullptr;
    if (m_pList)
        m_pList->setVisible(true);
}

// --- the pull's result ------------------------------------------------------

void layerSelectGacha::SetLevelUpReward(const std::string& picture, const std::string& nameTextId) {
    m_strRewardImg = picture;
    m_strRewardName = nameTextId;
}

void layerSelectGacha::ShowPullResult() {
    setPositionY(0);
    UpdateGUICount();
}

// The reveal is built at the first pull and kept as a child for later ones. It gets the screen's
// parts only at that point, so they must not be replaced afterwards. If it cannot be created,
// nothing plays and no result view follows from here.
void layerSelectGacha::StartAnimation() {
    if (!m_pReveal) {
        m_pReveal = GachaReveal::create(this, GX_CALL(layerSelectGacha::GachaResultGeneralDetailViewLoad));
        if (!m_pReveal)
            return;
        m_pReveal->setPosition(RVP::GetGameCenter());
        addChild(m_pReveal);
        m_pReveal->SetScreenParts(m_pBackButton, m_pTickerFrame, m_pMainFrame, m_pBackground);
    }
    m_pReveal->StartAnimation();
}

void layerSelectGacha::ReleaseTextures() {
    if (m_pReveal)
        m_pReveal->ReleaseTextures();
}

// Called back by the reveal. The early return keeps a repeated call from opening a second view
// over the first.
void layerSelectGacha::GachaResultGeneralDetailViewLoad() {
    if (m_pDetailView)
        return;
    m_pDetailView = ScoutResultView::OpenPaidResult(this);
    // No view: the result ends here and the screen comes back.
    if (!m_pDetailView)
        DetailViewBack();
}

// Shows a banner's card without a reveal. The main frame is hidden and the list disabled only once
// the view exists; a failure takes the same way out as the view's back button.
void layerSelectGacha::OpenDetailView() {
    if (m_pDetailView)
        return;
    SoundEffect::Player().PlayVoice(kBannerVoice);
    m_pDetailView = ScoutResultView::OpenBannerCard(this);
    if (!m_pDetailView) {
        DetailViewBack();
        return;
    }
    if (m_pMainFrame)
        m_pMainFrame->setVisible(false);
    if (m_pList)
        m_pList->Enable(false);
}

void layerSelectGacha::RemoveDetailView() {
    if (!m_pDetailView)
        return;
    // Its button may still be being pressed: it leaves at the end of the frame.
    m_pDetailView->setVisible(false);
    m_pDetailView->runAction(gx::RemoveSelf::create());
    // Forgetting the view now lets a new one open in the same frame, while the old one is still a
    // hidden child waiting for its removal.
    m_pDetailView = nullptr;
}

// Brings the screen back after any result and can be called with no view open, since
// RemoveDetailView then does nothing. The bars stay hidden because the player is still on this
// screen.
void layerSelectGacha::CloseGeneralDetailView() {
    ShowObjMainButton(false);
    RemoveDetailView();
    if (m_pMainFrame)
        m_pMainFrame->setVisible(true);
    // The ticker returns only when it has lines; m_pRankRows may still be null if no rank reply
    // has come.
    if (m_pTickerFrame)
        m_pTickerFrame->setVisible(m_pRankRows && m_pRankRows->size() > 0);
    if (m_pList) {
        m_pList->setVisible(true);
        m_pList->Enable(true);
    }
    if (m_pReveal) {
        m_pReveal->DisableFilm();
        m_pReveal->ReleaseTextures();
    }
    UpdateGUICount();
}

// The selection is emptied before the view closes, and the gauge is checked last, when the main
// frame it is drawn in is visible again.
void layerSelectGacha::DetailViewBack() {
    gx::RefGuard keep(this);
    ZRGameData::GetInst()->ClearSelectCardDatas();
    CloseGeneralDetailView();
    CheckGachaGauge();
}

// The count passed in is not used: the list repeats its own last pull. The old view and the
// reveal's textures go before the new request, so the next result finds m_pDetailView null.
void layerSelectGacha::ReStartGacha(int) {
    gx::RefGuard keep(this);
    ReleaseTextures();
    RemoveDetailView();
    if (m_pMainFrame)
        m_pMainFrame->setVisible(true);
    if (m_pReveal)
        m_pReveal->DisableFilm();
    // The same pull again, paid and placed as the first: a refusal leaves
    // the screen as after closing the result.
    if (!m_pList || !m_pList->RequestAgain()) {
        // The same three steps as DetailViewBack. The selection is left alone until here, so it is
        // still in place while RequestAgain runs.
        ZRGameData::GetInst()->ClearSelectCardDatas();
        CloseGeneralDetailView();
        CheckGachaGauge();
    }
}
