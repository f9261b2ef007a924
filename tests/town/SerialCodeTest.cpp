// The serial-code screen: its entry box and buttons, what each reply of the
// veteran's coupon route (and each failed send) shows and does to the typed
// code, an empty box, the character limit, a code with form characters, and
// a send that outlives the screen.

#include "EtcScreenWorld.h"
#include "TextInput.h"

#include "town/layerETCSerialCode.h"
#include "ui/DisplayText.h"
#include "ui/GdIMEEditBox.h"

#include "gx/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zrtest::EtcScreenWorld;

// The route is taken from the screen's own constant, so scripted replies and request lookups
// follow it if it changes.
const char* const kSerial = layerETCSerialCode::kSerialPath;

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// Goes through the menu's own button, as a player would. A menu that did not open gives null,
// which the tests assert on.
layerETCSerialCode* OpenSerial(EtcScreenWorld& w) {
    layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kSerialCodeButton);
    return menu ? menu->GetSerialCode() : nullptr;
}

// The tap comes first because typed characters go to the field that has the keyboard. Typing adds
// to what the box already holds; it does not replace it.
void TypeCode(layerETCSerialCode* screen, const std::string& code) {
    zrtest::tapNode(screen->GetEditBox());
    zrtest::typeText(code);
}

// Sends what is in the box and waits for the reply to be handled.
bool Send(EtcScreenWorld& w, layerETCSerialCode* screen) {
    // Needs a code in the box, since an empty one sends nothing. The result says whether the
    // waiting ended, so callers assert it before they look at the reply's effects.
    zrtest::tapNode(screen->GetSendButton());
    return w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; });
}

TEST(SerialCode, TheScreenHasItsEntryBoxAndButtons) {
    EtcScreenWorld w;
    layerETCSerialCode* screen = OpenSerial(w);
    ASSERT_NE(screen, nullptr);
    GdIMEEditBox* box = screen->GetEditBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), gx::Point(0.5f, -23.5f));
    EXPECT_EQ(box->getContentSize(), gx::Size(387, 53));
    // The limit counts characters, not bytes; the test with the twenty-first character shows the
    // difference.
    EXPECT_EQ(box->getTextFieldTTF()->getCharacterLimit(), 20u);
    EXPECT_EQ(box->getTextFieldTTF()->getString(), "");
    ASSERT_NE(screen->GetSendButton(), nullptr);
    EXPECT_EQ(screen->GetSendButton()->getPosition(), gx::Point(0, -217));
    EXPECT_EQ(screen->GetSendButton()->getTitleForState(gx::ControlState::Normal), T(3032));
    EXPECT_NE(screen->GetBackButton(), nullptr);
}

// One expected outcome for a code. grantedBefore lets a row spend its own code first: with 1, the
// code is sent once, granted, and then sent again for the reply under test.
struct ReplyCase {
    const char* name;
    const char* code;
    int text;          // the box's text
    bool kept;         // the code stays in the box
    int grantedBefore; // earlier sends of the same code
};

// The veteran's table: one good code, refusals by the server's codes, and
// a good code used a second time.
const ReplyCase kReplies[] = {
    {"granted", "RIVERFORD2026", 3697, true, 0},       {"taken by others", "SPENT-BY-OTHERS", 3695, false, 0},
    {"used already", "RIVERFORD2026", 3695, false, 1}, {"expired", "WINTER2025", 3693, false, 0},
    {"other realm", "OTHER-REALM", 3696, false, 0},    {"no such code", "NOSUCHCODE", 3694, false, 0},
};

