/*
 * Turns a scenario, one JSON file plus optional parts in a neighbouring .d folder, into routes,
 * files and state on a Server. mergedText joins the parts into one JSON text; load parses that
 * text and has the read functions copy its sections into setup structs. Only when every section
 * was accepted does load register anything, so a failed load leaves the server as it was. The
 * readers report through fail, and load's ok flag then skips the readers that follow. Endpoints
 * are read before story items and battle ends, because those two look up replies among them.
 */
#include "zrserver/Scenario.h"

#include "zrserver/ArenaRoute.h"
#include "zrserver/BattleResultRoute.h"
#include "zrserver/FieldRoute.h"
#include "zrserver/FriendRoutes.h"
#include "zrserver/GiftClaimRoute.h"
#include "zrserver/GraphRoutes.h"
#include "zrserver/PaymentRoute.h"
#include "zrserver/PvPRobberyRoute.h"
#include "zrserver/SerialCodeRoute.h"
#include "zrserver/Server.h"
#include "zrserver/ShopRoute.h"
#include "zrserver/StoryContinueRoute.h"
#include "zrserver/StoryItemRoute.h"
#include "zrserver/ZipWriter.h"

#include <cJSON.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#ifndef ZR_SCENARIO_DIR
// Used when the build defines no folder. It is a relative path, so it depends on the working
// directory of the process.
#define ZR_SCENARIO_DIR "scenarios"
#endif

namespace zrserver {

namespace {

// One path of the scenario, held until load registers it. byField decides which half counts: reply
// for a fixed answer, fieldRoute for one chosen by a field. needsSession applies to both kinds.
struct Endpoint {
    std::string path;
    Reply reply;
    bool needsSession = false;
    // Set: the reply depends on a field (zrserver/FieldRoute.h).
    bool byField = false;
    FieldRouteSetup fieldRoute;
};

// Returns false so that a reader can report and leave in one statement. A null error drops the
// message but not the failure.
bool fail(std::string* error, const std::string& why) {
    if (error)
        *error = why;
    return false;
}

// Compact JSON text of a node and its children. cJSON allocates the text, so it is copied and then
// released with cJSON_free; a failed print gives an empty string.
std::string print(const cJSON* json) {
    char* text = cJSON_PrintUnformatted(json);
    std::string out = text ? text : "";
    cJSON_free(text);
    return out;
}

// {"byField": "fm_x", "replies": {"value": {...}}, "reply": {...},
//  "required": ["fm_y"]}.
bool readFieldRoute(const cJSON* item, Endpoint* endpoint, std::string* error) {
    const cJSON* field = cJSON_GetObjectItemCaseSensitive(item, "byField");
    const cJSON* replies = cJSON_GetObjectItemCaseSensitive(item, "replies");
    if (!cJSON_IsString(field) || !cJSON_IsObject(replies))
        return fail(error, "endpoint " + endpoint->path +
                               " has a \"byField\" without a string field and "
                               "an object \"replies\"");
    endpoint->byField = true;
    endpoint->fieldRoute.field = field->valuestring;
    // Replies are kept as printed text under the field value they answer, so the route holds no
    // pointer into the JSON tree, which load deletes.
    for (const cJSON* reply = replies->child; reply; reply = reply->next) {
        if (!cJSON_IsObject(reply))
            return fail(error,
                        "endpoint " + endpoint->path + ": the reply of " + reply->string + " is no object");
        endpoint->fieldRoute.replies[reply->string] = print(reply);
    }
    // The fallback is optional here, unlike the reply of a plain endpoint; without it, otherwise
    // keeps its default.
    const cJSON* otherwise = cJSON_GetObjectItemCaseSensitive(item, "reply");
    if (otherwise && !cJSON_IsObject(otherwise))
        return fail(error, "endpoint " + endpoint->path + " has a \"reply\" that is no object");
    if (otherwise)
        endpoint->fieldRoute.otherwise = print(otherwise);
    const cJSON* required = cJSON_GetObjectItemCaseSensitive(item, "required");
    if (required && !cJSON_IsArray(required))
        return fail(error, "endpoint " + endpoint->path + " has a \"required\" that is no array");
    const cJSON* name = nullptr;
    // The macro accepts a null array, so a missing "required" adds no names.
    cJSON_ArrayForEach(name, required) {
        if (!cJSON_IsString(name))
            return fail(error, "endpoint " + endpoint->path + " requires a field that is no name");
        endpoint->fieldRoute.required.emplace_back(name->valuestring);
    }
    // Only a literal true counts; a missing item, a number or a string leaves the endpoint open
    // without a session.
    endpoint->needsSession = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(item, "session"));
    return true;
}

// The caller sets endpoint->path beforehand, because the error messages name it.
bool readEndpoint(const cJSON* item, Endpoint* endpoint, std::string* error) {
    if (!cJSON_IsObject(item))
        return fail(error, "endpoint " + endpoint->path + " is not an object");
    // The mere presence of "byField" settles the kind. Such an endpoint's "text", "contentType"
    // and "status" are not read.
    if (cJSON_GetObjectItemCaseSensitive(item, "byField"))
        return readFieldRoute(item, endpoint, error);
    const cJSON* reply = cJSON_GetObjectItemCaseSensitive(item, "reply");
    const cJSON* text = cJSON_GetObjectItemCaseSensitive(item, "text");
    // A JSON reply wins when a text is given as well. A "reply" that is neither object nor array
    // falls through to the text, and without one the endpoint is refused.
    if (reply && (cJSON_IsObject(reply) || cJSON_IsArray(reply)))
        endpoint->reply = Reply::json(print(reply));
    else if (cJSON_IsString(text))
        endpoint->reply = Reply::text(text->valuestring);
    else
        return fail(error, "endpoint " + endpoint->path + " has neither a JSON \"reply\" nor a \"text\"");
    // The overrides come after Reply::json or Reply::text, since those assign a whole Reply and
    // would wipe out anything set earlier. A value of the wrong type is ignored and the reply's
    // own setting stays.
    const cJSON* type = cJSON_GetObjectItemCaseSensitive(item, "contentType");
    if (cJSON_IsString(type))
        endpoint->reply.contentType = type->valuestring;
    const cJSON* status = cJSON_GetObjectItemCaseSensitive(item, "status");
    if (cJSON_IsNumber(status))
        endpoint->reply.status = status->valueint;
    endpoint->needsSession = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(item, "session"));
    return true;
}

