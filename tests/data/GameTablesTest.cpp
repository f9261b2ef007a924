// The static game tables: each reader puts each column in its member, the
// card order, and the fixture's own coherence.

#include "DatabaseWorld.h"

#include "data/ZRSQLite.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using zrtest::DatabaseWorld;

// Checks that the readers of the static game tables fill whole records, keep their order and
// report misses. Tests that need the database build their own DatabaseWorld, and some then change
// the installed file with SQL before reading it back. Expected records are compared as a whole, so
// two swapped columns show up as a difference. AffilRank, ClassRank and InOrder state the card
// order a second time, apart from the query they check. The last test looks for broken references
// between the tables themselves.
MAGIC_DATA Magic(int no, int moral, const char* img, const char* target, const char* cls, const char* affil,
                 const char* code, const char* time, const char* hp, const char* atk, const char* intf,
                 const char* spd, const char* dmg, const char* sound) {
    MAGIC_DATA m;
    m.magic_no = no;
    m.magic_battle_no = no + 1000; // the fixture keeps the two apart
    // The text numbers follow from the magic number: 102 gives name 2200102 and explanation
    // 2300102, and its battle number above is 1102.
    m.magic_nm_sq = 2200000 + no;
    m.magic_expl_sq = 2300000 + no;
    m.magic_moral = moral;
    m.magic_img = img;
    m.magic_target = target;
    m.magic_class = cls;
    m.magic_affil = affil;
    m.magic_code = code;
    m.magic_time = time;
    m.magic_hp = hp;
    m.magic_atk = atk;
    m.magic_int = intf;
    m.magic_spd = spd;
    m.magic_dmg = dmg;
    m.magic_sound = sound;
    return m;
}

// The rows are picked for the optional columns they fill: 109 has a class, 110 an affiliation, 135
// a healing formula, 137 a speed formula, and the first three a damage formula. A formula read
// into the neighbouring member would therefore not compare equal.
TEST(GameTables, MagicRowsFillEveryMemberInColumnOrder) {
    DatabaseWorld w;
    const MAGIC_DATA cases[] = {
        Magic(102, 4, "mg_defir", "DBEST", "", "", "DEFIR", "0", "", "", "", "", "INT*1.6-ENEMY_INT*0.4",
              "se_magic07"),
        Magic(109, 6, "mg_deroa", "DBEAO", "ZBARC", "", "DEROA", "0", "", "", "", "", "ATK*1.4-ENEMY_ATK*0.3",
              "se_magic06"),
        Magic(110, 8, "mg_deins", "DBEAO", "", "ZAWEI", "DEINS", "0", "", "", "", "", "ATK*1.4-ENEMY_ATK*0.3",
              "se_magic07"),
        Magic(135, 6, "mg_dthel", "DBAAL", "", "", "DTHEL", "8", "INT*0.2+5", "", "", "", "", "se_magic08"),
        Magic(137, 4, "mg_debuf", "DBAST", "", "", "DEBUF", "10+INT*0.01", "", "", "", "SPD*0.1", "",
              "se_magic02"),
    };
    for (const MAGIC_DATA& expected : cases) {
        SCOPED_TRACE(expected.magic_no);
        // A new record for each row, so nothing read for the previous one can make this comparison
        // pass.
        MAGIC_DATA m;
        ASSERT_TRUE(g_pDataDB->GetMagicData(expected.magic_no, m));
        EXPECT_EQ(m, expected);
        // Found by the first column only: the battle's number is no key.
        EXPECT_FALSE(g_pDataDB->GetMagicData(expected.magic_battle_no, m));
    }
}

// Number and icon differ in both rows (5 and 25, 8 and 28), so reading these columns the wrong way
// round cannot go unnoticed.
TEST(GameTables, SkillRowsReadTheIconSecond) {
    DatabaseWorld w;
    struct {
        int sq, icon, nm, expl;
        const char* code;
        float value;
        int grade, sort;
    } cases[] = {{5, 25, 2400005, 2410005, "CASUP", 0.05f, 1, 50},
                 {8, 28, 2400008, 2410008, "CAMDN", 0.6f, 3, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sq);
        SKILL_DATA s;
        ASSERT_TRUE(g_pDataDB->GetSkillData(c.sq, s));
        // Filled by position, so this line depends on the order in which SKILL_DATA declares its
        // members.
        SKILL_DATA expected{c.sq, c.icon, c.nm, c.expl, c.code, c.value, c.grade, c.sort};
        EXPECT_EQ(s, expected);
    }
}

