/*
 * Sells packs and card draws from a JSON catalogue, charging the balances kept in the server's
 * state. addShopRoutes() checks and parses the catalogue once and registers handlers that share it
 * read-only; whatever changes, such as balances, draw turns and offers already pulled, lives in
 * the state. A purchase finds its entry, refuses if it is unknown or the balance is short, and
 * only then pays, delivers and replies with the new balances. The helpers read numbers and text
 * interchangeably, so catalogue and state may use either.
 */
#include "zrserver/ShopRoute.h"

#include "zrserver/Server.h"

#include <cJSON.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace zrserver {

namespace {

using Json = std::shared_ptr<cJSON>;

Reply Result(int result) {
    return Reply::json("{\"result\":" + std::to_string(result) + "}");
}

// Takes over the reply and deletes it, so the caller must not use it afterwards. If printing
// fails, the body is an empty object.
Reply Print(cJSON* reply) {
    char* text = cJSON_PrintUnformatted(reply);
    std::string body = text ? text : "{}";
    cJSON_free(text);
    cJSON_Delete(reply);
    return Reply::json(body);
}

// A number is returned as whole-number text, so a "seq" of 3 and one of "3" both match a request
// field of "3". Anything else gives an empty string.
std::string Text(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (cJSON_IsString(item) && item->valuestring)
        return item->valuestring;
    if (cJSON_IsNumber(item))
        return std::to_string(item->valueint);
    return "";
}

// Reads numeric text too, and drops any fraction. A missing key gives 0, so a pack without a price
// is free.
long long Number(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (cJSON_IsNumber(item))
        return static_cast<long long>(item->valuedouble);
    if (cJSON_IsString(item) && item->valuestring)
        return std::atoll(item->valuestring);
    return 0;
}

// A balance of the state (0 when it keeps none), and setting one.
long long Balance(const cJSON* state, const char* key) {
    return Number(state, key);
}

void SetBalance(cJSON* state, const char* key, long long value) {
    cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
    if (cJSON_IsNumber(item))
        cJSON_SetNumberValue(item, static_cast<double>(value));
    else {
        // Covers both a missing key and one held as text: the old item is removed first, or the
        // object would have the key twice. A balance of "500" thus becomes a number at its first
        // change.
        cJSON_DeleteItemFromObjectCaseSensitive(state, key);
        cJSON_AddNumberToObject(state, key, static_cast<double>(value));
    }
}

// Pays with paid gold first, then bonus gold; false (nothing paid) when short.
bool PayGold(cJSON* state, long long price) {
    long long gold = Balance(state, "mem_gold");
    long long bonus = Balance(state, "mem_bonus_gold");
    // A negative price is refused, because subtracting it would add gold.
    if (price < 0 || gold + bonus < price)
        return false;
    // With 100 gold, 50 bonus and a price of 120, all 100 gold go and 20 come from the bonus,
    // leaving 0 and 30.
    const long long fromGold = gold < price ? gold : price;
    SetBalance(state, "mem_gold", gold - fromGold);
    SetBalance(state, "mem_bonus_gold", bonus - (price - fromGold));
    return true;
}

// The same rule for a single balance: nothing changes when it returns false, and a price of 0
// succeeds.
bool Pay(cJSON* state, const char* key, long long price) {
    const long long held = Balance(state, key);
    if (price < 0 || held < price)
        return false;
    SetBalance(state, key, held - price);
    return true;
}

// A balance that the state does not hold is reported as 0, so the key is always in the reply.
void AddBalances(cJSON* reply, const cJSON* state, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        cJSON_AddNumberToObject(reply, key, static_cast<double>(Balance(state, key)));
}

// The pack of the list whose "seq" is the field; null when none.
const cJSON* PackOf(const cJSON* list, const std::string& seq) {
    const cJSON* pack = nullptr;
    cJSON_ArrayForEach(pack, list) {
        // The check for an empty field matters: Text() also gives an empty string for a pack
        // without "seq", and the two would match.
        if (!seq.empty() && Text(pack, "seq") == seq)
            return pack;
    }
    return nullptr;
}

// With "event_yn" set to "Y", give_amount replaces the normal amount; it is not added to it.
long long Delivered(const cJSON* pack) {
    return Text(pack, "event_yn") == "Y" ? Number(pack, "give_amount") : Number(pack, "amount");
}

// An array of the state under the key, made when missing.
cJSON* StateArray(cJSON* state, const char* key) {
    // The array belongs to the state, so callers add to it but do not delete it. A value of
    // another type under the key is discarded.
    cJSON* array = cJSON_GetObjectItemCaseSensitive(state, key);
    if (!cJSON_IsArray(array)) {
        cJSON_DeleteItemFromObjectCaseSensitive(state, key);
        array = cJSON_AddArrayToObject(state, key);
    }
    return array;
}

// A null array counts as empty, so it can be called before anything was stored.
bool Listed(const cJSON* array, const std::string& value) {
    const cJSON* item = nullptr;
    cJSON_ArrayForEach(item, array) {
        if (cJSON_IsString(item) && value == item->valuestring)
            return true;
    }
    return false;
}

// A counter of the state, returned and then raised by one.
long long Next(cJSON* state, const std::string& key, long long first) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key.c_str());
    // With first 0 and no counter yet, this returns 0 and stores 1; the next call returns 1 and
    // stores 2.
    const long long value = cJSON_IsNumber(item) ? static_cast<long long>(item->valuedouble) : first;
    SetBalance(state, key.c_str(), value + 1);
    return value;
}

