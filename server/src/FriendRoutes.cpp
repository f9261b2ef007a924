/*
 * Plays the friend, Facebook friend and invitation endpoints on top of the scenario state. Each
 * handler reads its form fields, finds or creates the lists it needs in the state, changes them in
 * place and prints a new reply object. "friend_players" holds the known players by number; the
 * other lists refer to them by number, player key or friend code. Gift times come from one clock
 * shared by the gift handlers. The server runs handlers one at a time under its state lock, so
 * nothing here locks.
 */
#include "zrserver/FriendRoutes.h"

#include "zrserver/Server.h"

#include <cJSON.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace zrserver {

namespace {

// Seconds in a day, the wait between two gifts to one friend.
constexpr long long kDay = 86400;

// Consumes the object: it is deleted once printed, so a caller must not touch its reply afterwards
// or pass in a piece of the state.
std::string printed(cJSON* json) {
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    cJSON_free(text);
    cJSON_Delete(json);
    return out;
}

Reply refused(int result) {
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddNumberToObject(reply, "result", result);
    return Reply::json(printed(reply));
}

// The caller owns the object and normally ends by handing it to printed(), which frees it.
cJSON* success() {
    cJSON* reply = cJSON_CreateObject();
    cJSON_AddNumberToObject(reply, "result", 1);
    return reply;
}

// A number of the state (a JSON number or a text of digits).
long long numberOf(const cJSON* item, long long fallback = 0) {
    if (cJSON_IsNumber(item))
        return static_cast<long long>(item->valuedouble);
    // Text is read up to its first non-digit: "12ab" gives 12 and "abc" gives 0. The fallback is
    // only for a missing value or one of another type.
    if (cJSON_IsString(item) && item->valuestring)
        return std::atoll(item->valuestring);
    return fallback;
}

// A null object also gives the fallback, since cJSON finds no member in it.
long long member(const cJSON* object, const char* key, long long fallback = 0) {
    return numberOf(cJSON_GetObjectItemCaseSensitive(object, key), fallback);
}

// A member that is missing or not a string reads as "", so a friend without "block_yn" counts as
// not blocked.
std::string text(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) && item->valuestring ? item->valuestring : "";
}

// Writes the number as a JSON string, the form most reply fields here use; the counts are mostly
// plain numbers.
void addDecimal(cJSON* object, const char* key, long long value) {
    cJSON_AddStringToObject(object, key, std::to_string(value).c_str());
}

// Deletes before adding, since cJSON would otherwise keep two members of the same name and find
// the older one first.
void setNumber(cJSON* object, const char* key, long long value) {
    cJSON_DeleteItemFromObjectCaseSensitive(object, key);
    cJSON_AddNumberToObject(object, key, static_cast<double>(value));
}

// The array (or object) of the state under a key, made when missing.
cJSON* arrayOf(cJSON* state, const char* key) {
    // The result belongs to the state and can be changed in place. A value of another type under
    // the key is thrown away with its contents.
    cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
    if (!cJSON_IsArray(item)) {
        cJSON_DeleteItemFromObjectCaseSensitive(state, key);
        item = cJSON_AddArrayToObject(state, key);
    }
    return item;
}

cJSON* objectOf(cJSON* state, const char* key) {
    cJSON* item = cJSON_GetObjectItemCaseSensitive(state, key);
    if (!cJSON_IsObject(item)) {
        cJSON_DeleteItemFromObjectCaseSensitive(state, key);
        item = cJSON_AddObjectToObject(state, key);
    }
    return item;
}

// Players are stored under their number as text, so 7001 is looked up as "7001". The result points
// into the state and must not be freed.
const cJSON* playerOf(cJSON* state, long long sq) {
    return cJSON_GetObjectItemCaseSensitive(objectOf(state, "friend_players"), std::to_string(sq).c_str());
}

