// The monkey plays the veteran's road at random for two minutes of game
// time a seed, with the stand-in server's faults switched on now and then,
// and finds no crash, sanitizer report or stuck game; a button planted to
// crash (switched on only here, through the host's environment) makes it
// fail with the seed it played.

#include "HostRun.h"
#include "World.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// A sanitizer's report ends the run: undefined behaviour does not go on.
const std::string kSanitizers = "env UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ";

class Monkey : public ::testing::TestWithParam<int> {};

TEST_P(Monkey, PlaysTheVeteranRoadForTwoMinutesWithoutAFault) {
    zrtest::World world;
    const std::string seed = std::to_string(GetParam());
    HostOutput run = runHost("--quiet --scenario veteran --monkey " + seed + " --seconds 120 --data " +
                                 world.writableDir() + "device",
                             kSanitizers);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("host: monkey seed " + seed + " played without a fault"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the monkey's time is up after 120.00 s of game time"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1, 2, 3));

TEST(MonkeyPlanted, ACrashingButtonFailsTheRunWithTheSeedPrinted) {
    zrtest::World world;
    const std::string road = world.writableDir() + "road.txt";
    // To the hub, where the planted ETC button waits among a few others.
    std::ofstream(road) << "tap-id 75\ntap-id 75\ntap-id 75\ntap-node btn.title.start\n"
                           "wait-screen layerCheckAttendance 30\ntap-node btn.attendance.close\n"
                           "tap-node btn.topnotice.ok\ntap-node btn.onetimepopup.close\n";
    HostOutput run = runHost("--quiet --scenario veteran --script " + road +
                                 " --monkey 7 --seconds 600 --data " + world.writableDir() + "device",
                             "env ZR_HOST_PLANT_CRASH=btn.hub.etc ASAN_OPTIONS=detect_leaks=0 ");
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("a crash is planted in the button btn.hub.etc"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("zr-host: monkey seed 7 (replay: --monkey 7)"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("tap btn.hub.etc"), std::string::npos) << "the last actions name the tap\n"
                                                                     << run.output;
    EXPECT_EQ(run.output.find("played without a fault"), std::string::npos);
}

} // namespace