// The parsed catalogue and its setup, shared by the handlers and not changed by them. Parts that
// go into a reply are duplicated, since Print() deletes the whole reply and would free the
// catalogue with it.
struct Shop {
    Json root;
    ShopSetup setup;

    // Null when the catalogue has no such key, which the cJSON calls used on it accept.
    const cJSON* List(const char* key) const { return cJSON_GetObjectItemCaseSensitive(root.get(), key); }

    // The offer entry ({"offer": {...}, ...}) of an offer number.
    const cJSON* Offer(const std::string& sq) const {
        const cJSON* entry = nullptr;
        cJSON_ArrayForEach(entry, List("offers")) {
            if (Text(cJSON_GetObjectItemCaseSensitive(entry, "offer"), "g_sq") == sq)
                return entry;
        }
        return nullptr;
    }
};

Reply PackList(const Shop& shop, const char* packs, const char* key) {
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddNumberToObject(reply, "result", 1);
    // A list missing from the catalogue duplicates to null, and the key is then left out of the
    // reply.
    cJSON_AddItemToObject(reply, key, cJSON_Duplicate(shop.List(packs), true));
    return Print(reply);
}

Reply BuySilver(const Shop& shop, const Request& request, cJSON* state) {
    const cJSON* pack = PackOf(shop.List("silver"), request.field("fm_sliv_sq"));
    if (!pack)
        return Result(shop.setup.unknownPack);
    // The last step that can refuse. PayGold() takes nothing when it fails, so a refused purchase
    // leaves the state as it was.
    if (!PayGold(state, Number(pack, "price")))
        return Result(shop.setup.shortOfMoney);
    SetBalance(state, "mem_silv", Balance(state, "mem_silv") + Delivered(pack));
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddNumberToObject(reply, "result", 1);
    AddBalances(reply, state, {"mem_gold", "mem_bonus_gold", "mem_silv"});
    return Print(reply);
}

// Works as BuySilver() does, but adds to the seal count and looks the pack up by another request
// field.
Reply BuySeal(const Shop& shop, const Request& request, cJSON* state) {
    const cJSON* pack = PackOf(shop.List("seal"), request.field("fm_seal_sq"));
    if (!pack)
        return Result(shop.setup.unknownPack);
    if (!PayGold(state, Number(pack, "price")))
        return Result(shop.setup.shortOfMoney);
    SetBalance(state, "mem_seal_cnt", Balance(state, "mem_seal_cnt") + Delivered(pack));
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddNumberToObject(reply, "result", 1);
    AddBalances(reply, state, {"mem_gold", "mem_bonus_gold", "mem_seal_cnt"});
    return Print(reply);
}

