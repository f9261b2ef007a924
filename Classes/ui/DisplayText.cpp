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

} // namespace ZRUI
