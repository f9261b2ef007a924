// The card detail sheet and the full picture: what the sheet shows of cards
// of the fixture tables, what it does with ids and pictures it cannot find,
// how it closes, which touches it keeps from the screen under it, and the
// two taps of the full picture.

#include "BoxWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "data/CARD_DATA.h"
#include "data/ZRSQLite.h"
#include "ui/CardDetailLayer.h"
#include "ui/CardFullLayer.h"
#include "ui/ShadowLabel.h"
#include "ui/ZRLayer.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using zrtest::BoxWorld;

// Sheet coordinates to the screen: the sheet sits at the window centre.
gx::Point OnSheet(float x, float y) {
    // For example, OnSheet(-150, 0) is the screen point (170, 480), which lies on the card's
    // picture.
    return gx::Point(320 + x, 480 + y);
}

// A card the player owns, as the server sends it: the fixture row of the
// card kind, the awakening grade and any other keys given.
ZRCardData OwnedCard(int cardSq, int grade, const std::map<std::string, std::string>& extra = {}) {
    // Copies of all card rows; row points into this vector, which therefore has to stay unchanged
    // until the keys are built.
    std::vector<CARD_DATA> rows;
    EXPECT_TRUE(g_pDataDB->GetCardDataAll(rows));
    const CARD_DATA* row = nullptr;
    for (const CARD_DATA& r : rows)
        if (r.card_sq == cardSq)
            row = &r;
    // A gtest ASSERT cannot be used in a function that returns a value, so a missing row is only
    // recorded as a failure. The check on row below then keeps the null pointer from being read.
    EXPECT_NE(row, nullptr) << cardSq;
    std::map<std::string, std::string> keys;
    if (row) {
        // std::to_string on a double writes six decimals, so 1001 becomes "1001.000000". The
        // card's parser has to accept numbers in that form.
        auto n = [](double v) { return std::to_string(v); };
        keys = {{"card_sq", n(row->card_sq)},
                {"card_nm_sq", n(row->card_nm_sq)},
                {"card_expl_sq", n(row->card_expl_sq)},
                {"card_img", row->card_img},
                {"card_affil", row->card_affil},
                {"card_class", row->card_class},
                {"card_rarity", n(row->card_rarity)},
                {"card_cost", n(row->card_cost)},
                {"first_hp", n(row->first_hp)},
                {"first_str", n(row->first_str)},
                {"first_int", n(row->first_int)},
                {"first_spd", n(row->first_spd)},
                {"max_hp", n(row->max_hp)},
                {"max_hp2", n(row->max_hp2)},
                {"max_hp3", n(row->max_hp3)},
                {"max_str", n(row->max_str)},
                {"max_str2", n(row->max_str2)},
                {"max_str3", n(row->max_str3)},
                {"max_int", n(row->max_int)},
                {"max_int2", n(row->max_int2)},
                {"max_int3", n(row->max_int3)},
                {"max_spd", n(row->max_spd)},
                {"max_spd2", n(row->max_spd2)},
                {"max_spd3", n(row->max_spd3)},
                {"skl1_sq", n(row->skl1_sq)},
                {"skl2_sq", n(row->skl2_sq)},
                {"skl3_sq", n(row->skl3_sq)},
                {"magic_no", n(row->magic_no)}};
    }
    // These two keys are set even when no row was found. The fixed mc_sq of 7001 lets a test see
    // that the sheet holds the card it was given.
    keys["awk_grade"] = std::to_string(grade);
    keys["mc_sq"] = "7001";
    // The extra keys are written last, so they replace a value of the row with the same name, such
    // as max_spd, or add one the row lacks, such as plus_str.
    for (const auto& [key, value] : extra)
        keys[key] = value;
    // The custom deleter frees the whole JSON tree when the function returns, including the
    // strings added below.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(cJSON_CreateObject(), cJSON_Delete);
    // Every value goes in as a JSON string, the numbers too.
    for (const auto& [key, value] : keys)
        cJSON_AddStringToObject(json.get(), key.c_str(), value.c_str());
    ZRCardData card;
    card.SetDataByJSON(json.get());
    return card;
}