Reply BuyPotion(const Shop& shop, const Request& request, cJSON* state) {
    const cJSON* pack = PackOf(shop.List("potion"), request.field("fm_sq"));
    if (!pack)
        return Result(shop.setup.unknownPack);
    const long long kind = Number(pack, "ptn_sq");
    // Kinds 1 and 2 are paid from mem_honor_cnt, all others from gold. The reply below lists just
    // the balances that the payment could touch.
    const bool honor = kind == 1 || kind == 2;
    const long long price = Number(pack, "price");
    if (!(honor ? Pay(state, "mem_honor_cnt", price) : PayGold(state, price)))
        return Result(shop.setup.shortOfMoney);
    // Each kind has its own stock in the state: kind 3 is kept under "potion_3".
    const std::string stock = "potion_" + std::to_string(kind);
    SetBalance(state, stock.c_str(), Balance(state, stock.c_str()) + Delivered(pack));
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddNumberToObject(reply, "result", 1);
    if (honor)
        AddBalances(reply, state, {"mem_honor_cnt"});
    else
        AddBalances(reply, state, {"mem_gold", "mem_bonus_gold"});
    return Print(reply);
}

// The offer as the list shows it now, or null when it is gone.
cJSON* OfferNow(const cJSON* entry, const cJSON* state) {
    const cJSON* offer = cJSON_GetObjectItemCaseSensitive(entry, "offer");
    const std::string sq = Text(offer, "g_sq");
    const cJSON* pulled = cJSON_GetObjectItemCaseSensitive(state, "gacha_pulled");
    // An offer marked "once" disappears after its first pull. Others stay, but lose their sale.
    const bool once = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(entry, "once"));
    if (once && Listed(pulled, sq))
        return nullptr;
    cJSON* shown = cJSON_Duplicate(offer, true);
    // With the sale value at 0, ScoutPaid() charges "g_value" again, so the sale price holds for
    // the first pull only. The change is made on a copy, which the caller must delete or hand on.
    if (Listed(pulled, sq)) {
        cJSON_DeleteItemFromObjectCaseSensitive(shown, "g_sale_value");
        cJSON_AddNumberToObject(shown, "g_sale_value", 0);
    }
    return shown;
}

Reply GachaList(const Shop& shop, cJSON* state) {
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddNumberToObject(reply, "result", 1);
    cJSON_AddItemToObject(reply, "banner_data", cJSON_Duplicate(shop.List("banners"), true));
    cJSON* offers = cJSON_AddArrayToObject(reply, "gacha_data");
    const cJSON* entry = nullptr;
    cJSON_ArrayForEach(entry, shop.List("offers")) {
        if (cJSON* shown = OfferNow(entry, state))
            cJSON_AddItemToArray(offers, shown);
    }
    // Counted after the filtering, so it matches the offers in the reply and not those in the
    // catalogue.
    cJSON_AddNumberToObject(reply, "gacha_count", cJSON_GetArraySize(offers));
    return Print(reply);
}

// One drawn general: the pool's next card as a new owned card.
cJSON* DrawCard(const Shop& shop, const cJSON* entry, const std::string& sq, cJSON* state) {
    const cJSON* pool = cJSON_GetObjectItemCaseSensitive(entry, "cards");
    const int size = cJSON_GetArraySize(pool);
    if (size <= 0)
        return nullptr;
    // Draws are not random: each offer walks through its pool in order. With three cards, turns 0,
    // 1, 2 and 3 pick cards 0, 1, 2 and 0.
    const long long turn = Next(state, "gacha_turn_" + sq, 0);
    const cJSON* kind = cJSON_GetArrayItem(pool, static_cast<int>(turn % size));
    const cJSON* record = cJSON_IsString(kind)
                              ? cJSON_GetObjectItemCaseSensitive(shop.List("cards"), kind->valuestring)
                              : nullptr;
    if (!cJSON_IsObject(record))
        return nullptr;
    cJSON* card = cJSON_Duplicate(record, true);
    const long long first = Number(shop.root.get(), "firstCard");
    // One counter serves all offers, so no two drawn cards get the same number from it. It begins
    // at "firstCard", or at 1 when that is missing or not positive.
    const long long number = Next(state, "gacha_next_card", first > 0 ? first : 1);
    // The record may already carry this key, and adding without deleting would leave two of them.
    cJSON_DeleteItemFromObjectCaseSensitive(card, "mc_sq");
    cJSON_AddStringToObject(card, "mc_sq", std::to_string(number).c_str());
    cJSON_DeleteItemFromObjectCaseSensitive(card, "using_slot");
    cJSON_AddStringToObject(card, "using_slot", "99");
    return card;
}

