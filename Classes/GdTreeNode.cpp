#include "GdTreeNode.h"

#include "gx/core/Log.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

// State of the evaluation running on this thread.
thread_local int t_depth = 0;
thread_local bool t_failed = false;

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// A value that is not finite anywhere in the formula spoils all of it, even
// where a later step would bring it back into range (1/(1/0), 2^(0-1/0)).
void check(float value) {
    if (!std::isfinite(value))
        t_failed = true;
}

// The start of a text for a log line (formulas are table data, never formats).
std::string shown(const std::string& text) {
    return text.size() > 32 ? text.substr(0, 32) + "..." : text;
}

} // namespace

void GdTreeNode::evalExpression(std::string& text, float& result) {
    const bool outermost = t_depth == 0;
    if (outermost) {
        t_failed = false;
        if (text.size() > kMaxText) {
            gx::log("GdTreeNode: formula of %zu characters refused", text.size());
            result = 0;
            return;
        }
    }
    ++t_depth;
    evalTerm(text, result);
    while (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        char op = getNextChar(text);
        float right = 0;
        evalTerm(text, right);
        result = op == '+' ? result + right : result - right;
        check(result);
    }
    --t_depth;
    if (!outermost)
        return;
    if (t_failed || !std::isfinite(result)) {
        gx::log("GdTreeNode: formula has no finite value, taken as 0");
        result = 0;
    }
    if (!text.empty())
        gx::log("GdTreeNode: formula stops before \"%s\"", shown(text).c_str());
    t_failed = false;
}

void GdTreeNode::evalTerm(std::string& text, float& result) {
    evalFactor(text, result);
    while (!text.empty() && (text[0] == '*' || text[0] == '/' || text[0] == '^')) {
        char op = getNextChar(text);
        float right = 0;
        evalFactor(text, right);
        if (op == '*')
            result *= right;
        else if (op == '/')
            result /= right;
        else
            result = std::pow(result, right);
        check(result);
    }
}

void GdTreeNode::evalFactor(std::string& text, float& result) {
    if (text.empty()) {
        gx::log("GdTreeNode: formula ends where an operand is expected");
        result = 0;
        return;
    }
    if (text[0] != '(') {
        getNum(text, result);
        return;
    }
    // t_depth counts the brackets already open, plus one for the whole text.
    if (t_depth > kMaxDepth) {
        // Deeper nesting would only grow the stack; the rest stays unread.
        gx::log("GdTreeNode: formula nests deeper than %d brackets", kMaxDepth);
        t_failed = true;
        result = 0;
        return;
    }
    getNextChar(text);
    evalExpression(text, result);
    check(result);
    if (getNextChar(text) != ')')
        gx::log("GdTreeNode: formula lacks a \")\"");
}

void GdTreeNode::getNum(std::string& text, float& result) {
    size_t n = 0;
    while (n < text.size() && isNumberChar(text[n]))
        ++n;
    if (n == 0) {
        result = 0;
        return;
    }
    std::string run = text.substr(0, n);
    text.erase(0, n);
    double value = std::strtod(run.c_str(), nullptr);
    // A double beyond the float range has no float value; mark it infinite
    // so that the evaluation fails as a whole.
    result = std::fabs(value) > FLT_MAX ? HUGE_VALF : static_cast<float>(value);
    check(result);
}

char GdTreeNode::getNextChar(std::string& text) {
    if (text.empty())
        return 0;
    char c = text[0];
    text.erase(0, 1);
    return c;
}
