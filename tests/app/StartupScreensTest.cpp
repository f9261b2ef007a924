// The start-up screens over the title: the download with its counter, bar
// and tips and where it hands back, the terms with their refusal, and the
// buttons of the maintenance, new-version and large-download screens.

#include "TitleWorld.h"

#include "ST_GeneralConditions.h"
#include "ZRGeneralConditionsTableViewCell.h"
#include "ZRUTIL.h"
#include "layerGeneralConditions.h"
#include "layerNPC.h"
#include "layerSystemBigData.h"
#include "layerSystemDownload.h"
#include "layerSystemInspection.h"
#include "layerSystemVersion.h"
#include "listGeneralConditions.h"
#include "network/ZRPatch.h"

#include "gx/platform/FileUtils.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/ui/TableView.h"

#include <cstdlib>

namespace {

using zrtest::TitleWorld;

// The screen's button with the caption of the text id.
gx::ControlButton* ButtonOf(gx::Node* screen, int caption) {
    // Compares the text on the button with the text of the id in the language now set, and gives
    // the first match or null. Buttons without a title label are passed over.
    for (gx::ControlButton* b : zrtest::findNodes<gx::ControlButton>(screen))
        if (b->getTitleLabel() && b->getTitleLabel()->getString() == TitleWorld::T(caption))
            return b;
    return nullptr;
}

// A screen on its own, with the font table the title would have set.
template <class T> T* OnPlainScene() {
    T* screen = T::create();
    // The scene holds the screen from here on, so the caller gets a borrowed pointer and has
    // nothing to release.
    gx::Director::getInstance()->getRunningScene()->addChild(screen);
    return screen;
}

TEST(StartupScreens, TheCounterTextShowsFilesAndTheShareOfBytes) {
    struct Case {
        int done, count;
        long long bytes, total;
        const char* text;
    };
    // The percentage goes by bytes, not by files: 2 of 3 files with 1 of 3 bytes shows 33.33. A
    // total of zero gives 0.00 instead of a division by zero.
    const Case cases[] = {
        {1, 3, 1048576, 4194304, "1/3  (25.00%)"},
        {0, 2, 0, 1000, "0/2  (0.00%)"},
        {3, 3, 4194304, 4194304, "3/3  (100.00%)"},
        {2, 3, 1, 3, "2/3  (33.33%)"},
        {0, 0, 0, 0, "0/0  (0.00%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layerSystemDownload::CounterText(c.done, c.count, c.bytes, c.total), c.text);
}

TEST(StartupScreens, TheDownloadScreenShowsTheProgressItIsGiven) {
    TitleWorld w;
    zrtest::GameFonts fonts;
    auto* screen = OnPlainScene<layerSystemDownload>();
    // Without a patcher nothing starts and the counter says so.
    EXPECT_EQ(TitleWorld::label(screen->GetCounterLabel()), "0000/0000");
    ASSERT_NE(screen->GetBar(), nullptr);
    EXPECT_FLOAT_EQ(screen->GetBar()->getPreferredSize().width, 0);
    // Anchored at the middle of its left edge, so a growing width moves the right end alone.
    EXPECT_EQ(screen->GetBar()->getAnchorPoint(), gx::Point(0, 0.5f));

    // Makes the global patcher, whose fields are then filled by hand. No server is involved, and
    // the screen draws whatever the patcher holds when it is called.
    ZRPatch::Create();
    g_pZRPatch->count = 3;
    g_pZRPatch->index = 1;
    g_pZRPatch->totalSize = 4194304;
    g_pZRPatch->downloadedBytes = 1048576;
    screen->finished_patch(g_pZRPatch);
    EXPECT_EQ(TitleWorld::label(screen->GetCounterLabel()), "1/3  (25.00%)");
    // A quarter of the bytes gives 139.25, which fits a full width of 557.
    EXPECT_FLOAT_EQ(screen->GetBar()->getPreferredSize().width, 139.25f);
    EXPECT_FLOAT_EQ(screen->GetBar()->getPreferredSize().height, 48);
    // One file of three is done, so the screen must not end the patcher yet.
    EXPECT_NE(g_pZRPatch, nullptr);

    // A failed download: the error box, and the screen stays.
    g_pZRPatch->error = true;
    screen->finished_patch(g_pZRPatch);
    ASSERT_NE(TitleWorld::box(), nullptr);
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTitleLabel()), TitleWorld::T(3557));
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTextLabel()), TitleWorld::TLF(3664));
    EXPECT_NE(screen->getParent(), nullptr);
    // Unlike a complete download, a failed one leaves the patcher in place.
    EXPECT_NE(g_pZRPatch, nullptr);
}