// The "g_type" of the offer decides what is paid and what is drawn. All checks on the offer, the
// count and the pool come before the switch that pays.
Reply ScoutPaid(const Shop& shop, const Request& request, cJSON* state) {
    const std::string sq = request.field("fm_g_sq");
    const cJSON* entry = shop.Offer(sq);
    // Looked up as the list would show it now, so a "once" offer already pulled is unknown here
    // too, and the price follows the same sale rule.
    cJSON* offer = entry ? OfferNow(entry, state) : nullptr;
    if (!offer)
        return Result(shop.setup.unknownPack);
    const long long type = Number(offer, "g_type");
    const long long sale = Number(offer, "g_sale_value");
    // A sale value of 30 on a price of 50 charges 30; a sale value of 0 means no sale and charges
    // 50.
    const long long price = sale != 0 ? sale : Number(offer, "g_value");
    // Only the copy is freed; entry belongs to the catalogue and is still used below.
    cJSON_Delete(offer);
    long long count = Number(entry, "count");
    if (count < 1)
        count = 1;
    if (type == 3) {
        // For type 3 the client chooses the number of cards, from 1 to 10. A missing field or text
        // without a number becomes 0 and is refused.
        count = request.hasField("fm_g_cnt") ? std::atoll(request.field("fm_g_cnt").c_str()) : 0;
        if (count < 1 || count > 10)
            return Result(shop.setup.badCount);
    }

    // What is drawn must be there before anything is paid.
    const cJSON* pool = cJSON_GetObjectItemCaseSensitive(entry, type == 4 ? "treasures" : "cards");
    const cJSON* first = cJSON_GetArrayItem(pool, 0);
    if (!cJSON_IsArray(pool) || !first || !cJSON_IsString(first))
        return Result(shop.setup.unknownPack);
    bool paid = false;
    switch (type) {
    case 1:
        // If the offer allows it, one ticket pays for the whole pull, whatever its price. Gold is
        // touched only when no ticket was taken.
        paid = (cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(entry, "ticketFirst")) &&
                Pay(state, "mem_gt_cnt", 1)) ||
               PayGold(state, price);
        break;
    case 2:
        // Here the price itself is counted in tickets.
        paid = Pay(state, "mem_gt_cnt", price);
        break;
    case 3:
        // The price is per card: 5 cards at 20 cost 100.
        paid = Pay(state, "mem_honor_cnt", count * price);
        break;
    case 4:
        paid = Pay(state, "mem_silv", price);
        break;
    default:
        return Result(shop.setup.unknownPack);
    }
    if (!paid)
        return Result(shop.setup.shortOfMoney);
    // Noted only after payment, so a refused attempt does not use up the sale or a "once" offer.
    // Each offer is listed once, however often it is pulled.
    cJSON* pulled = StateArray(state, "gacha_pulled");
    if (!Listed(pulled, sq))
        cJSON_AddItemToArray(pulled, cJSON_CreateString(sq.c_str()));

    cJSON* reply = cJSON_CreateObject();
    cJSON_AddNumberToObject(reply, "result", 1);
    if (type == 4) {
        // Treasures use the same turn counter scheme as DrawCard(), keyed by the offer number, and
        // give one item per pull.
        const long long turn = Next(state, "gacha_turn_" + sq, 0);
        const cJSON* pick = cJSON_GetArrayItem(pool, static_cast<int>(turn % cJSON_GetArraySize(pool)));
        cJSON* treasure = cJSON_AddObjectToObject(reply, "trea_data");
        cJSON_AddStringToObject(treasure, "trea_sq", cJSON_IsString(pick) ? pick->valuestring : "0");
        cJSON_AddNumberToObject(treasure, "cnt", 1);
        AddBalances(reply, state, {"mem_silv"});
        return Print(reply);
    }
    cJSON* cards = cJSON_AddArrayToObject(reply, "card_data");
    for (long long i = 0; i < count; ++i) {
        if (cJSON* card = DrawCard(shop, entry, sq, state))
            cJSON_AddItemToArray(cards, card);
    }
    cJSON_AddNumberToObject(reply, "card_count", cJSON_GetArraySize(cards));
    if (type == 1 || type == 2) {
        // The gauge rises with the cards actually added and wraps at 999: from 990, ten cards at a
        // gauge of 1 reach 1000, which is stored as 1.
        const long long gauge =
            (Balance(state, "mem_gacha_gauge") + Number(entry, "gauge") * cJSON_GetArraySize(cards)) % 999;
        SetBalance(state, "mem_gacha_gauge", gauge);
        // Sent as text, while the state keeps it as a number.
        cJSON_AddStringToObject(reply, "gacha_gauge", std::to_string(gauge).c_str());
    }
    if (type == 1 && shop.List("reward"))
        cJSON_AddItemToObject(reply, "reward_data", cJSON_Duplicate(shop.List("reward"), true));
    AddBalances(reply, state, {"mem_gold", "mem_bonus_gold", "mem_gt_cnt", "mem_honor_cnt"});
    return Print(reply);
}