// The player with a player key, and its number; null when none.
const cJSON* playerWithKey(cJSON* state, const std::string& key, long long* sq = nullptr) {
    // A walk over all players, as they are keyed by number and not by player key; the first match
    // wins.
    for (const cJSON* p = objectOf(state, "friend_players")->child; p; p = p->next) {
        if (text(p, "playerkey") != key)
            continue;
        if (sq)
            *sq = std::atoll(p->string);
        return p;
    }
    return nullptr;
}

// A reply entry: the player's leader card keys, then the named fields.
cJSON* entryOf(const cJSON* player) {
    // A deep copy, because the caller adds fields to the entry and printed() later frees it; the
    // state's card must survive both. A player without a card starts from an empty object.
    const cJSON* card = cJSON_GetObjectItemCaseSensitive(player, "card");
    cJSON* entry = cJSON_IsObject(card) ? cJSON_Duplicate(card, true) : cJSON_CreateObject();
    return entry;
}

// A player without a card gives 0.
long long leaderOf(const cJSON* player) {
    return member(cJSON_GetObjectItemCaseSensitive(player, "card"), "mc_sq");
}

// The "|"-separated keys of a form field (empty pieces left out).
std::vector<std::string> keysOf(const std::string& field) {
    // For example, "a||b|" gives "a" and "b", and an empty field gives no keys.
    std::vector<std::string> keys;
    size_t at = 0;
    while (at <= field.size()) {
        const size_t bar = field.find('|', at);
        const std::string key = field.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
        if (!key.empty())
            keys.push_back(key);
        if (bar == std::string::npos)
            break;
        at = bar + 1;
    }
    return keys;
}

// Compares through numberOf, so 7001 and "7001" in the array are the same number.
bool containsNumber(const cJSON* array, long long value) {
    for (const cJSON* item = array ? array->child : nullptr; item; item = item->next)
        if (numberOf(item) == value)
            return true;
    return false;
}

bool containsText(const cJSON* array, const std::string& value) {
    for (const cJSON* item = array ? array->child : nullptr; item; item = item->next)
        if (cJSON_IsString(item) && value == item->valuestring)
            return true;
    return false;
}

// Removes the first match only and returns at once, since the deleted item can no longer lead to
// the next one.
void removeNumber(cJSON* array, long long value) {
    int i = 0;
    for (cJSON* item = array->child; item; item = item->next, ++i)
        if (numberOf(item) == value) {
            cJSON_DeleteItemFromArray(array, i);
            return;
        }
}

// The friend-list entry of a player number (and its place), or null.
cJSON* friendEntry(cJSON* state, long long sq, int* place = nullptr) {
    // The place is counted along the walk because cJSON deletes array items by index. It is
    // written only on a match and holds only until the array changes.
    int i = 0;
    for (cJSON* f = arrayOf(state, "friend_list")->child; f; f = f->next, ++i)
        if (member(f, "frd_sq") == sq) {
            if (place)
                *place = i;
            return f;
        }
    return nullptr;
}

// The same search as friendEntry, but by player key, as Facebook friends have no number in their
// list.
cJSON* facebookEntry(cJSON* state, const std::string& key, int* place = nullptr) {
    int i = 0;
    for (cJSON* f = arrayOf(state, "facebook_friends")->child; f; f = f->next, ++i)
        if (text(f, "playerkey") == key) {
            if (place)
                *place = i;
            return f;
        }
    return nullptr;
}

// A gift at 1000 makes the next one due at 87400, and 87399 is still too soon. A friend without a
// "gift_time" counts as last given at 0.
bool giftDue(const cJSON* entry, long long now) {
    return now - member(entry, "gift_time") >= kDay;
}

// Server time that begins at a chosen start value and then runs on in real seconds. It counts on
// the steady clock, so a change of the system's time does not move it. It never changes after
// construction, so the handlers can share it.
class Clock {
public:
    explicit Clock(long long start) : m_start(start), m_origin(std::chrono::steady_clock::now()) {}
    long long now() const {
        // Part seconds are cut off: 2.9 seconds after a start of 1000 it is 1002.
        return m_start +
               std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_origin)
                   .count();
    }

private:
    long long m_start;
    std::chrono::steady_clock::time_point m_origin;
};

