#include "ui/ZRRecordReply.h"

#include "data/ZRGameData.h"
#include "ui/ZRLayer.h"

#include "gx/core/Log.h"

ZRRecordReply::ZRRecordReply(EREPLY_RESULT accept) : m_Request(this), m_eAccept(accept) {}

ZRRecordReply::~ZRRecordReply() {
    DetachScreen();
}

bool ZRRecordReply::Send(ZRLayer* screen, const char* path, const ZRFormBody& body) {
    if (!m_Request.Send(path, body, GX_CALLO(ZRRecordReply::finish_Reply)))
        return false;
    // Held until the reply has been handled.
    retain();
    DetachScreen();
    if (screen) {
        // A screen has one request out at a time; an older reply it still
        // knew of keeps applying without it.
        if (screen->m_pRecordReply && screen->m_pRecordReply != this)
            screen->m_pRecordReply->m_pScreen = nullptr;
        screen->m_pRecordReply = this;
        m_pScreen = screen;
    }
    return true;
}

ZRLayer* ZRRecordReply::Screen() const {
    return m_pScreen && m_pScreen->isRunning() ? m_pScreen : nullptr;
}

void ZRRecordReply::finish_Reply(gx::Ref* sender) {
    ZRLayer* screen = Screen();
    gx::RefGuard keepScreen(screen);
    // Over: the screen no longer waits for it.
    DetachScreen();
    m_pScreen = screen;
    const ZRReply reply =
        screen ? m_Request.Take(sender, m_eAccept, [this](int result) { return ShowRefusal(result); })
               : m_Request.TakeSilently(sender, m_eAccept);
    bool applied = false;
    if (reply) {
        applied = Apply(reply);
        if (!applied) {
            gx::log("ZRRecordReply: a reply of no use, nothing applied");
            if (screen)
                ZRGameData::GetInst()->RequestErrorRetryMsg();
        }
    }
    if (screen) {
        if (applied)
            Show(reply);
        else
            ShowFailed();
    }
    m_pScreen = nullptr;
    // The hold taken by Send; the request keeps this alive through the hand-over.
    release();
}

void ZRRecordReply::ScreenLeft() {
    m_pScreen = nullptr;
    m_Request.EndWaiting();
}

void ZRRecordReply::DetachScreen() {
    if (m_pScreen && m_pScreen->m_pRecordReply == this)
        m_pScreen->m_pRecordReply = nullptr;
    m_pScreen = nullptr;
}
