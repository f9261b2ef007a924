/*
 * Checks base64_dec against fixed vectors and against a small encoder written here. The vectors
 * cover padding and the characters at which decoding stops; the round trips cover the byte values
 * and the three possible tail lengths.
 */
#include "base64.h"

#include <gtest/gtest.h>

namespace {

std::string text(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Encoder for the round trips only; the module decodes, it never encodes.
std::string encode(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // Going through unsigned char matters where char is signed: a byte above 127 would
        // otherwise set the high bits and index past the table. "foo" gives 0x666F6F, whose first
        // six bits are 25, the "Z".
        unsigned v = static_cast<unsigned char>(in[i]) << 16 | static_cast<unsigned char>(in[i + 1]) << 8 |
                     static_cast<unsigned char>(in[i + 2]);
        out += {abc[v >> 18], abc[v >> 12 & 63], abc[v >> 6 & 63], abc[v & 63]};
    }
    // One leftover byte needs two characters and two "=", two bytes need three characters and one
    // "=".
    if (in.size() - i == 1) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        out += {abc[v >> 18], abc[v >> 12 & 63], '=', '='};
    } else if (in.size() - i == 2) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16 | static_cast<unsigned char>(in[i + 1]) << 8;
        out += {abc[v >> 18], abc[v >> 12 & 63], abc[v >> 6 & 63], '='};
    }
    return out;
}

TEST(base64_dec, StandardVectorsAndStopRules) {
    // In "Zm=9vYmFy" two characters come before the stop; their 12 bits hold one whole byte, "f",
    // and the other four bits are dropped.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zm9vYmE=", "fooba"},
        {"Zm9vYmFy", "foobar"},
        // A last group without padding still gives its bytes.
        {"Zm9vYg", "foob"},
        {"Zm9vYmE", "fooba"},
        // A lone character cannot make a byte.
        {"Zm9vY", "foo"},
        // Decoding stops at a blank, a line break, "=" or any other character.
        {"Zm9v YmFy", "foo"},
        {"Zm9v\nYmFy", "foo"},
        {"Zm=9vYmFy", "f"},
        {"Zm9v-_Fy", "foo"},
        {"=Zm9v", ""},
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(text(base64_dec(c.in)), c.out);
    }
}

TEST(base64_dec, RoundTripsEveryByteAndLength) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (size_t len = 0; len <= all.size(); ++len) {
        // Taking the tail puts the high byte values into the short inputs as well; the full length
        // of 256 has every value once.
        std::string in = all.substr(all.size() - len);
        ASSERT_EQ(text(base64_dec(encode(in))), in) << len;
    }
}

} // namespace
