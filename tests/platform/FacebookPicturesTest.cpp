// The cache of friends' pictures against the stand-in's Graph API: the
// first request saves the picture on a downloader's worker and sets the
// sprite later, the next ones set it at once; every picture URL is kept
// under the id's name; URLs that could steer the file elsewhere are
// refused; a waiting sprite is held, and given up when it asks for another
// picture; a failed picture is asked for again; the locale's requests; the
// app friends' pictures and their saved names.

#include "GraphStandIn.h"
#include "PatchWorld.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRImageDown.h"
#include "platform/FacebookInterface.h"

#include "gx/scene/Sprite.h"
#include "gx/texture/PictureSettings.h"

#include <gtest/gtest.h>

namespace {

using zrserver::Fault;
using zrtest::GraphStandIn;
using zrtest::PatchWorld;

// Graph users 77 (a 3 x 2 picture) and 88 (5 x 4), their pictures at the
// paths given, and the app friend 99.
struct Pictures {
    // graph is built from w.server(), so w has to stay declared before it: members are built in
    // declaration order, not in the order of this list.
    explicit Pictures(const std::string& path77 = "/graph/pictures/77.jpg",
                      const std::string& path88 = "/graph/pictures/88.jpg")
        : graph(w.server(), Setup(path77, path88)) {
        // Language 2 makes the plain "/graph/77/" request without a token. A test of another
        // locale has to set its language after building this fixture.
        ZRGameData::GetInst()->m_eLanguage = 2;
        // A picture that cannot be read must not pass for one.
        gx::PictureSettings::getInstance()->setPlaceholderMode(false);
        serve(path77, 3, 2);
        serve(path88, 5, 4);
        serve("/graph/pictures/app/99_q.png", 3, 2);
    }
    // The sprites are let go while the world still stands: w and graph are members, so they are
    // destroyed only after this body has run.
    ~Pictures() {
        for (gx::Sprite* s : held)
            s->release();
        ZRGameData::Release();
    }

    // A sprite of a screen: held by the test (as a screen holds its child).
    gx::Sprite* sprite() {
        // The reference from create() goes with the next frame, so the retain() below is what
        // keeps the sprite alive across steps. The count reads 2 until a step has run and 1 after
        // it; the destructor releases the one kept here.
        gx::Sprite* s = gx::Sprite::create();
        s->retain();
        held.push_back(s);
        return s;
    }

    // Static because it runs in the constructor's initialiser list. The paths go in as given,
    // query or foreign scheme included, so the Graph reply can name a URL that serve() would
    // shorten.
    static zrserver::GraphSetup Setup(const std::string& path77, const std::string& path88) {
        zrserver::GraphSetup setup;
        setup.users = {
            {"77", "t77", path77}, {"88", "t88", path88}, {"99", "t99", "/graph/pictures/app/99_q.png"}};
        setup.appToken = GraphStandIn::kAppToken;
        return setup;
    }
    // Serves a w x h picture at a path of this server (a whole URL's path part).
    void serve(const std::string& url, int width, int height) {
        std::string path = url;
        if (path.rfind("http", 0) == 0)
            path = path.substr(path.find('/', path.find("//") + 2));
        // The file is registered without its query: "/graph/pictures/p77_n.jpg?oh=5e1f&oe=65A0" is
        // served as "/graph/pictures/p77_n.jpg". With no '?' find() gives npos and substr() keeps
        // the whole path.
        w.server().addFile(path.substr(0, path.find('?')), GraphStandIn::Picture(width, height), "image/png");
    }

    // Frames until the sprite has a picture, or `seconds` of virtual time passed.
    bool arrives(gx::Sprite* sprite, float seconds = 10) {
        return until([sprite] { return sprite->getTexture() != nullptr; }, seconds);
    }
    // Frames until pred() holds (workers waited for in real time), or `seconds` of virtual time.
    template <class Pred> bool until(Pred pred, float seconds = 10) {
        // Counts virtual time over the calls of the lambda below. Past the limit the loop still
        // goes on while a worker runs, so a download that is slow in real time does not fail a
        // test. Stopping at the limit also ends stepUntil with true, which is why pred() is asked
        // once more at the end.
        float stepped = 0;
        return w.stepUntil([&] {
            if (pred())
                return true;
            stepped += zrtest::World::kFrame;
            return stepped > seconds && ZRImageDown::WorkerCount() == 0;
        }) && pred();
    }
    size_t asked(const std::string& path) { return w.server().requestsTo(path).size(); }