TEST(GameTables, ItemTreasureAndTeamBonusRowsFillEveryMember) {
    DatabaseWorld w;
    // Also filled by position. The second row is the one with a piece code and a treasure number;
    // the others hold an empty text and 0 there.
    const ITEM_DATA items[] = {
        {1000005, "HAMAT", 2500005, 3, 10, 0, "", 200, 50, "item_1000005"},
        {1000013, "HAPIC", 2500013, 3, 0, 1, "C01", 0, 30, "item_1000013"},
        {1000031, "HASEA", 2500031, 3, 0, 0, "", 300, 0, "item_1000031"},
    };
    for (const ITEM_DATA& expected : items) {
        ITEM_DATA item;
        ASSERT_TRUE(g_pDataDB->GetItemData(expected.itm_sq, item));
        EXPECT_EQ(item, expected) << expected.itm_sq;
    }
    // Treasure 4 uses all three material slots, treasure 8 only the first, with zeros for number
    // and amount in the other two.
    const TREASURE_DATA treasures[] = {
        {4, 2600004, "trea_004", 5, "IAWEA", 30.0f, 1600.0f, 2610004, 1000006, 2, 1000001, 5, 1000005, 2,
         2000},
        {8, 2600008, "trea_008", 3, "IAAK3", 1.0f, 3.0f, 2610008, 1000005, 3, 0, 0, 0, 0, 3000},
    };
    for (const TREASURE_DATA& expected : treasures) {
        TREASURE_DATA t;
        ASSERT_TRUE(g_pDataDB->GetTreasureData(expected.trea_sq, t));
        EXPECT_EQ(t, expected) << expected.trea_sq;
    }
    std::vector<TEAMBONUS_DATA> bonus;
    // A positive number asks for that one bonus. Comparing with a one-element vector below checks
    // the count as well as the contents.
    ASSERT_TRUE(g_pDataDB->GetTeamBonusData(bonus, 3));
    const TEAMBONUS_DATA third = {3,       2700003,    "ZAKUR",     1021,        1022,       1026,
                                  "INT",   10,         "",          0,           "",         0,
                                  2710003, "bonus_03", "card_1021", "card_1022", "card_1026"};
    EXPECT_EQ(bonus, std::vector<TEAMBONUS_DATA>{third});
}

TEST(GameTables, TeamBonusesAllInOrderOrOneByNumber) {
    DatabaseWorld w;
    std::vector<TEAMBONUS_DATA> all;
    ASSERT_TRUE(g_pDataDB->GetTeamBonusData(all, 0));
    ASSERT_FALSE(all.empty());
    // Numbered from 1 without gaps: bonus N is element N - 1.
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].bonus_sq, static_cast<int>(i) + 1);
    // The expected count comes from the table itself, so rows added to the fixture do not break
    // the test. querySQL answers in text, hence the to_string.
    EXPECT_EQ(std::to_string(all.size()), DatabaseWorld::querySQL(w.installedPath("zr_data.db2"),
                                                                  "SELECT count(*) FROM tbq8_team_bonus"));

    // The list starts with one element to show that the reader appends: afterwards it holds all
    // the bonuses plus that one. A caller who wants only the new rows must pass an empty list.
    std::vector<TEAMBONUS_DATA> some = {all[0]};
    ASSERT_TRUE(g_pDataDB->GetTeamBonusData(some, -4)); // below 1 means all
    EXPECT_EQ(some.size(), all.size() + 1);
    // A number without a row returns false and neither clears nor extends the list.
    std::vector<TEAMBONUS_DATA> none = {all[1]};
    EXPECT_FALSE(g_pDataDB->GetTeamBonusData(none, 999));
    EXPECT_EQ(none, std::vector<TEAMBONUS_DATA>{all[1]});
}