// Always returns false, so a check can report its reason and return in one statement. The error
// pointer may be null.
bool fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

} // namespace

// Checks the shape that the handlers rely on, not the contents of each pack. Missing lists are
// allowed, and the error text is left alone when all is well.
bool checkShopSetup(const ShopSetup& setup, std::string* error) {
    Json root(cJSON_Parse(setup.shop.c_str()), cJSON_Delete);
    if (!cJSON_IsObject(root.get()))
        return fail(error, "\"shop\" is not an object");
    for (const char* key : {"gold", "silver", "potion", "seal", "banners", "offers"}) {
        const cJSON* list = cJSON_GetObjectItemCaseSensitive(root.get(), key);
        if (list && !cJSON_IsArray(list))
            return fail(error, "\"shop\" has a \"" + std::string(key) + "\" that is not an array");
    }
    const cJSON* entry = nullptr;
    // OfferNow() duplicates this object and edits the copy, so each offer must have one.
    cJSON_ArrayForEach(entry, cJSON_GetObjectItemCaseSensitive(root.get(), "offers")) {
        if (!cJSON_IsObject(cJSON_GetObjectItemCaseSensitive(entry, "offer")))
            return fail(error, "a \"shop\" offer has no \"offer\" object");
    }
    const cJSON* cards = cJSON_GetObjectItemCaseSensitive(root.get(), "cards");
    if (cards && !cJSON_IsObject(cards))
        return fail(error, "\"shop\" has \"cards\" that are not an object");
    return true;
}

void addShopRoutes(Server& server, const ShopSetup& setup) {
    // A setup that fails the check registers no route at all and reports nothing; call
    // checkShopSetup() first to learn the reason.
    if (!checkShopSetup(setup))
        return;
    Json root(cJSON_Parse(setup.shop.c_str()), cJSON_Delete);
    // Each handler holds a share of the shop, so the catalogue lives as long as any of these
    // routes is registered.
    auto shop = std::make_shared<Shop>(Shop{root, setup});
    struct Route {
        const char* path;
        std::function<Reply(const Request&, cJSON*)> answer;
    };
    const Route routes[] = {
        {kGoldInfoPath, [shop](const Request&, cJSON*) { return PackList(*shop, "gold", "gold_data"); }},
        {kSilverInfoPath,
         [shop](const Request&, cJSON*) { return PackList(*shop, "silver", "silver_data"); }},
        {kPotionInfoPath,
         [shop](const Request&, cJSON*) { return PackList(*shop, "potion", "portion_data"); }},
        {kSealInfoPath, [shop](const Request&, cJSON*) { return PackList(*shop, "seal", "seal_data"); }},
        {kSilverBuyPath, [shop](const Request& r, cJSON* state) { return BuySilver(*shop, r, state); }},
        {kPotionBuyPath, [shop](const Request& r, cJSON* state) { return BuyPotion(*shop, r, state); }},
        {kSealBuyPath, [shop](const Request& r, cJSON* state) { return BuySeal(*shop, r, state); }},
        {kGachaListPath, [shop](const Request&, cJSON* state) { return GachaList(*shop, state); }},
        {kScoutPaidPath, [shop](const Request& r, cJSON* state) { return ScoutPaid(*shop, r, state); }},
    };
    // All of these routes need a session, so a client must log in before it can even list the
    // packs.
    for (const Route& route : routes)
        server.addHandler(route.path, route.answer, true);
}

} // namespace zrserver
