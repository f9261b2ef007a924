// The login event banners and the web popup at the title: the banner reply,
// paging through the banners, the pictures the patch brought, hiding a
// banner for the day, the links, and the web view's rectangle.

#include "TitleWorld.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "data/ZRSQLite.h"
#include "town/EventBannerImage.h"
#include "town/layerEventPopup.h"
#include "town/layerTopNotification.h"
#include "town/layerWebviewPopup.h"

#include "gx/platform/GLView.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zrtest::TitleWorld;

// The same path keys the served reply, the injected faults and the count of requests, so a test's
// setup and its checks speak of the same page.
constexpr const char* kEventPop = "/etc/Etc_EventPop.php";

// One record of the reply's event_data. The strings are borrowed until BannerReply has copied them
// into the JSON; the number is text here and text in the reply.
struct Banner {
    const char* seq;
    const char* img;
    const char* link;
};

// Builds the banner page's reply. A negative count means the true number of banners; passing one
// explicitly lets the count disagree with the list, so an empty list with count 2 announces two
// banners and carries none.
std::string BannerReply(const std::vector<Banner>& banners, int result = 1,
                        const char* notice = "Hold the fords.", int count = -1) {
    cJSON* root = cJSON_CreateObject();
    cJSON_AddNumberToObject(root, "result", result);
    cJSON_AddStringToObject(root, "text_pop", notice);
    // The count travels as a string while result travels as a number, so two banners give "2" in
    // quotes beside a bare 1.
    cJSON_AddStringToObject(root, "event_count",
                            std::to_string(count < 0 ? static_cast<int>(banners.size()) : count).c_str());
    cJSON* list = cJSON_AddArrayToObject(root, "event_data");
    for (const Banner& b : banners) {
        cJSON* item = cJSON_CreateObject();
        cJSON_AddStringToObject(item, "seq", b.seq);
        cJSON_AddStringToObject(item, "img_name", b.img);
        cJSON_AddStringToObject(item, "link_url", b.link);
        // The list takes over the item and the root owns the list, so the single delete at the end
        // frees everything.
        cJSON_AddItemToArray(list, item);
    }
    char* text = cJSON_PrintUnformatted(root);
    // Copied before the buffer goes: cJSON hands the printed text over as memory the caller has to
    // free.
    std::string out = text;
    cJSON_free(text);
    cJSON_Delete(root);
    return out;
}

// A returning player's title with an up-to-date patch list, stopped where
// the banners begin.
gsMainMenu* BannerTitle(TitleWorld& w, const std::string& reply) {
    // The patch list and the reply are both in place before the title opens, because opening it
    // runs through the patch and on to the banners.
    w.servePatch(TitleWorld::PatchIni());
    w.server().addJson(kEventPop, reply);
    return w.openTitleAtBanners();
}

// Frames until the banner reply was handed over (the clock standing while
// its worker runs).
template <class Pred> bool AdvanceUntilReply(TitleWorld& w, Pred pred, float virtualSeconds = 2.0f) {
    // Only stepped frames are counted. Real time spent waiting for a worker does not use up the
    // limit, so a slow machine cannot make a test run out of virtual time.
    float stepped = 0;
    while (!pred()) {
        // No frame runs while a worker is busy. Once the workers are done the loop starts over and
        // asks the predicate again before it steps, since the frame that hands over the reply is
        // still to come.
        if (ZRNetwork::workerCount() > 0) {
            if (!TitleWorld::waitFor([] { return ZRNetwork::workerCount() == 0; }))
                return false;
            continue;
        }
        if (stepped > virtualSeconds)
            return false;
        w.step();
        stepped += zrtest::World::kFrame;
    }
    return true;
}

// True in any of three states: no popup, a popup not attached to a parent, or a popup showing a
// banner. A caller that needs a banner on screen still has to check the popup itself.
bool ReplyIn(TitleWorld& w) {
    return AdvanceUntilReply(w, [] {
        layerEventPopup* p = layerEventPopup::s_playerPopupImg;
        return !p || !p->getParent() || p->GetShownNode();
    });
}