// ---- the game friend screen ------------------------------------------------

Reply friendList(cJSON* state) {
    // Joins each list entry with its player record: the gift time and the block mark come from the
    // entry, the rest from the player.
    cJSON* reply = success();
    cJSON* data = cJSON_AddArrayToObject(reply, "frd_data");
    int count = 0;
    for (const cJSON* f = arrayOf(state, "friend_list")->child; f; f = f->next) {
        const long long sq = member(f, "frd_sq");
        // A friend without a player record is left out of the rows and the count, so "frd_count"
        // matches the length of "frd_data".
        const cJSON* player = playerOf(state, sq);
        if (!player)
            continue;
        cJSON* entry = entryOf(player);
        addDecimal(entry, "frd_sq", sq);
        addDecimal(entry, "mem_lvl", member(player, "lvl"));
        addDecimal(entry, "last_connect_time", member(player, "last_connect_time"));
        addDecimal(entry, "gift_time", member(f, "gift_time"));
        addDecimal(entry, "ld_mc_sq", leaderOf(player));
        cJSON_AddStringToObject(entry, "frd_nick", text(player, "nick").c_str());
        cJSON_AddStringToObject(entry, "mem_playerkey", text(player, "playerkey").c_str());
        // Anything but "Y", a missing mark too, is sent as "N".
        cJSON_AddStringToObject(entry, "block_yn", text(f, "block_yn") == "Y" ? "Y" : "N");
        cJSON_AddItemToArray(data, entry);
        ++count;
    }
    cJSON_AddNumberToObject(reply, "frd_count", count);
    return Reply::json(printed(reply));
}

Reply requestList(cJSON* state) {
    cJSON* reply = success();
    cJSON* data = cJSON_AddArrayToObject(reply, "frd_data");
    int count = 0;
    // Requests are bare player numbers, so the whole row comes from the player record; there is no
    // gift time or block mark to send yet.
    for (const cJSON* r = arrayOf(state, "friend_requests")->child; r; r = r->next) {
        const long long sq = numberOf(r);
        const cJSON* player = playerOf(state, sq);
        if (!player)
            continue;
        cJSON* entry = entryOf(player);
        addDecimal(entry, "frd_sq", sq);
        cJSON_AddStringToObject(entry, "frd_nick", text(player, "nick").c_str());
        addDecimal(entry, "mem_lvl", member(player, "lvl"));
        addDecimal(entry, "last_connect_time", member(player, "last_connect_time"));
        addDecimal(entry, "ld_mc_sq", leaderOf(player));
        cJSON_AddStringToObject(entry, "mem_playerkey", text(player, "playerkey").c_str());
        cJSON_AddItemToArray(data, entry);
        ++count;
    }
    cJSON_AddNumberToObject(reply, "frd_count", count);
    return Reply::json(printed(reply));
}

// A player of the state as a row of the random or the nickname list, whose
// keys differ only by their prefix ("user_" or "mem_").
cJSON* playerEntry(const cJSON* player, long long sq, const std::string& prefix) {
    // With the prefix "user_" the number goes out as "user_sq"; "last_connect_time" keeps its name
    // in both lists. cJSON copies the key names, so the temporary strings may go away.
    cJSON* entry = entryOf(player);
    addDecimal(entry, (prefix + "sq").c_str(), sq);
    cJSON_AddStringToObject(entry, (prefix + "nick").c_str(), text(player, "nick").c_str());
    addDecimal(entry, (prefix + "lvl").c_str(), member(player, "lvl"));
    cJSON_AddStringToObject(entry, (prefix + "frd_code").c_str(), text(player, "frd_code").c_str());
    addDecimal(entry, "last_connect_time", member(player, "last_connect_time"));
    cJSON_AddStringToObject(entry, (prefix + "playerkey").c_str(), text(player, "playerkey").c_str());
    return entry;
}

