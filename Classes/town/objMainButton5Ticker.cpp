// objMainButton5: the news ticker. One message per cycle: 1 s still at the
// right edge, 8 s across; after 50 scrolls the list is fetched again.

#include "town/objMainButton5.h"

#include "data/ZRGameData.h"
#include "network/ZRFormBody.h"
#include "ui/ZR_Actions.h"

#include "gx/actions/Actions.h"
#include "gx/core/Log.h"
#include "gx/text/Label.h"

#include <climits>

int objMainButton5::s_nSendCnt = 0;

void objMainButton5::sendUpdateTicker() {
    if (!m_pTickerAPI)
        return;
    // A false result from Send arms the one-second retry, so the cycle does not stop there.
    if (!m_TickerRequest.Send("/etc/Etc_Ticker.php", {}, GX_CALLO(objMainButton5::finish_UpdateTicker),
                              EREQUEST_BUSY_QUIET, EREQUEST_WAIT_NONE))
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
    // No box: the ticker keeps its old messages.
    const ZRReply reply = m_TickerRequest.TakeSilently(sender);
    // With a count of 0 the held messages stay and the scrolling simply resumes.
    if (reply.Clamped("ticker_count", 0, INT_MAX, 0) > 0) {
        std::vector<std::string>& messages = ZRGameData::GetInst()->m_vecTickerMsg;
        messages.clear();
        for (const ZRReply item : reply.List("ticker_count", "ticker_data")) {
            std::string text;
            if (item.Read("tick_msg", text))
                messages.push_back(text);
        }
        // The old index could lie past the end of the new list.
        m_nTickerIndex = 0;
        if (m_pTickerLabel && !messages.empty())
            m_pTickerLabel->setString(messages.front());
    } else {
        gx::log("objMainButton5: no new ticker messages");
    }
    // Reset after every reply, useful or not. Left at the limit, the counter would make
    // EndTickerAnimation fetch again after each single scroll.
    s_nSendCnt = 0;
    StartTickerAnimation();
}

void objMainButton5::StartTickerAnimation() {
    // The running flag keeps a second sequence from being put on the same label.
    if (!m_pTickerLabel || m_bTickerRunning || ZRGameData::GetInst()->m_vecTickerMsg.empty())
        return;
    m_nScrollLimit = kScrollLimit;
    m_bTickerRunning = true;
    // The scroll time is fixed, so longer text moves faster: a label 400 wide goes from x 320 to
    // -720, which is 1040 points in 8 s.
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
    // Must be cleared before StartTickerAnimation is called, here or after the fetch, because that
    // returns at once while the flag is set.
    m_bTickerRunning = false;
    ++s_nSendCnt;
    const std::vector<std::string>& messages = ZRGameData::GetInst()->m_vecTickerMsg;
    // The scroll that brings the counter to 50 fails this test and leads to the fetch below.
    if (s_nSendCnt < m_nScrollLimit && !messages.empty()) {
        m_nTickerIndex = (m_nTickerIndex + 1) % static_cast<int>(messages.size());
        m_pTickerLabel->setString(messages[m_nTickerIndex]);
        StartTickerAnimation();
        return;
    }
    m_pTickerLabel->stopAllActions();
    sendUpdateTicker();
}