// Looks the button up in the banner shown at this moment. Pressing BtnClose replaces that banner,
// so ask again after each close and do not keep the pointer.
gx::ControlButton* Shown(const char* name) {
    layerEventPopup* p = layerEventPopup::s_playerPopupImg;
    return p ? p->GetShownButton(name) : nullptr;
}

// The pictures among the node's children (labels are sprites too).
std::vector<gx::Sprite*> Pictures(gx::Node* node) {
    std::vector<gx::Sprite*> out;
    // Only direct children count, so the sprites inside a button are left out. Labels have to be
    // excluded by a second cast because they pass the first one.
    for (gx::Node* child : node->getChildren())
        if (auto* s = dynamic_cast<gx::Sprite*>(child); s && !dynamic_cast<gx::Label*>(child))
            out.push_back(s);
    return out;
}

// Compares the whole call text, arguments included. A match may stem from any earlier step, so
// tests clear the recorded calls just before the step they are about.
bool Called(TitleWorld& w, const std::string& call) {
    const auto& calls = w.platform().calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Gives a real picture from the source tree, so that the archive holds something the texture
// loader can decode.
std::string PngBytes() {
    return zrtest::PatchWorld::readFile(std::string(ZR_SOURCE_DIR) + "/data/resources/etc/face_005.png");
}

// Walks the whole chain from patch archive to login button. The login button is checked to be
// absent at the first banner and again at the web popup, because its appearance marks the end of
// the chain.
TEST(EventBanners, ThePatchedPicturesShowOneBannerAfterTheOtherThenTheWebPopupThenTheLoginButton) {
    TitleWorld w("guest");
    // The first banner's picture comes with the patch; the second has none.
    const std::string png = PngBytes();
    ASSERT_FALSE(png.empty());
    // The archive is built first because the patch list states its size in bytes; the entry's name
    // inside it is the path under which the banner picture is looked up later.
    const std::string archive = zrserver::ZipWriter().add("p_eng/banner/evt_fords.png", png).bytes();
    w.servePatch(
        TitleWorld::PatchIni("AppVer=4.1\nServiceCode=1\n",
                             "FileCount=1\nFile001=banners.zip,1," + std::to_string(archive.size()) + "\n"));
    w.servePatchFile("banners.zip", archive);
    w.server().addJson(kEventPop,
                       BannerReply({{"7001", "evt_fords.png", ""}, {"7002", "evt_missing.png", ""}}, 1,
                                   "The fords are ours."));
    // Real textures are needed here: the first banner must have one that is no placeholder, and
    // the second must come out without any sprite.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    gsMainMenu* title = w.openTitleAtBanners();
    ASSERT_NE(title, nullptr);
    // Waits for a shown banner and not for ReplyIn, which would also be satisfied if the popup had
    // already gone.
    ASSERT_TRUE(w.stepUntil([] {
        layerEventPopup* p = layerEventPopup::s_playerPopupImg;
        return p && p->GetShownNode();
    }));
    layerEventPopup* popup = layerEventPopup::s_playerPopupImg;
    EXPECT_EQ(popup->getParent(), title);
    EXPECT_EQ(title->GetStartButton(), nullptr) << "the login button waits for the banners";
    EXPECT_EQ(layerTopNotification::s_NotiText, "The fords are ours.");
    auto sent = w.server().requestsTo(kEventPop);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("fm_device_type"), "AOS");

    gx::Node* first = popup->GetShownNode();
    std::vector<gx::Sprite*> pictures = Pictures(first);
    ASSERT_EQ(pictures.size(), 1u);
    ASSERT_NE(pictures[0]->getTexture(), nullptr);
    EXPECT_FALSE(pictures[0]->getTexture()->isPlaceholder());
    EXPECT_NE(pictures[0]->getTexture()->getName().find("p_eng/banner/evt_fords.png"), std::string::npos);
    EXPECT_EQ(Shown("openLink"), nullptr) << "no link, no link button";

    // Without its picture the second banner is empty, and still closes.
    first->retain();
    TitleWorld::press(Shown("BtnClose"));
    gx::Node* second = popup->GetShownNode();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(Pictures(second).empty());
    // The extra reference taken before the close keeps the node alive for this check. Without it
    // the pointer could dangle once the popup drops the banner, so the release comes afterwards.
    EXPECT_EQ(first->getParent(), nullptr) << "the first banner's node is gone";
    first->release();
    EXPECT_EQ(popup->GetBannerNode(0), nullptr);
    EXPECT_EQ(popup->GetBannerNode(1), second);
    // The index stands one past the shown banner: 1 while the first is up, 2 while the second is.
    EXPECT_EQ(popup->GetIndex(), 2);
    // Cleared here so that the page address found below can only come from closing the last
    // banner.
    w.platform().clearCalls();
    TitleWorld::press(Shown("BtnClose"));

    // Closing the last banner removes the popup from the title and clears its static pointer; the
    // web popup takes its place in the same press, with no frame stepped between.
    EXPECT_EQ(layerEventPopup::s_playerPopupImg, nullptr);
    EXPECT_TRUE(zrtest::findNodes<layerEventPopup>(title).empty());
    layerWebviewPopup* web = layerWebviewPopup::s_WebviewPopup;
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->getParent(), title);
    EXPECT_EQ(web->getZOrder(), layerWebviewPopup::kZOrder);
    EXPECT_EQ(web->GetTiming(), EPOPUP_LOAD_TIMING_TITLE);
    EXPECT_TRUE(Called(w, "updateURL(" + g_strDomain + "/web/popup.php)"));
    EXPECT_EQ(title->GetStartButton(), nullptr);

    // Counted right before the press so that earlier sounds do not matter. Closing at the title
    // adds two effects, while closing in the hub adds one.
    const size_t voices = TitleWorld::audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect).size();
    TitleWorld::press(web->GetCloseButton());
    EXPECT_EQ(layerWebviewPopup::s_WebviewPopup, nullptr);
    EXPECT_TRUE(Called(w, "removeWebView()"));
    EXPECT_NE(title->GetStartButton(), nullptr);
    // The click, then a voice line.
    EXPECT_EQ(TitleWorld::audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect).size(), voices + 2);
}