// The recommended players: those not asked yet.
Reply randomList(cJSON* state) {
    cJSON* reply = success();
    cJSON* data = cJSON_AddArrayToObject(reply, "randuser_data");
    // Filled by askFriend with friend codes, which is why the test below compares codes and not
    // numbers.
    const cJSON* asked = arrayOf(state, "friend_asked");
    int count = 0;
    for (const cJSON* r = arrayOf(state, "friend_random")->child; r; r = r->next) {
        const long long sq = numberOf(r);
        const cJSON* player = playerOf(state, sq);
        if (!player || containsText(asked, text(player, "frd_code")))
            continue;
        cJSON_AddItemToArray(data, playerEntry(player, sq, "user_"));
        ++count;
    }
    // This count goes out as a string, unlike "frd_count" in the other lists.
    addDecimal(reply, "randuser_count", count);
    return Reply::json(printed(reply));
}

std::string lower(std::string s) {
    // Goes through unsigned char because tolower is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Players whose nickname holds the text (not the player's friends).
Reply nickSearch(cJSON* state, const Request& request) {
    const std::string wanted = lower(request.field("fm_frd_nick"));
    cJSON* reply = success();
    cJSON* data = cJSON_AddArrayToObject(reply, "frd_data");
    int count = 0;
    // An empty search text is found in every nickname, so it skips the walk and answers an empty
    // list.
    for (const cJSON* p = wanted.empty() ? nullptr : objectOf(state, "friend_players")->child; p;
         p = p->next) {
        // The member's name is the player's number.
        const long long sq = std::atoll(p->string);
        if (friendEntry(state, sq) || lower(text(p, "nick")).find(wanted) == std::string::npos)
            continue;
        cJSON_AddItemToArray(data, playerEntry(p, sq, "mem_"));
        ++count;
    }
    cJSON_AddNumberToObject(reply, "frd_count", count);
    return Reply::json(printed(reply));
}

// The friend number a request names: its digits only, else -1, which no
// record has ("7001x" or "7001&fm_frd_sq=7002" names nobody).
long long friendNumber(const Request& request) {
    const std::string value = request.field("fm_frd_sq");
    // At most 18 digits always fit in a long long, so stoll below cannot throw on an overflow.
    if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(value);
}

// A gift to one entry of a friend list (game or Facebook): refused for a
// missing or blocked friend and within a day of the last gift.
Reply giftTo(cJSON* f, long long now) {
    // Both refusals come before the time is set, so a refused gift does not start the day's wait
    // again.
    if (!f || text(f, "block_yn") == "Y")
        return refused(kFriendNotListed);
    if (!giftDue(f, now))
        return refused(kFriendGiftTooSoon);
    // The same time goes into the state and the reply, so the client can count the wait from the
    // value the next check uses.
    setNumber(f, "gift_time", now);
    cJSON* reply = success();
    addDecimal(reply, "gift_time", now);
    return Reply::json(printed(reply));
}

// A gift to every entry of a friend list that is not blocked, is due one and
// that `reaches` takes; refused when none went.
template <class Reaches> Reply giftToAll(cJSON* list, long long now, Reaches reaches) {
    int sent = 0;
    // Setting the time changes members inside the entry and not the list, so the walk can go on.
    for (cJSON* f = list->child; f; f = f->next) {
        // The order of the tests has no side effects; `reaches` comes last, so its player search
        // runs only for friends still in question.
        if (text(f, "block_yn") == "Y" || !giftDue(f, now) || !reaches(f))
            continue;
        setNumber(f, "gift_time", now);
        ++sent;
    }
    // Also the answer for an empty list and for one where all are blocked.
    if (sent == 0)
        return refused(kFriendGiftTooSoon);
    cJSON* reply = success();
    addDecimal(reply, "gift_time", now);
    return Reply::json(printed(reply));
}

Reply gift(cJSON* state, const Request& request, long long now) {
    // A number that is not valid becomes -1, finds no entry and so ends in giftTo's refusal for an
    // unlisted friend.
    return giftTo(friendEntry(state, friendNumber(request)), now);
}

Reply giftAll(cJSON* state, long long now) {
    return giftToAll(arrayOf(state, "friend_list"), now, [](const cJSON*) { return true; });
}

// The AP maximum moved by one whole point, answered with the reply.
Reply movedAP(cJSON* state, int points) {
    // Works in whole hundreds and drops the rest: 1800 with +1 gives (18 + 1) * 100 = 1900, and
    // 1850 gives 1900 too. A missing maximum starts at 1800, and the result does not go below 0.
    const long long moved = std::max(0LL, (member(state, "friend_max_ap", 1800) / 100 + points) * 100);
    setNumber(state, "friend_max_ap", moved);
    cJSON* reply = success();
    addDecimal(reply, "max_ap", moved);
    return Reply::json(printed(reply));
}

// Moves a request into the friend list and raises the AP maximum. The three refusals come first,
// so a refused accept leaves the request waiting and can be tried again.
Reply accept(cJSON* state, const Request& request) {
    const long long sq = friendNumber(request);
    cJSON* requests = arrayOf(state, "friend_requests");
    const cJSON* player = playerOf(state, sq);
    if (!containsNumber(requests, sq) || !player)
        return refused(kFriendNotListed);
    // The limit is 30 unless the state says otherwise: with 29 friends one more is accepted, with
    // 30 it is refused.
    if (cJSON_GetArraySize(arrayOf(state, "friend_list")) >= member(state, "friend_limit", 30))
        return refused(kFriendListFull);
    if (cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(player, "list_full")))
        return refused(kFriendOtherListFull);
    removeNumber(requests, sq);
    cJSON* f = cJSON_CreateObject();
    cJSON_AddNumberToObject(f, "frd_sq", static_cast<double>(sq));
    // A time of 0 means no gift yet, so the first one is due at once on a clock past the first
    // day.
    cJSON_AddNumberToObject(f, "gift_time", 0);
    cJSON_AddStringToObject(f, "block_yn", "N");
    cJSON_AddItemToArray(arrayOf(state, "friend_list"), f);
    // Accept and unlink move the maximum by one point each way, so the two cancel out.
    return movedAP(state, 1);
}

