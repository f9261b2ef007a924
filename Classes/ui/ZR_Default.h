#pragma once
// The font table and the factories of buttons, title bars and outlines.
// Static members only. The font statics are empty and zero at program start
// until the title menu fills them. Buttons are autoreleased, added to the
// parent at z-order 0 and returned for the caller to bind. A button whose
// background picture cannot be loaded is made without one (with a log
// line), so that no screen loses its way out. Main thread only.

#include "ui/Defaults.h"

#include "gx/core/Color.h"
#include "gx/core/Rect.h"
#include "gx/text/TextAlignment.h"

#include <cstdint>
#include <string>

namespace gx {
class ControlButton;
class Node;
class RenderTexture;
class Sprite;
} // namespace gx

class GdIMEEditBox;

class ZR_Default {
public:
    static std::string s_FontName;
    static std::string s_FontNameNumber;
    static std::string s_FontNameBox;
    static std::string s_FontNameTalk;
    static int s_Font60;
    static int s_Font48;
    static int s_Font38;
    static int s_Font36;
    static int s_Font34;
    static int s_Font32;
    static int s_Font30;
    static int s_Font28;
    static int s_Font26;
    static int s_Font24;
    static int s_Font22;
    static int s_Font20;
    static int s_Font18;

    // A push button on the 9-slice picture with the display text of the id
    // as caption (none for 0); effect 1 strokes the caption in black, 2 gives
    // it a shadow at (2, -2), opacity 0.5, blur 0.5. Preferred size `size`.
    static gx::ControlButton* MakeScale9CButton(gx::Node* parent, const char* image, const gx::Size& size,
                                                int textId, const gx::Point& position,
                                                const gx::Color3B& colour, const std::string& font,
                                                float fontSize, EFONT_EFF effect);
    // The same at a touch priority.
    static gx::ControlButton* MakeScale9CButton(gx::Node* parent, const char* image, const gx::Size& size,
                                                int textId, const gx::Point& position,
                                                const gx::Color3B& colour, int priority,
                                                const std::string& font, float fontSize, EFONT_EFF effect);
    // The same with the caption's look in one style (ZRTextStyle.h; its
    // alignment is not used), optionally at a touch priority.
    static gx::ControlButton* MakeScale9CButton(gx::Node* parent, const char* image, const gx::Size& size,
                                                int textId, const gx::Point& position,
                                                const ZRTextStyle& caption);
    static gx::ControlButton* MakeScale9CButton(gx::Node* parent, const char* image, const gx::Size& size,
                                                int textId, const gx::Point& position,
                                                const ZRTextStyle& caption, int priority);
    // An invisible button (9-slice "nullframe" of the common folder with the
    // texture rectangle) of the preferred size: a tap area or a blocker.
    static gx::ControlButton* MakeIconButton(gx::Node* parent, const gx::Rect& rect, const gx::Size& size,
                                             const gx::Point& position);
    // Bar "bar 006" at (0, 310) with the title picture (when given) in its
    // middle, 3 points up. Returns the bar (null when it cannot be loaded).
    static gx::Sprite* MakeTitleName(gx::Node* parent, const char* titleImage);
    // The title bar (wide: "bar 006", else "bar 001") with the title picture,
    // the mark "button 003" and a back button ("button 004" of the language
    // folder, 81 x 44). Returns the back button.
    static gx::ControlButton* MakeTitleAndBackButton(gx::Node* parent, const char* titleImage, bool wide);
    // A text-entry box on the 9-slice picture (a path, as the sprite factories
    // take it) of the background size, at the
    // position, its text field (of the field size) at the text position, added
    // to the parent when given. A character limit above 0 caps what can be
    // typed (counted in characters); -1 (or any value below 1) leaves it
    // unlimited. Without its picture the box keeps its size, so that it can
    // still be touched. Null when the box cannot be made.
    static GdIMEEditBox* MakeBox9IMEEditor(gx::Node* parent, const char* image,
                                           const gx::Size& backgroundSize, const gx::Point& position,
                                           const gx::Point& textPosition, const char* placeholder,
                                           const gx::Size& fieldSize, gx::TextHAlignment alignment,
                                           const std::string& font, float fontSize, int maxCharacters);
    // An outline of the sprite drawn into a new render texture of the
    // texture's size plus `width` on every side, placed at the sprite's
    // position less its anchor offset. The sprite is left as it was. Null for
    // a null sprite or one without a texture.
    static gx::RenderTexture* createStroke(gx::Sprite* sprite, float width, const gx::Color3B& colour,
                                           uint8_t opacity);
};