// The scenario supplies both the patch and the banner reply, so the names in the loop have to
// match its banners in the order they are shown.
TEST(EventBanners, TheVeteransPatchBringsBothBannerPictures) {
    TitleWorld w("guest");
    w.loadScenario("veteran");
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    gsMainMenu* title = w.openTitleAtBanners();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(w.stepUntil([] {
        layerEventPopup* p = layerEventPopup::s_playerPopupImg;
        return p && p->GetShownNode();
    }));
    for (const char* name : {"evt_fords.png", "evt_silver_weekend.png"}) {
        SCOPED_TRACE(name);
        // Fetched anew in each round, since the static pointer becomes null when the last banner
        // closes. The assertion stops the test before a null popup is used.
        layerEventPopup* popup = layerEventPopup::s_playerPopupImg;
        ASSERT_NE(popup, nullptr);
        std::vector<gx::Sprite*> pictures = Pictures(popup->GetShownNode());
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_FALSE(pictures[0]->getTexture()->isPlaceholder());
        EXPECT_NE(pictures[0]->getTexture()->getName().find(std::string("p_eng/banner/") + name),
                  std::string::npos);
        TitleWorld::press(Shown("BtnClose"));
    }
    ASSERT_NE(layerWebviewPopup::s_WebviewPopup, nullptr);
    TitleWorld::press(layerWebviewPopup::s_WebviewPopup->GetCloseButton());
    EXPECT_NE(title->GetStartButton(), nullptr);
}

// One way for the banner request to end without a banner. The fault is borrowed from a local of
// the test, and null means the request is answered normally.
struct EndCase {
    const char* what;
    std::string reply;       // "" none served
    zrserver::Fault* fault;  // on the banner request
    bool webPopup;           // else straight to the login button
    const char* noticeAfter; // the top notice's text afterwards
};

