// ZRSQLite: the static game tables of the data database. Rows are read by
// column position, so each table's column order is the record's order (the
// skill table's field order is the one exception).

#include "data/ZRSQLite.h"

#include "data/ZRSQLiteQuery.h"
#include "gx/core/Log.h"

#include <cmath>

namespace {

// A table with fewer columns than its record would be read past its end.
bool HasColumns(const ZRSQLiteQuery& q, int needed, const char* table) {
    // The count belongs to the statement, not to the row, so the answer is the same for each row
    // of one query.
    if (q.columns() >= needed)
        return true;
    gx::log("Error:%s - %d columns, %d expected", table, q.columns(), needed);
    return false;
}

// A fraction in the table, a whole percent in the record. Rounded: 0.29 is
// stored as 0.28999..., which truncation would make 28.
int Percent(double fraction) {
    // Halves go away from zero: 0.125 gives 12.5 and is stored as 13.
    return static_cast<int>(std::lround(fraction * 100.0));
}

// Expects the query to stand on a row with at least 34 columns, which the caller has checked.
void ReadCard(const ZRSQLiteQuery& q, CARD_DATA& c) {
    c.card_sq = q.columnInt(0);
    c.card_nm_sq = q.columnInt(1);
    c.card_expl_sq = q.columnInt(2);
    c.card_rarity = q.columnInt(3);
    c.card_img = q.columnText(4);
    c.card_cost = q.columnInt(5);
    c.card_class_no = q.columnInt(6);
    c.card_affil = q.columnText(7);
    c.card_class = q.columnText(8);
    c.card_sex = q.columnText(9);
    // The order of these pointers is the column order: entry 0 reads column 10 into first_hp, and
    // entry 11 reads column 21 into max_int3. Moving an entry silently shifts values between
    // fields.
    int* ints[12] = {&c.first_hp, &c.first_str, &c.first_int, &c.max_hp,  &c.max_hp2,  &c.max_hp3,
                     &c.max_str,  &c.max_str2,  &c.max_str3,  &c.max_int, &c.max_int2, &c.max_int3};
    for (int i = 0; i < 12; ++i)
        *ints[i] = q.columnInt(10 + i);
    // The four speeds are fractional, so they are read apart from the integer runs on either side.
    c.first_spd = q.columnFloat(22);
    c.max_spd = q.columnFloat(23);
    c.max_spd2 = q.columnFloat(24);
    c.max_spd3 = q.columnFloat(25);
    // Columns 26 to 33; the last one makes up the 34 that the caller demands. A longer list needs
    // a larger array, loop bound and required count together.
    int* tail[8] = {&c.skl_num,  &c.skl1_sq,       &c.skl2_sq,  &c.skl3_sq,
                    &c.magic_no, &c.dismiss_price, &c.card_exp, &c.card_open};
    for (int i = 0; i < 8; ++i)
        *tail[i] = q.columnInt(26 + i);
}

// Expects the query to stand on a row with at least 17 columns. Codes and values alternate from
// column 6 on, text then integer, so a pair must be moved as a whole.
void ReadTeamBonus(const ZRSQLiteQuery& q, TEAMBONUS_DATA& b) {
    b.bonus_sq = q.columnInt(0);
    b.bonus_nm_sq = q.columnInt(1);
    b.bonus_affil = q.columnText(2);
    b.bonus_card1 = q.columnInt(3);
    b.bonus_card2 = q.columnInt(4);
    b.bonus_card3 = q.columnInt(5);
    b.bonus_code1 = q.columnText(6);
    b.bonus_value1 = q.columnInt(7);
    b.bonus_code2 = q.columnText(8);
    b.bonus_value2 = q.columnInt(9);
    b.bonus_code3 = q.columnText(10);
    b.bonus_value3 = q.columnInt(11);
    b.bonus_expl_sq = q.columnInt(12);
    b.bonus_img = q.columnText(13);
    b.bonus_card1_img = q.columnText(14);
    b.bonus_card2_img = q.columnText(15);
    b.bonus_card3_img = q.columnText(16);
}

} // namespace