// The file a sprite shows (placeholders carry a mark after it).
std::string PictureOf(const gx::Sprite* sprite) {
    // A missing sprite gives an empty name, so a comparison fails with a readable message instead
    // of a crash.
    if (!sprite || !sprite->getTexture())
        return "";
    std::string name = sprite->getTexture()->getName();
    const std::string mark = "(placeholder)";
    // The mark is cut only from the end, and only when something stands before it:
    // "a(placeholder)" becomes "a". The size check comes first because the subtraction in the
    // comparison would wrap around for a shorter name.
    if (name.size() > mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0)
        name.resize(name.size() - mark.size());
    return name;
}

// The screen that opens the sheet: a layer of the running scene.
struct Opener {
    ZRLayer* screen = nullptr;
    CardDetailLayer* sheet = nullptr;
};

// Builds the chain scene, screen, sheet. The returned pointers are not retained, so they are good
// only while the nodes stay in the scene; after a close the tests search the scene instead of
// using sheet. If Create fails, sheet stays null and the caller has to check it.
Opener Open(BoxWorld& w, const ZRCardData& card) {
    Opener o;
    o.screen = ZRLayer::create();
    w.scene()->addChild(o.screen);
    o.sheet = CardDetailLayer::Create(card);
    EXPECT_NE(o.sheet, nullptr);
    if (o.sheet)
        o.screen->addChild(o.sheet);
    // One step runs before any touch, so the new nodes have been through a frame when the tests
    // tap them.
    w.step();
    return o;
}

// A null label becomes "(none)", which keeps the list's length and shows up as a mismatch at its
// own place.
std::vector<std::string> Strings(const std::vector<gx::Label*>& labels) {
    std::vector<std::string> out;
    for (const gx::Label* l : labels)
        out.push_back(l ? l->getString() : "(none)");
    return out;
}

// One card with all that its sheet should show. The language decides the text sizes: skills use 24
// for language 2, 22 for language 3 and 28 for language 0, and the magic text drops from 30 to 26
// for language 3.
struct Shown {
    const char* what;
    int cardSq;
    int grade;
    int language;
    // Keys that replace or add to the fixture row, as OwnedCard takes them.
    std::map<std::string, std::string> extra;
    std::string picture; // under the data folder
    std::string name;
    std::string cost;
    std::vector<std::string> stats; // STR, HP, INT, SPD
    std::vector<std::string> skills;
    float skillSize;
    std::string magic;
    std::string magicCost;
    std::string magicText;
    float magicTextSize;
    // The rarity tag has a picture of its own for each rarity from 1 to 6.
    const char* tag;
    // The grade marks share a picture between two rarities: 034 for 1 and 2, 036 for 3 and 4, 038
    // for 5 and 6.
    const char* mark;
    // One position per mark, and a card has one mark fewer than its grade. Two marks stand 23
    // apart, as 63 and 86 do for rarity 6, and the first one's x depends on the rarity.
    std::vector<gx::Point> marks;
};