TEST(SerialCode, EachReplyOfTheVeteransCouponsShowsItsText) {
    for (const ReplyCase& c : kReplies) {
        SCOPED_TRACE(c.name);
        // A new world per row keeps coupons from being spent by an earlier one: RIVERFORD2026 must
        // be fresh in the first row and used in the third.
        EtcScreenWorld w;
        ASSERT_TRUE(w.loginVeteran());
        layerETCSerialCode* screen = OpenSerial(w);
        ASSERT_NE(screen, nullptr);
        for (int i = 0; i < c.grantedBefore; ++i) {
            TypeCode(screen, c.code);
            ASSERT_TRUE(Send(w, screen));
            w.closeBox();
            // A granted code stays in the box, so it is emptied by hand. Typing the 13 characters
            // again would otherwise append to the first 13 and run into the limit of 20.
            screen->GetEditBox()->getTextFieldTTF()->setString("");
        }
        const size_t effects = zrtest::effectPlays(0);
        TypeCode(screen, c.code);
        // The button is tapped directly instead of through Send(), to look at the moment between
        // the press and the reply, when the click has sounded and the waiting layer is up.
        zrtest::tapNode(screen->GetSendButton());
        EXPECT_EQ(zrtest::effectPlays(0), effects + 1);
        EXPECT_NE(w.data()->m_pWaitingLayer, nullptr);
        ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));

        const auto sent = w.server().requestsTo(kSerial);
        // Earlier sends of the same code are counted too: the row with one earlier grant expects
        // two requests, and the last of them is examined.
        ASSERT_EQ(sent.size(), static_cast<size_t>(c.grantedBefore) + 1);
        EXPECT_EQ(sent.back().field("fm_serial_code"), c.code);
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        ASSERT_NE(layerMsgBox::s_playerMsgBox, nullptr);
        EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetType(), ELAYER_MSG_BOX_TYPE_OK);
        EXPECT_EQ(EtcScreenWorld::boxTitle(), T(3555));
        // The success text is expected in its form with line breaks, the refusals in the plain
        // form.
        EXPECT_EQ(EtcScreenWorld::boxText(), c.text == 3697 ? ZRUI::DisplayTextLF(3697) : T(c.text));
        EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetButton1()->getTitleForState(gx::ControlState::Normal),
                  T(205));
        // A refused code is cleared so that the player can type another, while a granted one is
        // left standing.
        EXPECT_EQ(screen->GetCode(), c.kept ? c.code : "");
    }
}

// The fault flag decides which of the two is used: the failure when it is set, otherwise the
// scripted reply.
struct FailureCase {
    const char* name;
    bool fault;
    zrserver::Fault failure;
    const char* reply;
};

// Whatever went wrong, the box is cleared and shows display text 0.
TEST(SerialCode, AFailedSendOrAnUnknownRefusalClearsTheBoxAndShowsTextZero) {
    // Unlike the push setting, this screen does not tell a broken transport from a refusal it does
    // not know. All rows end with title 3555 and text 0.
    const FailureCase cases[] = {
        {"HTTP 500", true, zrserver::Fault::httpStatus(500), nullptr},
        {"not JSON", true, zrserver::Fault::notJson(), nullptr},
        {"dropped", true, zrserver::Fault::drop(), nullptr},
        {"cut short", true, zrserver::Fault::cutBody(3), nullptr},
        {"result 0", false, {}, R"({"result":0})"},
        {"unknown refusal", false, {}, R"({"result":-7000000})"},
        {"no result", false, {}, R"({"reward":"1"})"},
        {"result not a number", false, {}, R"({"result":"abc"})"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        EtcScreenWorld w;
        if (c.fault) {
            // A good reply is set under the fault, so a fault that was overlooked would show the
            // success text and fail the check.
            w.server().addJson(kSerial, R"({"result":1})");
            w.server().injectFault(kSerial, c.failure);
        } else {
            w.server().addJson(kSerial, c.reply);
        }
        layerETCSerialCode* screen = OpenSerial(w);
        ASSERT_NE(screen, nullptr);
        TypeCode(screen, "RIVERFORD2026");
        ASSERT_TRUE(Send(w, screen));
        // One request means that a failed send is not repeated on its own.
        EXPECT_EQ(w.server().requestsTo(kSerial).size(), 1u);
        EXPECT_EQ(screen->GetCode(), "");
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        EXPECT_EQ(EtcScreenWorld::boxTitle(), T(3555));
        EXPECT_EQ(EtcScreenWorld::boxText(), T(0));
    }
}

TEST(SerialCode, EveryRefusalCodeHasItsText) {
    // Codes are matched whole and with their sign: -6510000 has text 3695, but the near misses
    // -6510001 and 6510000 fall back to 0. Two codes share 3695, so the text does not lead back to
    // one code.
    const std::pair<int, int> codes[] = {{-6510000, 3695}, {-6310000, 3695}, {-6320000, 3696},
                                         {-6300000, 3694}, {-6290000, 3693}, {-1, 0},
                                         {0, 0},           {-6510001, 0},    {6510000, 0}};
    for (const auto& [code, text] : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(layerETCSerialCode::FailText(code), text);
    }
}

TEST(SerialCode, AnEmptyBoxSendsNothingAndShowsNothing) {
    EtcScreenWorld w;
    layerETCSerialCode* screen = OpenSerial(w);
    ASSERT_NE(screen, nullptr);
    const size_t effects = zrtest::effectPlays(0);
    zrtest::tapNode(screen->GetSendButton());
    // Settling gives a wrongly sent request time to reach the server before the route is found
    // empty.
    w.settle();
    // The click belongs to the button and sounds even though nothing is sent.
    EXPECT_EQ(zrtest::effectPlays(0), effects + 1);
    EXPECT_TRUE(w.server().requestsTo(kSerial).empty());
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
}

TEST(SerialCode, ATwentyFirstCharacterCannotBeTyped) {
    EtcScreenWorld w;
    layerETCSerialCode* screen = OpenSerial(w);
    ASSERT_NE(screen, nullptr);
    // A to T fill the box with exactly 20 characters, so the U that follows is dropped.
    TypeCode(screen, "ABCDEFGHIJKLMNOPQRST");
    zrtest::typeText("U");
    EXPECT_EQ(screen->GetCode(), "ABCDEFGHIJKLMNOPQRST");
    zrtest::pressBackspace();
    // The backspace leaves room for one character. The first of the two enters and the second is
    // refused, giving 20 characters but 22 bytes, since 川 takes three bytes in UTF-8.
    zrtest::typeText("川山");
    EXPECT_EQ(screen->GetCode(), "ABCDEFGHIJKLMNOPQRS川");
}

// The form's own characters and multi-byte ones arrive as typed.
TEST(SerialCode, ACodeWithFormCharactersArrivesIntact) {
    EtcScreenWorld w;
    ASSERT_TRUE(w.loginVeteran());
    layerETCSerialCode* screen = OpenSerial(w);
    ASSERT_NE(screen, nullptr);
    // Sent unescaped, the & and = would split the value into further fields, the %20 would arrive
    // as a space and the + could be read as one.
    const std::string code = "A&b=1%20+川 ?";
    TypeCode(screen, code);
    ASSERT_TRUE(Send(w, screen));
    const auto sent = w.server().requestsTo(kSerial);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("fm_serial_code"), code);
    // Exactly one field shows that the & inside the code did not start a second one.
    EXPECT_EQ(sent[0].form.size(), 1u);
    // The server knows no such code, so the ordinary refusal text shows that the reply was handled
    // as usual.
    EXPECT_EQ(EtcScreenWorld::boxText(), T(3694));
}

