/*
 * Redirects the process-wide Facebook settings to a test server for as long as one object lives.
 * The constructor keeps a copy, loads the packaged file into a fresh settings object, changes its
 * Graph URL and adds the routes; the destructor puts the copy back. Picture is independent of that
 * state and produces PNG bytes by way of a temporary file.
 */
#include "GraphStandIn.h"

#include "platform/FacebookInterface.h"

#include "gx/texture/PngEncoder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace zrtest {

zrserver::GraphSetup GraphStandIn::DefaultSetup() {
    zrserver::GraphSetup setup;
    zrserver::GraphUser user;
    user.id = kUserID;
    user.accessToken = kUserToken;
    user.picture = "/graph/pictures/77.jpg";
    setup.users.push_back(user);
    setup.appToken = kAppToken;
    return setup;
}

std::string GraphStandIn::PackagedSettings() {
    return std::string(ZR_SOURCE_DIR) + "/data/resources/etc/facebook.ini";
}

GraphStandIn::GraphStandIn(zrserver::Server& server, const zrserver::GraphSetup& setup)
    : m_saved(g_FacebookSettings) {
    FacebookInterface::Reset();
    g_FacebookSettings = ZRFacebookSettings();
    EXPECT_TRUE(g_FacebookSettings.Load(PackagedSettings()));
    // Set after Load, so that this address has the last word over whatever the settings file
    // holds.
    g_FacebookSettings.m_strGraphURL = server.baseUrl() + setup.prefix + "/";
    zrserver::addGraphRoutes(server, setup);
}

GraphStandIn::~GraphStandIn() {
    FacebookInterface::Reset();
    g_FacebookSettings = m_saved;
}

std::string GraphStandIn::Picture(int w, int h, unsigned char red) {
    // Four bytes per pixel, so a 2 x 2 picture has 16.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {red, 40, 90, 255});
    std::string path = (std::filesystem::temp_directory_path() / "zr-graph-picture-XXXXXX").string();
    // mkstemp replaces the X's in path itself and creates the file. Only the name is needed, since
    // the encoder opens the file on its own.
    int fd = mkstemp(path.data());
    if (fd < 0) {
        ADD_FAILURE() << "no temporary file for a picture";
        return "";
    }
    close(fd);
    std::string error;
    EXPECT_TRUE(gx::PngEncoder::writeFile(path, rgba, w, h, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::remove(path.c_str());
    return bytes.str();
}

} // namespace zrtest
