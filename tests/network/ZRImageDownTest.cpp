// The friend-picture downloader: its queue, its folders, its progress calls
// and its worker.

#include "PatchWorld.h"

#include "ZRUTIL.h"
#include "network/ZRFileDown.h"
#include "network/ZRImageDown.h"

#include "gx/core/Scheduler.h"
#include "gx/scene/Director.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using zrserver::Fault;
using zrtest::PatchWorld;

// The list screen: keeps every progress call.
struct Screen : gx::Ref {
    void progress(ZRImageDown* sender, int done, int total) {
        calls.push_back({done, total});
        senders.push_back(sender);
    }
    std::vector<std::pair<int, int>> calls;
    std::vector<ZRImageDown*> senders;
};

// The cast is needed because a pointer to a member of Screen does not convert by itself to one of
// its base class.
ZRImageDown::ProgressFn progressFn() {
    return static_cast<ZRImageDown::ProgressFn>(&Screen::progress);
}

// Both the size and the noise seed depend on n: picture 2 has 2002 bytes. Content saved under the
// wrong name therefore shows up in a comparison.
std::string picture(int n) {
    return PatchWorld::noise(2000 + n, static_cast<unsigned>(n));
}

// Serves picture n at /img/<n>/pic_<n>.png and returns its URL.
std::string servePicture(PatchWorld& w, int n) {
    std::string path = "/img/" + std::to_string(n) + "/pic_" + std::to_string(n) + ".png";
    w.server().addFile(path, picture(n));
    return w.server().baseUrl() + path;
}

// Runs the same queue once for each kind and checks both folders: the one of the kind must hold
// the pictures, and the other must stay empty.
TEST(ZRImageDown, EachPictureLandsInTheFolderOfItsKindAndTheLastCallReportsAll) {
    for (EIMAGE_DOWN_PATH kind : {EIMAGE_DOWN_SNSPIC, EIMAGE_DOWN_SNSAPPPIC}) {
        SCOPED_TRACE(kind);
        PatchWorld w;
        std::string folder = kind == EIMAGE_DOWN_SNSPIC ? ZRUTIL::g_sSNSPicDir : ZRUTIL::g_sSNSAppPicDir;
        std::string other = kind == EIMAGE_DOWN_SNSPIC ? ZRUTIL::g_sSNSAppPicDir : ZRUTIL::g_sSNSPicDir;
        auto* down = new ZRImageDown(kind);
        for (int n = 1; n <= 3; ++n)
            down->AddImage(100 + n, servePicture(w, n));
        // The second picture is held back, so the first call comes while it is fetched.
        w.server().injectFault("/img/2/pic_2.png", Fault::delay(600));
        Screen screen;
        ASSERT_EQ(down->StartImageDown(&screen, progressFn()), 0);
        // Pictures are fetched in queue order, so the second request means that the first picture
        // is finished. With the second held back, the progress call at 2.0 s must report exactly 1
        // of 3.
        ASSERT_TRUE(w.server().waitForRequests(2, 20));

        w.advance(1.9f);
        EXPECT_TRUE(screen.calls.empty()) << "progress is read every 2.0 s";
        w.advance(0.1f);
        ASSERT_EQ(screen.calls.size(), 1u);
        EXPECT_EQ(screen.calls[0], std::make_pair(1, 3));
        EXPECT_EQ(screen.senders[0], down);

        w.server().releaseDelays();
        // Reading back() is fine here because the checks above have made sure that there is one
        // call already.
        ASSERT_TRUE(w.stepUntil([&] { return screen.calls.back().first == 3; }));
        EXPECT_EQ(screen.calls.back(), std::make_pair(3, 3));
        size_t calls = screen.calls.size();
        // Long enough for three more readings at 2.0 s each, had the timer gone on.
        w.advance(6.0f);
        EXPECT_EQ(screen.calls.size(), calls) << "the call with 3 of 3 is the last";

        for (int n = 1; n <= 3; ++n) {
            std::string name = "pic_" + std::to_string(n) + ".png";
            EXPECT_EQ(down->GetFileName(n - 1), name);
            EXPECT_EQ(PatchWorld::readFile(folder + name), picture(n));
            // GetData takes the position in the queue, while index is the caller's own number from
            // AddImage: position 0 carries 101.
            EXPECT_EQ(down->GetData(n - 1)->index, 100 + n);
        }
        EXPECT_TRUE(PatchWorld::listTree(other).empty());
        // Three pictures have positions 0 to 2, so 3 is the first one past the end and gives null.
        EXPECT_EQ(down->GetData(3), nullptr);
        down->StopDown();
        down->release();
    }
}