Reply refuse(cJSON* state, const Request& request) {
    const long long sq = friendNumber(request);
    cJSON* requests = arrayOf(state, "friend_requests");
    if (!containsNumber(requests, sq))
        return refused(kFriendNotListed);
    // Only the request goes; the friend list and the AP maximum stay as they are.
    removeNumber(requests, sq);
    return Reply::json(printed(success()));
}

Reply unlink(cJSON* state, const Request& request) {
    int place = -1;
    if (!friendEntry(state, friendNumber(request), &place))
        return refused(kFriendNotListed);
    // The place comes from the search just above, with no change to the list in between, so it
    // still names the same friend.
    cJSON_DeleteItemFromArray(arrayOf(state, "friend_list"), place);
    return movedAP(state, -1);
}

Reply askFriend(cJSON* state, const Request& request) {
    const std::string code = request.field("fm_friendcode");
    const cJSON* player = nullptr;
    // An empty code ends the walk at once; otherwise it would match a player who has no
    // "frd_code", as text() reads that as "".
    for (const cJSON* p = objectOf(state, "friend_players")->child; p && !code.empty(); p = p->next)
        if (text(p, "frd_code") == code)
            player = p;
    if (!player)
        return refused(kFriendUnknownCode);
    cJSON* asked = arrayOf(state, "friend_asked");
    if (containsText(asked, code))
        return refused(kFriendAskedAlready);
    // Remembers the code, which refuses a second request and takes the player off the recommended
    // list.
    cJSON_AddItemToArray(asked, cJSON_CreateString(code.c_str()));
    return Reply::json(printed(success()));
}

// ---- the Facebook friend screen --------------------------------------------

