// Picture loading: a 1024x1024 ".dat" picture (read, unscramble, PNG decode)
// against the same PNG read and decoded as it is (the floor); and measuring a
// label of a 100-character line.

#include "gx/platform/GLView.h"
#include "gx/scene/Director.h"
#include "gx/text/Label.h"
#include "gx/texture/Image.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Unscrambler.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <string>
#include <vector>

namespace {

// One generated picture is kept in two forms, plain PNG and scrambled, each as a file and as bytes
// in memory. pictures() builds them on the first call, and the benchmarks fetch them before their
// timed loops, so that cost is not measured. The file pair and the byte pair each differ only in
// which form they load, so the gap within a pair is the price of unscrambling, which BM_Unscramble
// also times alone. The label benchmark shares none of this.
struct Pictures {
    std::string dir, png, dat;
    std::vector<uint8_t> pngBytes, datBytes;
};

// Smooth gradients with some noise: compresses like real art, not like
// either a flat fill or pure noise.
std::vector<uint8_t> artLikePixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    uint32_t s = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A small generator with a fixed start, so the picture is the same on each run.
            // Unsigned overflow wraps, which it relies on. The noise comes from bits 16 to 19 (0
            // to 15), because the lowest bits of such a generator repeat after very few steps.
            s = s * 1103515245u + 12345u;
            uint8_t noise = static_cast<uint8_t>((s >> 16) & 0x0f);
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            // The sum can pass 255 and wraps in the cast: at x = 1023, 255 + 15 = 270 is stored as
            // 14.
            p[0] = static_cast<uint8_t>((x / 4) + noise);
            p[1] = static_cast<uint8_t>((y / 4) + noise);
            p[2] = static_cast<uint8_t>(((x + y) / 8) ^ noise);
            // The top 32 rows and left 32 columns are fully transparent, so the alpha channel is
            // not constant.
            p[3] = static_cast<uint8_t>(x < 32 || y < 32 ? 0 : 255);
        }
    return px;
}

const Pictures& pictures() {
    // Built once and never deleted, so the returned reference stays valid until the process ends.
    static Pictures* s = [] {
        auto* p = new Pictures();
        p->dir = (std::filesystem::temp_directory_path() / "zr-bench-picture").string() + "/";
        std::filesystem::create_directories(p->dir);
        std::vector<uint8_t> px = artLikePixels(1024, 1024);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = image.height = 1024;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        // With no buffer, this call only reports the size needed; the second one writes. The
        // stride of 0 means tightly packed rows.
        png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
        p->pngBytes.resize(size);
        png_image_write_to_memory(&image, p->pngBytes.data(), &size, 0, px.data(), 0, nullptr);
        // Trims the buffer to the bytes actually written.
        p->pngBytes.resize(size);
        p->datBytes = p->pngBytes;
        // Relies on apply undoing itself: run over plain bytes it gives the scrambled form, and
        // the loader has to get the PNG back from that.
        gx::Unscrambler::apply(p->datBytes.data(), p->datBytes.size(),
                               gx::PictureSettings::defaultScrambleKey());
        p->png = p->dir + "card.png";
        p->dat = p->dir + "card.dat";
        // Each temporary stream closes at the end of its statement, so both files are complete
        // before anything loads them.
        std::ofstream(p->png, std::ios::binary)
            .write(reinterpret_cast<const char*>(p->pngBytes.data()), static_cast<std::streamsize>(size));
        std::ofstream(p->dat, std::ios::binary)
            .write(reinterpret_cast<const char*>(p->datBytes.data()), static_cast<std::streamsize>(size));
        std::printf("picture: 1024x1024, %zu bytes as PNG\n", p->pngBytes.size());
        return p;
    }();
    return *s;
}

void BM_LoadPngFile(benchmark::State& state) {
    const Pictures& p = pictures();
    const gx::ScrambleKey key = gx::PictureSettings::defaultScrambleKey();
    for (auto _ : state) {
        // Created inside the loop, so allocating and freeing the pixels is part of the measured
        // time.
        gx::Image image;
        if (!image.initWithFile(p.png, key))
            state.SkipWithError("decode failed");
        // Keeps the compiler from discarding a decode whose result is otherwise unused.
        benchmark::DoNotOptimize(image.getData().data());
    }
}

void BM_LoadDatFile(benchmark::State& state) {
    const Pictures& p = pictures();
    const gx::ScrambleKey key = gx::PictureSettings::defaultScrambleKey();
    for (auto _ : state) {
        gx::Image image;
        if (!image.initWithFile(p.dat, key))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getData().data());
    }
}

// The same without the file read: a copy of the bytes (which the file read
// makes anyway), then decode, with or without unscrambling.
void BM_DecodePngBytes(benchmark::State& state) {
    const Pictures& p = pictures();
    const gx::ScrambleKey key = gx::PictureSettings::defaultScrambleKey();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = p.pngBytes;
        gx::Image image;
        if (!image.initWithFileData(bytes, "card.png", key))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getData().data());
    }
}

void BM_DecodeDatBytes(benchmark::State& state) {
    const Pictures& p = pictures();
    const gx::ScrambleKey key = gx::PictureSettings::defaultScrambleKey();
    for (auto _ : state) {
        // A fresh copy each time, so every decode starts from scrambled bytes and the shared
        // picture stays unchanged.
        std::vector<uint8_t> bytes = p.datBytes;
        gx::Image image;
        if (!image.initWithFileData(bytes, "card.dat", key))
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getData().data());
    }
}

void BM_Unscramble(benchmark::State& state) {
    std::vector<uint8_t> bytes = pictures().datBytes;
    const gx::ScrambleKey key = gx::PictureSettings::defaultScrambleKey();
    for (auto _ : state) {
        // Works on the same buffer throughout, so its content changes from one iteration to the
        // next while the number of bytes handled stays the same.
        gx::Unscrambler::apply(bytes.data(), bytes.size(), key);
        benchmark::ClobberMemory();
    }
    // Lets the library report throughput: iterations times buffer size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// setString measures the text again; two strings in turn so every call does.
void BM_LabelMeasure100(benchmark::State& state) {
    gx::Director::getInstance()->reset();
    const std::string a = "The guild hall opens at dawn; bring 1,250 silver, two seals and your best general "
                          "to the trial, now!";
    const std::string b = "The guild hall opens at dusk; bring 2,500 silver, one seal, and your best general "
                          "to the trial, now!";
    gx::Label* label = gx::Label::create(a, "gothic.ttf", 24);
    // Holds the label for the whole loop, whatever happens to the reference create gave; paired
    // with the release below.
    label->retain();
    bool flip = false;
    for (auto _ : state) {
        // flip starts false, so the first call sets b. The label was created with a, so even that
        // call changes the text.
        label->setString(flip ? a : b);
        flip = !flip;
        // Reading the size inside the loop keeps any measuring that setString puts off within the
        // timed part.
        benchmark::DoNotOptimize(label->getContentSize());
    }
    state.counters["width"] = label->getContentSize().width;
    label->release();
    gx::Director::getInstance()->reset();
}

} // namespace

BENCHMARK(BM_LoadPngFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDatFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePngBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeDatBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unscramble)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelMeasure100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
