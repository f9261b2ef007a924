// The title scene drawn by the GL back-end: its version label shows in its
// colour at its place near the bottom, over the black outline the title
// draws for it, on the title art.

#include "../app/TitleWorld.h"
#include "GLSetup.h"

#include "gx/platform/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

using gx::Color4B;

// The title with its pictures from the package folder, drawn off-screen.
struct TitleOnScreen : zrtest::TitleWorld {
    TitleOnScreen() : zrtest::TitleWorld("guest") {
        gx::FileUtils::getInstance()->addSearchPath(std::string(ZR_SOURCE_DIR) + "/data/resources");
    }
    zrtest::GLSetup gl;
};

int luminance(const Color4B& c) {
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// What a region of the frame shows around the label.
struct Region {
    int x0, y0, w, h;
    std::vector<Color4B> px;
    Region(const gx::Image& frame, int left, int bottom, int width, int height)
        : x0(left), y0(bottom), w(width), h(height) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px.push_back(zrtest::pixelAt(frame, x0 + x, y0 + y));
    }
    const Color4B& at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
    // Whether some pixel within `reach` (a square) passes `test`.
    template <class Test> bool near(int x, int y, int reach, Test test) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && test(at(nx, ny)))
                    return true;
            }
        return false;
    }
};

TEST(TitleRender, TheVersionLabelShowsInItsColourAtItsPlaceOverADarkerOutline) {
    TitleOnScreen w;
    ASSERT_TRUE(w.gl.ok());
    w.servePatch(zrtest::TitleWorld::PatchIni());
    gsMainMenu* title = w.openTitle();
    ASSERT_NE(title, nullptr);
    gx::Label* label = title->GetVersionLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->getString(), "Version: 4.1");
    w.step();
    gx::Image frame = w.gl.frame();
    ASSERT_FALSE(frame.empty());

    // The title art behind the text, well to the left of it.
    const Color4B art = zrtest::pixelAt(frame, 60, 39);
    ASSERT_GT(luminance(art), 30) << "the art must be lighter than the outline to show it";

    // The label is centred 441 points below the screen's centre (320, 480).
    const Color4B green(103, 204, 0, 255);
    const gx::Size size = label->getContentSize();
    ASSERT_GT(size.width, 100);
    const int margin = 12;
    Region r(frame, static_cast<int>(320 - size.width / 2) - margin,
             static_cast<int>(39 - size.height / 2) - margin, static_cast<int>(size.width) + 2 * margin,
             static_cast<int>(size.height) + 2 * margin);
    auto isCore = [&](const Color4B& c) { return zrtest::near(c, green, 3); };
    // Any trace of the text's green over the art.
    auto hasInk = [&](const Color4B& c) { return c.g > art.g + 25; };
    auto isDark = [&](const Color4B& c) { return luminance(c) * 2 < luminance(art); };

    int cores = 0, darks = 0, strayDark = 0, strayOther = 0;
    int minX = r.w, maxX = -1, minY = r.h, maxY = -1;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const Color4B& c = r.at(x, y);
            if (isCore(c)) {
                cores++;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                // Drawn over the outline, not under it: no darkening of the glyphs' cores.
                continue;
            }
            if (isDark(c)) {
                darks++;
                // The outline is one point wide: it hugs the glyphs.
                if (!r.near(x, y, 2, hasInk))
                    strayDark++;
                continue;
            }
            // Away from the text only the art shows.
            if (!r.near(x, y, 3, hasInk) && !zrtest::near(c, art, 3))
                strayOther++;
        }
    EXPECT_GT(cores, 150) << "the glyphs' cores are the label's colour";
    EXPECT_GT(darks, 150) << "the outline darkens the art around the glyphs";
    EXPECT_EQ(strayDark, 0);
    EXPECT_EQ(strayOther, 0);
    ASSERT_GE(maxX, 0);
    // The ink sits inside the label's box, centred on its place.
    const float inkCentreX = r.x0 + (minX + maxX) / 2.0f, inkCentreY = r.y0 + (minY + maxY) / 2.0f;
    EXPECT_NEAR(inkCentreX, 320, 4);
    EXPECT_NEAR(inkCentreY, 39, 8);
    EXPECT_GE(minX, margin - 1);
    EXPECT_LE(maxX, r.w - margin);
    EXPECT_GE(minY, margin - 1);
    EXPECT_LE(maxY, r.h - margin);

    // Each glyph core seen from outside: somewhere within two pixels of the
    // text's edge the outline is there.
    int edges = 0, edgesOutlined = 0;
    for (int y = 1; y + 1 < r.h; ++y)
        for (int x = 1; x + 1 < r.w; ++x) {
            if (hasInk(r.at(x, y)) || !r.near(x, y, 1, isCore))
                continue;
            edges++;
            edgesOutlined += r.near(x, y, 1, isDark) ? 1 : 0;
        }
    EXPECT_GT(edges, 50);
    EXPECT_GT(edgesOutlined * 10, edges * 9) << edgesOutlined << " of " << edges;
}

} // namespace
