/*
 * Keeps a screen's own nodes apart from a screen opened over it, and fetches the screen's list.
 * Cover hides the content, and removeChild, on seeing the cover go, shows it again and calls
 * Uncovered. A list request runs from RequestList, through RetryList while the client is busy, to
 * finish_RequestList, which calls ProcessJSON on success and PostProcessNetwork in every case.
 */
#include "story/StoryScreenLayer.h"

#include "AppGlobals.h"
#include "network/ZRRequestAPI.h"
#include "story/StoryScreenParts.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"

#include <cstdlib>

bool StoryScreenLayer::init() {
    if (!ZRLayer::init())
        return false;
    m_pContent = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
    setTouchEnabled(true);
    return true;
}

void StoryScreenLayer::registerWithTouchDispatcher() {
    setTouchPriority(GdTableView::kListTouchPriority);
    ZRLayer::registerWithTouchDispatcher();
}

bool StoryScreenLayer::onTouchBegan(gx::Touch* touch) {
    // A hidden screen (the tutorial's ally list behind the battle) takes none.
    return isVisibleInTree() && StoryScreenParts::BelowTopBar(touch);
}

void StoryScreenLayer::Cover(gx::Node* screen, int zOrder) {
    if (!screen)
        return;
    // Replacing a cover goes through removeChild, so Uncovered runs for the old one before the new
    // one is added.
    if (m_pCover)
        removeChild(m_pCover);
    addChild(screen, zOrder);
    m_pCover = screen;
    if (m_pContent)
        m_pContent->setVisible(false);
}

void StoryScreenLayer::removeChild(gx::Node* child, bool cleanup) {
    const bool uncovered = child && child == m_pCover;
    // Forgotten before the removal, which may destroy the child; afterwards only the flag is read,
    // never the pointer.
    if (uncovered)
        m_pCover = nullptr;
    ZRLayer::removeChild(child, cleanup);
    if (!uncovered)
        return;
    if (m_pContent)
        m_pContent->setVisible(true);
    Uncovered();
}

bool StoryScreenLayer::RequestList(const char* path, const ZRFormBody& body) {
    // A new request cancels a waiting one, so at most one retry is pending and the latest path
    // wins.
    unschedule(GX_TIMER(StoryScreenLayer::RetryList));
    m_pListPath = nullptr;
    if (!IsRequesting() && g_pAPICall && g_pAPICall->IsBusy()) {
        m_pListPath = path;
        m_ListBody = body;
        scheduleOnce(GX_TIMER(StoryScreenLayer::RetryList), kBusyRetry);
        // True here means postponed, not sent.
        return true;
    }
    return SendRequest(path, body, GX_CALLO(StoryScreenLayer::finish_RequestList));
}

void StoryScreenLayer::RetryList(float) {
    // If the client is still busy, RequestList schedules the next try itself.
    if (const char* path = m_pListPath)
        RequestList(path, m_ListBody);
}

void StoryScreenLayer::finish_RequestList(gx::Ref* sender) {
    int result = 0;
    if (!m_bOwnErrors) {
        if (const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE)) {
            result = 1;
            ProcessJSON(reply);
        }
    } else if (const ZRReply reply = TakeReplyAsIs(sender)) {
        result = reply.Int("result");
        if (result == 1) {
            ProcessJSON(reply);
        } else {
            // Text numbers are positive, so result -3812 looks up text 3812 while the code shown
            // stays "-3812". Widening comes before the absolute value because that of -2147483648
            // does not fit an int; it falls back to text 0.
            const long long code = std::llabs(static_cast<long long>(result));
            ErrorMsg(ZRUI::DisplayText(code > 0x7fffffff ? 0 : static_cast<int>(code)),
                     std::to_string(result));
        }
    } else {
        ErrorMsg("", "");
    }
    PostProcessNetwork(result);
}

void StoryScreenLayer::ErrorMsg(std::string, std::string) {}

void StoryScreenLayer::ClearContent() {
    if (m_pCover)
        removeChild(m_pCover);
    if (m_pContent)
        m_pContent->removeAllChildren();
}
