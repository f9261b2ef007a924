#include "World.h"

#include "gx/texture/Image.h"
#include "gx/texture/PictureSettings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct HostOutput {
    int exitCode = -1;
    std::string output;
};

// zr-host with the arguments (quoted by the caller), stdout and stderr together.
HostOutput runHost(const std::string& args, const std::string& prefix = "") {
    const std::string command =
        prefix + std::string(ZR_BUILD_DIR) + "/host/zr-host --quiet --no-tree " + args + " 2>&1";
    HostOutput run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        run.output.append(buf, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

gx::Image png(const std::string& path) {
    gx::Image image;
    image.initWithFile(path, gx::PictureSettings::getInstance()->getScrambleKey());
    return image;
}

TEST(HostRun, HeadlessRunsWriteScreenshotsOffScreen) {
    zrtest::World world;
    const std::string dir = world.writableDir();
    HostOutput run = runHost("--seconds 1.5 --window 320x480 --screenshot " + dir + "end.png --screenshots " +
                             dir + "screens --do 'wait 0.5; shot " + dir + "mid.png'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("drawing off-screen"), std::string::npos) << run.output;
    for (const char* name : {"end.png", "mid.png", "screens/01-gsLogo.png"}) {
        gx::Image shot = png(dir + name);
        EXPECT_EQ(shot.getWidth(), 320) << name;
        EXPECT_EQ(shot.getHeight(), 480) << name;
    }
    std::ifstream index(dir + "screens/screens.txt");
    std::string first;
    std::getline(index, first);
    // The first screen is the logo.
    EXPECT_EQ(first.substr(0, first.find('\t')), "01-gsLogo.png");
    EXPECT_NE(first.find("gsLogo"), std::string::npos) << first;
}

TEST(HostRun, BadRequestsFailWithAReason) {
    zrtest::World world;
    struct Case {
        std::string args;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"--screenshot-at 1", 2, "--screenshot-at needs --screenshot"},
        {"--do 'shot'", 2, "shot wants a file"},
        // Nothing takes the keyboard on the start screen.
        {"--do 'type hello'", 1, "no text field took the keyboard"},
        {"--screenshot /nonexistent-folder/x.png --seconds 0.2", 1, "/nonexistent-folder/x.png"},
        // The slow line is the embedded server's.
        {"--server http://127.0.0.1:9 --slow-patch 2", 2, "not with --server"},
        {"--slow-patch -1", 2, "--slow-patch wants seconds"},
    };
    for (const Case& c : cases) {
        HostOutput run = runHost(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
    }
}

TEST(HostRun, AWindowUnderXvfbShowsTheGame) {
    zrtest::World world;
    ASSERT_EQ(std::system("command -v xvfb-run >/dev/null"), 0)
        << "xvfb-run is missing (scripts/install-deps)";
    const std::string shot = world.writableDir() + "window.png";
    // The display's libraries (the desktop bus, the X libraries and driver)
    // are not built for the sanitizers: they keep memory for the life of the
    // process and lock in ways the thread sanitizer cannot follow. In
    // sanitizer builds their checks are left to the headless runs.
    HostOutput run = runHost("--realtime --mute --seconds 0.5 --screenshot " + shot,
                             "env ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=report_bugs=0 xvfb-run -a ");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("host: window 640x960"), std::string::npos) << run.output;
    gx::Image image = png(shot);
    EXPECT_EQ(image.getWidth(), 640);
    EXPECT_EQ(image.getHeight(), 960);
    // Without a display a window is refused, with the way out named.
    HostOutput refused = runHost("--realtime --seconds 0.1", "env -u DISPLAY -u WAYLAND_DISPLAY ");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("--headless"), std::string::npos) << refused.output;
}

} // namespace
