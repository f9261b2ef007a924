// ZRGameData: the report of a store purchase to the game server, and the
// purchases kept until the server answers their report.

#include "data/ZRGameData.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRHeldInt.h"
#include "data/ZRPendingPayments.h"
#include "data/ZRPurchaseState.h"
#include "data/ZRReply.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "platform/IFBridge.h"
#include "town/objInfoUser.h"

#include "gx/core/Log.h"
#include "gx/core/Scheduler.h"

#include "zrcommon/PaymentSeal.h"

#include <cjson/cJSON.h>
#include <memory>

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

constexpr const char* kPaymentPath = "/store/bill/Bill_SetPayment_and.php";
constexpr float kGoldRedrawDelay = 1.0f;

// "" when the record does not parse or has no order id.
std::string OrderIdOf(const std::string& purchaseData) {
    // The parsed tree is freed on both return paths; the id is held in its own string, so it
    // outlives the tree.
    Json root(cJSON_Parse(purchaseData.c_str()), cJSON_Delete);
    std::string id;
    if (!ZRReply(root.get()).Read("orderId", id))
        return "";
    return id;
}

} // namespace

// Handles a new purchase: reads its order id, keeps it on the device, reports it and drops the
// kept copy once the server has answered.
void ZRGameData::SendPayment_Android(const std::string& purchaseData, const std::string& signature) {
    std::string orderId = OrderIdOf(purchaseData);
    // The order id names the kept record and goes into the seal, so without it the purchase can be
    // neither kept nor reported.
    if (orderId.empty()) {
        gx::log("SendPayment_Android: the purchase record has no order id; not reported");
        return;
    }
    gx::log("SendPayment_Android: order %s", orderId.c_str());
    AF_Purchased(purchaseData.c_str());
    // Kept before sending: a reply that never comes, or a process that dies
    // during the transfer, leaves the purchase for the next start.
    bool kept = ZRPendingPayments::Save(orderId, purchaseData, signature);
    // The report stands first in the condition so that it is sent even when saving failed; kept
    // only decides whether there is a record to remove.
    if (ReportPayment(orderId, purchaseData, signature) && kept)
        ZRPendingPayments::Remove(orderId);
    ZRPurchaseState::ReportsChanged();
}

// The return value tells whether the server answered, not whether it accepted. Callers remove the
// kept purchase on true, so only a reply without a readable result leaves it for another try.
bool ZRGameData::ReportPayment(const std::string& orderId, const std::string& purchaseData,
                               const std::string& signature) {
    ZRFormBody body;
    body.add("fm_devicetype", IF_GetOS())
        .add("fm_sig", signature)
        .add("fm_data", purchaseData)
        .add("fm_ret", ZRUTIL::genSHA1(zrcommon::paymentSealText(orderId).c_str()));
    std::string url = g_strDomain + kPaymentPath;
    ZRNetwork* request = ZRNetwork::loadJSONSynchronous(url.c_str(), body.str());
    const ZRReply reply(request ? request->getResultJSONSynchronous() : nullptr);
    int result = 0;
    if (!reply.Read("result", result)) {
        gx::log("%s: calling failed.", "SendPayment_Android");
        return false;
    }
    // A refusal is still an answer: it returns true, no gold is added and the purchase is not sent
    // again.
    if (result <= 0) {
        gx::log("%s: return:%d, order %s", "SendPayment_Android", result, orderId.c_str());
        return true;
    }
    const int addGold = reply.Int("add_gold");
    // Held at the int limit: 2147483000 plus 1000 gives 2147483647 instead of wrapping.
    mem_gold = ZRHeldInt::Add(mem_gold, addGold);
    scheduler()->schedule(GX_TIMER(ZRGameData::timer_updateGold), this, 0.0f, 0, kGoldRedrawDelay, false);
    return true;
}

void ZRGameData::timer_updateGold(float) {
    // Unscheduled first, so the redraw runs once for each scheduling.
    scheduler()->unschedule(GX_TIMER(ZRGameData::timer_updateGold), this);
    if (g_pObjInfoUser)
        g_pObjInfoUser->UpdateGold();
}

// Reports the purchases still kept, without calling AF_Purchased again. Those that get no answer
// stay for a later call.
void ZRGameData::ResendPendingPayments() {
    std::vector<ZRPendingPayments::Entry> kept = ZRPendingPayments::Load();
    if (kept.empty())
        return;
    if (g_strDomain.empty()) {
        gx::log("ResendPendingPayments: %zu purchase(s) kept; no game server yet", kept.size());
        return;
    }
    for (const ZRPendingPayments::Entry& entry : kept) {
        std::string orderId = OrderIdOf(entry.purchaseData);
        // Removal goes by order id, so the id must lead back to the entry's own path; otherwise
        // answering this entry could delete the record of another purchase.
        if (orderId.empty() || ZRPendingPayments::PathOf(orderId) != entry.path) {
            gx::log("ResendPendingPayments: %s is not a purchase of its own name; left alone",
                    entry.path.c_str());
            continue;
        }
        gx::log("ResendPendingPayments: order %s", orderId.c_str());
        if (ReportPayment(orderId, entry.purchaseData, entry.signature))
            ZRPendingPayments::Remove(orderId);
    }
    ZRPurchaseState::ReportsChanged();
}
