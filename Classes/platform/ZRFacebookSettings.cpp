/*
 * Reads the Facebook section of an ini text into the settings record. Load finds the file and
 * passes its text to LoadText, which gathers the keys through collect into a map and then copies
 * the known ones into the fields.
 */
#include "platform/ZRFacebookSettings.h"

#include "network/ZRIniReader.h"

#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <map>

ZRFacebookSettings g_FacebookSettings;

namespace {

std::string lower(const char* s) {
    std::string out = s ? s : "";
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

int collect(void* user, const char* section, const char* name, const char* value) {
    // Section and key names match in any case, and a key met twice keeps its last value.
    if (lower(section) == "facebook" && name)
        (*static_cast<std::map<std::string, std::string>*>(user))[lower(name)] = value ? value : "";
    return 1;
}

} // namespace

bool ZRFacebookSettings::Load(const std::string& file) {
    gx::FileUtils* files = gx::FileUtils::getInstance();
    if (!files->isFileExist(file)) {
        gx::log("ZRFacebookSettings: %s not found; the built-in values stay", file.c_str());
        return false;
    }
    if (!LoadText(files->getStringFromFile(file))) {
        gx::log("ZRFacebookSettings: %s is not an ini text; the built-in values stay", file.c_str());
        return false;
    }
    return true;
}

bool ZRFacebookSettings::LoadText(const std::string& text) {
    std::map<std::string, std::string> values;
    // Parsing fills the map first, so a failed parse has not touched any field yet.
    if (ZRIniReader::Parse(text, &collect, &values) != 0)
        return false;
    const std::pair<const char*, std::string*> keys[] = {
        {"graph_url", &m_strGraphURL},
        {"token_request", &m_strTokenRequest},
        {"token_request_thai", &m_strTokenRequestThai},
        {"app_id", &m_strAppID},
        {"app_id_thai", &m_strAppIDThai},
        {"card_picture_url", &m_strCardPictureURL},
    };
    for (const auto& [key, field] : keys) {
        auto it = values.find(key);
        // An absent key keeps the field's present value; a key with an empty value clears it.
        if (it != values.end())
            *field = it->second;
    }
    // Graph paths are appended directly, so "x/graph" becomes "x/graph/"; an empty URL stays
    // empty.
    if (!m_strGraphURL.empty() && m_strGraphURL.back() != '/')
        m_strGraphURL += '/';
    m_bLoaded = true;
    return true;
}
