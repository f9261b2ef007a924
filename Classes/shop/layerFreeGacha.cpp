/*
 * Runs one free draw from request to result. Unless the card limit stops it, init sends the
 * request with the bars blocked, or hands the tutorial's canned reply straight to ParserJson. A
 * stored card starts the opening film, whose end calls EndOpenAnimation; the float started there
 * ends in EndAnimation, which opens the detail view. The storing steps are static and reach the
 * game data and the bars through globals, so they need no screen.
 */
#include "shop/layerFreeGacha.h"

#include "shop/CardLimitBox.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRNewCard.h"
#include "data/ZRReply.h"
#include "network/ZRFormBody.h"
#include "shop/AniGacha.h"
#include "shop/FreeGachaRequest.h"
#include "shop/ScoutResultView.h"
#include "town/layerCountryStreet.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/actions/Actions.h"
#include "gx/actions/CallFunc.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlEvent.h"

#include <cJSON.h>

namespace {

constexpr EJSON_TUTO_KIND kTutorialReply = EJSON_TUTO_FREE_GACHA;
constexpr float kCardWidth = 280;
constexpr float kCardHeight = 373;

} // namespace

layerFreeGacha* layerFreeGacha::create() {
    return gx::initialised(new layerFreeGacha(), &layerFreeGacha::init);
}

layerFreeGacha::~layerFreeGacha() {
    GX_SAFE_RELEASE(m_pAniGacha);
}

bool layerFreeGacha::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Size size = gx::Director::getInstance()->getWinSize();
    m_pCenter = gx::Node::create();
    m_pCenter->setPosition(gx::Point(size.width / 2, size.height / 2));
    addChild(m_pCenter);

    ZRGameData* data = ZRGameData::GetInst();
    // Owning exactly the limit already refuses the draw: 100 cards with a limit of 100 show the
    // box. The test comes before the tutorial branch and so holds there too. True is still
    // returned, because the screen must stay to handle the box's buttons.
    if (static_cast<int>(data->m_pCardList->size()) >= data->card_limit_cnt) {
        ShowCardLimitBox();
        return true;
    }
    if (g_pTutorialMgr) {
        // Handled while create is still running, so the film is started before the screen has a
        // parent. The street is first looked up in EndAnimation.
        ParserJson(g_pTutorialMgr->GetJSONData(kTutorialReply));
        return true;
    }
    // The reply must come even when the screen has gone.
    if (FreeGachaRequest::create()->Send(this, FreeGachaRequest::kPath, ZRFormBody()))
        EnableBars(false);
    return true;
}

void layerFreeGacha::RequestDropped() {
    EnableBars(true);
}

void layerFreeGacha::EnableBars(bool enable) {
    // Each bar is tested separately, since either may be absent.
    if (g_pObjMainButton5)
        g_pObjMainButton5->SetEnableBtn(enable ? EOBJ_BUTTON5_ALL : EOBJ_BUTTON5_NONE);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableTopBtn(enable);
}

void layerFreeGacha::ShowCardLimitBox() {
    CardLimitBox::Show(this, GX_CONTROL(layerFreeGacha::BtnMsgOK),
                       GX_CONTROL(layerFreeGacha::BtnMsgGoUpgrade));
}

void layerFreeGacha::BtnMsgOK(gx::Ref*, unsigned) {
    // Only a layerCountryStreet can switch pages; under another parent the button does nothing.
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}

void layerFreeGacha::BtnMsgGoUpgrade(gx::Ref*, unsigned) {
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
        street->NewLayer(ELAYER_NAME_STREET_UPGRADE_COMMANDER);
}

void layerFreeGacha::ParserJson(cJSON* json) {
    // A null card means StoreReply has already freed the bars and shown the box, so nothing is
    // left to do here.
    if (StoreReply(json))
        StartAnimation();
}

ZRCardData* layerFreeGacha::StoreReply(cJSON* json) {
    ZRGameData* data = ZRGameData::GetInst();
    const ZRReply reply(json);
    int result = 0;
    if (!reply.Read("result", result)) {
        gx::log("layerFreeGacha: free draw reply without a result");
        EnableBars(true);
        data->RequestErrorRetryMsg();
        return nullptr;
    }
    // Only 1 counts as success; another value is handed on as the code for the error box.
    if (result != 1) {
        EnableBars(true);
        data->RequestErrorData(result);
        return nullptr;
    }
    ZRCardData* card = StoreCard(reply);
    // The server accepted the draw but named no usable card. The bars are freed here because no
    // film will run, and so EndAnimation will not free them.
    if (!card) {
        EnableBars(true);
        data->RequestErrorRetryMsg();
    }
    return card;
}