TEST(CardDetail, TheSheetShowsTheCardsNameStatsSkillsMagicAndMarks) {
    // The cases cover the rarities 1 to 6, the grades 1 to 3 and the languages 0 to 3. A bonus is
    // added to the left number of a stat: card 1001 has 468 STR without one, so plus_str 30 gives
    // 498. The right number follows the grade: max_spd 2.5 is shown at grade 1, max_spd3 2.0 at
    // grade 3. The picture has no suffix at grade 1, then _2 and _3.
    const Shown cases[] = {
        {"rarity 6, third grade, three skills",
         1001,
         3,
         2,
         {{"plus_str", "30"}, {"plus_hp", "100"}, {"plus_int", "20"}, {"minus_spd", "0.2"}},
         "p_card2/card_1001_3.dat",
         "Garran Holt",
         "20",
         {"498 / 1404", "2500 / 7200", "470 / 1350", "1.7 / 1.4"},
         {"Vanguard II", "Iron Hide II", "Second Wind II"},
         24,
         "Tidal Lance",
         "x 3",
         "Hurls a spear of water at one enemy. Strong against cavalry.",
         30,
         "icon 039",
         "icon 038",
         {{63, 257}, {86, 257}}},
        {"rarity 4, second grade, one skill, in Thai",
         1004,
         2,
         3,
         {},
         "p_card2/card_1004_2.dat",
         "Edda Kross",
         "14",
         {"372 / 930", "1860 / 4650", "340 / 850", "2.2 / 1.8"},
         {"Vanguard I"},
         22,
         "Venom Mist",
         "x 3",
         "Poisons one enemy; the poison bites every second.",
         26,
         "icon_053",
         "icon 036",
         {{57, 257}}},
        {"rarity 1, first grade, no skill",
         1009,
         1,
         1,
         {{"minus_spd", "0.05"}, {"max_spd", "2.5"}},
         "p_card2/card_1009.dat",
         "Oswin Reeve",
         "5",
         {"192 / 384", "920 / 1840", "165 / 330", "2.8 / 2.5"},
         {},
         28,
         "Arrow Rain",
         "x 6",
         "Archers darken the sky over every enemy.",
         30,
         "icon 033",
         "icon 034",
         {}},
        {"rarity 2, second grade",
         1008,
         2,
         0,
         {},
         "p_card2/card_1008_2.dat",
         "Bram Whitlock",
         "8",
         {"244 / 610", "1200 / 3000", "210 / 525", "2.7 / 2.3"},
         {"Warded II"},
         28,
         "Blade Chain: Second Form",
         "x 6",
         "The chain of cuts, faster and deeper.",
         30,
         "icon_052",
         "icon 034",
         {{57, 257}}},
        {"rarity 3, third grade",
         1006,
         3,
         2,
         {{"first_spd", "2.5"}, {"max_spd3", "2.0"}},
         "p_card2/card_1006_3.dat",
         "Halvard Stone",
         "11",
         {"288 / 864", "1600 / 4800", "275 / 825", "2.5 / 2.0"},
         {"Iron Hide II"},
         24,
         "Sword Dance",
         "x 4",
         "A whirl of blades at one enemy.",
         30,
         "icon 035",
         "icon 036",
         {{45, 257}, {68, 257}}},
        {"rarity 5, first grade, two skills",
         1002,
         1,
         2,
         {{"first_spd", "2.3"}, {"max_spd", "1.9"}},
         "p_card2/card_1002.dat",
         "Mirel Vask",
         "17",
         {"416 / 832", "2120 / 4240", "375 / 750", "2.3 / 1.9"},
         {"Vanguard I", "Quick Hands II"},
         24,
         "Wildfire",
         "x 4",
         "Sets one enemy and its neighbours ablaze. Strong against archers.",
         30,
         "icon 037",
         "icon 038",
         {}},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a world of its own, so the language, the scene and the nodes of one card
        // do not reach the next.
        BoxWorld w;
        // The language has to be set after the world is built, which prepares the game data, and
        // before the sheet is created, which looks up its texts.
        ZRGameData::GetInst()->m_eLanguage = c.language;
        const ZRCardData card = OwnedCard(c.cardSq, c.grade, c.extra);
        Opener o = Open(w, card);
        CardDetailLayer* sheet = o.sheet;
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->getParent(), o.screen);
        EXPECT_EQ(sheet->getPosition(), gx::Point(320, 480));
        EXPECT_EQ(sheet->GetCard().mc_sq, 7001);

        ASSERT_NE(sheet->GetPicture(), nullptr);
        EXPECT_EQ(PictureOf(sheet->GetPicture()), ZRUTIL::g_sWriteDir + c.picture);
        EXPECT_EQ(sheet->GetPicture()->getPosition(), gx::Point(-187, 87));
        // The sheet scales the picture to a width of 246, so the scaled bounding box is measured
        // and not the size of the texture.
        EXPECT_NEAR(sheet->GetPicture()->boundingBox().size.width, 246, 0.01);

        ASSERT_NE(sheet->GetNameLabel(), nullptr);
        EXPECT_EQ(sheet->GetNameLabel()->getString(), c.name);
        ASSERT_NE(sheet->GetCostLabel(), nullptr);
        EXPECT_EQ(sheet->GetCostLabel()->getString(), c.cost);
        // Copied into a vector because that is what Strings takes. The order is STR, HP, INT, SPD,
        // as in the expected list.
        std::vector<gx::Label*> stats(sheet->GetStatLabels().begin(), sheet->GetStatLabels().end());
        EXPECT_EQ(Strings(stats), c.stats);

        EXPECT_EQ(Strings(sheet->GetSkillLabels()), c.skills);
        for (size_t i = 0; i < sheet->GetSkillLabels().size(); ++i) {
            gx::Label* label = sheet->GetSkillLabels()[i];
            // Rows are 61 apart: y is 60, -1 and -62. The float in 61.0f matters, because with a
            // plain 61 the product with the size_t index would be unsigned and 60 minus 122 would
            // wrap around.
            EXPECT_EQ(label->getPosition(), gx::Point(157, 60 - 61.0f * i));
            EXPECT_FLOAT_EQ(label->getFontSize(), c.skillSize);
        }

        ASSERT_NE(sheet->GetMagicNameLabel(), nullptr);
        EXPECT_EQ(sheet->GetMagicNameLabel()->getString(), c.magic);
        EXPECT_EQ(sheet->GetMagicCostLabel()->getString(), c.magicCost);
        EXPECT_EQ(sheet->GetMagicExplLabel()->getString(), c.magicText);
        EXPECT_FLOAT_EQ(sheet->GetMagicExplLabel()->getFontSize(), c.magicTextSize);
        EXPECT_EQ(sheet->GetMagicExplLabel()->getDimensions().width, 600);
        // The magic name's box is wider for the longer Thai names.
        const float nameBox = c.language == 3 ? 300 : 215;
        // The box has no getter, so it is found by its position. Counting the matches keeps the
        // size check from passing unnoticed when no box stands there.
        size_t boxes = 0;
        for (gx::Scale9Sprite* box : zrtest::findNodes<gx::Scale9Sprite>(sheet))
            if (box->getPosition() == gx::Point(0, -122)) {
                EXPECT_EQ(box->getContentSize(), gx::Size(nameBox, 32));
                ++boxes;
            }
        EXPECT_EQ(boxes, 1u);

        ASSERT_NE(sheet->GetRarityTag(), nullptr);
        EXPECT_EQ(PictureOf(sheet->GetRarityTag()), ZRUTIL::GetResDir(11, c.tag));
        EXPECT_EQ(sheet->GetRarityTag()->getPosition(), gx::Point(17, 250));
        // The sizes have to agree before the loop, which uses one index for both lists.
        ASSERT_EQ(sheet->GetMarks().size(), c.marks.size());
        for (size_t i = 0; i < c.marks.size(); ++i) {
            EXPECT_EQ(PictureOf(sheet->GetMarks()[i]), ZRUTIL::GetResDir(11, c.mark));
            EXPECT_EQ(sheet->GetMarks()[i]->getPosition(), c.marks[i]);
        }

        // The fixed captions come from the database, not the fallback.
        auto shadows = zrtest::findNodes<ShadowLabel>(sheet);
        std::vector<std::string> captions;
        for (ShadowLabel* s : shadows)
            captions.push_back(s->getString());
        for (int id : {97, 96, 98, 618, 1074}) {
            // An id missing from the database gives the same fallback text here and on the sheet,
            // so the search below would still succeed. Comparing with the fallback first rules
            // that out.
            EXPECT_NE(BoxWorld::T(id), BoxWorld::T(ZRSQLite::kFallbackTextID)) << id;
            EXPECT_NE(std::find(captions.begin(), captions.end(), BoxWorld::T(id)), captions.end()) << id;
        }
    }
}

