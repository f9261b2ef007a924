// The options screen: each switch shows its state, is stored in the settings
// row at once and takes effect on the players; the push switch also reaches
// the game server, whose failures show the standard boxes without taking the
// stored value back; the Facebook link is offered to guest keys only and
// starts the account change.

#include "EtcSettingsWorld.h"

#include "SoundEffect.h"
#include "town/layerEtcOptionKaKao.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zrtest::EtcSettingsWorld;
using Kind = layerEtcOptionKaKao::ESWITCH_KIND;

// The push route is both the key under which replies and faults are scripted and the key by which
// sent requests are looked up.
constexpr const char* kPush = EtcSettingsWorld::kPush;

// Expected texts are looked up by id in the game's own table, so the checks compare ids in effect
// and survive a change of wording.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// The lambda picks the option screen out of the menu table and answers null for a null menu, so
// callers assert the result before they use it.
layerEtcOptionKaKao* OpenOptions(EtcSettingsWorld& w) {
    return w.openScreen(ELAYER_NAME_ETC_OPTION,
                        [](layerCountryETCTable* m) { return m ? m->GetOption() : nullptr; });
}

// The two halves as the screen shows them: "on" or "off", "?" for a mix.
std::string Shown(layerEtcOptionKaKao* screen, Kind kind) {
    // A missing half, or one without a texture, gives an empty name instead of a null dereference;
    // Shown then reports it as a mix.
    auto name = [&](bool left) {
        gx::Sprite* half = screen->GetSwitchImage(kind, left);
        return half && half->getTexture() ? half->getTexture()->getName() : std::string();
    };
    const std::string left = name(true), right = name(false);
    // The expected icon names go through GetResDir because a texture's name is the resource path,
    // not the bare icon name.
    auto common = [](const char* n) { return ZRUTIL::GetResDir(11, n); };
    // Both halves have to agree. Left icon_056 with right icon_057 is on, left icon_055 with right
    // icon_058 is off; left icon_056 with right icon_058, a switch with one half updated, gives
    // "?".
    if (left == common("icon_056") && right == common("icon_057"))
        return "on";
    if (left == common("icon_055") && right == common("icon_058"))
        return "off";
    return "?";
}

// A switch has one button for on and one for off, so this asks for a state and does not toggle. A
// test can therefore press the state the switch already has.
void Press(layerEtcOptionKaKao* screen, Kind kind, bool on) {
    zrtest::tapNode(screen->GetSwitchButton(kind, on));
}

// Whether a probe sound is heard: music playing, effect 5 or voice line 3
// recorded when asked for.
enum Probe { kMusic, kEffect, kVoice, kNone };

// The music probe only reads a state, but the effect and voice probes play a sound and look for a
// new record, so calling them adds to the play log. Tests that count plays must take their
// baseline after any probe.
bool Heard(EtcSettingsWorld& w, Probe probe) {
    switch (probe) {
    case kMusic:
        return w.bgm().IsBgmOn();
    case kEffect: {
        // The count is taken just before playing because the same file may have been recorded
        // earlier; only growth shows that this play was let through.
        const size_t before = EtcSettingsWorld::plays(SoundEffect::EffectPath(5));
        g_pSoundEffect->PlaySE(5, false);
        return EtcSettingsWorld::plays(SoundEffect::EffectPath(5)) > before;
    }
    case kVoice: {
        // The voice path depends on the voice locale in the game data, so it is built from the
        // same world that plays the line.
        const std::string file = SoundEffect::VoicePath(3, w.data()->GetVoiceLocal());
        const size_t before = EtcSettingsWorld::plays(file);
        g_pSoundEffect->PlayVoice(3);
        return EtcSettingsWorld::plays(file) > before;
    }
    // kNone ends in the false below, which would read as "silenced". The tests compare against
    // kNone first and skip the probe.
    case kNone:
        break;
    }
    return false;
}

