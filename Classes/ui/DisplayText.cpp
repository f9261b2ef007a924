/*
 * Turns each text id look-up into a std::string of the caller's own, with a null result made
 * empty.
 */
#include "ui/DisplayText.h"

#include "data/ZRSQLite.h"

namespace ZRUI {

std::string DisplayText(int textId) {
    if (!g_pDataDB)
        return "";
    const char* text = g_pDataDB->GetTextFromIDChar(textId);
    return text ? text : "";
}

std::string DisplayTextLF(int textId) {
    if (!g_pDataDB)
        return "";
    const char* text = g_pDataDB->GetTextFromIDCharLF(textId);
    return text ? text : "";
}

std::string DisplayTextIfAny(int textId, bool& found) {
    std::string text;
    found = g_pDataDB && g_pDataDB->GetTextFromID(textId, text) == 1;
    return found ? text : std::string();
}

std::string WithoutLineBreaks(std::string text) {
    // Searching from the start after each cut also catches a mark that the cut itself joins:
    // backslash, backslash, n, n loses its middle pair and then the rest.
    for (size_t at; (at = text.find("\\n")) != std::string::npos;)
        text.erase(at, 2);
    for (size_t at; (at = text.find('\n')) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

} // namespace ZRUI
