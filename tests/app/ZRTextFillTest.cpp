// Display texts get their numbers and names through the checked
// substitution, never as printf formats.

#include "ZRTextFill.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

using ZRUTIL::FillText;

TEST(TextFill, FillsNumbersAndNamesAndLeavesEverythingElse) {
    struct Case {
        const char* text;
        std::string got;
        const char* want;
    } cases[] = {
        {"%d generals", FillText("%d generals", {5}), "5 generals"},
        {"%s has %d", FillText("%s has %d", {"Ryn", 3}), "Ryn has 3"},
        {"%s%d", FillText("%s%d", {"a", 1}), "a1"},
        {"100%%", FillText("100%%", {}), "100%"},
        {"%d%%", FillText("%d%%", {50}), "50%"},
        {"%03d", FillText("%03d", {5}), "005"},
        {"%3d", FillText("%3d", {5}), "  5"},
        {"%03d negative", FillText("%03d", {-5}), "-05"},
        {"%2d wider value", FillText("%2d", {12345}), "12345"},
        // Each kind in its own order: a name never lands in a number's place.
        {"%s given only a number", FillText("%s %d", {7}), "%s 7"},
        {"reordered by a translator", FillText("%d for %s", {"Ryn", 3}), "3 for Ryn"},
        {"lowest", FillText("%d", {LLONG_MIN}), "-9223372036854775808"},
        {"highest", FillText("%d", {LLONG_MAX}), "9223372036854775807"},
        {"null name", FillText("[%s]", {static_cast<const char*>(nullptr)}), "[]"},
        // A name is copied as it is, not filled again.
        {"name holding %d", FillText("%s %d", {"%d", 2}), "%d 2"},
        // A specifier with nothing of its kind left stays.
        {"missing", FillText("%d and %d", {1}), "1 and %d"},
        {"%d given a name", FillText("%d, %d", {"x", 4}), "4, %d"},
        {"%s given nothing", FillText("%s%n %d%% %d", {4}), "%s%n 4% %d"},
        {"extra arguments", FillText("plain", {1, "x"}), "plain"},
        // Not ours: copied, taking nothing.
        {"%x %n %p", FillText("%x %n %p %d", {9}), "%x %n %p 9"},
        {"%ld", FillText("%ld %d", {5}), "%ld 5"},
        {"three-digit width", FillText("%999d|%d", {1}), "%999d|1"},
        {"precision", FillText("%.1000000s|%s", {"a"}), "%.1000000s|a"},
        {"%-5d", FillText("%-5d", {1}), "%-5d"},
        {"lone %", FillText("%", {1}), "%"},
        {"trailing %", FillText("50%", {1}), "50%"},
        {"%0 then end", FillText("%0", {1}), "%0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.text;
}

TEST(TextFill, NullTextGivesEmpty) {
    EXPECT_EQ(FillText(static_cast<const char*>(nullptr), {1}), "");
    EXPECT_EQ(FillText(std::string("%d"), {3}), "3");
}

} // namespace