TEST(StartupScreens, TheTipChangesAfterMoreThanTenSeconds) {
    TitleWorld w;
    zrtest::GameFonts fonts;
    const long seed = 4242;
    // The tips the screen will draw, from the same generator.
    srand48(seed);
    // Seeding twice with the same value gives the test and the screen the same draws. Each tip
    // takes one draw out of fifty, so an extra lrand48 call between the seeding and the last tip
    // would shift the list and break the comparison.
    std::vector<std::string> tips;
    for (int i = 0; i < 3; ++i)
        tips.push_back(TitleWorld::TLF(layerSystemDownload::kFirstTip + static_cast<int>(lrand48() % 50)));
    // Neighbouring tips must differ, or a change from one to the next could not be seen.
    ASSERT_NE(tips[0], tips[1]);
    ASSERT_NE(tips[1], tips[2]);
    srand48(seed);

    // Creating the screen already takes the first draw, so the first tip is there before a frame
    // has run.
    auto* screen = OnPlainScene<layerSystemDownload>();
    EXPECT_EQ(TitleWorld::label(screen->GetTipLabel()), tips[0]);
    w.step(5);
    w.step(5);
    EXPECT_EQ(TitleWorld::label(screen->GetTipLabel()), tips[0]); // ten seconds are not more than ten
    // Now at 10.1 seconds, just over the limit.
    w.step(0.1f);
    EXPECT_EQ(TitleWorld::label(screen->GetTipLabel()), tips[1]);
    // One long frame changes it at once and starts the count again.
    w.step(11);
    EXPECT_EQ(TitleWorld::label(screen->GetTipLabel()), tips[2]);
    // The count began again at zero. Had it kept the second left over from the frame of 11, it
    // would stand at 10.9 here and the tip would have changed.
    w.step(9.9f);
    EXPECT_EQ(TitleWorld::label(screen->GetTipLabel()), tips[2]);
}

// One stored login key and what has to follow the download: the terms panel if terms is set,
// otherwise the login button.
struct DoneCase {
    const char* what;
    const char* storedKey;
    bool terms;
};

TEST(StartupScreens, ACompleteDownloadEndsThePatcherAndHandsBackByTheStoredKey) {
    const DoneCase cases[] = {
        {"guest key: the login button", "guest", false},
        {"Facebook key: the login button", "fbook.77", false},
        {"no key: the terms", "", true},
    };
    // A real archive with one file in a subfolder, so the test goes through fetching and unpacking
    // as well. Its true size goes into the patch list below.
    const std::string archive = zrserver::ZipWriter().add("etc/startup_note.txt", "fresh").bytes();
    for (const DoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld w(c.storedKey);
        w.servePatch(
            TitleWorld::PatchIni("AppVer=4.1\nServiceCode=1\n",
                                 "FileCount=1\nFile001=note.zip,1," + std::to_string(archive.size()) + "\n"));
        w.servePatchFile("note.zip", archive);
        gsMainMenu* title = w.openTitle();
        ASSERT_NE(title, nullptr);
        // Makes sure that the download has really begun, because the wait below would end at once
        // for a title that skipped it.
        ASSERT_EQ(title->GetLayerKind(), EMAIN_MENU_LAYER_DOWNLOAD);
        ASSERT_TRUE(w.stepUntil([&] { return title->GetLayerKind() != EMAIN_MENU_LAYER_DOWNLOAD; }));
        // Event popups can come between the download and the next screen, so they are cleared
        // before the title is looked at.
        ASSERT_TRUE(w.passEventPopups());

        // A finished patch leaves three traces: the patcher is gone, the download folder is
        // removed, and the file lies under the write folder with its path from the archive.
        EXPECT_EQ(g_pZRPatch, nullptr);
        EXPECT_FALSE(TitleWorld::exists(ZRUTIL::g_sDownloadDir));
        EXPECT_EQ(TitleWorld::readFile(ZRUTIL::g_sWriteDir + "etc/startup_note.txt"), "fresh");
        if (c.terms) {
            EXPECT_EQ(title->GetLayerKind(), EMAIN_MENU_LAYER_CONDITIONS);
            // The login button has to wait until the terms are accepted.
            EXPECT_EQ(title->GetStartButton(), nullptr);
        } else {
            EXPECT_EQ(title->GetLayerKind(), EMAIN_MENU_LAYER_NONE);
            EXPECT_NE(title->GetStartButton(), nullptr);
            EXPECT_EQ(title->GetNPC(), nullptr); // the guide leaves with the screens
        }
    }
}

