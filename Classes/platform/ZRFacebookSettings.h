#pragma once
// Where the Facebook interface finds the Graph API and the values it sends
// there: the base URL of the Graph API, the request of the app access token
// and the app id, each of the last two once for the Thai locale and once for
// every other one. The token requests and app ids are kept as standard
// Base64 text and decoded only where they are used; a token request names
// the app's secret, so none of these values is ever logged.
//
// Load() fills the record from "etc/facebook.ini" of the app package (found
// through the engine's file lookup); application start does so unless the
// host or a test has loaded it already. The host and the tests then point
// the Graph base URL at the stand-in server. The file:
//   [facebook]
//   graph_url = http://127.0.0.1:8080/graph/
//   token_request = <Base64>        token_request_thai = <Base64>
//   app_id = <Base64>               app_id_thai = <Base64>
//   card_picture_url = http://host/uj/live/data/FB_CARD/
// A token request is a URL, or a path and query below the Graph base URL.
//
// Threads: written on the main thread before the first Facebook request;
// read on the main thread.

#include <string>

struct ZRFacebookSettings {
    static constexpr const char* kFile = "etc/facebook.ini";

    // Ends in "/"; the Graph paths ("me", "<id>/scores", ...) follow it.
    std::string m_strGraphURL = "http://127.0.0.1:8080/graph/";
    std::string m_strTokenRequest;
    std::string m_strTokenRequestThai;
    std::string m_strAppID;
    std::string m_strAppIDThai;
    // The server folder of the card pictures that shares link to; the
    // picture's name and ".png" follow it.
    std::string m_strCardPictureURL = "http://127.0.0.1:8080/uj/live/data/FB_CARD/";
    // Set by a Load that read the file.
    bool m_bLoaded = false;

    // Reads the file (a name for the engine's file lookup, or a path); the
    // keys it holds replace the record's values. False, with the record
    // unchanged, when the file is missing or is not an ini text.
    bool Load(const std::string& file = kFile);
    // The same from the text of such a file.
    bool LoadText(const std::string& text);
};

extern ZRFacebookSettings g_FacebookSettings;