    PatchWorld w;
    GraphStandIn graph;
    std::vector<gx::Sprite*> held;
};

// A sprite without a picture measures 0 x 0 here, which the tests use as the sign that nothing was
// set.
gx::Size SizeOf(const gx::Sprite* sprite) {
    return sprite->getContentSize();
}

TEST(FacebookPictures, TheFirstRequestSavesThePictureAndTheNextOnesSetItAtOnce) {
    Pictures p;
    gx::Sprite* first = p.sprite();
    // Hidden on purpose, so that the visibility check below shows that setting the picture also
    // shows the sprite.
    first->setVisible(false);
    // The result tells whether the sprite was set during the call: false here, as the picture
    // still has to be fetched.
    EXPECT_FALSE(FacebookInterface::getFBUserImage(nullptr, "77", first, false));
    EXPECT_EQ(first->getTexture(), nullptr);
    ASSERT_TRUE(p.arrives(first));
    EXPECT_EQ(SizeOf(first), gx::Size(3, 2));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(PatchWorld::exists(ZRUTIL::g_sSNSPicDir + "77.jpg"));
    // A friend's entry stays in the list once the picture is saved, and its path is then filled.
    // An entry still waiting has an empty path.
    EXPECT_EQ(FacebookInterface::s_UserList["77"].path, ZRUTIL::GetResDir(17, "77.jpg"));
    std::vector<zrserver::Request> asked = p.w.server().requestsTo("/graph/77/");
    // An assertion rather than an expectation, because the next line indexes the first request.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].field("fields"), "picture,id");

    // With the record emptied, the count of 0 below speaks of the second request alone; the half
    // second of frames gives a late request time to show up.
    p.w.server().clearRecord();
    gx::Sprite* second = p.sprite();
    EXPECT_TRUE(FacebookInterface::getFBUserImage(nullptr, "77", second, false));
    EXPECT_EQ(SizeOf(second), gx::Size(3, 2));
    p.w.advance(0.5f);
    EXPECT_EQ(p.w.server().requestCount(), 0u) << "nothing is asked again";
}

TEST(FacebookPictures, EveryPictureURLIsKeptUnderTheIdsNameForTheNextRun) {
    const char* paths[] = {
        "/graph/pictures/77.jpg",
        "/graph/pictures/77.png",
        "/graph/pictures/p77_n.jpg?oh=5e1f&oe=65A0",
        "/graph/pictures/picture",
        "/graph/pictures/77.x/picture.gif",
    };
    // The paths differ in extension, in having a query, in having no extension at all and in a dot
    // inside a folder name. Each gets a fresh fixture, and the comparison of the whole folder also
    // rules out a second or partial file beside 77.jpg.
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        Pictures p(path);
        gx::Sprite* sprite = p.sprite();
        FacebookInterface::getFBUserImage(nullptr, "77", sprite, false);
        ASSERT_TRUE(p.arrives(sprite));
        EXPECT_EQ(PatchWorld::listTree(ZRUTIL::g_sSNSPicDir), std::vector<std::string>{"77.jpg"});

        // The next run remembers nothing but the folder.
        FacebookInterface::Reset();
        p.w.server().clearRecord();
        gx::Sprite* later = p.sprite();
        // True on the first call after Reset(): the list is empty, so only the file 77.jpg in the
        // folder can have supplied the picture.
        EXPECT_TRUE(FacebookInterface::getFBUserImage(nullptr, "77", later, false));
        EXPECT_EQ(SizeOf(later), gx::Size(3, 2));
        EXPECT_EQ(p.w.server().requestCount(), 0u);
    }
}

