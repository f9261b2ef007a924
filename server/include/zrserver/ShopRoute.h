#pragma once
// The shop and scout endpoints of the stand-in server, from a scenario's
// "shop" member:
//
//   { "gold": [pack, ...], "silver": [...], "potion": [...], "seal": [...],
//     "banners": [banner record, ...],
//     "offers": [{"offer": {"g_sq": "3", "g_type": "1", "g_value": "50", ...},
//                 "count": 1, "gauge": 40, "ticketFirst": true, "once": false,
//                 "cards": ["1003", ...], "treasures": ["3", ...]}, ...],
//     "cards": {"1003": {card record}, ...},
//     "reward": {"ticket_img": "...", "ticket_nm_sq": "..."},
//     "firstCard": 50201 }
//
// The pack lists ("/store/Gold_Info.php" "gold_data", "/store/Silver_Info.php"
// "silver_data", "/store/Portion_StoreInfo.php" "portion_data",
// "/store/Seal_Info.php" "seal_data") answer the packs as they stand; the
// buys ("/store/Silver_Buy.php" fm_sliv_sq, "/store/Portion_StoreBuy.php"
// fm_sq, "/store/Seal_Buy.php" fm_seal_sq) charge the pack's price from the
// state's balances (gold: "mem_gold" first, then "mem_bonus_gold"; potions of
// kinds 1 and 2: "mem_honor_cnt") and deliver its amount ("give_amount"
// during an event) to "mem_silv", "mem_seal_cnt" or the potion stock
// "potion_<kind>", answering the new balances as numbers.
//
// "/employ/GachaList.php" answers the banners and the offers still open (an
// offer marked "once" goes after its pull; a sale price is charged once, then
// the offer's "g_value"). "/employ/ScoutPaid.php" (fm_g_sq; fm_g_cnt for the
// honor offers of type 3, 1..10 pulls) charges the offer by its type (1 gold,
// or one ticket first with "ticketFirst"; 2 tickets; 3 honor, count x price;
// 4 silver), draws "count" generals in turn from the offer's cards, each a
// new owned card numbered from "firstCard" on, or for type 4 one treasure in
// turn of its treasures, raises "mem_gacha_gauge" by "gauge" a card for
// types 1 and 2 (999 wraps to 0), adds "reward_data" to gold pulls, and
// answers the balances. The purchases of the gold packs' product ids are
// credited by the payment route (zrserver/PaymentRoute.h).
//
// Refusals: an unknown pack or offer answers `unknownPack`, one the player
// cannot pay `shortOfMoney`, a bad pull count `badCount`. Every route needs
// the session. Any thread.

#include <string>

namespace zrserver {

class Server;

constexpr const char* kGoldInfoPath = "/store/Gold_Info.php";
constexpr const char* kSilverInfoPath = "/store/Silver_Info.php";
constexpr const char* kPotionInfoPath = "/store/Portion_StoreInfo.php";
constexpr const char* kSealInfoPath = "/store/Seal_Info.php";
constexpr const char* kSilverBuyPath = "/store/Silver_Buy.php";
constexpr const char* kPotionBuyPath = "/store/Portion_StoreBuy.php";
constexpr const char* kSealBuyPath = "/store/Seal_Buy.php";
constexpr const char* kGachaListPath = "/employ/GachaList.php";
constexpr const char* kScoutPaidPath = "/employ/ScoutPaid.php";

struct ShopSetup {
    // The scenario's "shop" member as JSON text.
    std::string shop;
    int unknownPack = -3874;
    int shortOfMoney = -3873;
    int badCount = -3874;
};

// False (with a reason) when the member is not of the form above.
bool checkShopSetup(const ShopSetup& setup, std::string* error = nullptr);
// The routes; a setup that does not pass the check adds none.
void addShopRoutes(Server& server, const ShopSetup& setup);

} // namespace zrserver