TEST(SerialCode, ABusyRequestSlotShowsTheRetryBoxAndKeepsTheCode) {
    EtcScreenWorld w;
    layerETCSerialCode* screen = OpenSerial(w);
    ASSERT_NE(screen, nullptr);
    TypeCode(screen, "RIVERFORD2026");
    // Occupies the request slot and ignores its answer, so the box seen below comes from the
    // serial-code screen.
    struct Other : gx::Ref {
        void finish(gx::Ref*) {}
    };
    auto* other = new Other();
    w.server().addJson("/slow.php", R"({"result":1})");
    w.server().injectFault("/slow.php", zrserver::Fault::delay(30));
    // The other call must have been accepted, shown by 0, or the slot would be free and the code
    // would go out.
    ASSERT_EQ(g_pAPICall->Call(other, GX_CALLO(Other::finish), g_strDomain + "/slow.php", ""), 0);
    zrtest::tapNode(screen->GetSendButton());
    EXPECT_EQ(EtcScreenWorld::boxTitle(), T(3554));
    EXPECT_EQ(EtcScreenWorld::boxText(), T(3796));
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    // The server has not judged the code, so it stays for another try, unlike after a failed send.
    EXPECT_EQ(screen->GetCode(), "RIVERFORD2026");
    w.server().releaseDelays();
    w.settle();
    EXPECT_TRUE(w.server().requestsTo(kSerial).empty());
    // Let go only after settling, when the delayed answer has been delivered and the callback
    // target is no longer needed.
    other->release();
}

// The hub switches away while the code is out: no waiting layer stays, and
// the late reply shows no box over the street.
TEST(SerialCode, ASendOutWhenTheScreenGoesLeavesNothingBehind) {
    EtcScreenWorld w;
    ASSERT_TRUE(w.loginVeteran());
    // The fault only delays the veteran's route. The code is a good one, so the late reply would
    // put up the success box if the screen still handled it.
    w.server().injectFault(kSerial, zrserver::Fault::delay(30));
    layerETCSerialCode* screen = OpenSerial(w);
    ASSERT_NE(screen, nullptr);
    TypeCode(screen, "RIVERFORD2026");
    zrtest::tapNode(screen->GetSendButton());
    // The screen may go only once the server has the request, so that its reply really comes late.
    ASSERT_TRUE(w.stepUntil([&] { return !w.server().requestsTo(kSerial).empty(); }));
    EXPECT_TRUE(screen->IsRequesting());

    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    w.step();
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_FALSE(w.data()->m_bWaiting);
    // Typing opened the keyboard for the entry box, and it must close along with the screen.
    EXPECT_FALSE(zrtest::keyboardOpen());
    w.server().releaseDelays();
    w.settle();
    EXPECT_FALSE(layerMsgBox::IsActive());
}

} // namespace