TEST(CardDetail, GradesOutsideTheirRangeAndUnknownRaritiesDrawWhatTheyCan) {
    // The expected result for one rarity and grade: whether there is a tag, and how many marks.
    struct Marks {
        int rarity;
        int grade;
        bool tag;
        size_t marks;
    };
    // For rarity 6, grade 0 gives no marks and grade 7 stops at two, the number grade 3 has. The
    // rarities 0 and 7 lie just outside 1 to 6 and get neither a tag nor marks, whatever the
    // grade.
    const Marks cases[] = {{6, 0, true, 0}, {6, 7, true, 2}, {0, 3, false, 0}, {7, 2, false, 0}};
    for (const Marks& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rarity << " " << c.grade);
        BoxWorld w;
        ZRCardData card = OwnedCard(1001, 1);
        // Set on the finished card instead of through the keys, so these exact values reach the
        // sheet without passing through the JSON reading.
        card.card_rarity = c.rarity;
        card.awk_grade = c.grade;
        Opener o = Open(w, card);
        ASSERT_NE(o.sheet, nullptr);
        EXPECT_EQ(o.sheet->GetRarityTag() != nullptr, c.tag);
        EXPECT_EQ(o.sheet->GetMarks().size(), c.marks);
    }
}

TEST(CardDetail, ALongNameIsCutAtEighteenCharacters) {
    BoxWorld w;
    // The rows go into the world's installed database before any sheet looks them up. Only txt_jpn
    // carries the name; the other columns hold 'x', so reading a different column would show at
    // once.
    ASSERT_TRUE(BoxWorld::runSQL(w.installedPath("zr_data.db2"),
                                 "INSERT INTO tbq8_text (txt_sq, txt_jpn, txt_kor, txt_eng) VALUES "
                                 "(2009901, 'Aurelia of the Western Marches', 'x', 'x'),"
                                 "(2009902, 'Eighteen letters!!', 'x', 'x')"));
    struct Name {
        int textId;
        std::string shown;
    };
    // The first name keeps 18 characters, "Aurelia of the Wes", and gets three dots. The second is
    // exactly 18 long: nothing is lost, yet the dots are added too, so the cut begins at 18 and
    // not at 19.
    for (const Name& n : {Name{2009901, "Aurelia of the Wes..."}, Name{2009902, "Eighteen letters!!..."}}) {
        ZRCardData card = OwnedCard(1001, 1, {{"card_nm_sq", std::to_string(n.textId)}});
        // This sheet is not put into the scene; Create alone fills the labels.
        CardDetailLayer* sheet = CardDetailLayer::Create(card);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetNameLabel()->getString(), n.shown);
    }
}