ZRCardData* layerFreeGacha::StoreCard(const ZRReply& reply) {
    // The card is read before the draw times, so a reply without one leaves the stored times
    // untouched.
    ZRCardData* card = ZRNewCard::Read(reply, "layerFreeGacha: free draw reply without a new card");
    if (!card)
        return nullptr;
    ZRGameData* data = ZRGameData::GetInst();
    long endTime = 0;
    // A negative time would make the next draw look due at once.
    if (reply.Read("emp_end_time", endTime) && endTime >= 0)
        data->emp_end_time = endTime;
    reply.Read("emp_end_dttm", data->emp_end_dttm);
    ZRNewCard::Own(card);
    return card;
}

void layerFreeGacha::StartAnimation() {
    ZRCardData* card = ZRGameData::GetInst()->m_pSelectCardDatas[0];
    if (!card)
        return;
    m_pCardSprite = gx::Sprite::create(ZRUTIL::GetResDir(1, card->card_img));
    if (m_pCardSprite) {
        // Width and height are scaled separately to fill 280 x 373: a picture 560 wide gets an x
        // scale of 0.5. An empty size is skipped to avoid dividing by zero.
        const gx::Size size = m_pCardSprite->getContentSize();
        if (size.width > 0 && size.height > 0) {
            m_pCardSprite->setScaleX(kCardWidth / size.width);
            m_pCardSprite->setScaleY(kCardHeight / size.height);
        }
        // Hidden until EndOpenAnimation, so that it does not show during the film.
        m_pCardSprite->setVisible(false);
        m_pCenter->addChild(m_pCardSprite, 1);
    }
    // One film per draw; its frames are read here, at once.
    GX_SAFE_RELEASE(m_pAniGacha);
    m_pAniGacha = AniGacha::create();
    // The screen's own reference, given back by the next StartAnimation or by the destructor.
    m_pAniGacha->retain();
    m_pAniGacha->Load(m_pCenter);
    m_pAniGacha->Start(this, GX_CALL(layerFreeGacha::EndOpenAnimation));
}

void layerFreeGacha::EndOpenAnimation() {
    if (m_pAniGacha)
        m_pAniGacha->End();
    // Without a picture the float is skipped, but the bars and the detail view still get their
    // turn.
    if (!m_pCardSprite) {
        EndAnimation();
        return;
    }
    // Read before shrinking, as these are the fitted scales that ScaleTo must grow back to: 0.5
    // drops to 0.05 and returns to 0.5.
    const float sx = m_pCardSprite->getScaleX();
    const float sy = m_pCardSprite->getScaleY();
    m_pCardSprite->setVisible(true);
    m_pCardSprite->setScaleX(sx * 0.1f);
    m_pCardSprite->setScaleY(sy * 0.1f);
    m_pCardSprite->setOpacity(0);
    const gx::Point up(0, 20);
    const gx::Point down(0, -20);
    // The two rises and two falls of 20 cancel out, so the card fades where it began. The steps
    // add up to 0.2 + 4 + 0.5 = 4.7 s before EndAnimation is called.
    m_pCardSprite->runAction(gx::Sequence::create(
        {gx::Spawn::create({gx::ScaleTo::create(0.2f, sx, sy), gx::FadeIn::create(0.2f)}),
         gx::MoveBy::create(1.0f, up), gx::MoveBy::create(1.0f, down), gx::MoveBy::create(1.0f, up),
         gx::MoveBy::create(1.0f, down), gx::FadeOut::create(0.5f),
         gx::CallFunc::create(this, GX_CALL(layerFreeGacha::EndAnimation))}));
}

void layerFreeGacha::EndAnimation() {
    SoundBgm::Player().ResumeBgm();
    SoundEffect::Player().UnloadEffect(18);
    SoundEffect::Player().PlayVoice(69);
    // The tutorial path in init never blocked the bars, so they are left as they are.
    if (!g_pTutorialMgr)
        EnableBars(true);
    gx::Node* street = getParent();
    // The view is opened over the street, so a parent is required; a view already open is not
    // doubled.
    if (!street || m_pDetailView)
        return;
    OpenDetailView(street);
    // Must touch globals only: when no view could be opened, DetailViewBack has already made the
    // street change its page, and this screen may be gone.
    if (g_pTutorialMgr && g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}

void layerFreeGacha::OpenDetailView(gx::Node* street) {
    m_pDetailView = ScoutResultView::OpenFreeResult(this, street);
    // No view: the drawn card stays owned and the street shows its page again.
    if (!m_pDetailView)
        DetailViewBack();
}

void layerFreeGacha::DetailViewBack() {
    ZRGameData::GetInst()->ClearSelectCardDatas();
    // The view is a child of the street and would not go away together with this screen.
    if (m_pDetailView) {
        m_pDetailView->removeFromParent();
        m_pDetailView = nullptr;
    }
    // Last: the street frees this screen.
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}