// Reads the in-memory side of a switch, to be checked next to the picture and the stored column.
// The voice field is a number and counts as true for any nonzero value here, while the screen
// shows on for 1 alone: a 2 is true here and "off" on the screen.
bool Field(const USERLOCAL_DATA& user, Kind kind) {
    switch (kind) {
    case Kind::ESWITCH_KIND_BGM:
        return user.user_bgm;
    case Kind::ESWITCH_KIND_EFFECT:
        return user.user_effect;
    case Kind::ESWITCH_KIND_PUSH:
        return user.user_push;
    case Kind::ESWITCH_KIND_VOICE:
        return user.user_voiceonoff != 0;
    }
    return false;
}

struct SwitchCase {
    const char* what;
    Kind kind;
    const char* column;
    Probe silenced;  // what the switch turns off
    Probe untouched; // what it leaves alone
};

// The push row has kNone because that switch silences no sound; what it does at the server is
// checked by the push tests further down.
const SwitchCase kSwitches[] = {
    {"music", Kind::ESWITCH_KIND_BGM, "user_bgm", kMusic, kEffect},
    {"effects", Kind::ESWITCH_KIND_EFFECT, "user_effect", kEffect, kVoice},
    {"voices", Kind::ESWITCH_KIND_VOICE, "user_voiceonoff", kVoice, kEffect},
    {"push", Kind::ESWITCH_KIND_PUSH, "user_push", kNone, kMusic},
};

// Walks each switch from on to off and back to on. Each row gets a fresh world, so its columns
// start at their defaults and nothing carries over from the switch before.
TEST(Options, EachSwitchFlipsIsStoredAtOnceAndTakesEffect) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.what);
        EtcSettingsWorld w;
        // A track is started explicitly so that the music probe has something to report, both
        // where music is silenced and where it must be left alone.
        w.bgm().DefRun(1, true);
        layerEtcOptionKaKao* screen = OpenOptions(w);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(Shown(screen, c.kind), "on");
        // The baseline matters: a sound that could not be heard in the first place would later
        // pass as silenced.
        EXPECT_TRUE(Heard(w, c.untouched));
        if (c.silenced != kNone) {
            EXPECT_TRUE(Heard(w, c.silenced));
        }

        Press(screen, c.kind, false);
        // The push row has a request out at this point. Settling lets its reply be handled before
        // the next press needs the request slot.
        w.settle();
        EXPECT_EQ(Shown(screen, c.kind), "off");
        // The picture, the field in memory and the database row are checked separately, since one
        // could change without the others.
        EXPECT_FALSE(Field(w.data()->m_UserLocal, c.kind));
        EXPECT_EQ(w.storedColumn(c.column), "0");
        if (c.silenced != kNone) {
            EXPECT_FALSE(Heard(w, c.silenced));
        }
        EXPECT_TRUE(Heard(w, c.untouched));

        Press(screen, c.kind, true);
        w.settle();
        EXPECT_EQ(Shown(screen, c.kind), "on");
        EXPECT_TRUE(Field(w.data()->m_UserLocal, c.kind));
        EXPECT_EQ(w.storedColumn(c.column), "1");
        if (c.silenced != kNone) {
            EXPECT_TRUE(Heard(w, c.silenced));
        }
        // In the push row two requests have been answered by now; a successful reply has to end
        // without a box.
        EXPECT_FALSE(layerMsgBox::IsActive());
        // The other switches kept their stored values.
        for (const SwitchCase& other : kSwitches) {
            // The other switches were not touched in this world, so their columns must still read
            // "1". A store for music that also cleared user_push would show up here.
            if (other.kind != c.kind) {
                EXPECT_EQ(w.storedColumn(other.column), "1") << other.column;
            }
        }
    }
}

