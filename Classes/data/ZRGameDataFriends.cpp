// ZRGameData: the SNS friend lists the Java side delivers, their cache in the
// data database, and the app friends the game server knows.

#include "data/ZRGameData.h"

#include "data/ZRJsonField.h"
#include "data/ZRSQLite.h"
#include "gx/core/Log.h"

#include <cjson/cJSON.h>
#include <cstdio>
#include <memory>

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The "item" array of a friend-list text; null (logged) when the text does
// not parse or has none.
const cJSON* ItemsOf(const Json& root, const char* operation) {
    // The result points into root and is valid only while root lives. A failed parse leaves root
    // null, which cJSON accepts here and answers with null.
    const cJSON* items = cJSON_GetObjectItemCaseSensitive(root.get(), "item");
    if (!cJSON_IsArray(items)) {
        gx::log("%s: the friend list does not parse", operation);
        return nullptr;
    }
    return items;
}

// A text field that the network may send as a number (user ids).
bool Text(const cJSON* object, const char* key, std::string& out) {
    const cJSON* item = cJSON_GetObjectItemCaseSensitive(object, key);
    if (cJSON_IsNumber(item)) {
        char number[32];
        // Prints whole digits without exponent or decimals, so 1234567890 gives "1234567890"; a
        // double holds integers exactly up to 2^53.
        std::snprintf(number, sizeof number, "%.0f", item->valuedouble);
        out = number;
        return true;
    }
    return ZRJsonField::String(object, key, out);
}

} // namespace

bool ZRGameData::FriendFromJSON(const cJSON* item, SNSFRIEND_DATA& out) const {
    if (!cJSON_IsObject(item))
        return false;
    std::string id;
    Text(item, "user_id", id);
    // The prefix makes this the key by which friends are matched in the cache, in
    // SyncAppFriendData and in GetSNSFriend.
    out.frd_playerkey = m_strFriendKeyPrefix + id;
    Text(item, "nickname", out.frd_nick);
    Text(item, "friend_nickname", out.frd_friendnick);
    Text(item, "profile_image_url", out.frd_img);
    // The reply carries no saved picture; addKakaoFriend restores it from the cache where it still
    // applies.
    out.frd_saveimg.clear();
    int blocked = 0;
    ZRJsonField::Int(item, "message_blocked", blocked);
    out.frd_block = blocked != 0 ? SNSFRIEND_DATA::kBlocked : SNSFRIEND_DATA::kNotBlocked;
    return true;
}

void ZRGameData::addKakaoFriend(const char* json) {
    Json root(cJSON_Parse(json ? json : ""), cJSON_Delete);
    const cJSON* items = ItemsOf(root, "addKakaoFriend");
    // Set before the check, so an unreadable list also counts as an answer.
    m_bSNSFriendAnswered = true;
    if (!items)
        return;

    // Cleared only once the new text has parsed; a bad reply keeps the previous friends.
    m_pZRKaKaoFriendList->clear();
    for (const cJSON* item = items->child; item; item = item->next) {
        SNSFRIEND_DATA data;
        if (FriendFromJSON(item, data))
            m_pZRKaKaoFriendList->pushBack(new ST_KaKaoInvitationFriend(data, ESNS_STATE_READY));
    }
    // Without the database the list in memory is still complete; only the saved pictures and the
    // cache are left out.
    if (!g_pDataDB)
        return;
    // A friend whose picture URL is unchanged keeps the picture saved for it.
    std::vector<SNSFRIEND_DATA> cached;
    // Has to be read before Kakao_DeleteAll below, which wipes the saved picture names along with
    // the rows.
    g_pDataDB->Kakao_GetFriend(ZRSQLite::KAKAO_ALLFRIEND, cached);
    for (const SNSFRIEND_DATA& old : cached) {
        if (old.frd_saveimg.empty())
            continue;
        for (ST_KaKaoInvitationFriend* entry : *m_pZRKaKaoFriendList) {
            if (entry->data.frd_playerkey == old.frd_playerkey) {
                if (entry->data.frd_img == old.frd_img)
                    entry->data.frd_saveimg = old.frd_saveimg;
                break;
            }
        }
    }
    // The table is rewritten whole, so friends missing from the new list vanish from the cache
    // too.
    g_pDataDB->Kakao_DeleteAll(ZRSQLite::KAKAO_ALLFRIEND);
    for (ST_KaKaoInvitationFriend* entry : *m_pZRKaKaoFriendList)
        g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_ALLFRIEND, entry->data);
}

// Fills the app friend list the same way, but in memory only: nothing is read from or written to
// the database.
void ZRGameData::addAppKakaoFriend(const char* json) {
    Json root(cJSON_Parse(json ? json : ""), cJSON_Delete);
    const cJSON* items = ItemsOf(root, "addAppKakaoFriend");
    if (!items)
        return;
    m_pZRAppKaKaoFriendList->clear();
    for (const cJSON* item = items->child; item; item = item->next) {
        SNSFRIEND_DATA data;
        if (FriendFromJSON(item, data))
            m_pZRAppKaKaoFriendList->pushBack(new ST_AppKaKaoFriend(data, nullptr, 0, 0, ESNS_STATE_READY));
    }
    if (!m_pZRAppKaKaoFriendList->empty())
        gx::log("Kakao App Friend Data --> count:%d", static_cast<int>(m_pZRAppKaKaoFriendList->size()));
}

// Matches the app friends with the given rows by player key. State 4 marks a match on both sides,
// 3 an app friend without a row. With app friends A and B and fresh rows B and C, A gets 3, B gets
// 4 and C is appended.
void ZRGameData::SyncAppFriendData(const std::vector<SNSFRIEND_DATA*>& rows) {
    for (ST_AppKaKaoFriend* app : *m_pZRAppKaKaoFriendList) {
        app->data.state = 3;
        for (SNSFRIEND_DATA* row : rows) {
            if (row->frd_playerkey == app->data.frd_playerkey) {
                row->state = 4;
                app->data.state = 4;
                break;
            }
        }
    }
    // Runs after the matching is finished, since a row still at state 0 is one no app friend
    // claimed, and appending would disturb the loop over the same list.
    for (SNSFRIEND_DATA* row : rows) {
        if (row->state != 0)
            continue;
        // Named by nickname: a player key is not written to the log.
        gx::log("SyncAppFriend: %s", row->frd_nick.c_str());
        m_pZRAppKaKaoFriendList->pushBack(new ST_AppKaKaoFriend(*row, nullptr, 0, 0, ESNS_STATE_READY));
    }
}

void ZRGameData::OpenDBSNSFriend() {
    // Emptied first, so without a database the list ends up empty rather than stale.
    m_vecSNSFriend.clear();
    if (g_pDataDB)
        g_pDataDB->Kakao_GetFriend(ZRSQLite::KAKAO_APPFRIEND, m_vecSNSFriend);
}

// Returns a pointer into m_vecSNSFriend: don't keep it across OpenDBSNSFriend, which refills the
// vector.
SNSFRIEND_DATA* ZRGameData::GetSNSFriend(const std::string& key) {
    for (SNSFRIEND_DATA& data : m_vecSNSFriend)
        if (data.frd_playerkey == key)
            return &data;
    return nullptr;
}
