#pragma once
// Process globals of the module: empty or zero when the module is loaded,
// before any start hook runs. Main thread only.

#include <string>

class ZRRequestAPI;
class SoundBgm;
class SoundEffect;

// Base URL of the game server; every request URL is this plus an endpoint path.
extern std::string g_strDomain;
// Which connection-server entry of the patch description the patch check uses.
extern int g_nConnectServer;
// Test-client flag read by the patch check.
extern bool g_bTestClient;
// Facebook app access token slot.
extern std::string g_strFBAppToken;
// The push token last handed to the server at login.
extern std::string g_sToken;
// The shared one-at-a-time request client.
extern ZRRequestAPI* g_pAPICall;
// The music and effect players.
extern SoundBgm* g_pSoundBgm;
extern SoundEffect* g_pSoundEffect;
// The cookie file shared by every transfer: the writable folder + "zrcookie.txt".
extern std::string sCookieFile;