// Music off stops the track, on plays the same track again, looping.
TEST(Options, MusicBackOnResumesTheTrackThatWasPlaying) {
    EtcSettingsWorld w;
    layerEtcOptionKaKao* screen = OpenOptions(w);
    ASSERT_NE(screen, nullptr);
    // Track 2 starts after the hub is open, so that a resume falling back to the hub's track would
    // give a different file name below.
    w.bgm().DefRun(2, true); // not the hub's own track
    const std::string track = EtcSettingsWorld::audio()->currentMusic();
    ASSERT_FALSE(track.empty());
    // Stops may already be in the log from opening the hub or changing the track, so the press is
    // judged by a growth of exactly one.
    const size_t stops = EtcSettingsWorld::audio()->recordsOf(gx::AudioRecord::Kind::StopMusic).size();

    Press(screen, Kind::ESWITCH_KIND_BGM, false);
    // There is no settling between the press and this check: the stop has to be recorded by the
    // press itself.
    EXPECT_EQ(EtcSettingsWorld::audio()->recordsOf(gx::AudioRecord::Kind::StopMusic).size(), stops + 1);
    EXPECT_FALSE(w.bgm().IsBgmOn());
    EXPECT_EQ(w.bgm().GetCurrentTrack(), 2) << "the track is remembered";

    Press(screen, Kind::ESWITCH_KIND_BGM, true);
    // The log also holds earlier plays such as the one from DefRun, so the newest record is the
    // one compared.
    auto playsNow = EtcSettingsWorld::audio()->recordsOf(gx::AudioRecord::Kind::PlayMusic);
    ASSERT_FALSE(playsNow.empty());
    EXPECT_EQ(playsNow.back().name, track);
    EXPECT_TRUE(playsNow.back().loop);
    EXPECT_TRUE(w.bgm().IsBgmOn());
}

// The screen starts from the stored switches; a voice value other than 1
// shows off, and either button then stores a plain 0 or 1.
TEST(Options, TheScreenShowsTheStoredSwitches) {
    struct StartCase {
        const char* what;
        bool bgm, effect, push;
        int voice;
        const char* shown[4]; // music, effects, push, voices
    };
    // The mixed row alternates on and off so that two neighbouring switches wired the wrong way
    // round would show. The last row shows that a nonzero voice value is not enough for on.
    const StartCase cases[] = {
        {"all on", true, true, true, 1, {"on", "on", "on", "on"}},
        {"all off", false, false, false, 0, {"off", "off", "off", "off"}},
        {"mixed", true, false, true, 0, {"on", "off", "on", "off"}},
        {"voice value 2", true, true, true, 2, {"on", "on", "on", "off"}},
    };
    // This order must match the shown array of StartCase, because one index walks both.
    const Kind kinds[] = {Kind::ESWITCH_KIND_BGM, Kind::ESWITCH_KIND_EFFECT, Kind::ESWITCH_KIND_PUSH,
                          Kind::ESWITCH_KIND_VOICE};
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        EtcSettingsWorld w;
        // The values go into memory before the screen is opened, because the screen takes its
        // first pictures from them.
        USERLOCAL_DATA& user = w.data()->m_UserLocal;
        user.user_bgm = c.bgm;
        user.user_effect = c.effect;
        user.user_push = c.push;
        user.user_voiceonoff = c.voice;
        layerEtcOptionKaKao* screen = OpenOptions(w);
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Shown(screen, kinds[i]), c.shown[i]) << "switch " << kinds[i];
            // A button's tag is the state it stands for, 1 for on and 0 for off, whatever the
            // switch shows at the moment.
            EXPECT_EQ(screen->GetSwitchButton(kinds[i], true)->getTag(), 1);
            EXPECT_EQ(screen->GetSwitchButton(kinds[i], false)->getTag(), 0);
        }
        // The cast forms a kind that the switches do not use. The lookup has to answer null for it
        // rather than hand out some other switch's button.
        EXPECT_EQ(screen->GetSwitchButton(static_cast<Kind>(3), true), nullptr) << "there is no switch 3";
    }
    // With a stored 2 the screen already shows off, yet pressing off must still write and turn the
    // 2 into 0. Whether a press changes anything therefore cannot be decided from the picture
    // alone.
    for (bool on : {false, true}) {
        EtcSettingsWorld w;
        w.data()->m_UserLocal.user_voiceonoff = 2;
        layerEtcOptionKaKao* screen = OpenOptions(w);
        ASSERT_NE(screen, nullptr);
        Press(screen, Kind::ESWITCH_KIND_VOICE, on);
        EXPECT_EQ(w.data()->m_UserLocal.user_voiceonoff, on ? 1 : 0);
        EXPECT_EQ(w.storedColumn("user_voiceonoff"), on ? "1" : "0");
        EXPECT_EQ(Shown(screen, Kind::ESWITCH_KIND_VOICE), on ? "on" : "off");
    }
}

