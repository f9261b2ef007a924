#pragma once
// The purchase-report endpoint of the stand-in server,
// "/store/bill/Bill_SetPayment_and.php". It reads the store's purchase record
// from "fm_data" (JSON with an "orderId") and checks "fm_ret" against the
// SHA-1 of the order id's seal text (zrcommon/PaymentSeal.h):
//   - a record without an order id answers {"result": -1};
//   - a missing or wrong integrity value answers {"result": -2};
//   - otherwise {"result": 1, "add_gold": gold}; an order id reported
//     before is credited once: its repeats answer "add_gold" 0.
// The gold is the record's product's in `products` (the shop's gold packs),
// else addGold; a credit is also added to the state's "mem_gold" when the
// state keeps one. Order ids seen are kept in the state's "payment_orders"
// array. Any thread.

#include <map>
#include <string>

namespace zrserver {

class Server;

constexpr const char* kPaymentPath = "/store/bill/Bill_SetPayment_and.php";

void addPaymentRoute(Server& server, int addGold, const std::map<std::string, int>& products = {});

// The integrity value the client must send for an order id: 40 lower-case
// hex digits. Computed here with the system's crypto library, apart from the
// module's own SHA-1.
std::string paymentIntegrity(const std::string& orderId);

} // namespace zrserver