TEST(GameTables, AIRatesBecomeRoundedPercents) {
    DatabaseWorld w;
    AI_LEVEL level;
    ASSERT_TRUE(g_pDataDB->GetAiLevel(1, level));
    // The first three rates come back as whole percents, while the next four stay fractions.
    EXPECT_EQ(level, (AI_LEVEL{1, 35, 29, 10, 0.30f, 0.50f, 0.70f, 0.90f, 10}));
    AI_SPEED speed;
    ASSERT_TRUE(g_pDataDB->GetAiSpeed(2, speed));
    EXPECT_EQ(speed, (AI_SPEED{2, 2.0f, 1.5f, 1.2f, 20}));

    // Values where the conversion can slip: 0.29 * 100 is 28.999999999999996 in double arithmetic,
    // so cutting off the decimals would give 28. 0.994 gives 99.4 and must become 99, which shows
    // that rounding goes to the nearest number and not simply up.
    struct {
        double stored;
        int percent;
    } cases[] = {{0.29, 29}, {0.35, 35}, {0.57, 57}, {0.07, 7}, {1.0, 100}, {0.0, 0}, {0.994, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // std::to_string writes six decimals, for example 0.290000, which is enough for each value
        // in the table.
        std::string v = std::to_string(c.stored);
        DatabaseWorld::runSQL(w.installedPath("zr_data.db2"),
                              "INSERT OR REPLACE INTO tbq8_ai_level VALUES (50, " + v + ", " + v + ", " + v +
                                  ", 0.1, 0.2, 0.3, 0.4, 5)");
        AI_LEVEL row;
        // Row 50 holds another value on each pass, so this works only if the reader goes back to
        // the table instead of keeping an earlier answer.
        ASSERT_TRUE(g_pDataDB->GetAiLevel(50, row));
        EXPECT_EQ(row.good, c.percent);
        EXPECT_EQ(row.bad, c.percent);
        EXPECT_EQ(row.evasion, c.percent);
    }
}

TEST(GameTables, TalkLinesOfAGroupInTableOrder) {
    DatabaseWorld w;
    std::vector<TALK_DATA> lines;
    // The group is passed as text but comes back as a number in zr_group.
    ASSERT_TRUE(g_pDataDB->GetTalkData("1002", lines));
    // Fatal, because the next line indexes the list.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], (TALK_DATA{6, 1002, 2, 2001002, "card_1002", "R", 2800006}));
    // Steps count from 1, so element i must hold step i + 1. This checks both the order and that
    // no line of the group is missing in between.
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].zr_group, 1002);
        EXPECT_EQ(lines[i].talk_step, static_cast<int>(i) + 1);
    }
    std::vector<TALK_DATA> other;
    ASSERT_TRUE(g_pDataDB->GetTalkData("1001", other));
    // A line without a speaker: speaker number 0 and no picture.
    EXPECT_EQ(other[2], (TALK_DATA{3, 1001, 3, 0, "", "N", 2800003}));

    // As with the team bonuses, a group without lines must leave the caller's list untouched.
    std::vector<TALK_DATA> kept = {other[0]};
    EXPECT_FALSE(g_pDataDB->GetTalkData("9999", kept));
    EXPECT_EQ(kept, std::vector<TALK_DATA>{other[0]});
}

// One member of each record gets a value that the table would not supply. It must survive the
// failed look-up, so a caller can fill in defaults first and keep them when there is no row.
TEST(GameTables, ReadersThatFindNothingLeaveTheRecordAlone) {
    DatabaseWorld w;
    MAGIC_DATA m;
    m.magic_code = "KEEP";
    SKILL_DATA s;
    s.skl_code = "KEEP";
    ITEM_DATA i;
    i.itm_type = "KEEP";
    TREASURE_DATA t;
    t.trea_kind = "KEEP";
    AI_LEVEL l;
    l.good = -3;
    AI_SPEED p;
    p.level = -3;
    // Each key here has no row in the fixture. Adding, say, an item 42 to it would break this
    // test.
    EXPECT_FALSE(g_pDataDB->GetMagicData(-1, m));
    EXPECT_FALSE(g_pDataDB->GetSkillData(0, s));
    EXPECT_FALSE(g_pDataDB->GetItemData(42, i));
    EXPECT_FALSE(g_pDataDB->GetTreasureData(999, t));
    EXPECT_FALSE(g_pDataDB->GetAiLevel(99, l));
    EXPECT_FALSE(g_pDataDB->GetAiSpeed(99, p));
    EXPECT_EQ(m.magic_code, "KEEP");
    EXPECT_EQ(s.skl_code, "KEEP");
    EXPECT_EQ(i.itm_type, "KEEP");
    EXPECT_EQ(t.trea_kind, "KEEP");
    EXPECT_EQ(l.good, -3);
    EXPECT_EQ(p.level, -3);
}

