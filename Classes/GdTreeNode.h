#pragma once
// The evaluator of the arithmetic formula texts in the magic table: a
// recursive descent over the text that computes while it reads (no tree is
// built). Grammar, all values float, no blanks and no names:
//   expression: term { ("+" | "-") term }
//   term:       factor { ("*" | "/" | "^") factor }   (one level, left to right)
//   factor:     "(" expression <any one character> | number
//   number:     the longest run of digits and "."; an empty run is 0
// The text is consumed from the front; what the grammar cannot continue with
// stays in it.
//
// Formulas come from the game tables, so a bad one must not hurt: a text
// longer than kMaxText, brackets nested deeper than kMaxDepth (kMaxDepth
// levels are read), or a value that is not finite anywhere in it (division by
// zero, overflow, a root of a negative number, even when a later step would
// make it finite again) makes the whole evaluation 0, with a log line. A missing operand
// reads as 0 and a missing ")" is logged. Any thread; no shared state.

#include <cstddef>
#include <string>

class GdTreeNode {
public:
    static constexpr size_t kMaxText = 4096;
    static constexpr int kMaxDepth = 64;

    // Callers set result to 0 first and ignore what remains of the text.
    static void evalExpression(std::string& text, float& result);
    static void evalTerm(std::string& text, float& result);
    static void evalFactor(std::string& text, float& result);
    static void getNum(std::string& text, float& result);
    // Removes and returns the first character; 0 for an empty text.
    static char getNextChar(std::string& text);
};
