/*
 * Checks how form bodies are built and whether they survive the trip to a server. Fields go in
 * through add(), which percent-encodes text and writes numbers as text, and str() gives the joined
 * body. The first tests compare that text exactly; the last one posts it with ZRNetwork and
 * compares the fields the server decoded.
 */
#include "Receiver.h"
#include "ServerWorld.h"

#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"

#include "DatabaseWorld.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using zrtest::ServerWorld;

// Encoding goes byte by byte, so a three-byte UTF-8 character becomes three triples: ED 95 9C
// gives %ED%95%9C. A space becomes %20 and a plus sign %2B, which keeps the two apart.
TEST(ZRFormBody, EncodesEveryValueByteThatIsNotPlain) {
    struct Case {
        // A std::string, so that a value may contain a zero byte; that case passes its length of
        // 2, as the text would otherwise end at the zero.
        std::string value;
        std::string encoded;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a&b", "a%26b"},
        {"k=v", "k%3Dv"},
        {"100%", "100%25"},
        {"a b+c", "a%20b%2Bc"},
        {"\xED\x95\x9C\xEA\xB8\x80", "%ED%95%9C%EA%B8%80"},
        {"/?#'\"<>\n", "%2F%3F%23%27%22%3C%3E%0A"},
        {std::string("\0\xff", 2), "%00%FF"},
        {"", ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ZRFormBody::Encode(k.value), k.encoded) << k.value;
}

TEST(ZRFormBody, JoinsFieldsInOrderWithNumbersAsTheirText) {
    ZRFormBody body;
    EXPECT_TRUE(body.empty());
    // 9000000000 does not fit in 32 bits, so it shows that the wide value is kept whole.
    body.add("fm_chapno", 3).add("fm_sectno", -2).add("fm_mc_sq", 9000000000LL).add("fm_nick", "A&B");
    // An empty value still leaves its name and the equals sign in the body.
    body.add("fm_clientver", 4.1, 1).add("fm_empty", std::string());
    EXPECT_EQ(body.str(),
              "fm_chapno=3&fm_sectno=-2&fm_mc_sq=9000000000&fm_nick=A%26B&fm_clientver=4.1&fm_empty=");
    EXPECT_STREQ(body.c_str(), body.str().c_str());
}

TEST(ZRFormBody, RealNumbersAreWrittenWholeOrRefused) {
    struct Case {
        double value;
        // Values outside the usual range are tried too: -3 acts like 0 and turns 0.5 into "0",
        // while 20 gives twenty digits after the point.
        int decimals;
        std::string text; // "" refused
    };
    // The text takes 301 + 1 + 1 = 303 characters and a terminating zero.
    char nearest[400];
    std::snprintf(nearest, sizeof nearest, "%.1f", 1e300); // 301 digits, the point and one decimal
    const Case cases[] = {
        {1e300, 1, nearest},   {-123456789012345678.0, 0, "-123456789012345680"},
        {0.5, -3, "0"},        {1.0 / 3.0, 20, "0.33333333333333331483"},
        {std::nan(""), 1, ""}, {HUGE_VAL, 1, ""},
        {-HUGE_VAL, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        zrtest::CapturedLog log;
        ZRFormBody body;
        // The tested field stands between two others, so a refused one must vanish with its name
        // and its separator and leave "fm_a=1&fm_b=2".
        body.add("fm_a", 1).add("fm_x", c.value, c.decimals).add("fm_b", 2);
        if (c.text.empty()) {
            EXPECT_TRUE(body.refused());
            EXPECT_EQ(body.str(), "fm_a=1&fm_b=2");
            EXPECT_TRUE(log.contains("fm_x is not a finite number"));
        } else {
            EXPECT_FALSE(body.refused());
            EXPECT_EQ(body.str(), "fm_a=1&fm_x=" + c.text + "&fm_b=2");
        }
    }
    EXPECT_EQ(std::string(nearest).size(), 303u);
}

TEST(ZRFormBody, ValuesReachTheServerAsTheyWereTyped) {
    // Values that change if they are sent raw: "a&fm_gold=99999" would arrive as two fields, and
    // "%41" as "A".
    const std::string values[] = {
        "a&fm_gold=99999",
        "x=y",
        "100%",
        "%41",
        "plus+sign",
        "two  spaces",
        "\xED\x95\x9C\xEA\xB8\x80 \xEB\x8B\x89",
    };
    ServerWorld w;
    w.server().addJson("/login/Regist.php", "{\"result\":1}");
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        // Without this the record would also hold the earlier values' requests, and the size check
        // below would fail from the second value on.
        w.server().clearRecord();
        ZRFormBody body;
        body.add("fm_playerkey", "guest.1").add("fm_nick", v).add("fm_affil", 2);
        ASSERT_NE(ZRNetwork::loadJSONSynchronous(w.url("/login/Regist.php").c_str(), body.str()), nullptr);
        auto seen = w.server().requests();
        ASSERT_EQ(seen.size(), 1u);
        zrserver::Fields expected = {{"fm_playerkey", "guest.1"}, {"fm_nick", v}, {"fm_affil", "2"}};
        EXPECT_EQ(seen[0].form, expected);
    }
    w.world().step();
}

} // namespace