// A reply that can be read leads to the web popup even with result 0, while a missing page, an
// error status, broken JSON or a lost connection leads straight to the login button. The notice
// text is replaced only in the cases with result 1.
TEST(EventBanners, ARequestWithoutBannersEndsAtTheWebPopupOrTheLoginButton) {
    zrserver::Fault http500 = zrserver::Fault::httpStatus(500);
    zrserver::Fault notJson = zrserver::Fault::notJson();
    zrserver::Fault dropped = zrserver::Fault::drop();
    const EndCase cases[] = {
        {"no banners: the notice text, then the web popup", BannerReply({}, 1, "Spring thaw soon."), nullptr,
         true, "Spring thaw soon."},
        {"a count without records", BannerReply({}, 1, "Counted.", 2), nullptr, true, "Counted."},
        {"result 0", BannerReply({{"1", "a.png", ""}}, 0, "unused"), nullptr, true, "old"},
        {"no such page", "", nullptr, false, "old"},
        {"server error", BannerReply({{"1", "a.png", ""}}), &http500, false, "old"},
        {"not JSON", BannerReply({{"1", "a.png", ""}}), &notJson, false, "old"},
        {"connection dropped", BannerReply({{"1", "a.png", ""}}), &dropped, false, "old"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld w("guest");
        // A known text set beforehand, so that a notice left alone can be told from one
        // overwritten with something empty.
        layerTopNotification::s_NotiText = "old";
        w.servePatch(TitleWorld::PatchIni());
        if (!c.reply.empty())
            w.server().addJson(kEventPop, c.reply);
        // The faulted cases serve a valid banner as well, so that only the fault explains why none
        // is shown.
        if (c.fault)
            w.server().injectFault(kEventPop, *c.fault);
        gsMainMenu* title = w.openTitleAtBanners();
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(ReplyIn(w));
        EXPECT_EQ(layerEventPopup::s_playerPopupImg, nullptr);
        EXPECT_TRUE(zrtest::findNodes<layerEventPopup>(title).empty());
        // Web popup and login button exclude each other here: the title shows the button at once
        // only if no web popup stands in front of it.
        EXPECT_EQ(layerWebviewPopup::s_WebviewPopup != nullptr, c.webPopup);
        EXPECT_EQ(title->GetStartButton() != nullptr, !c.webPopup);
        EXPECT_EQ(layerTopNotification::s_NotiText, c.noticeAfter);
        if (c.webPopup) {
            TitleWorld::press(layerWebviewPopup::s_WebviewPopup->GetCloseButton());
            EXPECT_NE(title->GetStartButton(), nullptr);
        }
        // The text is static and outlives this case's world, so it is emptied for whatever runs
        // next.
        layerTopNotification::s_NotiText.clear();
    }
}

// Holds the request slot with a call of its own.
class SlotHolder : public gx::Ref {
public:
    // A count and not a flag, so the test can tell one answer from several.
    int answers = 0;
    void finish(gx::Ref*) { ++answers; }
};

// The title is first brought to its login button in the ordinary way. Then a foreign request
// occupies the slot and the banners are started again, which must end at the button without a new
// request and without a web popup.
TEST(EventBanners, ABusyRequestSlotGoesStraightToTheLoginButton) {
    TitleWorld w("guest");
    w.servePatch(TitleWorld::PatchIni());
    w.server().addJson(kEventPop, BannerReply({{"1", "a.png", ""}}));
    gsMainMenu* title = w.openTitleAtBanners();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(w.passEventPopups());
    ASSERT_NE(title->GetStartButton(), nullptr);
    // Another request in flight when the banners are asked for again.
    w.server().injectFault("/slow", zrserver::Fault::delay(60));
    auto* holder = new SlotHolder();
    // A return of 0 means the call was accepted, so the slot is really taken before the title
    // tries to use it.
    ASSERT_EQ(g_pAPICall->Call(holder, GX_CALLO(SlotHolder::finish), g_strDomain + "/slow", ""), 0);
    // Taken before the second attempt; the same number afterwards shows that no banner request
    // reached the server.
    const size_t asked = w.server().requestsTo(kEventPop).size();
    // This call starts the banner step again, and the checks follow without a frame in between
    // because a refused request has to be dealt with on the spot.
    title->FreeAllLayer();
    EXPECT_EQ(layerEventPopup::s_playerPopupImg, nullptr);
    EXPECT_TRUE(zrtest::findNodes<layerEventPopup>(title).empty());
    EXPECT_EQ(layerWebviewPopup::s_WebviewPopup, nullptr);
    EXPECT_NE(title->GetStartButton(), nullptr);
    EXPECT_EQ(w.server().requestsTo(kEventPop).size(), asked);
    // Lets the held reply go now. AdvanceUntilReply waits for running workers, so the delay has to
    // be lifted before it is called.
    w.server().releaseDelays();
    EXPECT_TRUE(AdvanceUntilReply(w, [&] { return holder->answers == 1; }));
    // The test's own reference is given up last, after the callback has been counted.
    holder->release();
}

// Two banners, 7001 left unchecked and 7002 checked, are followed over three openings of the
// title: the first day, the same day again, and the day after.
TEST(EventBanners, ABannerCheckedAndClosedIsHiddenForTheRestOfTheDay) {
    TitleWorld w("guest");
    const std::string reply = BannerReply({{"7001", "evt_a.png", ""}, {"7002", "evt_b.png", ""}});
    ASSERT_NE(BannerTitle(w, reply), nullptr);
    ASSERT_TRUE(ReplyIn(w));
    // Checked and unchecked again: nothing is stored.
    TitleWorld::press(Shown("BtnNotShowAnyMore"));
    EXPECT_TRUE(layerEventPopup::s_playerPopupImg->IsNotShowAnyMore());
    EXPECT_TRUE(Shown("BtnNotShowAnyMore")->isSelected());
    // The check mark is the button's background, made visible by opacity 255 and hidden by 0.
    EXPECT_EQ(Shown("BtnNotShowAnyMore")->getBackground()->getOpacity(), 255);
    TitleWorld::press(Shown("BtnNotShowAnyMore"));
    EXPECT_FALSE(layerEventPopup::s_playerPopupImg->IsNotShowAnyMore());
    EXPECT_EQ(Shown("BtnNotShowAnyMore")->getBackground()->getOpacity(), 0);
    TitleWorld::press(Shown("BtnClose"));
    // What counts is the state at closing: the box was ticked once and cleared again, so the
    // number is not stored.
    EXPECT_FALSE(g_pUserDB->IsNoticeRead(7001));
    // The second one checked: its number is stored with today's date.
    EXPECT_FALSE(layerEventPopup::s_playerPopupImg->IsNotShowAnyMore()) << "each banner starts unchecked";
    TitleWorld::press(Shown("BtnNotShowAnyMore"));
    TitleWorld::press(Shown("BtnClose"));
    // The reply's text "7002" is stored and looked up as the number 7002.
    EXPECT_TRUE(g_pUserDB->IsNoticeRead(7002));
    EXPECT_FALSE(g_pUserDB->IsNoticeRead(7001));
    ASSERT_NE(layerWebviewPopup::s_WebviewPopup, nullptr);
    TitleWorld::press(layerWebviewPopup::s_WebviewPopup->GetCloseButton());

    // The title again the same day: the hidden banner is passed over.
    gsMainMenu* again = w.openTitleAtBanners();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(ReplyIn(w));
    layerEventPopup* popup = layerEventPopup::s_playerPopupImg;
    ASSERT_NE(popup, nullptr);
    // Still 1 although two banners came with the reply, because the first one is on screen.
    // Closing it then skips 7002 and goes to the web popup.
    EXPECT_EQ(popup->GetIndex(), 1);
    TitleWorld::press(Shown("BtnClose"));
    EXPECT_EQ(layerEventPopup::s_playerPopupImg, nullptr);
    ASSERT_NE(layerWebviewPopup::s_WebviewPopup, nullptr)
        << "the hidden last banner is passed over to the page";
    TitleWorld::press(layerWebviewPopup::s_WebviewPopup->GetCloseButton());

    // The next day it shows again.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((ZRUTIL::g_sUserDBTargetDir + "zr_user.db2").c_str(), &db), SQLITE_OK);
    // Moves the stored date back a day instead of the clock. The localtime modifier matters
    // because SQLite's date('now') is the UTC day, which can differ from the local one around
    // midnight.
    EXPECT_EQ(sqlite3_exec(db,
                           "UPDATE tbq8_notice_history SET lastaccess = date('now', 'localtime', '-1 day') "
                           "WHERE notice_sq = 7002",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // An UPDATE that matches no row also returns SQLITE_OK, so the number of changed rows is what
    // proves the record was there.
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
    ASSERT_NE(w.openTitleAtBanners(), nullptr);
    ASSERT_TRUE(ReplyIn(w));
    TitleWorld::press(Shown("BtnClose"));
    ASSERT_NE(layerEventPopup::s_playerPopupImg, nullptr);
    EXPECT_EQ(layerEventPopup::s_playerPopupImg->GetIndex(), 2) << "the second banner is shown";
}

TEST(EventBanners, EveryBannerHiddenTodayLeadsStraightToTheWebPopup) {
    TitleWorld w("guest");
    // Stores the numbers directly, without clicking through the popup. They must equal the seq
    // values in the reply below for the banners to count as hidden.
    ASSERT_TRUE(g_pUserDB->UpdateNotice(11));
    ASSERT_TRUE(g_pUserDB->UpdateNotice(12));
    gsMainMenu* title = BannerTitle(w, BannerReply({{"11", "a.png", ""}, {"12", "b.png", ""}}));
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(ReplyIn(w));
    EXPECT_EQ(layerEventPopup::s_playerPopupImg, nullptr);
    EXPECT_NE(layerWebviewPopup::s_WebviewPopup, nullptr);
}

// Having a button and opening an address are separate expectations, because a link may be long
// enough for a button and still be refused when it is pressed.
struct LinkCase {
    const char* link;
    bool button;
    bool opened;
};

// "http" has exactly four bytes and gets no button. "javascript:alert(1)" is longer and gets one,
// but pressing it opens nothing, and neither does an http address with a space in it.
TEST(EventBanners, ALinkLongerThanFourBytesGetsItsButtonAndOnlyWebAddressesAreOpened) {
    const LinkCase cases[] = {
        {"", false, false},
        {"http", false, false},
        {"https://127.0.0.1/event/fords", true, true},
        {"http://127.0.0.1/e", true, true},
        {"javascript:alert(1)", true, false},
        {"file:///etc/passwd", true, false},
        {"http://127.0.0.1/a b", true, false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.link);
        TitleWorld w("guest");
        ASSERT_NE(BannerTitle(w, BannerReply({{"5", "a.png", c.link}})), nullptr);
        ASSERT_TRUE(ReplyIn(w));
        gx::ControlButton* link = Shown("openLink");
        ASSERT_EQ(link != nullptr, c.button);
        if (!link)
            continue;
        // The close button sits below the link area: it closes, it opens nothing.
        TitleWorld::press(link);
        // The list of opened addresses starts empty with each case's new world, so one press gives
        // one entry or none.
        EXPECT_EQ(w.platform().openedUrls().size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(w.platform().openedUrls()[0], c.link);
        }
        EXPECT_NE(layerEventPopup::s_playerPopupImg, nullptr) << "the link leaves the banner open";
        TitleWorld::press(Shown("BtnClose"));
        // The same number as before shows that the press on the close button did not reach the
        // link area.
        EXPECT_EQ(w.platform().openedUrls().size(), c.opened ? 1u : 0u);
        EXPECT_NE(layerWebviewPopup::s_WebviewPopup, nullptr);
    }
}

struct NameCase {
    std::string name;
    std::string path; // after the writable folder; "" refused
};

TEST(EventBanners, APictureNameBecomesALanguagePictureOnlyWhenPlainAndShort) {
    TitleWorld w("guest");
    // Every accepted path below lies under p_eng, so the language is set here and not left to the
    // default.
    ZRGameData::GetInst()->m_eLanguage = 2;
    // Marks the length limit: 44 letters with .png, 48 bytes in all, pass, and one letter more is
    // refused.
    const std::string stem44(44, 'b');
    const NameCase cases[] = {
        {"evt_fords.png", "p_eng/banner/evt_fords.png"},
        {"evt.fords.jpg", "p_eng/banner/evt.fords.png"},
        {"noext", "p_eng/banner/noext.png"},
        {stem44 + ".png", "p_eng/banner/" + stem44 + ".png"},
        {stem44 + "b.png", ""},
        {"../../secret.png", ""},
        {"sub/evt.png", ""},
        {".png", ""},
        {"", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = EventBannerImage::Path(c.name);
        // A refused name must give an entirely empty path, not the writable folder on its own,
        // hence the separate branch.
        EXPECT_EQ(path, c.path.empty() ? "" : ZRUTIL::g_sWriteDir + c.path);
    }
    // A refused name leaves its banner empty; the buttons still work.
    ASSERT_NE(BannerTitle(w, BannerReply({{"5", "../../../x.png", ""}})), nullptr);
    ASSERT_TRUE(ReplyIn(w));
    ASSERT_NE(layerEventPopup::s_playerPopupImg, nullptr);
    EXPECT_TRUE(Pictures(layerEventPopup::s_playerPopupImg->GetShownNode()).empty());
    TitleWorld::press(Shown("BtnClose"));
    EXPECT_NE(layerWebviewPopup::s_WebviewPopup, nullptr);
}

// A screen, a design size and the fitting policy, with the exact native call they must lead to.
struct ViewCase {
    const char* what;
    float frameW, frameH, designW, designH;
    gx::ResolutionPolicy policy;
    const char* call;
};

// The expected heights agree with a bar of 73 design units scaled by frame height over design
// height, fraction dropped. For 720x1280 the picture is 1080 high, leaving borders of 100; the bar
// is 73 * 1280 / 960 = 97, and 1080 - 97 = 983. For 768x1024 the bar is 77, and 1024 - 77 = 947.
TEST(WebPopup, TheWebViewTakesTheScreenAboveTheCloseBarInPixels) {
    const ViewCase cases[] = {
        {"the design size", 640, 960, 640, 960, gx::ResolutionPolicy::ShowAll, "displayWebView(0,0,640,887)"},
        {"taller: borders above and below", 720, 1280, 640, 960, gx::ResolutionPolicy::ShowAll,
         "displayWebView(0,100,720,983)"},
        {"wider: no border in height", 768, 1024, 640, 960, gx::ResolutionPolicy::ShowAll,
         "displayWebView(0,0,768,947)"},
        {"stretched", 480, 800, 640, 960, gx::ResolutionPolicy::ExactFit, "displayWebView(0,0,480,740)"},
        {"the tall design", 640, 1136, 640, 1136, gx::ResolutionPolicy::ShowAll,
         "displayWebView(0,0,640,1063)"},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld w;
        gx::GLView* view = gx::Director::getInstance()->getOpenGLView();
        view->setFrameSize(c.frameW, c.frameH);
        view->setDesignResolutionSize(c.designW, c.designH, c.policy);
        // Called after both view settings, and again after they are put back, so that the ratio
        // belongs to the sizes in force.
        RVP::SetRatio();
        w.platform().setScreenSize(static_cast<int>(c.frameW), static_cast<int>(c.frameH));
        w.platform().clearCalls();
        layerWebviewPopup* web = layerWebviewPopup::sharedlayerWebviewPopup();
        ASSERT_NE(web, nullptr);
        // No parent is passed, and the popup attaches itself to the running scene.
        web->Init(EPOPUP_LOAD_TIMING_HUB, nullptr);
        EXPECT_EQ(web->getParent(), gx::Director::getInstance()->getRunningScene());
        const std::vector<std::string> expected = {c.call, "updateURL(" + g_strDomain + "/web/popup.php)"};
        std::vector<std::string> calls = w.platform().calls();
        // Other native calls may occur and are dropped; the two that remain are compared in order,
        // so the view must be displayed before its address is set.
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [](const std::string& s) {
                                       // Searching backwards from position 0 can match only at the
                                       // start of the text, which makes this a prefix test.
                                       return s.rfind("displayWebView", 0) != 0 &&
                                              s.rfind("updateURL", 0) != 0;
                                   }),
                    calls.end());
        EXPECT_EQ(calls, expected);
        // In the hub the close gives no login button and no voice.
        const size_t effects = TitleWorld::audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect).size();
        TitleWorld::press(web->GetCloseButton());
        EXPECT_EQ(layerWebviewPopup::s_WebviewPopup, nullptr);
        EXPECT_TRUE(Called(w, "removeWebView()"));
        EXPECT_EQ(TitleWorld::audio()->recordsOf(gx::AudioRecord::Kind::PlayEffect).size(), effects + 1);
        // The view belongs to the director and not to this test, so the usual size is put back for
        // the tests that follow.
        view->setFrameSize(640, 960);
        view->setDesignResolutionSize(640, 960, gx::ResolutionPolicy::ShowAll);
        RVP::SetRatio();
    }
}

// The key press does what the close button does, removing the native view and bringing the login
// button, and then goes on to the exit question as well.
TEST(WebPopup, TheTitlesBackKeyClosesItAndStillAsksBeforeQuitting) {
    TitleWorld w("guest");
    // A reply without banners is the shortest way to the web popup at the title.
    gsMainMenu* title = BannerTitle(w, BannerReply({}));
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(ReplyIn(w));
    ASSERT_NE(layerWebviewPopup::s_WebviewPopup, nullptr);
    w.platform().clearCalls();
    title->keyBackClicked();
    EXPECT_EQ(layerWebviewPopup::s_WebviewPopup, nullptr);
    EXPECT_TRUE(Called(w, "removeWebView()"));
    EXPECT_NE(title->GetStartButton(), nullptr);
    EXPECT_NE(TitleWorld::box(), nullptr) << "the exit question all the same";
}

// The native view is not part of the scene, so dropping the scene does not remove it by itself:
// the popup has to take it away when it goes, even if nobody pressed close.
TEST(WebPopup, AScreenTornDownUnderItTakesTheNativeWebViewAway) {
    TitleWorld w("guest");
    gsMainMenu* title = BannerTitle(w, BannerReply({}));
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(ReplyIn(w));
    ASSERT_NE(layerWebviewPopup::s_WebviewPopup, nullptr);
    w.platform().clearCalls();
    gx::Director::getInstance()->replaceScene(gx::Scene::create());
    // Frames are run so that the director carries out the switch and lets go of the old scene with
    // the popup in it.
    w.advance(0.2f);
    EXPECT_EQ(layerWebviewPopup::s_WebviewPopup, nullptr);
    // The whole list is compared: the view is removed once, and no other native call is made on
    // the way out.
    EXPECT_EQ(w.platform().calls(), (std::vector<std::string>{"removeWebView()"}));
}

} // namespace

namespace {

TEST(WebPopup, WithoutASceneToShowItOnNoWebViewIsOpened) {
    TitleWorld w;
    // Leaves the director without a running scene, so the popup has nothing to attach itself to.
    gx::Director::getInstance()->reset();
    ASSERT_EQ(gx::Director::getInstance()->getRunningScene(), nullptr);
    w.platform().clearCalls();
    layerWebviewPopup* web = layerWebviewPopup::sharedlayerWebviewPopup();
    ASSERT_NE(web, nullptr);
    web->Init(EPOPUP_LOAD_TIMING_HUB, nullptr);
    EXPECT_EQ(web->getParent(), nullptr);
    EXPECT_EQ(web->GetWebView(), nullptr);
    EXPECT_FALSE(Called(w, "displayWebView(0,0,640,887)"));
    // The empty list also rules out an address being set for a view that was not opened.
    EXPECT_TRUE(w.platform().calls().empty());
}

} // namespace
