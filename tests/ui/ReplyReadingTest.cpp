// Reading server replies through ZRReply: numbers sent as strings or JSON
// numbers, held to the field's range (and logged) instead of wrapping,
// values of the wrong type read as absent, nested objects, and lists whose
// count is larger than their array or that hold non-records.

#include "DatabaseWorld.h"

#include "data/ZRJsonField.h"
#include "data/ZRReply.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Json {
    explicit Json(const std::string& text) : root(cJSON_Parse(text.c_str()), cJSON_Delete) {}
    ZRReply reply() const { return ZRReply(root.get()); }
    std::unique_ptr<cJSON, void (*)(cJSON*)> root;
};

TEST(ReplyReading, NumbersTextsAndListsAsTheServerSendsThem) {
    // "v" holds the value; the fallbacks are -1.
    struct Field {
        const char* value; // JSON text, null: no "v" at all
        bool number;       // Read of an int succeeds
        int asInt;
        long asLong;
        float asFloat;
        const char* asText; // null: Text falls back
        bool held;          // logged as held in range (as an int)
    };
    const Field fields[] = {
        {R"("12")", true, 12, 12, 12, "12", false},
        {"12", true, 12, 12, 12, nullptr, false},
        {"12.9", true, 12, 12, 12.9f, nullptr, false},
        {R"("-7")", true, -7, -7, -7, "-7", false},
        {R"("  42 apples")", true, 42, 42, 42, "  42 apples", false},
        {R"("abc")", true, 0, 0, 0, "abc", false},
        {R"("")", true, 0, 0, 0, "", false},
        {R"("99999999999")", true, INT_MAX, 99999999999L, 99999999999.0f, "99999999999", true},
        {"-99999999999", true, INT_MIN, -99999999999L, -99999999999.0f, nullptr, true},
        {R"("-99999999999999999999999")", true, INT_MIN, LONG_MIN, -1e23f, "-99999999999999999999999", true},
        {"1e300", true, INT_MAX, LONG_MAX, FLT_MAX, nullptr, true},
        {"true", false, -1, -1, -1, nullptr, false},
        {"null", false, -1, -1, -1, nullptr, false},
        {"[1]", false, -1, -1, -1, nullptr, false},
        {R"({"a":1})", false, -1, -1, -1, nullptr, false},
        {nullptr, false, -1, -1, -1, nullptr, false},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.value ? f.value : "(absent)");
        const Json json(f.value ? std::string(R"({"v":)") + f.value + "}" : "{}");
        const ZRReply reply = json.reply();
        ASSERT_TRUE(reply);
        zrtest::CapturedLog log;
        int read = -1;
        EXPECT_EQ(reply.Read("v", read), f.number);
        EXPECT_EQ(read, f.asInt);
        EXPECT_EQ(reply.Int("v", -1), f.asInt);
        EXPECT_EQ(reply.Long("v", -1), f.asLong);
        EXPECT_FLOAT_EQ(reply.Float("v", -1), f.asFloat);
        EXPECT_EQ(reply.Text("v", "-1"), f.asText ? f.asText : "-1");
        EXPECT_EQ(log.contains("\"v\" out of range"), f.held);
        // The older readers give the same.
        int old = -1;
        EXPECT_EQ(ZRJsonField::Int(json.root.get(), "v", old), f.number);
        EXPECT_EQ(old, f.asInt);
    }

    // Numbers kept as text (a version, a clock string, a level label) go
    // through the same conversion.
    struct Text {
        const char* text;
        long long asInt; // held to the int range
        bool held;
    };
    const Text texts[] = {
        {"42", 42, false},   {"  -7 apples", -7, false},     {"", 0, false},
        {"LV", 0, false},    {"99999999999", INT_MAX, true}, {"-99999999999999999999999", INT_MIN, true},
        {nullptr, 0, false},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.text ? t.text : "(null)");
        zrtest::CapturedLog log;
        EXPECT_EQ(ZRReply::NumberOfText(t.text, "v", INT_MIN, INT_MAX), t.asInt);
        EXPECT_EQ(log.contains("\"v\" out of range"), t.held);
    }

    // Held to a range of the caller's, the yes of the server, nested objects.
    const Json record(R"({"lvl":"150","neg":"-5","yn":"Y","no":"N","low":"y","one":1,)"
                      R"("data":{"friend_limit_cnt":"40","deep":{"n":3}},"list":[1]})");
    const ZRReply r = record.reply();
    EXPECT_EQ(r.Clamped("lvl", 0, 100, -1), 100);
    EXPECT_EQ(r.Clamped("neg", 0, 100, -1), 0);
    EXPECT_EQ(r.Clamped("none", 0, 100, -1), -1);
    EXPECT_TRUE(r.Yes("yn"));
    EXPECT_FALSE(r.Yes("no"));
    EXPECT_FALSE(r.Yes("low"));
    EXPECT_FALSE(r.Yes("one"));
    EXPECT_EQ(r.Object("data").Int("friend_limit_cnt", -1), 40);
    EXPECT_EQ(r.Object("data").Object("deep").Int("n"), 3);
    EXPECT_FALSE(r.Object("list")) << "an array is no object";
    EXPECT_FALSE(r.Object("lvl"));
    EXPECT_EQ(r.Object("missing").Object("deeper").Int("n", -1), -1);
    EXPECT_FALSE(ZRReply(nullptr));
    EXPECT_EQ(ZRReply(nullptr).Int("x", 5), 5);

    // Lists: "n" counts the array "a".
    struct List {
        const char* name;
        const char* json;
        size_t count;                 // walked
        std::vector<int> records;     // the "id" of each record the walk yields
        std::vector<bool> atIsRecord; // At(i) for i < count
        bool clipped;                 // logged: the count was larger than the array
    };
    const List lists[] = {
        {"count below the array",
         R"({"n":"2","a":[{"id":1},{"id":2},{"id":3}]})",
         2,
         {1, 2},
         {true, true},
         false},
        {"count as a number",
         R"({"n":3,"a":[{"id":1},{"id":2},{"id":3}]})",
         3,
         {1, 2, 3},
         {true, true, true},
         false},
        {"count past the array", R"({"n":"40","a":[{"id":1},{"id":2}]})", 2, {1, 2}, {true, true}, true},
        {"huge count", R"({"n":"99999999999999999999","a":[{"id":1}]})", 1, {1}, {true}, true},
        {"negative count", R"({"n":"-4","a":[{"id":1}]})", 0, {}, {}, false},
        {"no count", R"({"a":[{"id":1}]})", 0, {}, {}, false},
        {"count of another type", R"({"n":[2],"a":[{"id":1}]})", 0, {}, {}, false},
        {"no array", R"({"n":"2"})", 0, {}, {}, false},
        {"an object for the array", R"({"n":"2","a":{"id":1}})", 0, {}, {}, false},
        {"non-records",
         R"({"n":"4","a":[7,{"id":1},"x",{"id":2}]})",
         4,
         {1, 2},
         {false, true, false, true},
         false},
    };
    for (const List& l : lists) {
        SCOPED_TRACE(l.name);
        const Json json(l.json);
        zrtest::CapturedLog log;
        const ZRReply::Rows rows = json.reply().List("n", "a");
        EXPECT_EQ(rows.Count(), l.count);
        std::vector<int> ids;
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            ids.push_back((*it).Int("id"));
            // A record's place in the array counts the non-records before it.
            EXPECT_EQ(rows.At(it.Index()).Int("id"), ids.back());
        }
        EXPECT_EQ(ids, l.records);
        for (size_t i = 0; i < l.atIsRecord.size(); ++i)
            EXPECT_EQ(static_cast<bool>(rows.At(i)), l.atIsRecord[i]) << "element " << i;
        EXPECT_FALSE(rows.At(l.count)) << "past the count";
        EXPECT_EQ(log.contains("reply list a: count"), l.clipped);
    }
    const Json all(R"({"a":[{"id":1},5,{"id":3}]})");
    EXPECT_EQ(all.reply().List("a").Count(), 3u);
}

} // namespace

namespace {

TEST(ReplyReading, ArraysOfNumbersReadWholeHeldToIntAndSkipWhatIsNoNumber) {
    const Json json(
        R"({"drops":[1000001,"1000002",3.9,"x",{"a":1},null,99999999999,-99999999999],"none":5})");
    const ZRReply reply = json.reply();
    EXPECT_EQ(reply.Ints("drops"), (std::vector<int>{1000001, 1000002, 3, 0, INT_MAX, INT_MIN}));
    EXPECT_TRUE(reply.Ints("none").empty()) << "a number is no array";
    EXPECT_TRUE(reply.Ints("missing").empty());
    EXPECT_TRUE(ZRReply().Ints("drops").empty());
}

} // namespace