// The rebuilt table does hold a row number 1, so the refusal comes from the column count and not
// from a missing row.
TEST(GameTables, ATableWithTooFewColumnsIsRefusedWithALogLine) {
    DatabaseWorld w;
    DatabaseWorld::runSQL(
        w.installedPath("zr_data.db2"),
        "DROP TABLE tbq8_ai_speed; CREATE TABLE tbq8_ai_speed (ai_speed_sq INTEGER, field_delay "
        "REAL); INSERT INTO tbq8_ai_speed VALUES (1, 2.0)");
    // A connection of its own, opened only after the table has been rebuilt.
    ZRSQLite db;
    ASSERT_EQ(db.OpenDB(w.installedPath("zr_data.db2").c_str()), 1);
    // Must exist before the read, since it has to catch the line which that read writes.
    zrtest::CapturedLog log;
    AI_SPEED speed;
    EXPECT_FALSE(db.GetAiSpeed(1, speed));
    // Nothing of the short row may reach the record: it still equals a newly made one.
    EXPECT_EQ(speed, AI_SPEED());
    EXPECT_TRUE(log.contains("Error:tbq8_ai_speed - 2 columns, 5 expected"));
}

// Place of an affiliation in the card order, lowest first. A code not listed gets 5 and so comes
// after ZAETC, which has 4.
int AffilRank(const std::string& a) {
    if (a == "ZAWEI")
        return 1;
    if (a == "ZASHU")
        return 2;
    if (a == "ZAKUR")
        return 3;
    if (a == "ZAETC")
        return 4;
    return 5;
}

// Place of a class within one affiliation. Unknown classes get 4, behind ZBLAN with 3.
int ClassRank(const std::string& c) {
    if (c == "ZBRID")
        return 1;
    if (c == "ZBARC")
        return 2;
    if (c == "ZBLAN")
        return 3;
    return 4;
}

// True when a must stand before b. Rarity runs from high to low, the other keys from low to high,
// and each key counts only when the ones before it are equal. The card number is compared
// strictly, so the same card listed twice in a row fails too.
bool InOrder(const CARD_DATA& a, const CARD_DATA& b) {
    if (a.card_rarity != b.card_rarity)
        return a.card_rarity > b.card_rarity;
    if (AffilRank(a.card_affil) != AffilRank(b.card_affil))
        return AffilRank(a.card_affil) < AffilRank(b.card_affil);
    if (ClassRank(a.card_class) != ClassRank(b.card_class))
        return ClassRank(a.card_class) < ClassRank(b.card_class);
    return a.card_sq < b.card_sq;
}

TEST(GameTables, CardsComeByRarityAffiliationClassThenNumber) {
    DatabaseWorld w;
    std::string path = w.installedPath("zr_data.db2");
    // Rows that reach the corners of the rule: an unknown affiliation and an
    // unknown class among rarity 6, and a tie broken by card_sq.
    DatabaseWorld::runSQL(
        path, "INSERT INTO tbq8_card SELECT 1901, card_nm_sq, card_expl_sq, 6, card_img, card_cost, "
              "card_class_no, 'ZAXXX', 'ZBRID', card_sex, first_hp, first_str, first_int, max_hp, "
              "max_hp2, max_hp3, max_str, max_str2, max_str3, max_int, max_int2, max_int3, "
              "first_spd, max_spd, max_spd2, max_spd3, skl_num, skl1_sq, skl2_sq, skl3_sq, "
              "magic_no, dismiss_price, card_exp, card_open FROM tbq8_card WHERE card_sq = 1001;"
              "INSERT INTO tbq8_card SELECT 1902, card_nm_sq, card_expl_sq, 6, card_img, card_cost, "
              "card_class_no, 'ZAWEI', 'ZBXXX', card_sex, first_hp, first_str, first_int, max_hp, "
              "max_hp2, max_hp3, max_str, max_str2, max_str3, max_int, max_int2, max_int3, "
              "first_spd, max_spd, max_spd2, max_spd3, skl_num, skl1_sq, skl2_sq, skl3_sq, "
              "magic_no, dismiss_price, card_exp, card_open FROM tbq8_card WHERE card_sq = 1001;"
              "INSERT INTO tbq8_card SELECT 1000, card_nm_sq, card_expl_sq, card_rarity, card_img, "
              "card_cost, card_class_no, card_affil, card_class, card_sex, first_hp, first_str, "
              "first_int, max_hp, max_hp2, max_hp3, max_str, max_str2, max_str3, max_int, max_int2, "
              "max_int3, first_spd, max_spd, max_spd2, max_spd3, skl_num, skl1_sq, skl2_sq, "
              "skl3_sq, magic_no, dismiss_price, card_exp, card_open FROM tbq8_card "
              "WHERE card_sq = 1001;");
    std::vector<CARD_DATA> cards;
    ASSERT_TRUE(g_pDataDB->GetCardDataAll(cards));
    // Counts the three inserted rows as well, so a query that left out cards with an unknown
    // affiliation or class would come up short.
    EXPECT_EQ(std::to_string(cards.size()), DatabaseWorld::querySQL(path, "SELECT count(*) FROM tbq8_card"));
    // Comparing neighbours is enough: if each pair is in order, the whole list is.
    for (size_t i = 1; i < cards.size(); ++i)
        EXPECT_TRUE(InOrder(cards[i - 1], cards[i]))
            << cards[i - 1].card_sq << " before " << cards[i].card_sq;

    // The head of the list, written out: rarity 6 by affiliation, then class.
    std::vector<int> head;
    for (const CARD_DATA& c : cards)
        if (c.card_rarity == 6)
            head.push_back(c.card_sq);
    // Card 1000 is a copy of 1001, so only the number decides and 1000 comes first. 1902 has
    // affiliation rank 1 but an unknown class, rank 4, and closes the first group. 1901 has class
    // rank 1 but an unknown affiliation, rank 5, and ends up last, because affiliation weighs more
    // than class.
    EXPECT_EQ(head, (std::vector<int>{1000, 1001, 1902, 1011, 1021, 1031, 1901}));
}