bool ZRSQLite::GetMagicData(int magic_no, MAGIC_DATA& out) {
    ZRSQLiteQuery q(Statement("SELECT * FROM tbq8_magic WHERE magic_no = ?1", "GetMagicData"));
    q.bind(1, magic_no);
    // The row test comes first, so an unknown magic_no returns quietly and only a table that is
    // too narrow is logged. Both leave before the first assignment, which keeps the output
    // untouched.
    if (!q.row() || !HasColumns(q, 17, "tbq8_magic"))
        return false;
    out.magic_no = q.columnInt(0);
    out.magic_battle_no = q.columnInt(1);
    out.magic_nm_sq = q.columnInt(2);
    out.magic_expl_sq = q.columnInt(3);
    out.magic_moral = q.columnInt(4);
    // Columns 5 to 16, again in column order. Fields such as magic_hp and magic_atk are kept as
    // text here, so turning them into numbers is left to whoever uses the record.
    std::string* texts[12] = {&out.magic_img,  &out.magic_target, &out.magic_class, &out.magic_affil,
                              &out.magic_code, &out.magic_time,   &out.magic_hp,    &out.magic_atk,
                              &out.magic_int,  &out.magic_spd,    &out.magic_dmg,   &out.magic_sound};
    for (int i = 0; i < 12; ++i)
        *texts[i] = q.columnText(5 + i);
    return true;
}

bool ZRSQLite::GetSkillData(int skl_sq, SKILL_DATA& out) {
    ZRSQLiteQuery q(Statement("SELECT * FROM tbq8_skill WHERE skl_sq = ?1", "GetSkillData"));
    q.bind(1, skl_sq);
    if (!q.row() || !HasColumns(q, 8, "tbq8_skill"))
        return false;
    out.skl_sq = q.columnInt(0);
    // The icon sits in column 3, behind the name and explanation ids in columns 1 and 2. The
    // indexes are right as they stand; don't renumber them to follow the order of these lines.
    out.skl_icon = q.columnInt(3);
    out.skl_nm_sq = q.columnInt(1);
    out.skl_expl_sq = q.columnInt(2);
    out.skl_code = q.columnText(4);
    out.skl_value = q.columnFloat(5);
    out.skl_grade = q.columnInt(6);
    out.skl_sort = q.columnInt(7);
    return true;
}

// Reads ten columns by position, with trea_piece and bg_img as text among the integers.
bool ZRSQLite::GetItemData(int itm_sq, ITEM_DATA& out) {
    ZRSQLiteQuery q(Statement("SELECT * FROM tbq8_item WHERE itm_sq = ?1", "GetItemData"));
    q.bind(1, itm_sq);
    if (!q.row() || !HasColumns(q, 10, "tbq8_item"))
        return false;
    out.itm_sq = q.columnInt(0);
    out.itm_type = q.columnText(1);
    out.itm_nm_sq = q.columnInt(2);
    out.itm_rarity = q.columnInt(3);
    out.itm_loss_rate = q.columnInt(4);
    out.itm_trea_sq = q.columnInt(5);
    out.trea_piece = q.columnText(6);
    out.buy_price = q.columnInt(7);
    out.sell_price = q.columnInt(8);
    out.bg_img = q.columnText(9);
    return true;
}

bool ZRSQLite::GetTreasureData(int trea_sq, TREASURE_DATA& out) {
    ZRSQLiteQuery q(Statement("SELECT * FROM tbq8_treasure WHERE trea_sq = ?1", "GetTreasureData"));
    q.bind(1, trea_sq);
    if (!q.row() || !HasColumns(q, 15, "tbq8_treasure"))
        return false;
    out.trea_sq = q.columnInt(0);
    out.trea_nm_sq = q.columnInt(1);
    out.trea_img = q.columnText(2);
    out.trea_grade = q.columnInt(3);
    out.trea_kind = q.columnText(4);
    out.trea_gain = q.columnFloat(5);
    out.trea_limit = q.columnFloat(6);
    // Columns 7 to 14: the explanation id, three pairs of material id and count, then the price.
    // Entry 7 reads column 14, the last of the 15 required.
    int* ints[8] = {&out.trea_expl_sq, &out.mat1_sq, &out.mat1_cnt, &out.mat2_sq,
                    &out.mat2_cnt,     &out.mat3_sq, &out.mat3_cnt, &out.trea_price};
    for (int i = 0; i < 8; ++i)
        *ints[i] = q.columnInt(7 + i);
    return true;
}