// Pressing the state a switch already has plays the click and changes
// nothing: no write (the row's marker survives), no request.
TEST(Options, PressingTheStateASwitchHasOnlyClicks) {
    // All switches start on here, so pressing the on button asks for what is already there.
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.what);
        EtcSettingsWorld w;
        w.bgm().DefRun(0, true);
        layerEtcOptionKaKao* screen = OpenOptions(w);
        ASSERT_NE(screen, nullptr);
        // The marker is written straight into the database file after the game has loaded its
        // data, so the nickname in memory is still the old one. If the press stored the row from
        // memory, the marker would be overwritten, even when the switch's own column kept its
        // value.
        ASSERT_TRUE(zrtest::DatabaseWorld::runSQL(w.installedPath("zr_user.db2"),
                                                  "UPDATE tbq8_userdata SET user_nick = 'marker'"));
        const size_t clicks = zrtest::effectPlays(0);
        // Restarting the running track would leave IsBgmOn() true, so an unwanted restart is
        // caught by the number of plays instead.
        const size_t musicPlays =
            EtcSettingsWorld::audio()->recordsOf(gx::AudioRecord::Kind::PlayMusic).size();

        Press(screen, c.kind, true);
        w.settle();
        EXPECT_EQ(zrtest::effectPlays(0), clicks + 1);
        EXPECT_EQ(w.storedColumn("user_nick"), "marker");
        EXPECT_TRUE(w.server().requestsTo(kPush).empty());
        EXPECT_EQ(EtcSettingsWorld::audio()->recordsOf(gx::AudioRecord::Kind::PlayMusic).size(), musicPlays);
        EXPECT_EQ(Shown(screen, c.kind), "on");
        // A push request would have put up a waiting layer, so its absence backs up the empty
        // request list.
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    }
}

// ---- the push switch and the server ----------------------------------------

TEST(Options, ThePushSwitchSendsItsFlag) {
    EtcSettingsWorld w;
    layerEtcOptionKaKao* screen = OpenOptions(w);
    ASSERT_NE(screen, nullptr);
    Press(screen, Kind::ESWITCH_KIND_PUSH, false);
    // The row is read before settle() lets the reply in, which proves that storing does not wait
    // for the server.
    EXPECT_EQ(w.storedColumn("user_push"), "0") << "stored before the reply";
    EXPECT_NE(w.data()->m_pWaitingLayer, nullptr);
    // The first request has to be finished before the second press; with the slot still taken,
    // that press would get the retry box and send nothing.
    w.settle();
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    Press(screen, Kind::ESWITCH_KIND_PUSH, true);
    w.settle();

    const auto sent = w.server().requestsTo(kPush);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    // The whole body is compared, so the flag must be the only field: N for off, then Y for on, in
    // the order of the presses.
    EXPECT_EQ(sent[0].body, "fm_flag=N");
    EXPECT_EQ(sent[1].body, "fm_flag=Y");
    EXPECT_EQ(w.storedColumn("user_push"), "1");
    EXPECT_FALSE(layerMsgBox::IsActive());
}

