#pragma once
// How a label's text looks, in one value the label and button factories
// take (Defaults::MakeLabelTTF, ZR_Default::MakeScale9CButton): the font by
// its role in the font table, the size, the colour, the alignment code and
// the effect. Written with designated initialisers, naming only what differs
// from a plain white size-28 text centred on its point:
//     Defaults::MakeLabelTTF(frame, 2671, {.size = 32, .colour = gx::Color3B(80, 16, 5)}, gx::Point(0, 249));
// The font table (ZR_Default's names and sizes) is read when a label is
// made, not when a style is written, so styles may be constants. A plain
// value; main thread only (the table is the title's to fill).

#include "gx/core/Color.h"

#include <string>

// Label effect.
enum EFONT_EFF {
    EFONT_EFF_NONE = 0,
    // Black stroke.
    EFONT_EFF_STROKE = 1,
    // A black copy of the label at +(2, -2), added to the parent before it.
    EFONT_EFF_SHADOW = 2,
};

// Which font of the table.
enum EFONT_ROLE {
    EFONT_ROLE_PLAIN = 0,  // ZR_Default::s_FontName
    EFONT_ROLE_NUMBER = 1, // s_FontNameNumber
    EFONT_ROLE_BOX = 2,    // s_FontNameBox
    EFONT_ROLE_TALK = 3,   // s_FontNameTalk
};

struct ZRTextStyle {
    EFONT_ROLE font = EFONT_ROLE_PLAIN;
    // A size of the table (60, 48, 38, 36, 34, 32, 30, 28, 26, 24, 22, 20,
    // 18: its s_FontNN), or any other size in points, taken as it is.
    int size = 28;
    gx::Color3B colour = gx::Color3B::white();
    // Low nibble 1 centred, 2 right, else left; high nibble 0x10 vertically
    // centred, 0x20 top, else bottom (Defaults::MakeLabelTTF).
    int alignment = 0x11;
    EFONT_EFF effect = EFONT_EFF_NONE;

    // The table's font of the role and its size for `size`.
    const std::string& FontName() const;
    float FontSize() const;
};
