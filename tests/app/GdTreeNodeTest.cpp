/*
 * Feeds formula texts to GdTreeNode and checks three results together: the value, the text left
 * unread and the log. The evaluator consumes the string it is given, so the table tests work on a
 * copy of each row's text and compare what remains after the call. Good formulas must log nothing;
 * bad ones must still give a defined value and explain themselves in the log. The last tests check
 * that a failure leaves no trace in the next evaluation and how the single reading steps consume
 * text.
 */
#include "GdTreeNode.h"

#include "DatabaseWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    std::string text;
    float value;
    std::string rest;
    // Part of the log line the text must give; "" for none.
    std::string log;
};

// Where the evaluation stops is not the point of the case.
const std::string kAnyRest = "<any>";

// The text is taken by reference, so the caller can see afterwards where the evaluation stopped.
float eval(std::string& text) {
    float result = 0;
    GdTreeNode::evalExpression(text, result);
    return result;
}

TEST(GdTreeNode, GoodFormulas) {
    // Operators of equal rank group from the left: 2^3^2 is (2^3)^2 = 64, not 2^9 = 512, and 8/4/2
    // is 1. A leading minus works as if a 0 stood before it, so -3+5 is 2.
    const Case cases[] = {
        {"2*3^2", 36, "", ""},
        {"2^3^2", 64, "", ""},
        {"10-2-3", 5, "", ""},
        {"(1+2)*3", 9, "", ""},
        {"-3+5", 2, "", ""},
        {"2*-3", -3, "", ""},
        {"12.5*2", 25, "", ""},
        {"(2+3)", 5, "", ""},
        {"3^0.5", std::sqrt(3.0f), "", ""},
        {"1.2.3", 1.2f, "", ""},
        {"200.00*1.5+10", 310, "", ""},
        {"8/4/2", 1, "", ""},
        {"((((7))))", 7, "", ""},
        // As deep as the limit allows.
        {std::string(GdTreeNode::kMaxDepth, '(') + "7" + std::string(GdTreeNode::kMaxDepth, ')'), 7, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        zrtest::CapturedLog log;
        std::string text = c.text;
        EXPECT_FLOAT_EQ(eval(text), c.value);
        EXPECT_EQ(text, c.rest);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

TEST(GdTreeNode, BadFormulasGiveTheirValueAndALogLine) {
    const std::string deep = std::string(1000, '(') + "1" + std::string(1000, ')');
    std::string longText;
    for (int i = 0; i < 3000; ++i)
        longText += "1+";
    // The closing "1" completes the sum, so the 6001 characters are refused for their size and not
    // for a missing operand. The text then stays whole.
    longText += "1";
    // The non-finite rows include formulas that plain float arithmetic would bring back to a
    // finite value: 1/(1/0)+5 would be 5 and 1^(1/0) would be 1, yet both must give 0. In
    // "(2+3]*2" the wrong bracket is consumed like a closing one, so the result is 5*2 = 10.
    const Case cases[] = {
        // Stops at the first character it cannot continue with.
        {"2 + 3", 2, " + 3", "stops before \" + 3\""},
        {"2+3)", 5, ")", "stops before"},
        {"INT*2", 0, "INT*2", "stops before \"INT*2\""},
        {"1e3", 1, "e3", "stops before"},
        // A missing operand reads as 0.
        {"", 0, "", "operand is expected"},
        {"2+", 2, "", "operand is expected"},
        {"2*", 0, "", "operand is expected"},
        {"(", 0, "", "operand is expected"},
        {"(2+3", 5, "", "lacks a \")\""},
        {"(2+3]*2", 10, "", "lacks a \")\""},
        // No finite value: the whole formula is 0.
        {"1/0", 0, "", "no finite value"},
        {"0/0", 0, "", "no finite value"},
        {"5+1/0*0", 0, "", "no finite value"},
        {"10^40", 0, "", "no finite value"},
        {"(0-8)^0.5", 0, "", "no finite value"},
        {"1" + std::string(400, '0'), 0, "", "no finite value"},
        {"3*1" + std::string(60, '0') + "-1", 0, "", "no finite value"},
        // An infinite step inside spoils the formula even when what follows is finite.
        {"1/(1/0)", 0, "", "no finite value"},
        {"1/(1/0)+5", 0, "", "no finite value"},
        {"7-1/(1/0)", 0, "", "no finite value"},
        {"2^(0-1/0)+4", 0, "", "no finite value"},
        {"1^(1/0)", 0, "", "no finite value"},
        {"3-(1/0-1/0)*0+2", 0, "", "no finite value"},
        // One bracket past the limit.
        {std::string(GdTreeNode::kMaxDepth + 1, '(') + "7" + std::string(GdTreeNode::kMaxDepth + 1, ')'), 0,
         kAnyRest, "deeper than"},
        // Limits on the text.
        {deep, 0, kAnyRest, "deeper than"},
        {longText, 0, longText, "refused"},
    };
    for (const Case& c : cases) {
        // Some rows are thousands of characters long, so the trace shows only the first 40.
        SCOPED_TRACE(c.text.substr(0, 40));
        zrtest::CapturedLog log;
        std::string text = c.text;
        EXPECT_FLOAT_EQ(eval(text), c.value);
        if (c.rest != kAnyRest) {
            EXPECT_EQ(text, c.rest);
        }
        EXPECT_TRUE(log.contains(c.log)) << "expected a log line with: " << c.log;
    }
}

// Unclosed brackets and a division by zero come first; a depth count or failure mark carried over
// would spoil the 4 or the 7.
TEST(GdTreeNode, AFailedFormulaDoesNotSpoilTheNext) {
    std::string bad = std::string(100, '(') + "2";
    eval(bad);
    std::string good = "(4+4)/2";
    EXPECT_FLOAT_EQ(eval(good), 4);
    std::string zero = "1/0";
    eval(zero);
    std::string after = "7";
    EXPECT_FLOAT_EQ(eval(after), 7);
}

TEST(GdTreeNode, StepsConsumeWhatTheyRead) {
    std::string text = "12.5x";
    float value = 0;
    GdTreeNode::getNum(text, value);
    EXPECT_FLOAT_EQ(value, 12.5f);
    EXPECT_EQ(text, "x");
    // At a character that starts no number, getNum sets the value to 0, replacing the 12.5, and
    // consumes nothing.
    GdTreeNode::getNum(text, value);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(GdTreeNode::getNextChar(text), 'x');
    // On an empty text getNextChar returns 0 and leaves it empty.
    EXPECT_EQ(GdTreeNode::getNextChar(text), 0);
    EXPECT_EQ(text, "");
}

} // namespace