TEST(CardDetail, DatabaseTextsAreShownAsTheyStandWithoutLineBreakMarks) {
    BoxWorld w;
    // Format marks in texts must come out as written; the description's
    // backslash-n marks are dropped.
    const std::pair<int, const char*> texts[] = {
        {55, "Mor%s%nale"},
        {2001001, "%s%s%s%n"},
        {2400002, "100%d sure"},
        {2300101, "Line one\\nline two\\n"},
    };
    // All three language columns get the same text, so the result does not depend on the language.
    // The values are placed in the statement as they are, which works because none of them
    // contains a quote.
    for (const auto& [id, text] : texts) {
        const std::string value = std::string("'") + text + "'";
        ASSERT_TRUE(BoxWorld::runSQL(w.installedPath("zr_data.db2"),
                                     "UPDATE tbq8_text SET txt_jpn = " + value + ", txt_kor = " + value +
                                         ", txt_eng = " + value + " WHERE txt_sq = " + std::to_string(id)));
    }
    // The texts changed above belong to this card: 2001001 is its name, 2400002 its first skill,
    // 2300101 its magic's description, and 55 the word before the magic's cost.
    Opener o = Open(w, OwnedCard(1001, 3));
    ASSERT_NE(o.sheet, nullptr);
    EXPECT_EQ(o.sheet->GetNameLabel()->getString(), "%s%s%s%n");
    EXPECT_EQ(o.sheet->GetSkillLabels().front()->getString(), "100%d sure");
    EXPECT_EQ(o.sheet->GetMagicCostLabel()->getString(), "Mor%s%nale 3");
    // The marks vanish without leaving a space, so "one" and "line" run together.
    EXPECT_EQ(o.sheet->GetMagicExplLabel()->getString(), "Line oneline two");
}

TEST(CardDetail, MissingSkillsMagicAndTextsLeaveThoseTextsEmptyAndAreLogged) {
    // The keys that replace those of card 1001, then the skills, log lines and name expected from
    // them.
    struct Missing {
        const char* what;
        std::map<std::string, std::string> keys;
        std::vector<std::string> skills;
        std::vector<std::string> logged;
        std::string name;
    };
    // An id of zero or below means no skill and gives no row. A positive id that the table lacks
    // keeps its row with an empty text. In the second case 999 gives the empty row, 0 is passed
    // over and 4 moves up, which makes two rows: "" and "Iron Hide II".
    const Missing cases[] = {
        {"no skills, no magic",
         {{"skl1_sq", "0"}, {"skl2_sq", "-3"}, {"skl3_sq", "0"}, {"magic_no", "0"}},
         {},
         {"no magic 0"},
         "Garran Holt"},
        {"ids the tables do not have",
         {{"skl1_sq", "999"},
          {"skl2_sq", "0"},
          {"skl3_sq", "4"},
          {"magic_no", "999"},
          {"card_nm_sq", "2009999"}},
         {"", "Iron Hide II"},
         {"no skill 999", "no magic 999", "no text 2009999"},
         ""},
    };
    for (const Missing& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWorld w;
        // Capturing starts before the sheet is created, since the missing ids are reported while
        // it is built.
        zrtest::CapturedLog log;
        Opener o = Open(w, OwnedCard(1001, 1, c.keys));
        ASSERT_NE(o.sheet, nullptr);
        EXPECT_EQ(o.sheet->GetNameLabel()->getString(), c.name);
        EXPECT_EQ(Strings(o.sheet->GetSkillLabels()), c.skills);
        // The rows are counted apart from the labels, so an unused skill must not leave an empty
        // row behind.
        EXPECT_EQ(o.sheet->GetSkillRows().size(), c.skills.size());
        // Empty rather than the network-error fallback text.
        EXPECT_EQ(o.sheet->GetMagicNameLabel()->getString(), "");
        EXPECT_EQ(o.sheet->GetMagicCostLabel()->getString(), "");
        EXPECT_EQ(o.sheet->GetMagicExplLabel()->getString(), "");
        for (const std::string& line : c.logged)
            EXPECT_TRUE(log.contains(line)) << line;
        // The stats and the way out are still there.
        EXPECT_EQ(o.sheet->GetStatLabels()[0]->getString(), "468 / 936");
        ASSERT_NE(o.sheet->GetOKButton(), nullptr);
        zrtest::tapNode(o.sheet->GetOKButton());
        // The scene is searched because the pointer in o.sheet may no longer be valid once the
        // sheet has closed.
        EXPECT_TRUE(zrtest::findNodes<CardDetailLayer>(w.scene()).empty());
    }
}