// The veteran's server takes the setting in the player's session.
TEST(Options, TheVeteransServerTakesThePushSetting) {
    EtcSettingsWorld w;
    // The scenario has to be loaded and the device id set before Receive_Login(), which opens the
    // session whose cookie is expected below.
    ASSERT_TRUE(w.loadScenario("veteran"));
    w.data()->m_UserLocal.user_udid = "guest.veteran-0001";
    ASSERT_TRUE(w.data()->Receive_Login());
    // Rewards and a popup left by the login are dropped before the hub opens, so that they have no
    // bearing on the screen or on the box check at the end.
    w.data()->m_vecRewardTable.clear();
    w.data()->m_pPopupInfo.reset();
    layerEtcOptionKaKao* screen = OpenOptions(w);
    ASSERT_NE(screen, nullptr);
    Press(screen, Kind::ESWITCH_KIND_PUSH, false);
    w.settle();
    const auto sent = w.server().requestsTo(kPush);
    ASSERT_EQ(sent.size(), 1u);
    // The cookie ties the request to the login above; without it the server could not tell whose
    // setting this is.
    EXPECT_TRUE(sent[0].hasCookie(w.server().sessionCookieName()));
    EXPECT_EQ(sent[0].field("fm_flag"), "N");
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
}

// The reply and the fault are alternatives: with a reply the fault is ignored, with a null reply
// the fault is injected. The refusal is kept negative, as the server sends it, and its negation is
// the id of the text shown.
struct PushFailure {
    const char* what;
    const char* reply; // null: the fault instead
    zrserver::Fault fault;
    int title, text; // the box; text 0: the refusal's own text below
    int refusal;
};

// Replies without a usable result share title 3557 and text 3665, while an answered refusal gets
// title 3554 and its own text. The last row leads to text 3665 as well, from -3665, so only the
// title tells it apart from a transport failure; it also sends the number as a string, which must
// be accepted.
const PushFailure kPushFailures[] = {
    {"HTTP 500", nullptr, zrserver::Fault::httpStatus(500), 3557, 3665, 0},
    {"not JSON", nullptr, zrserver::Fault::notJson(), 3557, 3665, 0},
    {"dropped", nullptr, zrserver::Fault::drop(), 3557, 3665, 0},
    {"cut short", nullptr, zrserver::Fault::cutBody(5), 3557, 3665, 0},
    {"no result", R"({"result_msg":"?"})", {}, 3557, 3665, 0},
    {"result 0", R"({"result":0})", {}, 3554, 0, 0},
    {"refused", R"({"result":"-3665"})", {}, 3554, 0, -3665},
};

TEST(Options, AFailedPushSettingShowsTheBoxAndKeepsTheStoredValue) {
    for (const PushFailure& c : kPushFailures) {
        SCOPED_TRACE(c.what);
        EtcSettingsWorld w;
        if (c.reply)
            w.server().addJson(kPush, c.reply);
        else
            w.server().injectFault(kPush, c.fault);
        layerEtcOptionKaKao* screen = OpenOptions(w);
        ASSERT_NE(screen, nullptr);
        Press(screen, Kind::ESWITCH_KIND_PUSH, false);
        // The wait ends when m_bWaiting drops. Asserting it keeps the checks below from running on
        // a request that is still out.
        ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));

        layerMsgBox* box = layerMsgBox::s_playerMsgBox;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetTitleLabel()->getString(), T(c.title));
        if (c.text) {
            EXPECT_EQ(box->GetTextLabel()->getString(), T(c.text));
        } else {
            // Negating the refusal gives the text id: -3665 becomes 3665, and result 0 stays text
            // 0.
            EXPECT_EQ(box->GetTextLabel()->getString(), T(-c.refusal));
        }
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        EXPECT_FALSE(w.data()->m_UserLocal.user_push);
        EXPECT_EQ(w.storedColumn("user_push"), "0");
        EXPECT_EQ(Shown(screen, Kind::ESWITCH_KIND_PUSH), "off");
        // The screen must let go of its request after a failure too, or it would go on counting as
        // busy.
        EXPECT_FALSE(screen->IsRequesting());
    }
}

