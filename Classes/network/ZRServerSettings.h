#pragma once
// Where the module finds its servers, and how patient a file download is.
// The values are not fixed by the game: the host (or a test) sets them before
// the title scene runs its patch check; the defaults point at a stand-in
// server on 127.0.0.1:8080.
//
// Threads: written on the main thread while no check or download runs; the
// download workers read them.

#include <string>

struct ZRServerSettings {
    // Address of the patch server, without a trailing "/"; the patch files
    // live below it at "/uj/live/patch/files".
    std::string m_strPatchServer = "http://127.0.0.1:8080";
    // The two game-server base URLs the patch check chooses between.
    std::string m_strPrimaryDomain = "http://127.0.0.1:8080";
    std::string m_strSecondaryDomain = "http://127.0.0.1:8080";
    // A file download slower than m_nLowSpeedLimit bytes per second for
    // m_nLowSpeedTime seconds is given up.
    long m_nLowSpeedLimit = 1;
    long m_nLowSpeedTime = 30;
};

extern ZRServerSettings g_ServerSettings;