TEST(CardDetail, APictureNameThatIsNoPlainFileNameShowsNoPicture) {
    // A relative path that climbs up, an absolute path and a name with a backslash. For each, the
    // sheet opens without a picture and logs the card's number.
    for (const char* name : {"../../zr_data", "/etc/passwd", "p\\q"}) {
        SCOPED_TRACE(name);
        BoxWorld w;
        zrtest::CapturedLog log;
        Opener o = Open(w, OwnedCard(1001, 1, {{"card_img", name}}));
        ASSERT_NE(o.sheet, nullptr);
        EXPECT_EQ(o.sheet->GetPicture(), nullptr);
        EXPECT_TRUE(log.contains("no picture for card 1001"));
        // The full view opens without a picture and still closes.
        zrtest::tap(OnSheet(-150, 0));
        // The tap lands where the picture would be: it is centred at x -187 and 246 wide, so it
        // spans -310 to -64. That area opens the full view even when nothing is drawn there.
        auto full = zrtest::findNodes<CardFullLayer>(w.scene());
        ASSERT_EQ(full.size(), 1u);
        EXPECT_EQ(full[0]->GetPicture(), nullptr);
        zrtest::tap(OnSheet(0, 0));
        zrtest::tap(OnSheet(0, 0));
        // The first tap hid the banner and the second started the way back; a quarter of a second
        // is enough for it to finish.
        w.advance(0.25f);
        EXPECT_TRUE(zrtest::findNodes<CardFullLayer>(w.scene()).empty());
    }
}

TEST(CardDetail, OKAndBackCloseTheSheetWithTheirSounds) {
    // One way to close the sheet: ok picks the button, and sound is the number of the effect it
    // should play.
    struct Close {
        const char* what;
        bool ok;
        int sound;
    };
    for (const Close& c : {Close{"OK", true, 0}, Close{"back", false, 1}}) {
        SCOPED_TRACE(c.what);
        BoxWorld w;
        Opener o = Open(w, OwnedCard(1004, 2));
        ASSERT_NE(o.sheet, nullptr);
        gx::ControlButton* button = c.ok ? o.sheet->GetOKButton() : o.sheet->GetBackButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTouchPriority(), CardDetailLayer::kButtonPriority);
        EXPECT_EQ(button->getPosition(), c.ok ? gx::Point(0, -273) : gx::Point(-260, 312));
        EXPECT_EQ(button->getPreferredSize(), c.ok ? gx::Size(230, 94) : gx::Size(111, 74));
        // Down alone plays the click but leaves the sheet up.
        const gx::Point at = zrtest::nodeCentre(button);
        // Press and release are sent apart because they do different things: the sound belongs to
        // the press, the closing to the release.
        zrtest::touchDown(at);
        EXPECT_EQ(BoxWorld::effectPlays(c.sound), 1u);
        EXPECT_EQ(o.sheet->getParent(), o.screen);
        zrtest::touchUp(at);
        EXPECT_TRUE(zrtest::findNodes<CardDetailLayer>(w.scene()).empty());
        // Only the sheet goes; the screen that opened it stays in the scene.
        EXPECT_EQ(o.screen->getParent(), w.scene());
        // Nothing of the sheet is left taking touches.
        zrtest::tap(at);
        // The place of the picture is tapped too, since a touch area left behind there would open
        // the full view.
        zrtest::tap(OnSheet(-150, 0));
        EXPECT_TRUE(zrtest::findNodes<CardFullLayer>(w.scene()).empty());
    }
}