// Another request in flight: the retry box, nothing sent, the switch stored.
TEST(Options, ABusyRequestSlotShowsTheRetryBox) {
    EtcSettingsWorld w;
    layerEtcOptionKaKao* screen = OpenOptions(w);
    ASSERT_NE(screen, nullptr);
    struct Other : gx::Ref {
        void finish(gx::Ref*) {}
    };
    auto* other = new Other();
    w.server().addJson("/slow.php", R"({"result":1})");
    // The held reply keeps the slot taken during the press, until releaseDelays() lets it through.
    w.server().injectFault("/slow.php", zrserver::Fault::delay(30));
    // A return of 0 means the call was accepted. Otherwise the slot would be free and the push
    // request would simply go out.
    ASSERT_EQ(g_pAPICall->Call(other, GX_CALLO(Other::finish), g_strDomain + "/slow.php", ""), 0);

    Press(screen, Kind::ESWITCH_KIND_PUSH, false);
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTitleLabel()->getString(), T(3554));
    EXPECT_EQ(box->GetTextLabel()->getString(), T(3796));
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    // The value is stored although nothing could be sent: storing comes first and does not depend
    // on the request.
    EXPECT_EQ(w.storedColumn("user_push"), "0");
    EXPECT_FALSE(screen->IsRequesting());
    w.server().releaseDelays();
    w.settle();
    // Checked once the slot is free again, which shows that the refused request was not queued for
    // later.
    EXPECT_TRUE(w.server().requestsTo(kPush).empty());
    // Released only after settling, when the held request has been answered and finish() can no
    // longer be called on a freed object.
    other->release();
}

// The hub switches away with the setting still out: the waiting layer goes
// with the screen, and the late reply shows nothing.
TEST(Options, LeavingWhileThePushSettingIsOutFreesTheWaitingLayer) {
    EtcSettingsWorld w;
    // A refusal is scripted on purpose. It would put up a box if the late reply were still
    // handled, whereas a success shows none in any case and would prove nothing.
    w.server().addJson(kPush, R"({"result":-3665})");
    w.server().injectFault(kPush, zrserver::Fault::delay(30));
    layerEtcOptionKaKao* screen = OpenOptions(w);
    ASSERT_NE(screen, nullptr);
    Press(screen, Kind::ESWITCH_KIND_PUSH, false);
    // Leaving has to wait until the server has the request, otherwise the test would not cover a
    // reply that comes in after the screen is gone.
    ASSERT_TRUE(w.stepUntil([&] { return !w.server().requestsTo(kPush).empty(); }));
    ASSERT_NE(w.data()->m_pWaitingLayer, nullptr);

    // Switching the hub's layer takes the option screen away, so from here on the checks go
    // through the world and no longer use the screen pointer.
    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_FALSE(w.data()->m_bWaiting);
    w.server().releaseDelays();
    w.settle();
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(w.storedColumn("user_push"), "0");
}

// ---- the Facebook link -----------------------------------------------------

TEST(Options, TheFacebookLinkIsOfferedToGuestKeysOnly) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}};
    for (const auto& [guest, shown] : cases) {
        SCOPED_TRACE("guest marker " + std::to_string(guest));
        EtcSettingsWorld w;
        w.data()->m_nGuest = guest;
        layerEtcOptionKaKao* screen = OpenOptions(w);
        ASSERT_NE(screen, nullptr);
        // For other keys the button is not created at all, so code using GetKTIDButton() must
        // expect null.
        EXPECT_EQ(screen->GetKTIDButton() != nullptr, shown);
        if (shown) {
            EXPECT_EQ(screen->GetKTIDButton()->getTitleForState(gx::ControlState::Normal), T(970));
        }
    }
}