TEST(StartupScreens, ADownloadScreenThatLeavesIsNoLongerCalled) {
    TitleWorld w("guest");
    w.servePatch(
        TitleWorld::PatchIni("AppVer=4.1\nServiceCode=1\n", "FileCount=1\nFile001=slow.zip,1,100\n"));
    // Holds the archive back, so the patcher is still at work when its screen is taken away.
    w.server().injectFault(TitleWorld::patchPath("slow.zip"), zrserver::Fault::delay(60));
    gsMainMenu* title = w.openTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->GetLayerKind(), EMAIN_MENU_LAYER_DOWNLOAD);
    ASSERT_NE(g_pZRPatch, nullptr);
    title->FreeLayer();
    w.step();
    // The patcher outlives the screen and calls it through this pointer, so the pointer must be
    // cleared when the screen goes.
    EXPECT_EQ(g_pZRPatch->m_pTarget, nullptr);
    w.advance(1); // progress calls that would reach the freed screen
    // Lets the held answer go before the world is torn down.
    w.server().releaseDelays();
}

TEST(StartupScreens, ADownloadThatCannotStartSaysSo) {
    TitleWorld w("guest");
    w.servePatch(TitleWorld::PatchIni("AppVer=4.1\nServiceCode=1\n", "FileCount=1\nFile001=a.zip,1,100\n"));
    // The network code starts its threads through this hook. The replacement reports failure
    // without running the work, as if the system had no thread to give.
    const auto saved = ZRNetwork::s_pfnStartThread;
    ZRNetwork::s_pfnStartThread = [](std::thread&, std::function<void()>) { return false; };
    gsMainMenu* title = w.openTitle();
    // Put back before the first ASSERT, because an ASSERT that fails leaves the test at once and
    // the later tests would then start no threads.
    ZRNetwork::s_pfnStartThread = saved;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetLayerKind(), EMAIN_MENU_LAYER_DOWNLOAD);
    // On the title's scene, not on the one it replaced.
    ASSERT_NE(TitleWorld::box(), nullptr);
    // The title is still being built when the failure shows, so a box added to the running scene
    // at that moment could land on the old one.
    EXPECT_EQ(TitleWorld::box()->getParent(), title->getParent());
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTextLabel()), TitleWorld::TLF(3664));
}

// The terms file of the package in the search path.
void WithTermsFile() {
    // Must be called before the terms layer is made, which looks for the file at that point. The
    // test for a missing file leaves this call out.
    gx::FileUtils::getInstance()->addSearchPath(std::string(ZR_SOURCE_DIR) + "/data/resources");
}

