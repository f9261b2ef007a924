// The Facebook settings: the file the package ships, the keys replacing the
// built-in values, a file that cannot be read leaving them, and the values of
// the Thai locale with their fall-back.

#include "DatabaseWorld.h"
#include "GameDataWorld.h"
#include "GraphStandIn.h"

#include "base64.h"
#include "data/ZRGameData.h"
#include "platform/FacebookInterface.h"
#include "platform/ZRFacebookSettings.h"

#include <gtest/gtest.h>

namespace {

std::string Decoded(const std::string& base64) {
    std::vector<unsigned char> bytes = base64_dec(base64);
    return std::string(bytes.begin(), bytes.end());
}

// The test for an empty string is needed: find_first_not_of() finds nothing there either and would
// let it pass as digits.
bool AllDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// A token request's query field.
std::string QueryField(const std::string& request, const std::string& name) {
    size_t q = request.find('?');
    // The '&' put in front lets the first field be found like the later ones, and makes the name
    // match as a whole: "id" is not found inside "client_id=".
    std::string query = q == std::string::npos ? "" : "&" + request.substr(q + 1);
    size_t at = query.find("&" + name + "=");
    if (at == std::string::npos)
        return "";
    // Steps over '&', the name and '='. For "client_id" in "&client_id=1&grant_type=g" the value
    // starts at 11 and the next '&' is at 12, so one character is taken. In a last field find()
    // gives npos, and the length is then large enough to reach the end.
    at += name.size() + 2;
    return query.substr(at, query.find('&', at) - at);
}

TEST(FacebookSettings, ThePackagedFileHoldsAnAppIdAndATokenRequestForEachLocale) {
    ZRFacebookSettings settings;
    ASSERT_TRUE(settings.Load(zrtest::GraphStandIn::PackagedSettings()));
    EXPECT_TRUE(settings.m_bLoaded);
    // The slash is required because request paths such as "me" are appended directly to this URL.
    EXPECT_EQ(settings.m_strGraphURL.back(), '/');
    struct Locale {
        const char* what;
        std::string appId, tokenRequest;
    };
    const Locale locales[] = {{"other locales", settings.m_strAppID, settings.m_strTokenRequest},
                              {"Thai", settings.m_strAppIDThai, settings.m_strTokenRequestThai}};
    for (const Locale& l : locales) {
        SCOPED_TRACE(l.what);
        const std::string id = Decoded(l.appId);
        EXPECT_EQ(id.size(), 15u);
        EXPECT_TRUE(AllDigits(id)) << "an app id is decimal";
        const std::string request = Decoded(l.tokenRequest);
        // The request asks for the token of the same app.
        EXPECT_EQ(QueryField(request, "client_id"), id);
        // Only its presence is checked, so a failure does not print the value.
        EXPECT_FALSE(QueryField(request, "client_secret").empty());
        EXPECT_EQ(QueryField(request, "grant_type"), "client_credentials");
    }
    // The loop compares each id only with its own request, so the same app entered for both
    // locales would pass it.
    EXPECT_NE(settings.m_strAppID, settings.m_strAppIDThai);
}

TEST(FacebookSettings, TheKeysOfTheFileReplaceTheBuiltInValues) {
    struct Case {
        const char* what;
        const char* text;
        bool loaded;
        const char* graph;
        const char* appId;
        const char* appIdThai;
    };
    // An empty app id or the 8080 URL in a row is the built-in value left in place. A base URL
    // without its slash gets one, and a text that parses but has no facebook section still counts
    // as loaded. Only the text that does not parse gives false.
    const Case cases[] = {
        {"every key", "[facebook]\ngraph_url = http://127.0.0.1:9/g/\napp_id = QQ==\napp_id_thai = Qg==\n",
         true, "http://127.0.0.1:9/g/", "QQ==", "Qg=="},
        {"a base URL without its slash", "[facebook]\ngraph_url = http://127.0.0.1:9/g\n", true,
         "http://127.0.0.1:9/g/", "", ""},
        {"names in any case", "[FaceBook]\nApp_ID = QQ==\n", true, "http://127.0.0.1:8080/graph/",
         "QQ==", ""},
        {"another section's keys", "[other]\napp_id = QQ==\n", true, "http://127.0.0.1:8080/graph/", "", ""},
        {"not an ini text", "app_id QQ==\n[facebook\n", false, "http://127.0.0.1:8080/graph/", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each row, so that no value from an earlier text can pass for a built-in
        // one.
        ZRFacebookSettings settings;
        EXPECT_EQ(settings.LoadText(c.text), c.loaded);
        EXPECT_EQ(settings.m_bLoaded, c.loaded);
        EXPECT_EQ(settings.m_strGraphURL, c.graph);
        EXPECT_EQ(settings.m_strAppID, c.appId);
        EXPECT_EQ(settings.m_strAppIDThai, c.appIdThai);
    }
}

TEST(FacebookSettings, AMissingFileLeavesTheValuesAndSaysSoWithoutThem) {
    zrtest::World w;
    ZRFacebookSettings settings;
    // A value that is easy to find again: it has to survive the failed load and must not appear in
    // the log.
    settings.m_strAppID = "c2VjcmV0";
    // Capturing has to begin before Load(), whose message must name the file but not the settings.
    zrtest::CapturedLog log;
    EXPECT_FALSE(settings.Load(w.writableDir() + "none.ini"));
    EXPECT_FALSE(settings.m_bLoaded);
    EXPECT_EQ(settings.m_strAppID, "c2VjcmV0");
    EXPECT_TRUE(log.contains("none.ini"));
    EXPECT_FALSE(log.contains("c2VjcmV0"));
}

TEST(FacebookSettings, TheThaiLocaleTakesItsOwnValuesOrFallsBackToTheOthers) {
    zrtest::GameDataWorld w;
    zrtest::GraphStandIn graph(w.server());
    struct Case {
        int language;
        std::string thaiId;
        std::string expected;
    };
    // The ids are Base64: "NTU1" is 555 and "MTEx" is 111. Only language 3 reads the Thai id, and
    // with that one empty it gets 111 like the others.
    const Case cases[] = {
        {2, "NTU1", "111"},
        {3, "NTU1", "555"},
        {3, "", "111"},
        {0, "NTU1", "111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Language and ids are read at the time of the call, so setting them for each row is
        // enough and no reload is needed.
        w.data()->m_eLanguage = c.language;
        g_FacebookSettings.m_strAppID = "MTEx";
        g_FacebookSettings.m_strAppIDThai = c.thaiId;
        EXPECT_EQ(FacebookInterface::getFacebookAppID(), c.expected);
    }
}

} // namespace