// Appends to the list. Unlike the other list readers it returns true for an empty table, so false
// means that the statement failed to prepare or the table is too narrow.
bool ZRSQLite::GetCardDataAll(std::vector<CARD_DATA>& list) {
    // The CASE terms turn the codes into ranks, since sorting the codes themselves would be
    // alphabetical and put 'ZAETC' first. With equal rarity, 'ZAWEI' (1) comes before 'ZAKUR' (3),
    // and an unlisted or NULL code goes last with 5.
    ZRSQLiteQuery q(Statement("SELECT * FROM tbq8_card ORDER BY card_rarity DESC, "
                              "CASE card_affil WHEN 'ZAWEI' THEN 1 WHEN 'ZASHU' THEN 2 WHEN 'ZAKUR' THEN 3 "
                              "WHEN 'ZAETC' THEN 4 ELSE 5 END, "
                              "CASE card_class WHEN 'ZBRID' THEN 1 WHEN 'ZBARC' THEN 2 WHEN 'ZBLAN' THEN 3 "
                              "ELSE 4 END, card_sq",
                              "GetCardDataAll"));
    // Needed to tell a statement that could not be prepared from an empty table, as both would
    // skip the loop.
    if (!q)
        return false;
    while (q.row()) {
        if (!HasColumns(q, 34, "tbq8_card"))
            return false;
        CARD_DATA card;
        ReadCard(q, card);
        list.push_back(card);
    }
    return true;
}

// Appends to the list, and the result tells whether this call added anything, so an unknown
// bonus_sq gives false.
bool ZRSQLite::GetTeamBonusData(std::vector<TEAMBONUS_DATA>& list, int bonus_sq) {
    ZRSQLiteQuery q(Statement(bonus_sq < 1 ? "SELECT * FROM tbq8_team_bonus ORDER BY bonus_sq"
                                           : "SELECT * FROM tbq8_team_bonus WHERE bonus_sq = ?1",
                              "GetTeamBonusData"));
    // The text that selects every row has no ?1, so there is nothing to bind for it. The condition
    // must stay in step with the choice of text above.
    if (bonus_sq >= 1)
        q.bind(1, bonus_sq);
    size_t before = list.size();
    while (q.row()) {
        if (!HasColumns(q, 17, "tbq8_team_bonus"))
            break;
        TEAMBONUS_DATA bonus;
        ReadTeamBonus(q, bonus);
        list.push_back(bonus);
    }
    return list.size() > before;
}

// Columns 1 to 3 hold fractions that become whole percents, so 0.29 arrives as 29. The four back
// and forward values stay as floats in the table's own scale; don't treat the two groups alike.
bool ZRSQLite::GetAiLevel(int ai_level_sq, AI_LEVEL& out) {
    ZRSQLiteQuery q(Statement("SELECT * FROM tbq8_ai_level WHERE ai_level_sq = ?1", "GetAiLevel"));
    q.bind(1, ai_level_sq);
    if (!q.row() || !HasColumns(q, 9, "tbq8_ai_level"))
        return false;
    out.seq = q.columnInt(0);
    // Read as double rather than float, so that the rounding works on the value as stored.
    out.good = Percent(q.columnDouble(1));
    out.bad = Percent(q.columnDouble(2));
    out.evasion = Percent(q.columnDouble(3));
    out.atk_back = q.columnFloat(4);
    out.def_back = q.columnFloat(5);
    out.atk_forward = q.columnFloat(6);
    out.def_forward = q.columnFloat(7);
    out.level = q.columnInt(8);
    return true;
}

// The three middle columns are copied as floats without conversion.
bool ZRSQLite::GetAiSpeed(int ai_speed_sq, AI_SPEED& out) {
    ZRSQLiteQuery q(Statement("SELECT * FROM tbq8_ai_speed WHERE ai_speed_sq = ?1", "GetAiSpeed"));
    q.bind(1, ai_speed_sq);
    if (!q.row() || !HasColumns(q, 5, "tbq8_ai_speed"))
        return false;
    out.seq = q.columnInt(0);
    out.field = q.columnFloat(1);
    out.magic = q.columnFloat(2);
    out.target = q.columnFloat(3);
    out.level = q.columnInt(4);
    return true;
}

// Appends the lines of one group in rowid order. talk_step is only copied and does not decide the
// sequence, so the order of rows in the table matters. False means that no line was added.
bool ZRSQLite::GetTalkData(std::string group, std::vector<TALK_DATA>& list) {
    ZRSQLiteQuery q(Statement("SELECT * FROM tbq8_talk WHERE zr_group = ?1 ORDER BY rowid", "GetTalkData"));
    q.bind(1, group);
    size_t before = list.size();
    while (q.row()) {
        if (!HasColumns(q, 7, "tbq8_talk"))
            break;
        TALK_DATA line;
        line.talk_sq = q.columnInt(0);
        line.zr_group = q.columnInt(1);
        line.talk_step = q.columnInt(2);
        line.talk_speaker = q.columnInt(3);
        line.talk_img = q.columnText(4);
        line.talk_side = q.columnText(5);
        line.talk_text = q.columnInt(6);
        list.push_back(line);
    }
    return list.size() > before;
}