TEST(StartupScreens, TheTermsListHoldsTheWholeTermsFileInOneCell) {
    TitleWorld w;
    zrtest::GameFonts fonts;
    WithTermsFile();
    auto* terms = OnPlainScene<layerGeneralConditions>();
    w.step();
    listGeneralConditions* list = terms->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRows().size(), 1u);
    const std::string file =
        TitleWorld::readFile(std::string(ZR_SOURCE_DIR) + "/data/resources/etc/EULA.txt");
    EXPECT_EQ(list->GetRows().at(0)->m_strBody, file);
    EXPECT_EQ(list->GetRows().at(0)->m_strTitle, TitleWorld::TLF(119));

    gx::TableView* table = list->GetTableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getViewSize(), gx::Size(517, 604));
    // The lower left corner of a view centred at 320 and 502, which is 22 above the middle of the
    // screen. Half of 517 by 604 is 258.5 by 302, so the corner is at 61.5 and 200.
    EXPECT_EQ(table->getPosition(), gx::Point(320 - 258.5f, 480 + 22 - 302));
    ASSERT_EQ(table->getCellCount(), 1u);
    auto* cell = dynamic_cast<ZRGeneralConditionsTableViewCell*>(table->cellAtIndex(0));
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->GetLabel(), nullptr);
    EXPECT_EQ(cell->GetLabel()->getString(), file);
    EXPECT_FLOAT_EQ(cell->GetLabel()->getDimensions().width, 500);
    // The cell is as tall as the text, which is longer than the view.
    EXPECT_FLOAT_EQ(cell->GetHeight(), cell->GetLabel()->getContentSize().height);
    EXPECT_GT(cell->GetHeight(), 604);
    // The table asks the list for the cell size, so this answer has to agree with the real cell or
    // the scroll range would be wrong.
    EXPECT_FLOAT_EQ(list->cellSizeAt(table, 0).height, cell->GetHeight());
}

TEST(StartupScreens, WithoutATermsFileThePanelIsEmptyAndAcceptingStillWorks) {
    TitleWorld w;
    w.servePatch(TitleWorld::PatchIni());
    gsMainMenu* title = w.openTitle();
    ASSERT_NE(title, nullptr);
    auto* terms = dynamic_cast<layerGeneralConditions*>(title->GetCurrentLayer());
    ASSERT_NE(terms, nullptr);
    ASSERT_NE(terms->GetList(), nullptr);
    EXPECT_TRUE(terms->GetList()->GetRows().empty());
    // With no rows there is no table either, so code that uses GetTableView has to expect null.
    EXPECT_EQ(terms->GetList()->GetTableView(), nullptr);

    // Text 3727 is the caption that accepts the terms, and 3726 in the next test is the one that
    // refuses them.
    TitleWorld::press(ButtonOf(terms, 3727));
    EXPECT_EQ(title->GetCurrentLayer(), nullptr);
    ASSERT_TRUE(w.passEventPopups());
    // The login buttons are checked after a little more than a second, not straight after the
    // popups.
    w.advance(1.1f);
    EXPECT_NE(title->GetGuestButton(), nullptr);
    EXPECT_TRUE(title->GetButtonFrame()->isVisible());
}

TEST(StartupScreens, RefusingTheTermsShowsWhyAndThenTheSamePanelAgain) {
    TitleWorld w;
    WithTermsFile();
    w.servePatch(TitleWorld::PatchIni());
    gsMainMenu* title = w.openTitle();
    ASSERT_NE(title, nullptr);
    auto* terms = dynamic_cast<layerGeneralConditions*>(title->GetCurrentLayer());
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(title->GetNPC(), nullptr); // no guide over the terms
    gx::TableView* table = terms->GetList()->GetTableView();
    ASSERT_NE(table, nullptr);
    // Moved by 200 from where it starts, so a panel that was built anew could not pass for the old
    // one.
    const gx::Point scrolled = table->getContentOffset() + gx::Point(0, 200);
    table->setContentOffset(scrolled);
    // Cleared so that the one effect counted below is the sound of the button.
    TitleWorld::audio()->clear();

    TitleWorld::press(ButtonOf(terms, 3726));
    EXPECT_FALSE(terms->GetFrame()->isVisible());
    // The table is checked apart from the frame, since hiding the one does not prove that the
    // other is hidden.
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(TitleWorld::audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect).size(), 1u);
    ASSERT_NE(TitleWorld::box(), nullptr);
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTitleLabel()), TitleWorld::T(18));
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetTextLabel()), TitleWorld::TLF(3567));
    EXPECT_EQ(TitleWorld::label(TitleWorld::box()->GetButton1()->getTitleLabel()), TitleWorld::T(205));

    // The box has a single answer, which brings back the frame and the table with the scroll
    // position kept.
    TitleWorld::press(TitleWorld::box()->GetButton1());
    EXPECT_TRUE(terms->GetFrame()->isVisible());
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->getContentOffset(), scrolled);
    // Still the same object, so refusing has neither closed nor replaced the layer.
    EXPECT_EQ(title->GetCurrentLayer(), terms);

    w.advance(0.5f); // the box has closed
    TitleWorld::press(ButtonOf(terms, 3727));
    EXPECT_EQ(title->GetLayerKind(), EMAIN_MENU_LAYER_NONE);
}

