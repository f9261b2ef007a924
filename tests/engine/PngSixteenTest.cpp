// 16-bit PNGs as many tools write them: without a gAMA, sRGB or iCCP chunk
// their samples are scaled to 8 bits as they stand (as other readers show
// them), not taken as linear light and brightened.

#include "gx/texture/PngDecoder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xff);
}

void chunk(std::string& out, const char* type, const std::string& body) {
    put32(out, static_cast<uint32_t>(body.size()));
    std::string typed = std::string(type, 4) + body;
    out += typed;
    put32(out, static_cast<uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A PNG of one row of 16-bit samples (filter byte 0), with the extra chunks
// given before the data.
std::vector<uint8_t> sixteenBit(int width, int colourType, const std::vector<uint16_t>& samples,
                                const std::string& extra = "") {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32(ihdr, static_cast<uint32_t>(width));
    put32(ihdr, 1);
    ihdr += static_cast<char>(16);
    ihdr += static_cast<char>(colourType);
    ihdr += std::string(3, '\0');
    chunk(png, "IHDR", ihdr);
    png += extra;
    std::string raw(1, '\0');
    for (uint16_t s : samples) {
        raw += static_cast<char>(s >> 8);
        raw += static_cast<char>(s & 0xff);
    }
    uLongf packed = compressBound(static_cast<uLong>(raw.size()));
    std::string z(packed, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &packed, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    z.resize(packed);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return std::vector<uint8_t>(png.begin(), png.end());
}

std::string gamma(uint32_t value) {
    std::string out, body;
    put32(body, value);
    chunk(out, "gAMA", body);
    return out;
}

TEST(PngSixteen, SamplesWithoutAColourChunkAreScaledAsTheyStand) {
    struct Case {
        const char* what;
        std::vector<uint8_t> png;
        std::vector<uint8_t> rgba;
    };
    const Case cases[] = {
        {"RGB",
         sixteenBit(2, 2, {0x8080, 0x4040, 0x0000, 0xffff, 0x2020, 0xc0c0}),
         {128, 64, 0, 255, 255, 32, 192, 255}},
        {"RGBA", sixteenBit(1, 6, {0x8080, 0x4040, 0x1010, 0x8080}), {128, 64, 16, 128}},
        {"grey", sixteenBit(2, 0, {0x6464, 0xfefe}), {100, 100, 100, 255, 254, 254, 254, 255}},
        {"grey and alpha", sixteenBit(1, 4, {0x3232, 0x4b4b}), {50, 50, 50, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(gx::PngDecoder::decode(c.png.data(), c.png.size(), w, h, rgba, error)) << error;
        EXPECT_EQ(h, 1);
        EXPECT_EQ(rgba, c.rgba);
    }
}

TEST(PngSixteen, AColourChunkStillDecidesAndBadDataStillFails) {
    // Linear light said so (gamma 1.0): mid-grey comes out brighter, encoded.
    const std::vector<uint8_t> linear = sixteenBit(1, 2, {0x8080, 0x8080, 0x8080}, gamma(100000));
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(gx::PngDecoder::decode(linear.data(), linear.size(), w, h, rgba, error)) << error;
    ASSERT_EQ(rgba.size(), 4u);
    EXPECT_GT(rgba[0], 180);
    // The usual gamma of 1/2.2: kept as it stands.
    const std::vector<uint8_t> usual = sixteenBit(1, 2, {0x8080, 0x8080, 0x8080}, gamma(45455));
    ASSERT_TRUE(gx::PngDecoder::decode(usual.data(), usual.size(), w, h, rgba, error)) << error;
    EXPECT_NEAR(rgba[0], 128, 1);

    std::vector<uint8_t> cut = sixteenBit(2, 2, {1, 2, 3, 4, 5, 6});
    cut.resize(cut.size() - 20);
    EXPECT_FALSE(gx::PngDecoder::decode(cut.data(), cut.size(), w, h, rgba, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(rgba.empty());
}

} // namespace
