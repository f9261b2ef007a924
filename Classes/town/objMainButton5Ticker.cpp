// objMainButton5: the news ticker. One message per cycle: 1 s still at the
// right edge, 8 s across; after 50 scrolls the list is fetched again.

#include "town/objMainButton5.h"

#include "AppGlobals.h"
#include "data/ZRGameData.h"
#include "data/ZRJsonField.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "ui/ZR_Actions.h"

#include "gx/actions/Actions.h"
#include "gx/core/Log.h"
#include "gx/text/Label.h"

#include <cjson/cJSON.h>

int objMainButton5::s_nSendCnt = 0;

void objMainButton5::sendUpdateTicker() {
    if (!m_pTickerAPI)
        return;
    if (m_pTickerAPI->Call(this, GX_CALLO(objMainButton5::finish_UpdateTicker),
                           g_strDomain + "/etc/Etc_Ticker.php", "") == -1)
        WaitUpdateTicker(true);
}

void objMainButton5::CallTickerSendDelayed() {
    sendUpdateTicker();
}

void objMainButton5::WaitUpdateTicker(bool wait) {
    if (!wait) {
        StartTickerAnimation();
        return;
    }
    ZR_Actions::DelayTime(m_pTickerLabel, kTickerRetry, this, GX_CALL(objMainButton5::CallTickerSendDelayed));
}

void objMainButton5::finish_UpdateTicker(gx::Ref* sender) {
    auto* request = dynamic_cast<ZRNetwork*>(sender);
    const cJSON* reply = request && request->m_nStatus == ENETWORK_OK ? request->m_pJSON : nullptr;
    int result = 0;
    int count = 0;
    const cJSON* list = reply ? cJSON_GetObjectItemCaseSensitive(reply, "ticker_data") : nullptr;
    if (reply && ZRJsonField::Int(reply, "result", result) && result > 0 &&
        ZRJsonField::Int(reply, "ticker_count", count) && count > 0) {
        std::vector<std::string>& messages = ZRGameData::GetInst()->m_vecTickerMsg;
        messages.clear();
        const int size = cJSON_IsArray(list) ? cJSON_GetArraySize(list) : 0;
        for (int i = 0; i < count && i < size; ++i) {
            std::string text;
            if (ZRJsonField::String(cJSON_GetArrayItem(list, i), "tick_msg", text))
                messages.push_back(text);
        }
        m_nTickerIndex = 0;
        if (m_pTickerLabel && !messages.empty())
            m_pTickerLabel->setString(messages.front());
    } else {
        gx::log("objMainButton5: no new ticker messages");
    }
    s_nSendCnt = 0;
    StartTickerAnimation();
}

void objMainButton5::StartTickerAnimation() {
    if (!m_pTickerLabel || m_bTickerRunning || ZRGameData::GetInst()->m_vecTickerMsg.empty())
        return;
    m_nScrollLimit = kScrollLimit;
    m_bTickerRunning = true;
    const gx::Point target(-(m_pTickerLabel->getContentSize().width + kTickerStartX),
                           m_pTickerLabel->getPositionY());
    m_pTickerLabel->runAction(
        gx::Sequence::create({gx::DelayTime::create(kTickerPause), gx::MoveTo::create(kTickerScroll, target),
                              gx::CallFunc::create(this, GX_CALL(objMainButton5::EndTickerAnimation))}));
}

void objMainButton5::EndTickerAnimation() {
    if (!m_pTickerLabel)
        return;
    m_pTickerLabel->setPosition(gx::Point(kTickerStartX, kTickerY));
    m_bTickerRunning = false;
    ++s_nSendCnt;
    const std::vector<std::string>& messages = ZRGameData::GetInst()->m_vecTickerMsg;
    if (s_nSendCnt < m_nScrollLimit && !messages.empty()) {
        m_nTickerIndex = (m_nTickerIndex + 1) % static_cast<int>(messages.size());
        m_pTickerLabel->setString(messages[m_nTickerIndex]);
        StartTickerAnimation();
        return;
    }
    m_pTickerLabel->stopAllActions();
    sendUpdateTicker();
}