// Gives an empty text when the key is missing, is no string or the object is null, so a caller
// that must tell missing from empty has to look the key up itself.
std::string stringOf(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    return cJSON_IsString(item) ? item->valuestring : "";
}

bool readGraph(const cJSON* item, GraphSetup* setup, std::string* error) {
    if (!cJSON_IsObject(item))
        return fail(error, "\"graph\" is not an object");
    const cJSON* users = cJSON_GetObjectItemCaseSensitive(item, "users");
    if (users && !cJSON_IsArray(users))
        return fail(error, "\"graph\" has \"users\" that are not an array");
    const cJSON* user = nullptr;
    cJSON_ArrayForEach(user, users) {
        GraphUser u;
        u.id = stringOf(user, "id");
        u.accessToken = stringOf(user, "access_token");
        u.picture = stringOf(user, "picture");
        // The id is the one mandatory text, and the messages below name the user by it. An entry
        // that is no object also ends here, as its lookups all come out empty.
        if (u.id.empty())
            return fail(error, "a \"graph\" user has no \"id\"");
        u.name = stringOf(user, "name");
        u.plays = cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(user, "plays"));
        const cJSON* friends = cJSON_GetObjectItemCaseSensitive(user, "friends");
        if (friends && !cJSON_IsArray(friends))
            return fail(error, "\"graph\" user " + u.id + " has \"friends\" that are not an array");
        const cJSON* id = nullptr;
        // Friend ids are not looked up among the users here, so a user may name a friend who is
        // listed later.
        cJSON_ArrayForEach(id, friends) {
            if (!cJSON_IsString(id))
                return fail(error, "\"graph\" user " + u.id + " has a friend that is not an id");
            u.friends.push_back(id->valuestring);
        }
        setup->users.push_back(std::move(u));
    }
    // Pairs of a key and the address of its field let one loop fill them all. A key that is absent
    // keeps the default from GraphSetup; one that is present replaces it, even with an empty text.
    for (auto [key, field] : {std::pair{"prefix", &setup->prefix}, std::pair{"app_token", &setup->appToken},
                              std::pair{"app_id", &setup->appId}, std::pair{"client_id", &setup->clientId},
                              std::pair{"client_secret", &setup->clientSecret}}) {
        if (cJSON_GetObjectItemCaseSensitive(item, key))
            *field = stringOf(item, key);
    }
    return true;
}