struct LinkCase {
    const char* what;
    EMAIN_MENU_LAYER screen;
    // Text id of the caption by which the button is found.
    int caption;
    int urlText; // the display text holding the page; 0: the store page
    bool ends;   // the button ends the game instead
};

TEST(StartupScreens, TheButtonsOfTheClosedServiceAndTheOldClientLeadOut) {
    const LinkCase cases[] = {
        {"maintenance: notice page", EMAIN_MENU_LAYER_INSPECTION, 7006, 224, false},
        {"maintenance: support page", EMAIN_MENU_LAYER_INSPECTION, 2502, 223, false},
        {"maintenance: quit", EMAIN_MENU_LAYER_INSPECTION, 123, 0, true},
        {"new version: the store", EMAIN_MENU_LAYER_VERSION, 19, 0, false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld w;
        zrtest::GameFonts fonts;
        // No title has run here to set the language, so it is set by hand in the game data and in
        // the text database. Both have to agree, as captions and page addresses are looked up by
        // language.
        ZRGameData::GetInst()->m_eLanguage = 2;
        g_pDataDB->SetLang(2);
        // The two screens are different types, so both are cast to their common base to fit one
        // conditional expression.
        ZRLayer* screen = c.screen == EMAIN_MENU_LAYER_VERSION
                              ? static_cast<ZRLayer*>(OnPlainScene<layerSystemVersion>())
                              : static_cast<ZRLayer*>(OnPlainScene<layerSystemInspection>());
        w.step();
        TitleWorld::press(ButtonOf(screen, c.caption));
        // Gives the director a frame in which to carry out a requested end, which hasEnded
        // reports.
        w.step();
        if (c.ends) {
            EXPECT_TRUE(gx::Director::getInstance()->hasEnded());
            EXPECT_TRUE(w.platform().openedUrls().empty());
        } else {
            const std::string url =
                c.urlText ? TitleWorld::T(c.urlText) : "market://details?id=co.kr.hollowmere.vexmoor";
            // An empty text would make the comparison below meaningless, so the page has to be
            // there first.
            ASSERT_FALSE(url.empty());
            EXPECT_EQ(w.platform().openedUrls(), std::vector<std::string>{url});
            EXPECT_FALSE(gx::Director::getInstance()->isEndRequested());
        }
    }
}

TEST(StartupScreens, TheLargeDownloadNoticeHandsOverToTheDownload) {
    TitleWorld w("guest");
    w.servePatch(
        TitleWorld::PatchIni("AppVer=4.1\nServiceCode=1\n", "FileCount=1\nFile001=huge.zip,1,60000000\n"));
    // 60,000,000 bytes is over the limit of 50 MiB, or 52,428,800 bytes, so the notice comes
    // first. The answer is held back so that the download screen is still there when it is
    // checked.
    w.server().injectFault(TitleWorld::patchPath("huge.zip"), zrserver::Fault::delay(60));
    gsMainMenu* title = w.openTitle();
    ASSERT_NE(title, nullptr);
    auto* notice = dynamic_cast<layerSystemBigData*>(title->GetCurrentLayer());
    ASSERT_NE(notice, nullptr);
    // Nothing is fetched before the player says so.
    EXPECT_TRUE(w.server().requestsTo(TitleWorld::patchPath("huge.zip")).empty());
    TitleWorld::press(ButtonOf(notice, 19));
    EXPECT_EQ(title->GetLayerKind(), EMAIN_MENU_LAYER_DOWNLOAD);
    EXPECT_NE(dynamic_cast<layerSystemDownload*>(title->GetCurrentLayer()), nullptr);
    EXPECT_TRUE(title->GetNPC() && title->GetNPC()->isVisible());
    // Two requests in all: patch.ini from the title's check and then the archive, which the button
    // has set going.
    EXPECT_TRUE(w.server().waitForRequests(2, 30));
    w.server().releaseDelays();
}

} // namespace
