// layerSelectGacha: the rank ticker, lines about other players' pulls that
// slide across the strip, refreshed from the server every 300 s.

#include "shop/layerSelectGacha.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "network/ZRRequestAPI.h"
#include "shop/ST_GachaRank.h"
#include "shop/listSelectGacha.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Actions.h"

#include "gx/actions/Actions.h"
#include "gx/core/Log.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include <cmath>

namespace {

constexpr float kSlide = 640;
constexpr float kMove = 2.0f;
constexpr float kHold = 2.0f;
constexpr float kEaseRate = 3;
constexpr int kRankNameText = 2054;
constexpr int kRankCardText = 2055;

} // namespace

void layerSelectGacha::BuildTicker() {
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(m_pMainFrame, ZRUTIL::GetResDir(11, "gacbar_002").c_str(),
                         centre + gx::Point(0, 261));
    m_pTickerFrame = Defaults::MakeNodeFrame(this, centre, 1);
    m_pRankName =
        Defaults::MakeLabelTTF(m_pTickerFrame, "", {.size = 24, .alignment = 0x12}, gx::Point(-58, 255));
    m_pRankIcon =
        Defaults::MakeSprite(m_pTickerFrame, ZRUTIL::GetResDir(11, "icon 039").c_str(), gx::Point(-31, 254));
    if (m_pRankIcon)
        m_pRankIcon->setScale(0.7f);
    m_pRankCard =
        Defaults::MakeLabelTTF(m_pTickerFrame, "", {.size = 24, .alignment = 0x10}, gx::Point(-4, 255));
    // Hidden until the first lines arrive.
    m_pTickerFrame->setVisible(false);
}

void layerSelectGacha::scheduleUpdateGachaRank(float) {
    if (m_bRankIdle) {
        SendGachaRank();
        return;
    }
    schedule(GX_TIMER(layerSelectGacha::scheduleSendGachRank));
}

void layerSelectGacha::scheduleSendGachRank(float) {
    if (!m_bRankIdle)
        return;
    unschedule(GX_TIMER(layerSelectGacha::scheduleSendGachRank));
    SendGachaRank();
}

void layerSelectGacha::SendGachaRank() {
    // A busy client (another screen's request or this screen's pull) is
    // tried again later, without a box.
    if (IsRequesting() || (g_pAPICall && g_pAPICall->IsBusy())) {
        ZR_Actions::DelayTime(this, kRankBusyRetry, this, GX_CALL(layerSelectGacha::SendGachaRank));
        return;
    }
    SendRequest(kRankPath, {}, GX_CALLO(layerSelectGacha::finish_UpdateGachaRank));
}

void layerSelectGacha::finish_UpdateGachaRank(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender);
    if (!reply)
        return; // the box is up; the ticker keeps its lines
    if (!reply.HasList("rank_data")) {
        gx::log("layerSelectGacha: rank reply without \"rank_data\"");
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        return;
    }
    const ZRReply::Rows rows = reply.List("rank_data_count", "rank_data");
    if (rows.Empty())
        return;
    if (!m_pRankRows)
        m_pRankRows = std::make_unique<gx::RefVector<ST_GachaRank>>();
    for (const ZRReply row : rows) {
        // The lines of every reply are kept, up to a bound.
        if (m_pRankRows->size() >= kMaxRankRows)
            m_pRankRows->erase(0);
        m_pRankRows->pushBack(new ST_GachaRank(row.Text("mem_nick"), row.Int("g_type"), row.Int("card_nm_sq"),
                                               row.Int("card_rarity")));
    }
    if (m_nRankIndex >= m_pRankRows->size())
        m_nRankIndex = 0;
    // The main frame's state decides: the ticker hides during a reveal.
    if (m_pTickerFrame && (!m_pMainFrame || m_pMainFrame->isVisible()))
        m_pTickerFrame->setVisible(true);
    EndActionDelayTTF();
}

void layerSelectGacha::EndActionDelayTTF() {
    if (!m_pRankRows || m_pRankRows->size() == 0 || !m_pTickerFrame)
        return;
    // One line moves at a time: a reply while one moves starts the next at once.
    m_pTickerFrame->stopAllActions();
    ST_GachaRank* row = m_pRankRows->at(m_nRankIndex);
    m_nRankIndex = (m_nRankIndex + 1) % m_pRankRows->size();
    if (m_pRankName)
        m_pRankName->setString(ZRUTIL::FillText(ZRUI::DisplayText(kRankNameText), {row->mem_nick}));
    if (m_pRankCard)
        m_pRankCard->setString(
            ZRUTIL::FillText(ZRUI::DisplayText(kRankCardText), {ZRUI::DisplayText(row->card_nm_sq)}));
    const std::string icon = ZRGameData::GetCardRarityImgFileName(row->card_rarity);
    if (ZRCellParts::SetPicture(m_pRankIcon, icon.empty() ? icon : ZRUTIL::GetResDir(11, icon), gx::Size()))
        m_pRankIcon->setScale(0.7f);
    // Centred: the middle of the span from the name's left edge to the card's right edge.
    const float left = -58 - (m_pRankName ? m_pRankName->getContentSize().width : 0);
    const float right = -4 + (m_pRankCard ? m_pRankCard->getContentSize().width : 0);
    m_fRankOffset = RVP::GetGameCenter().x - ((right - left) / 2 - std::abs(left));
    StartActionTTF();
}

void layerSelectGacha::StartActionTTF() {
    if (!m_pTickerFrame)
        return;
    const float y = m_pTickerFrame->getPositionY();
    m_pTickerFrame->setPosition(gx::Point(m_fRankOffset + kSlide, y));
    m_pTickerFrame->runAction(gx::Sequence::create(
        {gx::EaseIn::create(gx::MoveTo::create(kMove, gx::Point(m_fRankOffset, y)), kEaseRate),
         gx::DelayTime::create(kHold),
         gx::EaseIn::create(gx::MoveBy::create(kMove, gx::Point(-kSlide, 0)), kEaseRate),
         gx::CallFunc::create(this, GX_CALL(layerSelectGacha::EndActionTTF))}));
}

void layerSelectGacha::EndActionTTF() {
    m_bRankIdle = true;
    const float pause = static_cast<float>(ZR_Random::Range(3, 7));
    if (m_pTickerFrame)
        m_pTickerFrame->runAction(
            gx::Sequence::create({gx::DelayTime::create(pause),
                                  gx::CallFunc::create(this, GX_CALL(layerSelectGacha::EndActionDelayTTF))}));
}
