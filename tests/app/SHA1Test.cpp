/*
 * Checks SHA-1 digests by two ways: genSHA1, which turns a C string into hex text, and a SHA1
 * object that is fed by Input and read by Result. The object keeps its state between calls, so the
 * order matters: input, then result, then Reset before a new message.
 */
#include "SHA1.h"
#include "ZRUTIL.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

std::string hex(const unsigned d[5]) {
    // Five words of eight digits make 40 characters, and one more holds the closing zero.
    char out[41];
    std::snprintf(out, sizeof out, "%08x%08x%08x%08x%08x", d[0], d[1], d[2], d[3], d[4]);
    return out;
}

TEST(SHA1, StandardTestMessages) {
    struct {
        std::string text;
        const char* digest;
    } cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        // Lengths around the padding boundary of a block.
        {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        {std::string(63, 'a'), "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {std::string(119, 'a'), "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56"},
        {std::string(120, 'a'), "f34c1488385346a55709ba056ddd08280dd4c6d6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(ZRUTIL::genSHA1(c.text.c_str()), c.digest);
    }
    // A null pointer gives an empty string, while the empty text in the table has a digest of its
    // own.
    EXPECT_EQ(ZRUTIL::genSHA1(nullptr), "");
}

TEST(SHA1, InputInPiecesGivesTheSameDigest) {
    SHA1 sha;
    const std::string a(1000000, 'a');
    size_t at = 0;
    // The sizes run 1, 4, 13, 40, 121, 364, 96 and so on, between 1 and 997, so pieces end at many
    // places inside a 64-byte block.
    for (unsigned piece = 1; at < a.size(); piece = piece * 3 % 997 + 1) {
        unsigned n = static_cast<unsigned>(std::min<size_t>(piece, a.size() - at));
        sha.Input(a.data() + at, n);
        at += n;
    }
    unsigned d[5];
    ASSERT_TRUE(sha.Result(d));
    EXPECT_EQ(hex(d), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    // Asking again gives the same digest.
    ASSERT_TRUE(sha.Result(d));
    EXPECT_EQ(hex(d), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(SHA1, InputAfterResultCorruptsUntilReset) {
    SHA1 sha;
    unsigned d[5];
    sha.Input("ab", 2);
    ASSERT_TRUE(sha.Result(d));
    sha.Input("c", 1);
    EXPECT_FALSE(sha.Result(d));

    sha.Reset();
    sha.Input("abc", 3);
    ASSERT_TRUE(sha.Result(d));
    EXPECT_EQ(hex(d), "a9993e364706816aba3e25717850c26c9cd0d89d");

    sha.Reset();
    // A null pointer with a length above zero also makes Result fail.
    sha.Input(static_cast<const char*>(nullptr), 4);
    EXPECT_FALSE(sha.Result(d));
}

} // namespace