TEST(FacebookPictures, URLsThatCouldSteerThePictureElsewhereAreRefused) {
    struct Case {
        const char* url; // a path on the server, or a whole URL
        // Passed on as the last argument of getFBUserImage. It matters because a friend's file is
        // named after the id, while an app friend's is named after the last part of the URL.
        bool appFriend;
    };
    // The rows cover plain dot segments, their percent-encoded forms in both letter cases, schemes
    // other than http and a backslash. Where the dots are themselves the last part of the URL, the
    // row asks as an app friend, since that part would become the file name.
    const Case cases[] = {
        {"/graph/pictures/77.x/../../../escape.jpg", false},
        {"/graph/pictures/%2e%2e/%2E%2E/escape.jpg", false},
        {"/graph/pictures/..", true},
        {"/graph/pictures/.%2e", true},
        {"file:///etc/hostname", false},
        {"ftp://127.0.0.1/escape.jpg", true},
        {"/graph/pictures/a\\..\\escape.jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Pictures p(c.url);
        // Something is really there to fetch: "/graph/pictures/77.x/../../../escape.jpg" climbs
        // three folders and resolves to "/escape.jpg". A download that followed it would succeed
        // and show in the checks below.
        p.serve("/escape.jpg", 1, 1);
        p.w.server().clearRecord();
        gx::Sprite* sprite = p.sprite();
        FacebookInterface::getFBUserImage(nullptr, "77", sprite, c.appFriend);
        // A refused URL shows as the entry leaving the list. count() is used because operator[]
        // would create the entry it looks for.
        ASSERT_TRUE(p.until([] { return FacebookInterface::s_UserList.count("77") == 0; }));
        // More frames after the refusal, so that a download or a file arriving late would still be
        // caught.
        p.w.advance(2.5f);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(p.w.server().requestCount(), 1u) << "the Graph request only: nothing is downloaded";
        EXPECT_TRUE(PatchWorld::listTree(ZRUTIL::g_sSNSPicDir).empty());
        EXPECT_TRUE(PatchWorld::listTree(ZRUTIL::g_sSNSAppPicDir).empty());
        // The whole writable folder is searched too, as a file that went astray would lie outside
        // the two picture folders.
        for (const std::string& file : PatchWorld::listTree(p.w.writableDir()))
            EXPECT_EQ(file.find("escape"), std::string::npos) << file;
    }
}

TEST(FacebookPictures, AnIdThatCannotBeAFileNameIsNotAskedFor) {
    Pictures p;
    // A separator, a space, a lone dot and percent signs each rule an id out. No entry may be
    // made, as the sprite would otherwise wait for a request that is never sent.
    for (const char* id : {"../77", "77/", "7 7", ".", "a%2f..%2fb"}) {
        SCOPED_TRACE(id);
        gx::Sprite* sprite = p.sprite();
        EXPECT_FALSE(FacebookInterface::getFBUserImage(nullptr, id, sprite, false));
        EXPECT_TRUE(FacebookInterface::s_UserList.empty());
    }
    p.w.advance(0.5f);
    EXPECT_EQ(p.w.server().requestCount(), 0u);
}

TEST(FacebookPictures, TheMainThreadGoesOnWhileThePictureIsFetched) {
    Pictures p;
    p.w.server().injectFault("/graph/pictures/77.jpg", Fault::delay(600));
    gx::Sprite* sprite = p.sprite();
    FacebookInterface::getFBUserImage(nullptr, "77", sprite, false);
    // The request has to reach the server before the frames are counted; otherwise the time below
    // could pass before the worker is waiting for its reply at all.
    ASSERT_TRUE(p.w.stepUntil([&] { return p.asked("/graph/pictures/77.jpg") == 1; }));
    // The picture is held back by the server; frames keep coming.
    p.w.advance(3.0f);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    // The worker is still busy after three seconds of frames, so the main thread did not wait for
    // it.
    EXPECT_EQ(ZRImageDown::WorkerCount(), 1);
    // Needed before arrives(), which does not give up while a worker is running.
    p.w.server().releaseDelays();
    ASSERT_TRUE(p.arrives(sprite));
    EXPECT_EQ(SizeOf(sprite), gx::Size(3, 2));
}

TEST(FacebookPictures, AWaitingSpriteIsHeldUntilThePictureComes) {
    Pictures p;
    gx::Sprite* sprite = p.sprite();
    p.w.step(); // the creation's reference is gone; the screen's stays
    // Makes the counts below readable: 1 is the screen's own reference, and a second one can only
    // be the cache's.
    ASSERT_EQ(sprite->retainCount(), 1u);
    FacebookInterface::getFBUserImage(nullptr, "77", sprite, false);
    EXPECT_EQ(sprite->retainCount(), 2u) << "the cache holds it";
    ASSERT_TRUE(p.arrives(sprite));
    EXPECT_EQ(sprite->retainCount(), 1u) << "and lets go once it is set";
}

TEST(FacebookPictures, ASpriteWaitsForTheLastPictureItAskedFor) {
    struct Case {
        const char* what;
        const char* next; // what the first sprite asks for next
        bool secondSprite;
        // 0 x 0 stands for a first sprite that must end without a picture.
        gx::Size firstGets;
    };
    // The first row's empty id is never asked for, as a second sprite asks instead; it only marks,
    // like the second row's, that the first sprite waits for nothing any more and its reference
    // must be gone.
    const Case cases[] = {
        {"another sprite takes the pending picture over", "", true, gx::Size(0, 0)},
        {"an empty id only lets go", "", false, gx::Size(0, 0)},
        {"another friend's picture", "88", false, gx::Size(5, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pictures p;
        gx::Sprite* first = p.sprite();
        // Drops the creation's reference, so that the count checked later is 1 once the cache has
        // let go.
        p.w.step();
        FacebookInterface::getFBUserImage(nullptr, "77", first, false);
        gx::Sprite* second = p.sprite();
        if (c.secondSprite)
            EXPECT_FALSE(FacebookInterface::getFBUserImage(nullptr, "77", second, false));
        else
            FacebookInterface::getFBUserImage(nullptr, c.next, first, false);
        if (std::string(c.next).empty()) {
            EXPECT_EQ(first->retainCount(), 1u) << "the cache let go of it";
        }
        // The download of 77 goes on even when no sprite waits for it, and its path fills once the
        // file is saved. Waiting for this point gives a wrongly kept sprite the chance to receive
        // the picture.
        ASSERT_TRUE(p.until([] { return !FacebookInterface::s_UserList["77"].path.empty(); }));
        if (c.secondSprite) {
            EXPECT_EQ(SizeOf(second), gx::Size(3, 2));
        }
        if (c.firstGets.width > 0) {
            ASSERT_TRUE(p.arrives(first));
        }
        EXPECT_EQ(SizeOf(first), c.firstGets) << "never 77's picture";
        // One request in each row: the second sprite joins the pending one instead of starting
        // another.
        EXPECT_EQ(p.asked("/graph/77/"), 1u);
    }
}

TEST(FacebookPictures, APictureThatCannotBeHadIsAskedForAgain) {
    struct Case {
        const char* what;
        Fault fault;
        const char* path;
    };
    // Two rows fail at the download and two at the Graph request before it. The test counts on the
    // fault being used up by the first attempt, so that the second can succeed.
    const Case cases[] = {
        {"the picture is missing", Fault::httpStatus(404), "/graph/pictures/77.jpg"},
        {"the picture is cut short", Fault::cutBody(10), "/graph/pictures/77.jpg"},
        {"the Graph refuses", Fault::httpStatus(400, "{\"error\":{\"code\":190}}"), "/graph/77/"},
        {"the Graph reply has no picture", Fault::httpStatus(200, "{\"id\":\"77\"}"), "/graph/77/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pictures p;
        p.w.server().injectFault(c.path, c.fault);
        gx::Sprite* sprite = p.sprite();
        FacebookInterface::getFBUserImage(nullptr, "77", sprite, false);
        // Failure removes the entry. That is what lets the next call begin again instead of
        // joining a request that is already over.
        ASSERT_TRUE(p.until([] { return FacebookInterface::s_UserList.count("77") == 0; }));
        EXPECT_EQ(sprite->getTexture(), nullptr);
        // The row with the cut body matters most here: the bytes that did arrive must not stay
        // behind as 77.jpg, since a file in the folder is taken as the picture.
        EXPECT_TRUE(PatchWorld::listTree(ZRUTIL::g_sSNSPicDir).empty());

        FacebookInterface::getFBUserImage(nullptr, "77", sprite, false);
        ASSERT_TRUE(p.arrives(sprite));
        // Both attempts start at the Graph, even when only the download had failed.
        EXPECT_EQ(p.asked("/graph/77/"), 2u);
    }
}

TEST(FacebookPictures, TheThaiAppAsksWithItsAppTokenOnlyWhenItHasOne) {
    struct Case {
        int language;
        const char* appToken;
        const char* path;
    };
    // Only language 3 together with a token changes the path and sends the token. The second row
    // shows that a token alone is not enough, the last that the language alone is not either.
    const Case cases[] = {
        {2, "", "/graph/77/"},
        {2, GraphStandIn::kAppToken, "/graph/77/"},
        {3, GraphStandIn::kAppToken, "/graph/v2.0/77/"},
        {3, "", "/graph/77/"},
    };
    // The app token is a global, so the value from before the cases is kept here and put back
    // after the loop.
    const std::string saved = g_strFBAppToken;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + " " + c.appToken);
        Pictures p;
        // Set after the fixture is built, because its constructor puts in language 2.
        ZRGameData::GetInst()->m_eLanguage = c.language;
        g_strFBAppToken = c.appToken;
        gx::Sprite* sprite = p.sprite();
        FacebookInterface::getFBUserImage(nullptr, "77", sprite, false);
        ASSERT_TRUE(p.arrives(sprite));
        std::vector<zrserver::Request> asked = p.w.server().requestsTo(c.path);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].field("fields"), "picture,id");
        // The expected token follows from the expected path: a row without "v2.0" must send an
        // empty field even if a token is set.
        const bool withToken = std::string(c.path).find("v2.0") != std::string::npos;
        EXPECT_EQ(asked[0].field("access_token"), withToken ? c.appToken : "");
    }
    g_strFBAppToken = saved;
}