TEST(GameTables, ACardRowFillsEveryMember) {
    DatabaseWorld w;
    std::vector<CARD_DATA> cards;
    ASSERT_TRUE(g_pDataDB->GetCardDataAll(cards));
    // Filled by position, in the order of the table's columns. The card's health, strength,
    // intelligence and speed values all differ from one another, so a mix-up among them is caught.
    const CARD_DATA expected = {1022, 2001022, 2101022, 5,    "card_1022", 17,    1,     "ZAKUR", "ZBARC",
                                "F",  2100,    416,     395,  4200,        5250,  6300,  832,     1040,
                                1248, 790,     987,     1185, 2.25f,       1.95f, 1.85f, 1.75f,   2,
                                1,    6,       0,       123,  2500,        250,   1};
    // Without this flag the test would pass when card 1022 is not in the list at all, since the
    // comparison would never run.
    bool found = false;
    for (const CARD_DATA& c : cards)
        if (c.card_sq == 1022) {
            EXPECT_EQ(c, expected);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(GameTables, PieceCodesNameTheirFrames) {
    // The first letter alone picks the frame: A gives 1, C gives 3, F gives 6, and "C" needs no
    // digits after it. G lies past the last frame, lower case does not count, and an empty code
    // gives an empty name. No database is needed here.
    struct {
        const char* code;
        const char* frame;
    } cases[] = {{"A01", "frame1"}, {"C", "frame3"}, {"F02", "frame6"}, {"G01", ""}, {"a01", ""}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ITEM_DATA::GetTreasurePieceImgName(c.code), c.frame) << c.code;
}

// The fixture is what every later test and the demo play with: whatever one
// row names must exist.
TEST(GameTables, TheFixtureIsCoherent) {
    DatabaseWorld w;
    std::string path = w.installedPath("zr_data.db2");
    // Each query collects the numbers of the offending rows with group_concat, so a failure prints
    // which rows to mend; no offenders must read back as an empty text. Optional references use 0
    // for none and are skipped. In the skill check SQLite counts each comparison as 0 or 1, so a
    // card with skills 1, 6 and 0 must have skl_num 2.
    struct {
        const char* what;
        const char* danglingQuery;
    } checks[] = {
        {"text ids",
         "SELECT group_concat(id) FROM ("
         "SELECT card_nm_sq id FROM tbq8_card UNION SELECT card_expl_sq FROM tbq8_card "
         "UNION SELECT magic_nm_sq FROM tbq8_magic UNION SELECT magic_expl_sq FROM tbq8_magic "
         "UNION SELECT skl_nm_sq FROM tbq8_skill UNION SELECT skl_expl_sq FROM tbq8_skill "
         "UNION SELECT itm_nm_sq FROM tbq8_item UNION SELECT trea_nm_sq FROM tbq8_treasure "
         "UNION SELECT trea_expl_sq FROM tbq8_treasure UNION SELECT bonus_nm_sq FROM tbq8_team_bonus "
         "UNION SELECT bonus_expl_sq FROM tbq8_team_bonus UNION SELECT talk_text FROM tbq8_talk "
         "UNION SELECT talk_speaker FROM tbq8_talk WHERE talk_speaker <> 0) "
         "WHERE id NOT IN (SELECT txt_sq FROM tbq8_text)"},
        {"card magics",
         "SELECT group_concat(card_sq) FROM tbq8_card WHERE magic_no NOT IN (SELECT magic_no FROM "
         "tbq8_magic)"},
        {"card skills", "SELECT group_concat(card_sq) FROM tbq8_card WHERE "
                        "(skl1_sq <> 0 AND skl1_sq NOT IN (SELECT skl_sq FROM tbq8_skill)) OR "
                        "(skl2_sq <> 0 AND skl2_sq NOT IN (SELECT skl_sq FROM tbq8_skill)) OR "
                        "(skl3_sq <> 0 AND skl3_sq NOT IN (SELECT skl_sq FROM tbq8_skill)) OR "
                        "skl_num <> (skl1_sq <> 0) + (skl2_sq <> 0) + (skl3_sq <> 0)"},
        {"bonus cards", "SELECT group_concat(bonus_sq) FROM tbq8_team_bonus WHERE "
                        "bonus_card1 NOT IN (SELECT card_sq FROM tbq8_card) OR "
                        "bonus_card2 NOT IN (SELECT card_sq FROM tbq8_card) OR "
                        "bonus_card3 NOT IN (SELECT card_sq FROM tbq8_card)"},
        {"treasure materials", "SELECT group_concat(trea_sq) FROM tbq8_treasure WHERE "
                               "(mat1_sq <> 0 AND mat1_sq NOT IN (SELECT itm_sq FROM tbq8_item)) OR "
                               "(mat2_sq <> 0 AND mat2_sq NOT IN (SELECT itm_sq FROM tbq8_item)) OR "
                               "(mat3_sq <> 0 AND mat3_sq NOT IN (SELECT itm_sq FROM tbq8_item))"},
        {"piece treasures", "SELECT group_concat(itm_sq) FROM tbq8_item WHERE itm_type = 'HAPIC' AND "
                            "itm_trea_sq NOT IN (SELECT trea_sq FROM tbq8_treasure)"},
        {"talk pictures",
         "SELECT group_concat(talk_sq) FROM tbq8_talk WHERE talk_img <> '' AND talk_img NOT IN "
         "(SELECT card_img FROM tbq8_card)"},
        {"card picture names", "SELECT group_concat(card_sq) FROM tbq8_card WHERE length(card_img) <> 9"},
        {"untranslated texts",
         "SELECT group_concat(txt_sq) FROM tbq8_text WHERE txt_jpn IS NULL OR txt_kor IS NULL "
         "OR txt_eng IS NULL"},
    };
    for (const auto& c : checks)
        EXPECT_EQ(DatabaseWorld::querySQL(path, c.danglingQuery), "") << c.what;

    // Every magic code and every target code of the battle has a row.
    std::set<std::string> codes, targets;
    // Tries each number from 1 to 999 through the reader and skips the gaps. A magic numbered 1000
    // or higher would not be seen here.
    for (int no = 1; no < 1000; ++no) {
        MAGIC_DATA m;
        if (g_pDataDB->GetMagicData(no, m)) {
            codes.insert(m.magic_code);
            targets.insert(m.magic_target);
        }
    }
    // Only asks that these codes occur; further codes in the table do no harm.
    for (const char* code : {"DEWAT", "DEFIR", "DETHU", "DEPSN", "DESTN", "DESWD", "DESSC", "DESSH", "DEROA",
                             "DEINS", "DECUD", "DEHEL", "DEDSP", "DEBUF", "DEDBF", "CSZMB", "CCPRL", "CCSLC",
                             "CCSTU", "CCBLD", "CCSLP", "CCWPB", "CCCNF", "CCFER", "CCKNB", "DTFIR", "DTWAT",
                             "DTSTN", "DTTHU", "DTPSN", "DTRID", "DTARC", "DTLAN", "DTPHS", "DTHEL"})
        EXPECT_TRUE(codes.count(code)) << code;
    for (const char* target : {"DBPLA", "DBASE", "DBAST", "DBAAL", "DBESE", "DBEST", "DBEAL", "DBEAO"})
        EXPECT_TRUE(targets.count(target)) << target;
}

} // namespace