bool readSerialCodes(const cJSON* item, SerialCodeSetup* setup, std::string* error) {
    if (!cJSON_IsObject(item))
        return fail(error, "\"serialCodes\" is not an object");
    const cJSON* codes = cJSON_GetObjectItemCaseSensitive(item, "codes");
    if (!cJSON_IsObject(codes))
        return fail(error, "\"serialCodes\" has no object \"codes\"");
    // The code itself is the member name and its reply the member value. If a code is given twice,
    // the later reply stays.
    for (const cJSON* code = codes->child; code; code = code->next) {
        if (!cJSON_IsObject(code))
            return fail(error, "serial code " + std::string(code->string) + " has no reply object");
        setup->codes[code->string] = print(code);
    }
    // Both numbers are optional and keep their defaults when absent. valueint drops a fraction, so
    // 2.7 is stored as 2.
    for (auto [key, field] : {std::pair{"unknown", &setup->unknown}, std::pair{"used", &setup->used}}) {
        const cJSON* value = cJSON_GetObjectItemCaseSensitive(item, key);
        if (value && !cJSON_IsNumber(value))
            return fail(error, "\"serialCodes\" has a \"" + std::string(key) + "\" that is not a number");
        if (value)
            *field = value->valueint;
    }
    return true;
}

// "storyItems": {"paths": [...], "prices": [...]}, each path one of the endpoints.
bool readStoryItems(const cJSON* item, const std::vector<Endpoint>& endpoints, StoryItemSetup* setup,
                    std::string* error) {
    const cJSON* paths = cJSON_GetObjectItemCaseSensitive(item, "paths");
    const cJSON* prices = cJSON_GetObjectItemCaseSensitive(item, "prices");
    // The two lookups above may run on something that is no object; cJSON then returns null, so
    // this single test covers every wrong shape.
    if (!cJSON_IsObject(item) || !cJSON_IsArray(paths) || !cJSON_IsArray(prices))
        return fail(error, "\"storyItems\" needs the arrays \"paths\" and \"prices\"");
    const cJSON* price = nullptr;
    cJSON_ArrayForEach(price, prices) {
        if (!cJSON_IsNumber(price))
            return fail(error, "\"storyItems\" has a price that is not a number");
        setup->prices.push_back(price->valueint);
    }
    const cJSON* path = nullptr;
    cJSON_ArrayForEach(path, paths) {
        if (!cJSON_IsString(path))
            return fail(error, "\"storyItems\" has a path that is not a string");
        // Only an endpoint with a fixed reply can be a start, because a byField endpoint has no
        // single body to copy.
        auto found = std::find_if(endpoints.begin(), endpoints.end(), [&](const Endpoint& e) {
            return e.path == path->valuestring && !e.byField;
        });
        if (found == endpoints.end())
            return fail(error, std::string("\"storyItems\": no reply of ") + path->valuestring);
        // The body is copied, since load still has to register the endpoint itself with the same
        // reply. The session rule goes along with it.
        setup->starts[path->valuestring] = {found->reply.body, found->needsSession};
    }
    return true;
}

bool readArena(const cJSON* item, ArenaSetup* setup, std::string* error) {
    if (!cJSON_IsObject(item))
        return fail(error, "\"arena\" is not an object");
    const cJSON* opponents = cJSON_GetObjectItemCaseSensitive(item, "opponents");
    if (!cJSON_IsObject(opponents))
        return fail(error, "\"arena\" has no object \"opponents\"");
    // Walks the members through child and next because the opponent's name is needed as the key;
    // the reply is stored as text.
    for (const cJSON* opponent = opponents->child; opponent; opponent = opponent->next) {
        if (!cJSON_IsObject(opponent))
            return fail(error, "arena opponent " + std::string(opponent->string) + " has no reply object");
        setup->opponents[opponent->string] = print(opponent);
    }
    // The braced list needs all its pairs to have one type, so a field added here must have the
    // same type as the others. A missing key keeps its default, while a value that is no number
    // fails the load.
    for (auto [key, field] :
         {std::pair{"victoryScore", &setup->victoryScore}, std::pair{"defeatScore", &setup->defeatScore},
          std::pair{"victorySilver", &setup->victorySilver}, std::pair{"bpCost", &setup->bpCost},
          std::pair{"unknownOpponent", &setup->unknownOpponent},
          std::pair{"notEnoughBP", &setup->notEnoughBP}, std::pair{"unknownResult", &setup->unknownResult}}) {
        const cJSON* value = cJSON_GetObjectItemCaseSensitive(item, key);
        if (value && !cJSON_IsNumber(value))
            return fail(error, "\"arena\" has a \"" + std::string(key) + "\" that is not a number");
        if (value)
            *field = value->valueint;
    }
    return true;
}