// An app friend of the friend cache, in memory and in its table.
SNSFRIEND_DATA* AddAppFriend(const std::string& key, const std::string& savedPicture) {
    SNSFRIEND_DATA row;
    row.frd_playerkey = key;
    row.frd_nick = "Tal";
    row.frd_saveimg = savedPicture;
    EXPECT_TRUE(g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_APPFRIEND, row));
    ZRGameData::GetInst()->m_vecSNSFriend.push_back(row);
    // Points into the vector, so it holds only until another friend is added, which may move the
    // elements.
    return &ZRGameData::GetInst()->m_vecSNSFriend.back();
}

// Reads the table, not the list in memory, so it shows what would still be known in a later run.
std::string StoredPicture(const std::string& key) {
    std::vector<SNSFRIEND_DATA> rows;
    g_pDataDB->Kakao_GetFriend(ZRSQLite::KAKAO_APPFRIEND, rows);
    for (const SNSFRIEND_DATA& row : rows)
        if (row.frd_playerkey == key)
            return row.frd_saveimg;
    // Tells a missing row from a row whose picture name is empty.
    return "<none>";
}

TEST(FacebookPictures, AnAppFriendsPictureIsSavedUnderItsURLsName) {
    Pictures p;
    // The Graph id is the part of the key behind "fbook.", here 99. The empty saved name means
    // that no picture is known yet.
    SNSFRIEND_DATA* friendData = AddAppFriend("fbook.99", "");
    gx::Sprite* sprite = p.sprite();
    EXPECT_FALSE(FacebookInterface::getFBAppUserImage(nullptr, "fbook.99", sprite));
    ASSERT_TRUE(p.arrives(sprite));
    EXPECT_EQ(SizeOf(sprite), gx::Size(3, 2));
    EXPECT_EQ(PatchWorld::listTree(ZRUTIL::g_sSNSAppPicDir), std::vector<std::string>{"99_q.png"});
    EXPECT_EQ(friendData->frd_saveimg, "99_q.png");
    EXPECT_EQ(FacebookInterface::s_UserList.count("99"), 0u) << "an app friend's entry goes once it is set";

    // Known from now on: at once, nothing asked.
    p.w.server().clearRecord();
    gx::Sprite* again = p.sprite();
    // The list no longer has an entry for 99, so the name saved in the friend's record is what
    // leads to the file.
    EXPECT_TRUE(FacebookInterface::getFBAppUserImage(nullptr, "fbook.99", again));
    EXPECT_EQ(SizeOf(again), gx::Size(3, 2));
    EXPECT_EQ(p.w.server().requestCount(), 0u);
}

