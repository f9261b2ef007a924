#include "HostRun.h"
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
    const std::string dir = world.writableDir();
    std::ofstream(dir + "a-file") << "not a folder\n";
    std::ofstream(dir + "broken.json")
        << "{\n  \"endpoints\": {\n    \"/a.php\": {\"reply\": {\"result\": 1,}}\n  }\n}\n";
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
        {"--seconds abc", 2, "--seconds wants seconds above 0, not \"abc\""},
        {"--seconds", 2, "--seconds needs a value"},
        {"--window 640", 2, "--window wants WxH"},
        {"--monkey -3", 2, "--monkey wants a seed"},
        {"--seed 7x", 2, "--seed wants a whole number"},
        {"--store maybe", 2, "--store wants success, cancel or error"},
        {"--colour red", 2, "unknown option --colour"},
        {"--do 'tap 9999 -50'", 2, "tap: the point lies outside the screen"},
        {"--do 'drag 10 10 20'", 2, "drag wants X1 Y1 X2 Y2 [S]"},
        {"--do 'swipe sideways'", 2, "swipe wants left, right, up or down"},
        {"--do 'wait soon'", 2, "wait wants seconds"},
        {"--data " + dir + "a-file", 2, "is a file, not a folder"},
        // Root may write anywhere a disk allows; this folder holds no files.
        {"--data /proc/self", 2, "the folder is not writable"},
        {"--scenario zr-no-such-scenario", 2, "there are: new-player, patch, smoke, veteran"},
        {"--scenario " + dir + "broken.json", 2,
         "broken.json is not valid JSON: it goes wrong at line 3, column"},
        {"--log /nonexistent-folder/log.txt", 2, "--log /nonexistent-folder/log.txt"},
    };
    for (const Case& c : cases) {
        HostOutput run = runHost(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << c.args;
    }
}

// The usage goes to standard output (for a pager) and the run ends well.
TEST(HostRun, HelpIsPrintedOnStandardOutput) {
    zrtest::World world;
    HostOutput help = runHost("--help", "", "2>/dev/null");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* says : {"usage: zr-host", "--monkey SEED", "drag X1 Y1 X2 Y2 [S]",
                             "origin at the top left", "wait up to 30 s"})
        EXPECT_NE(help.output.find(says), std::string::npos) << says << "\n" << help.output;
}

// A fresh data folder goes at the end of every run, whether the run went
// well or its script failed.
TEST(HostRun, NoRunLeavesATemporaryFolderBehind) {
    zrtest::World world;
    const std::string tmp = world.writableDir() + "tmp";
    std::filesystem::create_directories(tmp);
    for (const char* args :
         {"--seconds 0.5", "--do 'tap-node zr-no-such-button'", "--seconds 0.5 --scenario veteran"}) {
        HostOutput run = runHost(args, "env TMPDIR=" + tmp + " ");
        EXPECT_NE(run.output.find("device data in " + tmp), std::string::npos) << run.output;
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << args;
    }
}

// A script drives the hub as a reader of the screenshots would: by points
// counted from the top left, by a drag across the town carousel, by the text
// of a caption that sits under its icon button, by node names; the file's
// commands run first, then --do's, and a ';' inside a comment separates
// nothing. The run ends with one summary line.
TEST(HostRun, AScriptDrivesTheHubByPointsDragsTextsAndNames) {
    zrtest::World world;
    const std::string road = world.writableDir() + "road.txt";
    std::ofstream(road) << "# to the hub; quit would end the run here\n"
                           "tap-id 75\ntap-id 75\ntap-id 75\n"
                           "tap-node btn.title.start\n"
                           "wait-screen layerCheckAttendance 30\n"
                           "tap-node btn.attendance.close\n"
                           "tap-node btn.topnotice.ok\n"
                           "tap-node btn.onetimepopup.close\n"
                           "wait 1\n";
    HostOutput run = runHost("--scenario veteran --script " + road +
                             " --do 'drag 560 450 80 450 0.4; wait 1.5; dump; tap 588 900; wait 1.5; "
                             "tap-text Gift Box; wait 1.5; quit'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The drag turned the carousel from the home town to the embassy: its tab is the wide one.
    EXPECT_NE(run.output.find("name=btn.town.tab.embassy tag=3 at 355,135 size 166x63 touchable"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("ControlButton name=btn.hub.etc tag=5 at 534,841 size 108x118 touchable"),
              std::string::npos);
    // The tap at the ETC button's place (top-left points) opened the menu, the
    // caption "Gift Box" under its icon the gift box.
    const size_t menu = run.output.find("+ layerCountryETCTable (in gsSelectOffice)");
    const size_t gifts = run.output.find("+ layerETC_Gift (in layerCountryETCTable)");
    EXPECT_NE(menu, std::string::npos) << run.output;
    EXPECT_NE(gifts, std::string::npos) << run.output;
    EXPECT_LT(menu, gifts);
    // One summary line ends the run: how, the game time, the last screen.
    EXPECT_NE(run.output.find("host: the script quit after "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("last screen layerETC_Gift (in layerCountryETCTable)"), std::string::npos);
    // The module's own lines stay out of the host's.
    EXPECT_EQ(run.output.find("FS_InitZRPath"), std::string::npos);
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

namespace {

// The gallery's veteran road (host/scripts/veteran.txt) walks the street's
// pages, the ETC menu's screens and the gift box by node name to its end:
// a renamed button or a screen in the way breaks it here, not in the gallery.
TEST(HostRun, TheGalleryRoadWalksTheStreetTheEtcMenuAndTheGiftBoxByName) {
    zrtest::World world;
    HostOutput run =
        runHost("--scenario veteran --script " + std::string(ZR_SOURCE_DIR) + "/host/scripts/veteran.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t at = 0;
    for (const char* screen :
         {"+ layerCheckAttendance (in gsSelectOffice)", "+ layerTownUpgrade (in layerCountryStreet)",
          "+ layerETC_Gift (in layerTownSelect)", "+ layerCountryETCTable (in gsSelectOffice)",
          "+ layerEtcNotification (in layerCountryETCTable)", "+ layerMessageList (in layerCountryETCTable)",
          "+ layerETC_Gift (in layerCountryETCTable)", "+ layerCountryInfo (in layerCountryETCTable)",
          "+ layerETCSerialCode (in layerCountryETCTable)", "+ layerEtcOptionKaKao (in layerCountryETCTable)",
          "+ layerCredit (in layerCountryETCTable)"}) {
        at = run.output.find(screen, at);
        ASSERT_NE(at, std::string::npos) << screen << " is missing or out of order\n" << run.output;
    }
    EXPECT_NE(run.output.find("host: the script quit after"), std::string::npos);
}

} // namespace