bool readPvP(const cJSON* item, PvPRobberySetup* setup, std::string* error) {
    const cJSON* opponents = cJSON_GetObjectItemCaseSensitive(item, "opponents");
    const cJSON* silver = cJSON_GetObjectItemCaseSensitive(item, "silverStart");
    const cJSON* piece = cJSON_GetObjectItemCaseSensitive(item, "pieceStart");
    // load has already checked that item is an object. These three members are mandatory; only
    // "bpCost" may be left out.
    if (!cJSON_IsArray(opponents) || !cJSON_IsObject(silver) || !cJSON_IsObject(piece))
        return fail(
            error, "\"pvp\" needs an array \"opponents\" and the objects \"silverStart\" and \"pieceStart\"");
    for (const cJSON* opponent = opponents->child; opponent; opponent = opponent->next) {
        if (!cJSON_IsString(opponent))
            return fail(error, "a \"pvp\" opponent is not a string");
        setup->opponents.insert(opponent->valuestring);
    }
    // Both start replies are kept as JSON text, so they outlive the parsed tree.
    setup->silverStart = print(silver);
    setup->pieceStart = print(piece);
    const cJSON* cost = cJSON_GetObjectItemCaseSensitive(item, "bpCost");
    if (cost && !cJSON_IsNumber(cost))
        return fail(error, "\"pvp\" has a \"bpCost\" that is not a number");
    if (cost)
        setup->bpCost = cost->valueint;
    return true;
}

bool readGiftClaims(const cJSON* item, GiftClaimSetup* setup, std::string* error) {
    const cJSON* one = cJSON_GetObjectItemCaseSensitive(item, "one");
    const cJSON* all = cJSON_GetObjectItemCaseSensitive(item, "all");
    // An item that is no object is refused here too, as both lookups then give null.
    if (!cJSON_IsObject(one) || !cJSON_IsObject(all))
        return fail(error, "\"giftClaims\" needs the reply objects \"one\" and \"all\"");
    setup->one = print(one);
    setup->all = print(all);
    return true;
}

// The battle key of a start endpoint's reply, "" when there is none.
std::string battleKeyOf(const std::vector<Endpoint>& endpoints, const std::string& start) {
    for (const Endpoint& e : endpoints) {
        if (e.path != start)
            continue;
        // Only the first endpoint with this path is looked at. A body that is no JSON parses to
        // null, which stringOf turns into an empty key; the same happens when "battle_time" is a
        // number instead of a string.
        cJSON* reply = cJSON_ParseWithLength(e.reply.body.data(), e.reply.body.size());
        std::string key = stringOf(reply, "battle_time");
        cJSON_Delete(reply);
        return key;
    }
    return "";
}

// Leaves the field alone when the key is missing. The message names "battleEnds", so this helper
// fits that section only.
bool readNumber(const cJSON* item, const char* key, int* field, std::string* error) {
    const cJSON* value = cJSON_GetObjectItemCaseSensitive(item, key);
    if (value && !cJSON_IsNumber(value))
        return fail(error, "\"battleEnds\" has a \"" + std::string(key) + "\" that is not a number");
    if (value)
        *field = value->valueint;
    return true;
}

bool readBattleEnds(const cJSON* item, const std::vector<Endpoint>& endpoints, BattleResultSetup* reports,
                    StoryContinueSetup* again, std::string* error) {
    if (!cJSON_IsObject(item))
        return fail(error, "\"battleEnds\" is not an object");
    const cJSON* list = cJSON_GetObjectItemCaseSensitive(item, "reports");
    if (list && !cJSON_IsObject(list))
        return fail(error, "\"battleEnds\" has \"reports\" that are not an object");
    // "reports" may be missing. The test for null is needed because list is dereferenced directly,
    // not through a cJSON lookup.
    for (const cJSON* report = list ? list->child : nullptr; report; report = report->next) {
        const std::string path = report->string;
        const cJSON* reply = cJSON_GetObjectItemCaseSensitive(report, "reply");
        if (!cJSON_IsObject(reply))
            return fail(error, "battle report " + path + " has no reply object");
        const std::string start = stringOf(report, "start");
        // Ties the report to its battle through the key that the start endpoint hands out. If the
        // reply of start "/s" holds "battle_time": "77", the report gets the key 77.
        BattleReport r{battleKeyOf(endpoints, start), print(reply)};
        // An empty key covers an unknown start path as well as a start reply without the key, so a
        // misspelled path shows up at load time.
        if (r.battleKey.empty())
            return fail(error, "battle report " + path + ": start " + start + " gives no battle key");
        reports->reports[path] = std::move(r);
    }
    const cJSON* cont = cJSON_GetObjectItemCaseSensitive(item, "continue");
    if (cont && !cJSON_IsObject(cont))
        return fail(error, "\"battleEnds\" has a \"continue\" that is not an object");
    // The chain stops at the first bad number, so its message is the one kept. Without a
    // "continue" the second half is true at once and again keeps its defaults.
    return readNumber(item, "refused", &reports->refused, error) &&
           (!cont || (readNumber(cont, "price", &again->price, error) &&
                      readNumber(cont, "shortfall", &again->shortfall, error)));
}

