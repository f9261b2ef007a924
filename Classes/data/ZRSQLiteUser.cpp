// ZRSQLite: the settings row and the notice history of the user database.

#include "data/ZRSQLite.h"

#include "data/ZRSQLiteQuery.h"
#include "gx/core/Log.h"

// Loads and saves the single settings row, user_sq 1, and records on which local day a notice was
// last marked. The settings writers call VerifyUserTable first, which creates the row with
// defaults if it is missing, so their updates have a row to hit. The readers create nothing:
// without the row GetUserInfo returns false and GetUDID an empty string. A notice has its date
// refreshed if it is already listed and is inserted otherwise.
bool ZRSQLite::GetUserInfo(USERLOCAL_DATA& info) {
    // Columns by name: the table keeps user_tutor before the voice settings.
    ZRSQLiteQuery q(
        Statement("SELECT user_sq, user_nick, user_udid, user_affil, user_bgm, user_effect, user_push, "
                  "user_quality, user_tutor, user_voicelang, user_voiceonoff "
                  "FROM tbq8_userdata WHERE user_sq = 1",
                  "GetUserInfo"));
    if (!q.row())
        return false;
    info.user_sq = q.columnInt(0);
    info.user_nick = q.columnText(1);
    info.user_udid = q.columnText(2);
    info.user_affil = q.columnInt(3);
    // A flag is on for values above 0; 0, a negative number and NULL, which reads as 0, are all
    // off. The tutorial and voice settings below stay plain integers.
    info.user_bgm = q.columnInt(4) > 0;
    info.user_effect = q.columnInt(5) > 0;
    info.user_push = q.columnInt(6) > 0;
    info.user_quality = q.columnInt(7) > 0;
    info.user_tutor = q.columnInt(8);
    info.user_voicelang = q.columnInt(9);
    info.user_voiceonoff = q.columnInt(10);
    return true;
}

bool ZRSQLite::VerifyUserTable() {
    // Row 1 itself must exist: every write below addresses it.
    {
        // The inner block ends this query, and so resets its statement, before the insert below
        // runs; no read is left open during the write.
        ZRSQLiteQuery q(Statement("SELECT count(*) FROM tbq8_userdata WHERE user_sq = 1", "VerifyUserTable"));
        // A count yields one row even for an empty table, so no row here means that the read
        // itself failed, and nothing is inserted.
        if (!q.row())
            return false;
        if (q.columnInt(0) > 0)
            return true;
    }
    // Defaults of a new row: empty name and key, affiliation 0, the four switches on, tutorial at
    // 0 and both voice settings at 1.
    ZRSQLiteQuery q(
        Statement("INSERT INTO tbq8_userdata (user_sq, user_nick, user_udid, user_affil, user_bgm, "
                  "user_effect, user_push, user_quality, user_tutor, user_voicelang, user_voiceonoff) "
                  "VALUES (1, '', '', 0, 1, 1, 1, 1, 0, 1, 1)",
                  "VerifyUserTable"));
    if (!Write(q, "VerifyUserTable")) {
        gx::log("%s(%d): can not insert user record.", __func__, __LINE__);
        return false;
    }
    return true;
}

// Writes every setting from the record, so start from what GetUserInfo filled in; a field left at
// its default replaces the stored value.
bool ZRSQLite::UpdateUser(USERLOCAL_DATA& info) {
    if (!VerifyUserTable())
        return false;
    ZRSQLiteQuery q(
        Statement("UPDATE tbq8_userdata SET user_nick = ?1, user_udid = ?2, user_affil = ?3, "
                  "user_bgm = ?4, user_effect = ?5, user_push = ?6, user_quality = ?7, user_tutor = ?8, "
                  "user_voicelang = ?9, user_voiceonoff = ?10 WHERE user_sq = 1",
                  "UpdateUser"));
    q.bind(1, info.user_nick)
        .bind(2, info.user_udid)
        .bind(3, info.user_affil)
        .bind(4, info.user_bgm ? 1 : 0)
        .bind(5, info.user_effect ? 1 : 0)
        .bind(6, info.user_push ? 1 : 0)
        .bind(7, info.user_quality ? 1 : 0)
        .bind(8, info.user_tutor)
        .bind(9, info.user_voicelang)
        .bind(10, info.user_voiceonoff);
    return Write(q, "UpdateUser");
}

bool ZRSQLite::UpdateUDID(std::string& key) {
    if (!VerifyUserTable())
        return false;
    ZRSQLiteQuery q(Statement("UPDATE tbq8_userdata SET user_udid = ?1 WHERE user_sq = 1", "UpdateUDID"));
    q.bind(1, key);
    return Write(q, "UpdateUDID");
}

bool ZRSQLite::UpdateTutoUserInfo(std::string key, std::string nick, int affil) {
    if (!VerifyUserTable())
        return false;
    ZRSQLiteQuery q(Statement("UPDATE tbq8_userdata SET user_nick = ?1, user_udid = ?2, user_affil = ?3",
                              "UpdateTutoUserInfo"));
    // The name is parameter 1 and the key parameter 2, the reverse of the argument order. Both are
    // strings, so the compiler would not notice a swap.
    q.bind(1, nick).bind(2, key).bind(3, affil);
    return Write(q, "UpdateTutoUserInfo");
}

// A missing row, a NULL column and a stored empty key all give "", so the result can't tell them
// apart.
std::string ZRSQLite::GetUDID() {
    ZRSQLiteQuery q(Statement("SELECT user_udid FROM tbq8_userdata WHERE user_sq = 1", "GetUDID"));
    if (!q.row())
        return "";
    return q.columnText(0);
}

// ---- notice history ----

bool ZRSQLite::IsNoticeRead(int id) {
    // The date is compared as YYYY-MM-DD text, the form UpdateNotice stores. A notice marked at
    // 23:59 local time therefore counts as unread again one minute later.
    ZRSQLiteQuery q(Statement("SELECT 1 FROM tbq8_notice_history WHERE notice_sq = ?1 "
                              "AND lastaccess = date('now', 'localtime') LIMIT 1",
                              "IsNoticeRead"));
    q.bind(1, id);
    return q.row();
}

// Ignores the date: a notice marked on an earlier day exists here although IsNoticeRead is false
// for it.
bool ZRSQLite::NoticeExist(int id) {
    ZRSQLiteQuery q(
        Statement("SELECT 1 FROM tbq8_notice_history WHERE notice_sq = ?1 LIMIT 1", "NoticeExist"));
    q.bind(1, id);
    return q.row();
}

bool ZRSQLite::UpdateNotice(int id) {
    // Updating a listed notice keeps it to one row instead of adding one for each day. Both texts
    // take the id as their only parameter, so the same bind serves either.
    const char* sql =
        NoticeExist(id)
            ? "UPDATE tbq8_notice_history SET lastaccess = date('now', 'localtime') WHERE notice_sq = ?1"
            : "INSERT INTO tbq8_notice_history (notice_sq, lastaccess) VALUES (?1, date('now', 'localtime'))";
    ZRSQLiteQuery q(Statement(sql, "UpdateNotice"));
    q.bind(1, id);
    return Write(q, "UpdateNotice");
}