TEST(CardDetail, TouchesUnderTheSheetAreKeptFromTheScreenBelow) {
    BoxWorld w;
    zrtest::HandlerLog* log = w.handlers();
    ZRLayer* screen = ZRLayer::create();
    w.scene()->addChild(screen);
    // The opener's controls over the whole window: a list (1), an ordinary
    // button (0) and, as a popup opener has, a blocker (-4).
    for (int priority : {1, 0, -4}) {
        // Each button covers the whole 640 by 960 window, so a touch the sheet lets through is
        // logged wherever it lands.
        gx::ControlButton* b =
            ZR_Default::MakeIconButton(screen, gx::Rect(0, 0, 1, 1), gx::Size(640, 960), gx::Point(320, 480));
        b->setTouchPriority(priority);
        b->addHandler(log, GX_CONTROL(zrtest::HandlerLog::A), gx::ControlEvent::TouchDown);
    }
    w.step();
    // Open is not used here because it makes its own screen; the sheet has to be added to this
    // one, after the controls it should cover.
    Opener o{screen, CardDetailLayer::Create(OwnedCard(1001, 3))};
    ASSERT_NE(o.sheet, nullptr);
    screen->addChild(o.sheet);
    w.step();

    struct Tap {
        gx::Point at;
        bool reachesScreen;
        bool opensPicture;
    };
    // The point at y 350 still belongs to the sheet, while y 360 is past its upper edge and
    // reaches the screen. The tap on the picture has to stay last: the full view it opens is not
    // closed and would take the taps after it.
    const Tap taps[] = {
        {OnSheet(0, 0), false, false},      {OnSheet(250, -200), false, false},
        {OnSheet(-300, 350), false, false}, {OnSheet(0, 360), true, false},
        {OnSheet(-150, 0), false, true},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(testing::Message() << t.at.x << "," << t.at.y);
        // Cleared for each tap, so an entry can only come from the current one.
        log->calls.clear();
        zrtest::tap(t.at);
        EXPECT_EQ(!log->calls.empty(), t.reachesScreen);
        auto full = zrtest::findNodes<CardFullLayer>(w.scene());
        EXPECT_EQ(full.size(), t.opensPicture ? 1u : 0u);
        // A tap beside the sheet does not close it either.
        EXPECT_EQ(o.sheet->getParent(), o.screen);
    }
}