// False means that the file could not be opened; an empty file is read successfully as an empty
// text. Binary mode keeps the bytes unchanged, which archive contents need.
bool readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    *out = text.str();
    return true;
}

// The text as a JSON object; null (with where it goes wrong) otherwise.
cJSON* parseObject(const std::string& text, const std::string& file, std::string* error) {
    const char* end = nullptr;
    // The final 0 tells cJSON not to demand that the text ends right after the value. On failure
    // end is set to the place where parsing stopped.
    cJSON* root = cJSON_ParseWithLengthOpts(text.data(), text.size(), &end, 0);
    if (!root) {
        // A null end counts as offset 0, and the clamp below keeps the scan inside the text.
        size_t at = end && end >= text.data() ? static_cast<size_t>(end - text.data()) : 0;
        at = std::min(at, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        fail(error, file + " is not valid JSON: it goes wrong at line " + std::to_string(line) + ", column " +
                        std::to_string(column));
        return nullptr;
    }
    if (!cJSON_IsObject(root)) {
        // The tree has no other owner yet, so it is released here. On success the caller takes it
        // over and must delete it.
        cJSON_Delete(root);
        fail(error, file + " is not a JSON object");
        return nullptr;
    }
    return root;
}

// Moves every member of `from`'s object `key` into `into`'s; a name both
// hold is an error (two parts of a scenario must not answer one path twice).
bool mergeMembers(cJSON* into, cJSON* from, const char* key, const std::string& part, std::string* error) {
    cJSON* source = cJSON_GetObjectItemCaseSensitive(from, key);
    // A part need not mention the key; nothing changes then.
    if (!source)
        return true;
    if (!cJSON_IsObject(source))
        return fail(error, part + ": \"" + key + "\" is not an object");
    cJSON* target = cJSON_GetObjectItemCaseSensitive(into, key);
    if (!target)
        target = cJSON_AddObjectToObject(into, key);
    else if (!cJSON_IsObject(target))
        return fail(error, std::string("\"") + key + "\" is not an object");
    // Detaching the first member moves the next one to the front, so asking for source->child
    // again walks the list. Stepping through member->next would stop early, because detaching
    // clears that pointer.
    while (cJSON* member = source->child) {
        cJSON_DetachItemViaPointer(source, member);
        // The target already holds what was moved from this same part, so a name given twice
        // within one part is refused as well.
        if (cJSON_GetObjectItemCaseSensitive(target, member->string)) {
            // The name is owned by the member and must be copied before the delete. The detached
            // member belongs to neither tree, so nobody else would free it.
            std::string name = member->string;
            cJSON_Delete(member);
            return fail(error, part + ": " + key + " \"" + name + "\" is already given");
        }
        // The target owns the member from here on, and deleting the part later does not touch it.
        // Members moved before a clash stay moved; mergedText then discards the whole tree.
        cJSON_AddItemToObject(target, member->string, member);
    }
    return true;
}

// The zip of every plain file of the folder, each named prefix + file name.
bool readArchive(const cJSON* item, const std::string& base, const std::string& path, std::string* bytes,
                 std::string* error) {
    const cJSON* folder = cJSON_GetObjectItemCaseSensitive(item, "folder");
    const cJSON* prefix = cJSON_GetObjectItemCaseSensitive(item, "prefix");
    if (!cJSON_IsObject(item) || !cJSON_IsString(folder) || (prefix && !cJSON_IsString(prefix)))
        return fail(error, "archive " + path + " wants a \"folder\" (and a text \"prefix\")");
    namespace fs = std::filesystem;
    // A relative folder is appended to base as plain text, which works because load passes a base
    // that is empty or ends in a slash.
    const fs::path dir =
        folder->valuestring[0] == '/' ? fs::path(folder->valuestring) : fs::path(base + folder->valuestring);
    std::error_code ec;
    std::vector<fs::path> files;
    // With the error_code, a folder that cannot be opened gives an empty loop and a set ec instead
    // of an exception. Subfolders are not entered.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    if (ec || files.empty())
        return fail(error, "archive " + path + ": no files in " + dir.string());
    // Directory order is unspecified; sorting keeps the order of the zip's entries the same from
    // run to run.
    std::sort(files.begin(), files.end());
    ZipWriter zip;
    for (const fs::path& file : files) {
        std::string content;
        if (!readFile(file.string(), &content))
            return fail(error, "archive " + path + ": cannot read " + file.string());
        // The prefix is joined without a separator: "img/" and a.png give "img/a.png", while "img"
        // would give "imga.png".
        zip.add((prefix ? prefix->valuestring : "") + file.filename().string(), content);
    }
    *bytes = zip.bytes();
    // An empty result from the writer counts as failure, so load never registers an archive
    // without bytes.
    return !bytes->empty() || fail(error, "archive " + path + " could not be made");
}

} // namespace

