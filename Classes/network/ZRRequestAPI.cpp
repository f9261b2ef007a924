/*
 * Moves one request from the main thread to a worker and back. The worker does nothing here but
 * raise the atomic flag m_bDone; the scheduled updateCheck sees it, empties the members and then
 * calls the screen. The members other than the flag thus stay with the main thread and need no
 * lock.
 */
#include "network/ZRRequestAPI.h"

#include "network/ZRNetwork.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

namespace {
gx::Scheduler* scheduler() {
    return gx::Director::getInstance()->getScheduler();
}
} // namespace

ZRRequestAPI* ZRRequestAPI::Create() {
    auto* api = new ZRRequestAPI();
    api->autorelease();
    return api;
}

ZRRequestAPI::~ZRRequestAPI() {
    GX_SAFE_RELEASE(m_pNetwork);
    GX_SAFE_RELEASE(m_pTarget);
}

int ZRRequestAPI::Call(gx::Ref* target, gx::ObjectFn callback, std::string url, const char* body) {
    if (m_pNetwork) {
        gx::log("Network is in use.");
        return -1;
    }
    // Cleared before the worker starts: cleared afterwards, it could wipe out the signal of a fast
    // transfer, and the reply would never be handed over.
    m_bDone.store(false, std::memory_order_relaxed);
    std::string text = body ? body : "";
    ZRNetwork* network =
        ZRNetwork::loadJSON(url.c_str(), this, GX_CALLO(ZRRequestAPI::RequestFinished), text);
    if (!network)
        return -1;
    m_strURL = std::move(url);
    m_strBody = std::move(text);
    GX_SAFE_RETAIN(target);
    m_pTarget = target;
    m_pfnCallback = callback;
    m_pNetwork = network;
    scheduler()->schedule(GX_TIMER(ZRRequestAPI::updateCheck), this, kPollInterval, false);
    return 0;
}

void ZRRequestAPI::RequestFinished(gx::Ref*) {
    // Release pairs with the acquire in updateCheck, so what the worker wrote before this is
    // visible there.
    m_bDone.store(true, std::memory_order_release);
}

void ZRRequestAPI::updateCheck(float) {
    if (m_pNetwork && m_bDone.load(std::memory_order_acquire)) {
        // Idle before the callback, so that the callback may start the next call.
        ZRNetwork* network = m_pNetwork;
        gx::Ref* target = m_pTarget;
        gx::ObjectFn callback = m_pfnCallback;
        m_pNetwork = nullptr;
        m_pTarget = nullptr;
        m_pfnCallback = nullptr;
        m_bDone.store(false, std::memory_order_relaxed);
        if (target && callback) {
            // A count of 1 is the retain taken in Call.
            if (target->retainCount() > 1)
                (target->*callback)(network);
            else
                gx::log("ZRRequestAPI: %s: the caller is gone; reply dropped", network->m_strURL.c_str());
        }
        GX_SAFE_RELEASE(target);
        network->release();
    }
    // The callback may have started another call; m_pNetwork is then set again and the poll goes
    // on.
    if (!m_pNetwork)
        scheduler()->unschedule(GX_TIMER(ZRRequestAPI::updateCheck), this);
}
