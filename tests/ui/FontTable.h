#pragma once
// The font table as the title menu fills it, for tests of screens that use
// it; put back to the program-start state at the end.

#include "ui/ZR_Default.h"

namespace zrtest {

struct GameFonts {
    GameFonts() { set("gothic.ttf", "number.ttf", "number.ttf", "talk.ttf", true); }
    ~GameFonts() { set("", "", "", "", false); }
    GameFonts(const GameFonts&) = delete;
    GameFonts& operator=(const GameFonts&) = delete;

private:
    static void set(const char* plain, const char* number, const char* box, const char* talk, bool sizes) {
        ZR_Default::s_FontName = plain;
        ZR_Default::s_FontNameNumber = number;
        ZR_Default::s_FontNameBox = box;
        ZR_Default::s_FontNameTalk = talk;
        int* fields[] = {&ZR_Default::s_Font60, &ZR_Default::s_Font48, &ZR_Default::s_Font38,
                         &ZR_Default::s_Font36, &ZR_Default::s_Font34, &ZR_Default::s_Font32,
                         &ZR_Default::s_Font30, &ZR_Default::s_Font28, &ZR_Default::s_Font26,
                         &ZR_Default::s_Font24, &ZR_Default::s_Font22, &ZR_Default::s_Font20,
                         &ZR_Default::s_Font18};
        const int values[] = {60, 48, 38, 36, 34, 32, 30, 28, 26, 24, 22, 20, 18};
        for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i)
            *fields[i] = sizes ? values[i] : 0;
    }
};

} // namespace zrtest