// The bad picture is the middle one, so the test covers a picture fetched before the failure and
// one fetched after it.
TEST(ZRImageDown, APictureThatCannotBeHadDoesNotKeepTheOthersAway) {
    struct Case {
        const char* name;
        Fault fault;
    } cases[] = {
        {"404", Fault::httpStatus(404, "<html>gone</html>")},
        {"cut off", Fault::cutBody(100)},
        {"connection dropped", Fault::drop()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PatchWorld w;
        auto* down = new ZRImageDown(EIMAGE_DOWN_SNSPIC);
        for (int n = 1; n <= 3; ++n)
            down->AddImage(n, servePicture(w, n));
        w.server().injectFault("/img/2/pic_2.png", k.fault);
        Screen screen;
        ASSERT_EQ(down->StartImageDown(&screen, progressFn()), 0);
        // The list of calls starts empty, and back() on an empty vector is undefined, so the
        // emptiness check has to come first.
        ASSERT_TRUE(w.stepUntil([&] { return !screen.calls.empty() && screen.calls.back().first == 3; }));
        // Progress counts pictures that were dealt with, not files: it reaches 3 of 3 although
        // just two are saved.
        EXPECT_EQ(screen.calls.back(), std::make_pair(3, 3));
        EXPECT_EQ(PatchWorld::listTree(ZRUTIL::g_sSNSPicDir),
                  (std::vector<std::string>{"pic_1.png", "pic_3.png"}));
        EXPECT_EQ(PatchWorld::readFile(ZRUTIL::g_sSNSPicDir + "pic_3.png"), picture(3));
        EXPECT_EQ(w.server().requestsTo("/img/3/pic_3.png").size(), 1u);
        down->StopDown();
        down->release();
    }
}

// A last URL part that can serve as a file name is kept as it is. For the others, such as "..", a
// hidden name, an empty one or one of 101 characters, the name is the SHA-1 of the entire URL.
// Either way the result must pass IsSafeFileName.
TEST(ZRImageDown, PictureNamesArePlainFileNamesOrTheDigestOfTheURL) {
    struct Case {
        std::string url;
        bool plain;
        // Left empty where the digest is expected, since that is computed from the URL in the
        // check below.
        std::string name;
    } cases[] = {
        {"http://pics.example/a/pic_01.png", true, "pic_01.png"},
        {"http://pics.example/a/Profile-2.JPG", true, "Profile-2.JPG"},
        {"http://pics.example/1234/picture?type=large", false, ""},
        {"http://pics.example/a/..", false, ""},
        {"http://pics.example/a/.hidden", false, ""},
        {"http://pics.example/a/", false, ""},
        {"http://pics.example/a/two words.png", false, ""},
        {"http://pics.example/a/x%2F..%2Fy.png", false, ""},
        {"http://pics.example/a/" + std::string(101, 'n'), false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.url);
        std::string name = ZRImageDown::PictureName(k.url);
        EXPECT_EQ(name, k.plain ? k.name : ZRUTIL::genSHA1(k.url.c_str()));
        EXPECT_TRUE(ZRUTIL::IsSafeFileName(name));
    }
}

// The first URL to claim a name gets it. The second URL has the same ending but is another
// picture, so it needs another name, while the third entry repeats the first URL and shares its
// name.
TEST(ZRImageDown, URLsEndingInTheSameNameDoNotOverwriteEachOther) {
    PatchWorld w;
    w.server().addFile("/1/picture", "first friend");
    w.server().addFile("/2/picture", "second friend");
    std::string a = w.server().baseUrl() + "/1/picture";
    std::string b = w.server().baseUrl() + "/2/picture";
    auto* down = new ZRImageDown(EIMAGE_DOWN_SNSPIC);
    down->AddImage(1, a);
    down->AddImage(2, b);
    down->AddImage(3, a); // the same picture again keeps its name
    Screen screen;
    ASSERT_EQ(down->StartImageDown(&screen, progressFn()), 0);
    ASSERT_TRUE(w.stepUntil([&] { return !screen.calls.empty() && screen.calls.back().first == 3; }));
    EXPECT_EQ(down->GetFileName(0), "picture");
    EXPECT_EQ(down->GetFileName(2), "picture");
    // Checks just that the name differs; the content is then read back through GetFileName, so the
    // test does not depend on how the other name is formed.
    EXPECT_NE(down->GetFileName(1), "picture");
    EXPECT_EQ(PatchWorld::readFile(ZRUTIL::g_sSNSPicDir + down->GetFileName(0)), "first friend");
    EXPECT_EQ(PatchWorld::readFile(ZRUTIL::g_sSNSPicDir + down->GetFileName(1)), "second friend");
    down->StopDown();
    down->release();
}

TEST(ZRImageDown, TwoDownloadersRunningTogetherKeepTheirOwnFolders) {
    PatchWorld w;
    std::string url1 = servePicture(w, 1), url2 = servePicture(w, 2);
    // Both replies are held back so that the two transfers overlap. If the downloaders took turns,
    // the second request would not arrive and the wait for two requests below would fail.
    w.server().injectFault("/img/1/pic_1.png", Fault::delay(600));
    w.server().injectFault("/img/2/pic_2.png", Fault::delay(600));
    auto* friends = new ZRImageDown(EIMAGE_DOWN_SNSPIC);
    friends->AddImage(1, url1);
    auto* players = new ZRImageDown(EIMAGE_DOWN_SNSAPPPIC);
    players->AddImage(2, url2);
    // A screen for each downloader, so that the calls of one cannot be taken for those of the
    // other.
    Screen a, b;
    ASSERT_EQ(friends->StartImageDown(&a, progressFn()), 0);
    ASSERT_EQ(players->StartImageDown(&b, progressFn()), 0);
    ASSERT_TRUE(w.server().waitForRequests(2, 20)) << "both are fetching at once";
    w.server().releaseDelays();
    ASSERT_TRUE(w.stepUntil([&] { return !a.calls.empty() && !b.calls.empty(); }));
    EXPECT_EQ(PatchWorld::listTree(ZRUTIL::g_sSNSPicDir), std::vector<std::string>{"pic_1.png"});
    EXPECT_EQ(PatchWorld::listTree(ZRUTIL::g_sSNSAppPicDir), std::vector<std::string>{"pic_2.png"});
    friends->StopDown();
    players->StopDown();
    friends->release();
    players->release();
}

// Stops the queue at a known point: picture 1 saved, picture 2 stalled part-way and picture 3 not
// yet asked for.
TEST(ZRImageDown, StopDownGivesUpThePictureInProgressJoinsTheWorkerAndEndsTheCalls) {
    PatchWorld w;
    auto* down = new ZRImageDown(EIMAGE_DOWN_SNSPIC);
    for (int n = 1; n <= 3; ++n)
        down->AddImage(n, servePicture(w, n));
    w.server().injectFault("/img/2/pic_2.png", Fault::stall(500, 600));
    Screen screen;
    ASSERT_EQ(down->StartImageDown(&screen, progressFn()), 0);
    // Once the second request is in, picture 1 is done and the worker is stuck in picture 2, so
    // the counts below do not depend on timing.
    ASSERT_TRUE(w.server().waitForRequests(2, 20));
    w.advance(2.0f);
    ASSERT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(screen.calls[0], std::make_pair(1, 3));

    // Returns after the worker has ended. The next two checks rely on this, as they follow at once
    // without a step or a wait.
    down->StopDown();
    EXPECT_FALSE(down->IsRunning());
    EXPECT_EQ(ZRFileDown::TransferCount(), 0) << "the stalled transfer ended with the worker";
    w.advance(6.0f);
    EXPECT_EQ(screen.calls.size(), 1u) << "no call after the stop";
    // The worker must not move on to the next picture when the one in progress is given up.
    EXPECT_EQ(w.server().requestsTo("/img/3/pic_3.png").size(), 0u);
    // The part of picture 2 that had already arrived must not stay behind in the folder either.
    EXPECT_EQ(PatchWorld::listTree(ZRUTIL::g_sSNSPicDir), std::vector<std::string>{"pic_1.png"});
    down->release();
}

TEST(ZRImageDown, ReleasedWhileFetchingItJoinsItsWorkerBeforeItGoes) {
    PatchWorld w;
    auto* down = new ZRImageDown(EIMAGE_DOWN_SNSPIC);
    down->AddImage(1, servePicture(w, 1));
    w.server().injectFault("/img/1/pic_1.png", Fault::stall(500, 600));
    Screen screen;
    ASSERT_EQ(down->StartImageDown(&screen, progressFn()), 0);
    ASSERT_TRUE(w.server().waitForRequests(1, 20));
    // Taken while the downloader is alive. The screen is a gx::Ref as well, but it exists at both
    // counts, so the drop of one below is the downloader.
    long before = gx::Ref::liveCount();
    // The owner lets go without stopping; the timer's hold goes with the scheduler's.
    gx::Director::getInstance()->getScheduler()->unscheduleAllForTarget(down);
    // With the timer's hold gone, this is the last one, so the downloader is destroyed although
    // its transfer is still stalled. It has to end that transfer and join the worker itself.
    down->release();
    w.step();
    EXPECT_EQ(gx::Ref::liveCount(), before - 1) << "the downloader is gone";
    EXPECT_EQ(ZRFileDown::TransferCount(), 0) << "and its worker with it";
    EXPECT_TRUE(PatchWorld::listTree(ZRUTIL::g_sSNSPicDir).empty());
}

// A list screen that lets its downloader go from the last progress call.
struct ClosingScreen : Screen {
    // Hides Screen::progress and does not override it, so this version runs only if its own member
    // pointer is given to StartImageDown.
    void progress(ZRImageDown* sender, int done, int total) {
        Screen::progress(sender, done, total);
        if (done >= total) {
            sender->StopDown();
            // Must stay the last use of the sender here, since the owner's hold ends with it.
            sender->release();
        }
    }
};

// The release comes from inside the downloader's own progress call, so the object has to last
// until that call has returned. The count is therefore checked after a further step and not
// straight after the call.
TEST(ZRImageDown, TheOwnerMayStopAndReleaseItFromTheLastProgressCall) {
    PatchWorld w;
    auto* down = new ZRImageDown(EIMAGE_DOWN_SNSPIC);
    down->AddImage(1, servePicture(w, 1));
    down->AddImage(2, servePicture(w, 2));
    ClosingScreen screen;
    long before = gx::Ref::liveCount();
    // Passes ClosingScreen's own function; progressFn() would give Screen::progress, which records
    // the call but does not stop or release anything.
    ASSERT_EQ(down->StartImageDown(&screen, static_cast<ZRImageDown::ProgressFn>(&ClosingScreen::progress)),
              0);
    ASSERT_TRUE(w.stepUntil([&] { return !screen.calls.empty(); }));
    EXPECT_EQ(screen.calls.back(), std::make_pair(2, 2));
    w.step();
    EXPECT_EQ(gx::Ref::liveCount(), before - 1) << "gone once the frame is over";
    // Two more intervals of 2.0 s, in which a timer left behind would call again.
    w.advance(4.0f);
    EXPECT_EQ(screen.calls.size(), 1u);
    EXPECT_EQ(PatchWorld::listTree(ZRUTIL::g_sSNSPicDir),
              (std::vector<std::string>{"pic_1.png", "pic_2.png"}));
}

TEST(ZRImageDown, AFolderThatCannotTakePicturesFetchesNothing) {
    PatchWorld w;
    // Points the friend-picture folder at a path that was not created, before the downloader is
    // made and started.
    ZRUTIL::g_sSNSPicDir = w.writableDir() + "no-such-folder/";
    auto* down = new ZRImageDown(EIMAGE_DOWN_SNSPIC);
    down->AddImage(1, servePicture(w, 1));
    down->AddImage(2, servePicture(w, 2));
    Screen screen;
    // The start still succeeds; the unusable folder does not show in its return value.
    ASSERT_EQ(down->StartImageDown(&screen, progressFn()), 0);
    ASSERT_TRUE(w.stepUntil([&] { return !screen.calls.empty(); }));
    // Pictures that cannot be stored still count as dealt with, so the screen gets its final 2 of
    // 2 and is not left waiting.
    EXPECT_EQ(screen.calls.back(), std::make_pair(2, 2));
    EXPECT_EQ(w.server().requestCount(), 0u);
    down->StopDown();
    down->release();
}

TEST(ZRImageDown, AQueueCannotChangeOrStartAgainWhileItsWorkerRuns) {
    PatchWorld w;
    auto* down = new ZRImageDown(EIMAGE_DOWN_SNSPIC);
    down->AddImage(1, servePicture(w, 1));
    w.server().injectFault("/img/1/pic_1.png", Fault::delay(600));
    Screen screen;
    ASSERT_EQ(down->StartImageDown(&screen, progressFn()), 0);
    // From here on the worker is known to be busy with picture 1, and the delay keeps it there
    // during the attempts below.
    ASSERT_TRUE(w.server().waitForRequests(1, 20));
    down->AddImage(2, servePicture(w, 2));
    // The added picture was ignored without an error, so position 1 does not exist.
    EXPECT_EQ(down->GetData(1), nullptr);
    // A second start is refused with -1 and leaves the running one alone, which still delivers its
    // progress below.
    EXPECT_EQ(down->StartImageDown(&screen, progressFn()), -1);
    w.server().releaseDelays();
    ASSERT_TRUE(w.stepUntil([&] { return !screen.calls.empty(); }));
    // The total is 1 and not 2, which confirms that the late picture did not get into the queue.
    EXPECT_EQ(screen.calls.back(), std::make_pair(1, 1));
    down->StopDown();
    down->release();
}

} // namespace