Reply facebookData(cJSON* state) {
    cJSON* reply = success();
    cJSON* data = cJSON_AddArrayToObject(reply, "frd_data");
    int count = 0;
    // Lists every stored friend, also those with no player record, which facebookList leaves out.
    for (const cJSON* f = arrayOf(state, "facebook_friends")->child; f; f = f->next) {
        cJSON* entry = cJSON_CreateObject();
        cJSON_AddStringToObject(entry, "playerkey", text(f, "playerkey").c_str());
        addDecimal(entry, "gift_time", member(f, "gift_time"));
        cJSON_AddItemToArray(data, entry);
        ++count;
    }
    cJSON_AddNumberToObject(reply, "frd_count", count);
    return Reply::json(printed(reply));
}

Reply facebookUpdate(cJSON* state, const Request& request) {
    cJSON* friends = arrayOf(state, "facebook_friends");
    // Deletions run before additions, so a key in both fields ends up in the list as a new entry
    // with its gift time back at 0.
    for (const std::string& key : keysOf(request.field("fm_delfrd"))) {
        int place = -1;
        // Searched again for each key, since every deletion shifts the places behind it.
        if (facebookEntry(state, key, &place))
            cJSON_DeleteItemFromArray(friends, place);
    }
    for (const std::string& key : keysOf(request.field("fm_addfrd"))) {
        // A friend already listed keeps the entry and its gift time, so sending the list again
        // does not make a gift due early. A key repeated in the field is added once.
        if (facebookEntry(state, key))
            continue;
        cJSON* f = cJSON_CreateObject();
        cJSON_AddStringToObject(f, "playerkey", key.c_str());
        cJSON_AddNumberToObject(f, "gift_time", 0);
        cJSON_AddItemToArray(friends, f);
    }
    return Reply::json(printed(success()));
}

// The Facebook friends the game knows, with their leader cards.
Reply facebookList(cJSON* state) {
    cJSON* reply = success();
    cJSON* data = cJSON_AddArrayToObject(reply, "frd_data");
    int count = 0;
    for (const cJSON* f = arrayOf(state, "facebook_friends")->child; f; f = f->next) {
        const std::string key = text(f, "playerkey");
        // The stored entry holds only the key and the gift time; nickname, level and card come
        // from the player record, and friends without one are skipped.
        const cJSON* player = playerWithKey(state, key);
        if (!player)
            continue;
        cJSON* entry = entryOf(player);
        addDecimal(entry, "mem_lvl", member(player, "lvl"));
        addDecimal(entry, "last_connect_time", member(player, "last_connect_time"));
        addDecimal(entry, "gift_time", member(f, "gift_time"));
        cJSON_AddStringToObject(entry, "frd_nick", text(player, "nick").c_str());
        cJSON_AddStringToObject(entry, "frd_playerkey", key.c_str());
        cJSON_AddStringToObject(entry, "block_yn", text(f, "block_yn") == "Y" ? "Y" : "N");
        cJSON_AddItemToArray(data, entry);
        ++count;
    }
    cJSON_AddNumberToObject(reply, "frd_count", count);
    return Reply::json(printed(reply));
}

Reply facebookGift(cJSON* state, const Request& request, long long now) {
    // Finds the friend by player key, then follows the same refusals as a game friend's gift.
    return giftTo(facebookEntry(state, request.field("fm_frd_playerkey")), now);
}

// Only the Facebook friends who play get one.
Reply facebookGiftAll(cJSON* state, long long now) {
    // The state is captured for the player search; the lambda is used only during this call.
    return giftToAll(arrayOf(state, "facebook_friends"), now, [state](const cJSON* f) {
        return playerWithKey(state, text(f, "playerkey")) != nullptr;
    });
}

Reply inviteInfo(cJSON* state) {
    cJSON* invite = objectOf(state, "facebook_invite");
    cJSON* reply = success();
    cJSON_AddNumberToObject(reply, "invite_cnt", static_cast<double>(member(invite, "count")));
    // A copy, because the reply owns what is added to it and printed() frees it; the state's own
    // list must not become part of it.
    cJSON_AddItemToObject(reply, "playerkey_list", cJSON_Duplicate(arrayOf(invite, "invited"), true));
    cJSON* tiers = cJSON_AddArrayToObject(reply, "gift_list");
    for (const cJSON* t = arrayOf(invite, "tiers")->child; t; t = t->next) {
        cJSON* tier = cJSON_CreateObject();
        // A value missing from a tier is sent as "0".
        for (const char* key : {"invite_cnt", "reward_type", "reward_value"})
            addDecimal(tier, key, member(t, key));
        cJSON_AddItemToArray(tiers, tier);
    }
    return Reply::json(printed(reply));
}