// An empty result always means failure, since even an empty JSON object prints as two braces. load
// relies on this.
std::string Scenario::mergedText(const std::string& path, std::string* error) {
    std::string content;
    if (!readFile(path, &content)) {
        fail(error, "cannot read " + path);
        return "";
    }
    cJSON* root = parseObject(content, path, error);
    if (!root)
        return "";
    // The parts in <name>.d/ add endpoints, archives, state, the arena's, the
    // payment's, the shop's, the battle ends', the Graph API's and the
    // friends' setup, folders and the device, in name order.
    namespace fs = std::filesystem;
    std::error_code ec;
    // For "s/day.json" the parts lie in "s/day.d".
    fs::path parts = fs::path(path).replace_extension(".d");
    std::vector<fs::path> files;
    // A missing folder is no error; the scenario then consists of its main file alone.
    if (fs::is_directory(parts, ec)) {
        for (const auto& entry : fs::directory_iterator(parts, ec))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
    }
    // The order also decides which of two clashing parts is blamed: the one whose name sorts
    // later.
    std::sort(files.begin(), files.end());
    bool ok = true;
    // Merging goes one level deep. Two parts may both add to "arena", but if both give its
    // "opponents", the second is refused. Keys outside the list below, such as "loginPath" or
    // "serialCodes", have an effect only in the main file.
    for (const fs::path& file : files) {
        std::string text;
        cJSON* part = nullptr;
        if (!readFile(file.string(), &text))
            ok = fail(error, "cannot read " + file.string());
        else if (!(part = parseObject(text, file.string(), error)))
            ok = false;
        else
            for (const char* key : {"endpoints", "archives", "state", "arena", "storyItems", "payment",
                                    "shop", "battleEnds", "pvp", "graph", "friends", "folders", "device"})
                ok = ok && mergeMembers(root, part, key, file.string(), error);
        // Frees what was not moved into root. part is null after a failed read or parse, which
        // cJSON_Delete accepts.
        cJSON_Delete(part);
        if (!ok)
            break;
    }
    std::string out = ok ? print(root) : "";
    cJSON_Delete(root);
    return out;
}

// Gives the scenario names of a folder as sorted text, such as "day, night". A folder that cannot
// be opened gives "none", just like one without scenarios.
std::string Scenario::namesIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    // The name "x" is a dummy: pathFor is called for its default folder and slash rule, and
    // parent_path cuts the name off again.
    for (const auto& entry : fs::directory_iterator(fs::path(pathFor("x", folder)).parent_path(), ec))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// An empty folder means the built-in one. The name "day" gives "s/day.json" for both "s" and "s/",
// as the slash is added only when it is missing.
std::string Scenario::pathFor(const std::string& name, const std::string& folder) {
    std::string dir = folder.empty() ? ZR_SCENARIO_DIR : folder;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + name + ".json";
}

