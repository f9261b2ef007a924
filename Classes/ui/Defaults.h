#pragma once
// Factories of the screens' common nodes (grouping nodes, sprites, 9-slice
// sprites, labels) and the number and time texts. Static members only.
//
// Sprites and 9-slice sprites take a picture file (the callers build it with
// ZRUTIL::GetResDir); when the picture cannot be loaded they log a line and
// return null, and nothing is added. Created nodes are autoreleased and,
// when a parent is given, owned by it. Labels of a text id read the display
// text from g_pDataDB ("" without one). Main thread only.

#include "ui/ZRTextStyle.h"

#include "gx/core/Color.h"
#include "gx/core/Rect.h"
#include "gx/input/TouchHandler.h"
#include "gx/text/TextAlignment.h"

#include <cstddef>
#include <string>

namespace gx {
class Label;
class Node;
class Scale9Sprite;
class Sprite;
class Texture2D;
} // namespace gx

class Defaults {
public:
    // The last touch: count, location in view pixels, and the same unscaled
    // to design points (RVP::GetUnscalePoint).
    static int iTouch;
    static float iTouchX;
    static float iTouchY;
    static float iRTouchX;
    static float iRTouchY;

    static gx::Node* MakeNodeFrame(gx::Node* parent, const gx::Point& position);
    static gx::Node* MakeNodeFrame(gx::Node* parent, const gx::Point& position, int z);

    // A null image gives an empty sprite.
    static gx::Sprite* MakeSprite(gx::Node* parent, const char* image, const gx::Point& position);
    // The picture as it is; when it is missing, a plain placeholder of
    // standIn (the size its art has in the layout) instead of the standard
    // one, so that what the layout places on it lands on it and reads.
    static gx::Sprite* MakeSpriteOrStandIn(gx::Node* parent, const char* image, const gx::Point& position,
                                           const gx::Size& standIn);
    // Scaled on each axis to cover the size.
    static gx::Sprite* MakeSprite(gx::Node* parent, const char* image, const gx::Point& position,
                                  const gx::Size& size);
    static gx::Sprite* MakeSprite(gx::Node* parent, const gx::Point& position, gx::Texture2D* texture);
    static gx::Sprite* MakeSprite(gx::Node* parent, const char* image, const gx::Point& position,
                                  const gx::Point& anchor);
    static gx::Sprite* MakeSprite(gx::Node* parent, const char* image, const gx::Rect& rect,
                                  const gx::Point& position);

    static gx::Scale9Sprite* MakeScale9Sprite(gx::Node* parent, const char* image, const gx::Size& size,
                                              const gx::Point& position, int z);
    static gx::Scale9Sprite* MakeScale9Sprite(gx::Node* parent, const gx::Rect& rect,
                                              const gx::Rect& capInsets, const char* image,
                                              const gx::Size& size, const gx::Point& position, int z);

    // Alignment code: low nibble 1 centred, 2 right, else left; high nibble
    // 0x10 vertically centred, 0x20 top, else bottom. Plain labels take it
    // as their anchor point; boxed labels as the text's place in the box
    // (keeping the centre anchor). A box height of 0 is as tall as the text.
    static gx::Label* MakeLabelTTF(gx::Node* parent, const char* text, const std::string& font, float size,
                                   const gx::Color3B& colour, const gx::Point& position, int alignment,
                                   EFONT_EFF effect);
    static gx::Label* MakeLabelTTF(gx::Node* parent, const char* text, const std::string& font, float size,
                                   const gx::Color3B& colour, const gx::Point& position, const gx::Size& box,
                                   int alignment, EFONT_EFF effect);
    static gx::Label* MakeLabelTTF(gx::Node* parent, int textId, const std::string& font, float size,
                                   const gx::Color3B& colour, const gx::Point& position, int alignment,
                                   EFONT_EFF effect);
    static gx::Label* MakeLabelTTF(gx::Node* parent, int textId, const std::string& font, float size,
                                   const gx::Color3B& colour, const gx::Point& position, int alignment, int z,
                                   EFONT_EFF effect);
    static gx::Label* MakeLabelTTF(gx::Node* parent, int textId, const std::string& font, float size,
                                   const gx::Color3B& colour, const gx::Point& position, const gx::Size& box,
                                   int alignment, EFONT_EFF effect);
    // The same with the text's look in one style (ZRTextStyle.h): the
    // text or the display text of the id, at the position (z-order z), or
    // in a box (the style's alignment then places the text in the box).
    static gx::Label* MakeLabelTTF(gx::Node* parent, const char* text, const ZRTextStyle& style,
                                   const gx::Point& position, int z = 0);
    static gx::Label* MakeLabelTTF(gx::Node* parent, int textId, const ZRTextStyle& style,
                                   const gx::Point& position, int z = 0);
    static gx::Label* MakeLabelTTF(gx::Node* parent, const char* text, const ZRTextStyle& style,
                                   const gx::Point& position, const gx::Size& box);
    static gx::Label* MakeLabelTTF(gx::Node* parent, int textId, const ZRTextStyle& style,
                                   const gx::Point& position, const gx::Size& box);
    static gx::Label* MakeMultilineLabelTTF(gx::Node* parent, const gx::Point& position, const char* text,
                                            const std::string& font, float size, const gx::Color3B& colour,
                                            const gx::Size& box, gx::TextHAlignment alignment);

    // The value in decimal with a comma before the last three and the last
    // six digits and no further commas; at most maxDigits digits (a longer
    // number loses its leading ones; below 1 counts as 1). A negative value
    // keeps its sign.
    static std::string GetMoneyNumString(long long value, int maxDigits);
    static void GetMoneyNumString(std::string& buffer, long long value, int maxDigits) {
        buffer = GetMoneyNumString(value, maxDigits);
    }
    // Into a character array, cut to fit.
    template <size_t N> static void GetMoneyNumString(char (&buffer)[N], long long value, int maxDigits) {
        CopyOut(buffer, N, GetMoneyNumString(value, maxDigits));
    }

    // "hh:mm:ss" (two digits at least each); a negative value counts as 0.
    static std::string GetTimeString2(long long seconds);
    static void GetTimeString2(std::string& buffer, long long seconds) { buffer = GetTimeString2(seconds); }
    template <size_t N> static void GetTimeString2(char (&buffer)[N], long long seconds) {
        CopyOut(buffer, N, GetTimeString2(seconds));
    }
    // The time text, then a new line and the suffix when one is given (not
    // null or empty). A null label is skipped.
    static void SetTimeTTF2(gx::Label* label, const char* suffix, long long seconds);

    // n into iTouch and the first touch's location into the coordinates
    // (unchanged when there is no touch).
    static void SetTouchPoint(const gx::TouchSet& touches, int n);

private:
    static void CopyOut(char* buffer, size_t size, const std::string& text);
};
