/*
 * Gives the globals their one definition each, all starting empty, zero, false or null.
 */
#include "AppGlobals.h"

std::string g_strDomain;
int g_nConnectServer = 0;
bool g_bTestClient = false;
std::string g_strFBAppToken;
std::string g_sToken;
ZRRequestAPI* g_pAPICall = nullptr;
SoundBgm* g_pSoundBgm = nullptr;
SoundEffect* g_pSoundEffect = nullptr;
std::string sCookieFile;