TEST(FacebookPictures, AnAppFriendsPictureOnDiskIsNotFetchedAgainButRemembered) {
    Pictures p;
    SNSFRIEND_DATA* friendData = AddAppFriend("fbook.99", "");
    // 6 x 6 on disk against 3 x 2 on the server: the sprite's size tells which of the two was
    // used.
    ASSERT_TRUE(PatchWorld::writeFile(ZRUTIL::g_sSNSAppPicDir + "99_q.png", GraphStandIn::Picture(6, 6)));
    gx::Sprite* sprite = p.sprite();
    FacebookInterface::getFBAppUserImage(nullptr, "fbook.99", sprite);
    ASSERT_TRUE(p.arrives(sprite));
    EXPECT_EQ(SizeOf(sprite), gx::Size(6, 6));
    // Only the picture's own request is ruled out. The friend's record holds no name yet, so the
    // Graph may still be asked for the URL that gives it.
    EXPECT_EQ(p.asked("/graph/pictures/app/99_q.png"), 0u);
    EXPECT_EQ(friendData->frd_saveimg, "99_q.png");
    EXPECT_EQ(StoredPicture("fbook.99"), "99_q.png") << "kept in the friend cache";
}

TEST(FacebookPictures, AnAppFriendsKeyPicksThePicture) {
    struct Case {
        const char* what;
        const char* key;
        bool friendKnown;
        const char* saved; // the friend's saved picture name
        bool atOnce;
        const char* folderFile; // what lands in a folder ("" nothing)
    };
    // A saved name counts only if its file exists: "mine.png" is set at once, while "gone.png"
    // leads to a new fetch saved as "99_q.png". Without a record the key falls back to the
    // friend's way and the id's name. An empty key returns true although nothing is asked for.
    const Case cases[] = {
        {"a saved picture", "fbook.99", true, "mine.png", true, ""},
        {"a saved picture that is gone", "fbook.99", true, "gone.png", false, "99_q.png"},
        {"no friend record: a friend's picture", "fbook.88", false, "", false, "88.jpg"},
        {"an empty key", "", false, "", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pictures p;
        if (c.friendKnown)
            AddAppFriend(c.key, c.saved);
        // Written for every row, while "gone.png" is never written; that is the whole difference
        // between the first two rows.
        ASSERT_TRUE(PatchWorld::writeFile(ZRUTIL::g_sSNSAppPicDir + "mine.png", GraphStandIn::Picture(2, 2)));
        gx::Sprite* sprite = p.sprite();
        EXPECT_EQ(FacebookInterface::getFBAppUserImage(nullptr, c.key, sprite), c.atOnce);
        // Rows that must not ask the server end here, after half a second in which a request could
        // have shown up.
        if (std::string(c.folderFile).empty()) {
            p.w.advance(0.5f);
            EXPECT_EQ(p.w.server().requestCount(), 0u);
            continue;
        }
        ASSERT_TRUE(p.arrives(sprite));
        const std::string file = c.folderFile;
        // 88 has no friend record, so its file belongs in the friends' folder and not in the app
        // friends' one.
        const std::string folder = file == "88.jpg" ? ZRUTIL::g_sSNSPicDir : ZRUTIL::g_sSNSAppPicDir;
        EXPECT_TRUE(PatchWorld::exists(folder + file));
    }
}

} // namespace
