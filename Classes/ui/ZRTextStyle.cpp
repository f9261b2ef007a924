/*
 * Turns a style's role and nominal size into the font table's current values, looked up afresh on
 * each call.
 */
#include "ui/ZRTextStyle.h"

#include "ui/ZR_Default.h"

const std::string& ZRTextStyle::FontName() const {
    switch (font) {
    case EFONT_ROLE_NUMBER:
        return ZR_Default::s_FontNameNumber;
    case EFONT_ROLE_BOX:
        return ZR_Default::s_FontNameBox;
    case EFONT_ROLE_TALK:
        return ZR_Default::s_FontNameTalk;
    case EFONT_ROLE_PLAIN:
    default:
        return ZR_Default::s_FontName;
    }
}

float ZRTextStyle::FontSize() const {
    struct Entry {
        int nominal;
        const int* table;
    };
    // Holds addresses, not values: the array is built once, yet a size changed in the table later
    // is still picked up.
    static const Entry kSizes[] = {
        {60, &ZR_Default::s_Font60}, {48, &ZR_Default::s_Font48}, {38, &ZR_Default::s_Font38},
        {36, &ZR_Default::s_Font36}, {34, &ZR_Default::s_Font34}, {32, &ZR_Default::s_Font32},
        {30, &ZR_Default::s_Font30}, {28, &ZR_Default::s_Font28}, {26, &ZR_Default::s_Font26},
        {24, &ZR_Default::s_Font24}, {22, &ZR_Default::s_Font22}, {20, &ZR_Default::s_Font20},
        {18, &ZR_Default::s_Font18},
    };
    for (const Entry& e : kSizes)
        if (e.nominal == size)
            return static_cast<float>(*e.table);
    // No entry matched: size 40 gives 40.0, whereas 28 gives whatever s_Font28 holds.
    return static_cast<float>(size);
}
