/*
 * Keeps the in-store flag and tells observers of each store or report event; the flag is set
 * before the post, so an observer asking Pending sees the new state.
 */
#include "data/ZRPurchaseState.h"

#include "data/ZRPendingPayments.h"

#include "gx/core/NotificationCenter.h"

bool ZRPurchaseState::s_bInStore = false;

namespace {

void Post() {
    gx::NotificationCenter::getInstance()->postNotification(ZRPurchaseState::kChanged);
}

} // namespace

bool ZRPurchaseState::ReportKept() {
    return ZRPendingPayments::HasAny();
}

void ZRPurchaseState::StoreStarted() {
    s_bInStore = true;
    Post();
}

void ZRPurchaseState::StoreAnswered() {
    s_bInStore = false;
    Post();
}

void ZRPurchaseState::ReportsChanged() {
    Post();
}