TEST(Options, TheFacebookLinkAsksFirstAndThenStartsTheAccountChange) {
    EtcSettingsWorld w;
    w.data()->m_nGuest = 1;
    layerEtcOptionKaKao* screen = OpenOptions(w);
    ASSERT_NE(screen, nullptr);
    // Calls made while opening the screen are dropped, so the first entry read further down is the
    // first one caused by the player's answer.
    w.host().clearCalls();
    zrtest::tapNode(screen->GetKTIDButton());
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetType(), ELAYER_MSG_BOX_TYPE_YESNO);
    EXPECT_EQ(box->GetTitleLabel()->getString(), T(3556));
    EXPECT_EQ(box->GetTextLabel()->getString(), ZRUI::DisplayTextLF(3728));
    // DisplayTextLF gives the text with real line breaks; finding one shows that the plain lookup
    // was not used.
    EXPECT_NE(box->GetTextLabel()->getString().find('\n'), std::string::npos);
    EXPECT_EQ(box->GetButton1()->getTitleForState(gx::ControlState::Normal), T(3729));
    EXPECT_EQ(box->GetButton2()->getTitleForState(gx::ControlState::Normal), T(3505));
    EXPECT_TRUE(w.host().calls().empty()) << "nothing before the player agrees";

    zrtest::tapNode(box->GetButton1());
    ASSERT_FALSE(w.host().calls().empty());
    EXPECT_EQ(w.host().calls()[0], std::string("login(0,") + FacebookInterface::kPermissions + ")");
    // s_sender holds the screen that started the change. It has to return to null when that screen
    // goes, as the last test of these checks.
    EXPECT_EQ(FacebookInterface::s_sender, screen);
    EXPECT_NE(w.data()->m_pWaitingLayer, nullptr);
}

TEST(Options, TheBoxsSecondButtonOnlyCloses) {
    EtcSettingsWorld w;
    w.data()->m_nGuest = 1;
    layerEtcOptionKaKao* screen = OpenOptions(w);
    ASSERT_NE(screen, nullptr);
    w.host().clearCalls();
    zrtest::tapNode(screen->GetKTIDButton());
    ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
    zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton2());
    // The box gets half a second to close before it is looked for.
    w.advance(0.5f);
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_TRUE(w.host().calls().empty());
    EXPECT_EQ(FacebookInterface::s_sender, nullptr);
}

// The screen going while the box is up or the change polls the plug-in:
// nothing calls it afterwards.
TEST(Options, AScreenThatWentIsNotCalledByTheBoxOrTheAccountChange) {
    // The screen is left at two different moments: with the question still up, and after the
    // player agreed and the account change has begun.
    for (bool changeStarted : {false, true}) {
        SCOPED_TRACE(changeStarted ? "change polling" : "box up");
        EtcSettingsWorld w;
        w.data()->m_nGuest = 1;
        // The scripted status does not report a finished login, so the change stays in its polling
        // stage while the screen is taken away.
        w.host().setFacebookStatuses({"OPENING"});
        layerEtcOptionKaKao* screen = OpenOptions(w);
        ASSERT_NE(screen, nullptr);
        zrtest::tapNode(screen->GetKTIDButton());
        ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
        if (changeStarted) {
            zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
            ASSERT_EQ(FacebookInterface::s_sender, screen);
        }
        g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
        w.advance(0.1f);
        EXPECT_EQ(FacebookInterface::s_sender, nullptr);
        // Calls up to the switch are legitimate and are cleared, so that only those made after the
        // screen has gone are judged.
        w.host().clearCalls();
        // If the box is still there without its screen, its first button is pressed to show that
        // this no longer starts a login.
        if (!changeStarted && layerMsgBox::s_playerMsgBox) {
            zrtest::tapNode(layerMsgBox::s_playerMsgBox->GetButton1());
        }
        // Two and a half seconds leave time for a poll that is still scheduled to show itself.
        w.advance(2.5f);
        for (const std::string& call : w.host().calls()) {
            // rfind with position 0 can match only at the start of the string, so this is a prefix
            // test. Other host calls are allowed.
            EXPECT_EQ(call.rfind("login(", 0), std::string::npos) << call;
            EXPECT_EQ(call.rfind("getStatus(", 0), std::string::npos) << call;
        }
    }
}

} // namespace
