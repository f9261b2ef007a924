// ZRSQLite: the SNS friend cache of the data database.

#include "data/ZRSQLite.h"

#include "data/ZRSQLiteQuery.h"
#include "gx/core/Log.h"

// Reads and changes the two friend-cache tables, which share one column layout. Each method first
// turns its kind into a table name through FriendTable and gives up with false when there is none.
// That name becomes part of the statement text, while the values are bound, so each table gets
// prepared statements of its own. Rows are addressed by frd_playerkey. Inserts and deletes end in
// Write, whereas the updates end in WriteRow and so also report a key that matched no row.
const char* ZRSQLite::FriendTable(KAKAO_FRD_TYPE type) {
    if (type != KAKAO_ALLFRIEND && type != KAKAO_APPFRIEND) {
        gx::log("Error:friend cache - no table of kind %d", static_cast<int>(type));
        return nullptr;
    }
    return szFriendTable[type];
}

// Appends to the list without clearing it, so a caller who wants a fresh copy empties it first.
// The result tells whether this call added rows: false covers an empty table as well as a failed
// read.
bool ZRSQLite::Kakao_GetFriend(KAKAO_FRD_TYPE type, std::vector<SNSFRIEND_DATA>& list) {
    const char* table = FriendTable(type);
    if (!table)
        return false;
    // If the statement can't be prepared, the query holds null: row() is then false at once, and
    // the method ends with nothing added.
    ZRSQLiteQuery q(
        Statement(std::string("SELECT frd_sq, frd_playerkey, frd_block, frd_nick, frd_friendnick, frd_img, "
                              "frd_saveimg, frd_date FROM ") +
                      table + " ORDER BY frd_sq",
                  "Kakao_GetFriend"));
    size_t before = list.size();
    while (q.row()) {
        SNSFRIEND_DATA f;
        f.frd_sq = q.columnInt(0);
        f.frd_playerkey = q.columnText(1);
        f.frd_block = SNSFRIEND_DATA::BlockFromColumn(q.columnInt(2));
        f.frd_nick = q.columnText(3);
        f.frd_friendnick = q.columnText(4);
        f.frd_img = q.columnText(5);
        f.frd_saveimg = q.columnText(6);
        f.frd_date = q.columnInt(7);
        // Not a column of the table; it starts at 0 for each record read.
        f.state = 0;
        list.push_back(f);
    }
    return list.size() > before;
}

// frd_sq and frd_date are left out of the insert, so the table's own defaults fill them and a
// frd_date set in the record is not stored. Kakao_UpdateTime or Kakao_UpdateFriend writes it
// afterwards.
bool ZRSQLite::Kakao_AddFriend(KAKAO_FRD_TYPE type, SNSFRIEND_DATA& data) {
    const char* table = FriendTable(type);
    if (!table)
        return false;
    ZRSQLiteQuery q(
        Statement(std::string("INSERT INTO ") + table +
                      " (frd_playerkey, frd_block, frd_nick, frd_friendnick, frd_img, frd_saveimg) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                  "Kakao_AddFriend"));
    q.bind(1, data.frd_playerkey)
        .bind(2, SNSFRIEND_DATA::BlockToColumn(data.frd_block))
        .bind(3, data.frd_nick)
        .bind(4, data.frd_friendnick)
        .bind(5, data.frd_img)
        .bind(6, data.frd_saveimg);
    return Write(q, "Kakao_AddFriend");
}

// A key that is not in the table still counts as success, because Write only asks whether the
// statement ran to its end.
bool ZRSQLite::Kakao_DeleteFriend(KAKAO_FRD_TYPE type, std::string& key) {
    const char* table = FriendTable(type);
    if (!table)
        return false;
    ZRSQLiteQuery q(
        Statement(std::string("DELETE FROM ") + table + " WHERE frd_playerkey = ?1", "Kakao_DeleteFriend"));
    q.bind(1, key);
    return Write(q, "Kakao_DeleteFriend");
}

bool ZRSQLite::Kakao_DeleteAll(KAKAO_FRD_TYPE type) {
    const char* table = FriendTable(type);
    if (!table)
        return false;
    ZRSQLiteQuery q(Statement(std::string("DELETE FROM ") + table, "Kakao_DeleteAll"));
    return Write(q, "Kakao_DeleteAll");
}

// Overwrites every column except frd_sq and the key, so the record must be filled completely: an
// empty frd_saveimg or a stale frd_date replaces the stored one. To change just one of those two,
// use the narrower updates below.
bool ZRSQLite::Kakao_UpdateFriend(KAKAO_FRD_TYPE type, SNSFRIEND_DATA* data) {
    const char* table = FriendTable(type);
    if (!table || !data)
        return false;
    ZRSQLiteQuery q(Statement(std::string("UPDATE ") + table +
                                  " SET frd_block = ?1, frd_nick = ?2, frd_friendnick = ?3, frd_img = ?4, "
                                  "frd_saveimg = ?5, frd_date = ?6 WHERE frd_playerkey = ?7",
                              "Kakao_UpdateFriend"));
    q.bind(1, SNSFRIEND_DATA::BlockToColumn(data->frd_block))
        .bind(2, data->frd_nick)
        .bind(3, data->frd_friendnick)
        .bind(4, data->frd_img)
        .bind(5, data->frd_saveimg)
        .bind(6, data->frd_date)
        .bind(7, data->frd_playerkey);
    return WriteRow(q, "Kakao_UpdateFriend");
}

bool ZRSQLite::Kakao_UpdateTime(KAKAO_FRD_TYPE type, SNSFRIEND_DATA* data) {
    const char* table = FriendTable(type);
    if (!table || !data)
        return false;
    ZRSQLiteQuery q(Statement(std::string("UPDATE ") + table + " SET frd_date = ?1 WHERE frd_playerkey = ?2",
                              "Kakao_UpdateTime"));
    q.bind(1, data->frd_date).bind(2, data->frd_playerkey);
    return WriteRow(q, "Kakao_UpdateTime");
}

// Touches the saved image alone, so the record needs only frd_playerkey and frd_saveimg filled in.
bool ZRSQLite::Kakao_UpdateSaveImg(KAKAO_FRD_TYPE type, SNSFRIEND_DATA* data) {
    const char* table = FriendTable(type);
    if (!table || !data)
        return false;
    ZRSQLiteQuery q(
        Statement(std::string("UPDATE ") + table + " SET frd_saveimg = ?1 WHERE frd_playerkey = ?2",
                  "Kakao_UpdateSaveImg"));
    q.bind(1, data->frd_saveimg).bind(2, data->frd_playerkey);
    return WriteRow(q, "Kakao_UpdateSaveImg");
}