TEST(CardDetail, TheFullPictureZoomsHidesItsBannerThenCloses) {
    BoxWorld w;
    Opener o = Open(w, OwnedCard(1001, 3));
    ASSERT_NE(o.sheet, nullptr);
    zrtest::tap(OnSheet(-150, 0));
    auto found = zrtest::findNodes<CardFullLayer>(w.scene());
    ASSERT_EQ(found.size(), 1u);
    CardFullLayer* full = found[0];
    // The full view hangs on the running scene and not on the sheet that opened it.
    EXPECT_EQ(full->getParent(), w.scene());
    // The name includes the grade's suffix, so the full view shows the same grade as the sheet.
    EXPECT_EQ(full->GetPictureName(), "card_1001_3");
    EXPECT_EQ(full->GetNameTextId(), 2001001);
    EXPECT_EQ(full->GetDescriptionTextId(), 2101001);
    EXPECT_EQ(full->GetState(), 0);
    ASSERT_NE(full->GetPicture(), nullptr);
    ASSERT_NE(full->GetBackdrop(), nullptr);
    ASSERT_NE(full->GetBanner(), nullptr);
    EXPECT_EQ(PictureOf(full->GetPicture()), ZRUTIL::GetResDir(1, "card_1001_3"));
    EXPECT_EQ(full->GetPicture()->getZOrder(), 100);
    EXPECT_EQ(full->GetBanner()->getZOrder(), 101);
    auto banner = zrtest::findNodes<ShadowLabel>(full->GetBanner());
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_EQ(banner[0]->getString(), "Garran Holt");
    EXPECT_EQ(banner[0]->getPosition(), gx::Point(0, 420));

    gx::Sprite* picture = full->GetPicture();
    // Held until the release below, so the sprite outlives the layer when that closes.
    picture->retain();
    // The scale at which the picture is 246 wide, as on the sheet. It is the end value of the way
    // back.
    const float rest = 246 / picture->getContentSize().width;
    // Long enough for the opening zoom to finish, so the exact end values can be compared.
    w.advance(0.25f);
    EXPECT_EQ(full->GetPicture()->getPosition(), gx::Point(0, 0));
    EXPECT_FLOAT_EQ(full->GetPicture()->getScale(), CardFullLayer::kZoomScale);
    EXPECT_EQ(full->GetBackdrop()->getOpacity(), 220);
    EXPECT_EQ(full->GetBackdrop()->boundingBox().size, gx::Size(640, 960));

    // Over the sheet's OK button: the first tap only hides the banner.
    zrtest::tapNode(o.sheet->GetOKButton());
    EXPECT_EQ(full->GetState(), 1);
    EXPECT_FALSE(full->GetBanner()->isVisible());
    // The sheet is still there, so the tap on its OK button did not get through the full view.
    EXPECT_EQ(o.sheet->getParent(), o.screen);

    // The second starts the way back; a third during it starts it again.
    zrtest::tap(OnSheet(0, 0));
    // Stops partway through the way back. The picture has left the centre for the left side, and
    // its scale lies between the zoomed one and rest.
    w.advance(0.1f);
    EXPECT_EQ(full->getParent(), w.scene());
    // On its way back to where the sheet shows it, at the sheet's size.
    EXPECT_LT(picture->getPosition().x, -10);
    EXPECT_GT(picture->getPosition().x, -160);
    EXPECT_GT(picture->getScale(), CardFullLayer::kZoomScale);
    EXPECT_LT(picture->getScale(), rest);
    zrtest::tap(OnSheet(0, 0));
    // This makes 0.25 seconds since the second tap, after which the layer would be gone in the
    // other tests. It is still there because the third tap restarted the way back only 0.15
    // seconds ago.
    w.advance(0.15f);
    ASSERT_EQ(zrtest::findNodes<CardFullLayer>(w.scene()).size(), 1u);
    EXPECT_GT(full->GetBackdrop()->getOpacity(), 0);
    // Now 0.25 seconds have passed since the third tap, and the restarted way back is over.
    w.advance(0.1f);
    EXPECT_TRUE(zrtest::findNodes<CardFullLayer>(w.scene()).empty());
    EXPECT_EQ(o.sheet->getParent(), o.screen);
    picture->release();

    // The sheet takes touches again.
    zrtest::tapNode(o.sheet->GetBackButton());
    EXPECT_TRUE(zrtest::findNodes<CardDetailLayer>(w.scene()).empty());
}

TEST(CardDetail, WithoutAnyPicturesTheSheetAndTheFullViewStillOpenAndClose) {
    BoxWorld w;
    // With placeholders off, pictures that are not found give no sprite at all, so the picture,
    // the tag and later the backdrop are null. The texts do not depend on them.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    zrtest::CapturedLog log;
    Opener o = Open(w, OwnedCard(1002, 1));
    ASSERT_NE(o.sheet, nullptr);
    EXPECT_EQ(o.sheet->GetPicture(), nullptr);
    EXPECT_EQ(o.sheet->GetRarityTag(), nullptr);
    EXPECT_TRUE(log.contains("Error... MakeSprite"));
    EXPECT_EQ(o.sheet->GetNameLabel()->getString(), "Mirel Vask");

    zrtest::tap(OnSheet(-150, 0));
    auto found = zrtest::findNodes<CardFullLayer>(w.scene());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->GetBackdrop(), nullptr);
    // The same two taps as with a picture: the states advance and the layer closes although there
    // is nothing to fade or move.
    zrtest::tap(OnSheet(0, 0));
    zrtest::tap(OnSheet(0, 0));
    w.advance(0.25f);
    EXPECT_TRUE(zrtest::findNodes<CardFullLayer>(w.scene()).empty());
    // The sheet is still a child of the screen here, so o.sheet can be used to reach its button.
    zrtest::tapNode(o.sheet->GetOKButton());
    EXPECT_TRUE(zrtest::findNodes<CardDetailLayer>(w.scene()).empty());
}

} // namespace