// Each friend counts once; a report of friends all invited before is refused.
Reply inviteReport(cJSON* state, const Request& request) {
    cJSON* invite = objectOf(state, "facebook_invite");
    cJSON* invited = arrayOf(invite, "invited");
    int added = 0;
    for (const std::string& key : keysOf(request.field("fm_playerkey"))) {
        // Keys added in this same report are already in the list, so "a|b|a" counts 2.
        if (containsText(invited, key))
            continue;
        cJSON_AddItemToArray(invited, cJSON_CreateString(key.c_str()));
        ++added;
    }
    // An empty report adds nothing either and gets the same refusal.
    if (added == 0)
        return refused(kFriendAllInvited);
    // The count is raised by the new keys and not taken from the list's length, so a scenario may
    // start it at a value of its own.
    setNumber(invite, "count", member(invite, "count") + added);
    return Reply::json(printed(success()));
}

} // namespace

void addFriendRoutes(Server& server, const FriendSetup& setup) {
    // The time starts to run here, at registration. The gift handlers share this clock, which
    // lives as long as one of them does.
    auto clock = std::make_shared<const Clock>(setup.clock);
    // Maps each path to its function; the lambdas pass on only what that function needs, and only
    // the gift routes capture the clock.
    const struct {
        const char* path;
        Server::Handler handler;
    } routes[] = {
        {"/home/Embassy_Friend.php", [](const Request&, cJSON* s) { return friendList(s); }},
        {"/home/Embassy_Friend_Recv.php", [](const Request&, cJSON* s) { return requestList(s); }},
        {"/home/Embassy_Req_Random.php", [](const Request&, cJSON* s) { return randomList(s); }},
        {"/home/Embassy_Friend_Nick.php", [](const Request& r, cJSON* s) { return nickSearch(s, r); }},
        {"/home/Game_GiftSend.php", [clock](const Request& r, cJSON* s) { return gift(s, r, clock->now()); }},
        {"/home/Game_GiftSendAll.php",
         [clock](const Request&, cJSON* s) { return giftAll(s, clock->now()); }},
        {"/home/Embassy_Friend_SetAccept.php", [](const Request& r, cJSON* s) { return accept(s, r); }},
        {"/home/Embassy_Friend_SetRefuse.php", [](const Request& r, cJSON* s) { return refuse(s, r); }},
        {"/home/Embassy_Friend_SetUnlink.php", [](const Request& r, cJSON* s) { return unlink(s, r); }},
        {"/home/Embassy_Req_SetFriend.php", [](const Request& r, cJSON* s) { return askFriend(s, r); }},
        {"/home/Facebook_FriendData.php", [](const Request&, cJSON* s) { return facebookData(s); }},
        {"/home/Facebook_FriendUpdate.php", [](const Request& r, cJSON* s) { return facebookUpdate(s, r); }},
        {"/home/Facebook_FriendList.php", [](const Request&, cJSON* s) { return facebookList(s); }},
        {"/home/Facebook_GiftSend.php",
         [clock](const Request& r, cJSON* s) { return facebookGift(s, r, clock->now()); }},
        {"/home/Facebook_GiftSendAll.php",
         [clock](const Request&, cJSON* s) { return facebookGiftAll(s, clock->now()); }},
        {"/event/Event_FacebookInvite.php", [](const Request&, cJSON* s) { return inviteInfo(s); }},
        {"/event/Event_FacebookInvite_Set.php",
         [](const Request& r, cJSON* s) { return inviteReport(s, r); }},
    };
    // Registers them all as routes that need a session.
    for (const auto& route : routes)
        server.addHandler(route.path, route.handler, true);
}

} // namespace zrserver
