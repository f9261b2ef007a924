#pragma once
// Where the player's real-money purchase stands, as the shop shows it: from
// the shop's request to the store until the store answers (in the store),
// and from a made purchase until the game server has answered its report (a
// report kept by ZRPendingPayments, sent again at the next start or login
// and whenever the shop's gold tab opens). While either lasts the purchase
// is pending: the shop says so and starts no second one, so that one order
// is in the store at a time and nothing is bought again while a report
// waits. Every change posts the notification kChanged (no object).
//
// Static state of the run; the store's answer (nativeOnBuyItem) and the
// report (ZRGameData::SendPayment_Android) tell it what happened. Main
// thread only.

class ZRPurchaseState {
public:
    static constexpr const char* kChanged = "event_purchase_changed";

    // In the store, or a report without its answer.
    static bool Pending() { return InStore() || ReportKept(); }
    static bool InStore() { return s_bInStore; }
    // A made purchase whose report the server has not answered.
    static bool ReportKept();

    // The shop asked the store.
    static void StoreStarted();
    // The store answered (made, cancelled or failed).
    static void StoreAnswered();
    // A report was sent or kept: the pending state may have changed.
    static void ReportsChanged();
    // A new run: nothing in the store.
    static void Reset() { s_bInStore = false; }

private:
    static bool s_bInStore;
};