bool Scenario::load(const std::string& path, Server& server, std::string* error) {
    std::string content = mergedText(path, error);
    if (content.empty())
        return false;
    // The nodes looked up below are borrowed from this tree, and login, refusal and addGold are
    // still read while registering. The tree must therefore live until the end of the function.
    cJSON* root = cJSON_ParseWithLength(content.data(), content.size());

    bool ok = true;
    // A scenario without a "state" sets an empty object on the server.
    std::string state = "{}";
    const cJSON* stateItem = cJSON_GetObjectItemCaseSensitive(root, "state");
    if (stateItem && !cJSON_IsObject(stateItem))
        ok = fail(error, "\"state\" is not an object");
    else if (stateItem)
        state = print(stateItem);

    std::vector<Endpoint> endpoints;
    const cJSON* list = cJSON_GetObjectItemCaseSensitive(root, "endpoints");
    if (ok && list && !cJSON_IsObject(list))
        ok = fail(error, "\"endpoints\" is not an object");
    for (const cJSON* item = list ? list->child : nullptr; ok && item; item = item->next) {
        Endpoint e;
        e.path = item->string;
        ok = readEndpoint(item, &e, error);
        // After a failed read this may append a half-filled endpoint; ok then ends the loop and
        // keeps it from being registered.
        endpoints.push_back(std::move(e));
    }

    std::vector<std::pair<std::string, std::string>> folders;
    // The scenario's folder with its slash: "s/day.json" gives "s/". For a bare file name
    // find_last_of returns npos, adding 1 wraps to 0, and base is empty, so relative folders start
    // at the working directory.
    std::string base = path.substr(0, path.find_last_of('/') + 1);
    const cJSON* mounts = cJSON_GetObjectItemCaseSensitive(root, "folders");
    for (const cJSON* item = mounts ? mounts->child : nullptr; ok && item; item = item->next) {
        if (!cJSON_IsString(item))
            ok = fail(error, "folder " + std::string(item->string) + " is not a string");
        else
            folders.emplace_back(item->string,
                                 item->valuestring[0] == '/' ? item->valuestring : base + item->valuestring);
    }

    std::vector<std::pair<std::string, std::string>> archives;
    const cJSON* zips = cJSON_GetObjectItemCaseSensitive(root, "archives");
    // Each zip is built in memory while loading, so later changes to the folder's files do not
    // reach it.
    for (const cJSON* item = zips ? zips->child : nullptr; ok && item; item = item->next) {
        std::string bytes;
        ok = readArchive(item, base, item->string, &bytes, error);
        archives.emplace_back(item->string, std::move(bytes));
    }

    const cJSON* login = cJSON_GetObjectItemCaseSensitive(root, "loginPath");
    const cJSON* refusal = cJSON_GetObjectItemCaseSensitive(root, "sessionRefusal");
    if (ok && login && !cJSON_IsString(login))
        ok = fail(error, "\"loginPath\" is not a string");
    if (ok && refusal && !cJSON_IsNumber(refusal))
        ok = fail(error, "\"sessionRefusal\" is not a number");
    const cJSON* payment = cJSON_GetObjectItemCaseSensitive(root, "payment");
    // payment may be null, and addGold is then null too. The check below makes "add_gold"
    // mandatory once the section exists, which is why addGold can be dereferenced later whenever
    // payment is set.
    const cJSON* addGold = cJSON_GetObjectItemCaseSensitive(payment, "add_gold");
    if (ok && payment && !cJSON_IsNumber(addGold))
        ok = fail(error, "\"payment\" has no number \"add_gold\"");
    GraphSetup graph;
    // A test's own Graph stand-in keeps its routes.
    graph.keepRouted = true;
    const cJSON* graphItem = cJSON_GetObjectItemCaseSensitive(root, "graph");
    if (ok && graphItem)
        ok = readGraph(graphItem, &graph, error);
    SerialCodeSetup serial;
    const cJSON* serialItem = cJSON_GetObjectItemCaseSensitive(root, "serialCodes");
    if (ok && serialItem)
        ok = readSerialCodes(serialItem, &serial, error);
    StoryItemSetup items;
    const cJSON* itemsItem = cJSON_GetObjectItemCaseSensitive(root, "storyItems");
    // Needs the finished endpoint list, as it copies the start replies from there.
    if (ok && itemsItem)
        ok = readStoryItems(itemsItem, endpoints, &items, error);
    ArenaSetup arena;
    const cJSON* arenaItem = cJSON_GetObjectItemCaseSensitive(root, "arena");
    if (ok && arenaItem)
        ok = readArena(arenaItem, &arena, error);
    PvPRobberySetup pvp;
    const cJSON* pvpItem = cJSON_GetObjectItemCaseSensitive(root, "pvp");
    if (ok && pvpItem)
        ok =
            cJSON_IsObject(pvpItem) ? readPvP(pvpItem, &pvp, error) : fail(error, "\"pvp\" is not an object");
    GiftClaimSetup gifts;
    const cJSON* giftItem = cJSON_GetObjectItemCaseSensitive(root, "giftClaims");
    if (ok && giftItem)
        ok = readGiftClaims(giftItem, &gifts, error);
    FriendSetup friendSetup;
    const cJSON* friendItem = cJSON_GetObjectItemCaseSensitive(root, "friends");
    if (ok && friendItem && !cJSON_IsObject(friendItem))
        ok = fail(error, "\"friends\" is not an object");
    // friendItem may be null here, which simply leaves clock null.
    const cJSON* clock = cJSON_GetObjectItemCaseSensitive(friendItem, "clock");
    if (ok && clock && !cJSON_IsNumber(clock))
        ok = fail(error, "\"friends\" has a \"clock\" that is not a number");
    // The double is used because valueint stops at the largest int: a clock of 3000000000 would
    // become 2147483647.
    if (ok && clock)
        friendSetup.clock = static_cast<long long>(clock->valuedouble);
    // The shop's gold packs are what the purchase report credits.
    const cJSON* shopItem = cJSON_GetObjectItemCaseSensitive(root, "shop");
    ShopSetup shop;
    if (shopItem)
        shop.shop = print(shopItem);
    // The shop is handed over as JSON text, so the check sees exactly what addShopRoutes gets
    // later.
    if (ok && shopItem)
        ok = checkShopSetup(shop, error);
    std::map<std::string, int> goldProducts;
    const cJSON* pack = nullptr;
    cJSON_ArrayForEach(pack, cJSON_GetObjectItemCaseSensitive(shopItem, "gold")) {
        const std::string product = stringOf(pack, "pr_productid");
        const bool event = stringOf(pack, "event_yn") == "Y";
        const cJSON* give = cJSON_GetObjectItemCaseSensitive(pack, "give_amount");
        // An event pack credits its "give_amount", other packs their "amount", which is a string.
        // With amount "100" and give_amount 120, event_yn "Y" credits 120 and "N" credits 100. An
        // event pack without a numeric give_amount falls back to amount, and atoi makes a missing
        // or unreadable amount 0.
        const int amount =
            event && cJSON_IsNumber(give) ? give->valueint : std::atoi(stringOf(pack, "amount").c_str());
        // A pack without a product id has no key to be credited under and is left out. For an id
        // listed twice the later amount stays.
        if (!product.empty())
            goldProducts[product] = amount;
    }
    BattleResultSetup reports;
    StoryContinueSetup again;
    const cJSON* endsItem = cJSON_GetObjectItemCaseSensitive(root, "battleEnds");
    // Like the story items, this reads reply bodies from endpoints and so has to run before they
    // are moved into the server.
    if (ok && endsItem)
        ok = readBattleEnds(endsItem, endpoints, &reports, &again, error);

    if (ok) {
        server.setState(state);
        // Plain replies are moved out here, so their bodies must not be read from endpoints after
        // this loop. The readers that needed them hold copies.
        for (Endpoint& e : endpoints) {
            if (e.byField)
                addFieldRoute(server, e.path, e.fieldRoute, e.needsSession);
            else
                server.addReply(e.path, std::move(e.reply), e.needsSession);
        }
        for (auto& f : folders)
            server.mountFolder(f.first, f.second);
        // The bytes are moved because an archive can be large and is not needed here again.
        for (auto& a : archives)
            server.addFile(a.first, std::move(a.second), "application/zip");
        if (login)
            server.setLoginPath(login->valuestring);
        if (refusal)
            server.setSessionRefusal(refusal->valueint);
        // Gold packs in the shop are enough to need the payment route. Without a "payment" section
        // the add_gold argument is 0.
        if (payment || !goldProducts.empty())
            addPaymentRoute(server, payment ? addGold->valueint : 0, goldProducts);
        if (shopItem)
            addShopRoutes(server, shop);
        // The section's presence decides, not its content: an empty "graph" object still gets its
        // routes, with the default settings.
        if (graphItem)
            addGraphRoutes(server, graph);
        if (serialItem)
            addSerialCodeRoute(server, serial);
        if (itemsItem)
            addStoryItemRoutes(server, items);
        if (arenaItem)
            addArenaRoutes(server, arena);
        if (giftItem)
            addGiftClaimRoute(server, gifts);
        if (friendItem)
            addFriendRoutes(server, friendSetup);
        if (endsItem) {
            addBattleResultRoutes(server, reports);
            // The price and shortfall have defaults even without a "continue", so the section is
            // looked up again to decide whether the route exists at all.
            if (cJSON_GetObjectItemCaseSensitive(endsItem, "continue"))
                addStoryContinueRoute(server, again);
        }
        if (pvpItem)
            addPvPRobberyRoutes(server, pvp);
    }
    // Reached on failure as well: once the tree is parsed, errors only clear ok and do not return
    // early.
    cJSON_Delete(root);
    return ok;
}

} // namespace zrserver
