/*
 * Drives one gx::TextField with simulated typing, backspaces and taps, and checks its text, its
 * hold on the keyboard and what its delegate is told. A FieldWorld puts the field in a running
 * scene and makes a Watch its delegate; the Watch logs events in order and can veto a step. The
 * typing helpers name no field, so text lands in whichever field the ImeDispatcher has attached,
 * and a field must be attached before it can receive any.
 */
#include "TextInput.h"
#include "TouchInput.h"
#include "World.h"

#include "gx/text/Utf8.h"
#include "gx/ui/ImeDispatcher.h"
#include "gx/ui/TextField.h"
#include "gx/ui/TextFieldDelegate.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The four "will" methods answer true to allow a step, and the matching refuse flag turns that
// into a veto. Insert and delete are logged before the veto applies, so a refused one still shows
// in the log; a refused attach or detach leaves no entry.
struct Watch : gx::TextFieldDelegate {
    bool textFieldWillAttach(gx::TextField*) override { return !refuseAttach; }
    bool textFieldWillDetach(gx::TextField*) override { return !refuseDetach; }
    bool textFieldWillInsert(gx::TextField*, const std::string& text) override {
        log.push_back("insert " + text);
        return !refuseInsert;
    }
    bool textFieldWillDeleteBackward(gx::TextField*, const std::string& c) override {
        log.push_back("delete " + c);
        return !refuseDelete;
    }
    void textFieldAttached(gx::TextField*) override { log.push_back("attached"); }
    void textFieldDetached(gx::TextField*) override { log.push_back("detached"); }
    bool refuseAttach = false, refuseDetach = false, refuseInsert = false, refuseDelete = false;
    Log log;
};

struct FieldWorld : zrtest::World {
    FieldWorld() {
        scene = runScene();
        field =
            gx::TextField::create("your name", gx::Size(300, 50), gx::TextHAlignment::Left, "gothic.ttf", 24);
        // The touch test depends on this spot: its tap at (320, 480) is meant to hit, while (320,
        // 600) is 120 points higher and misses a field 50 points tall.
        field->setPosition(320, 480);
        field->setDelegate(&watch);
        scene->addChild(field);
    }
    Watch watch;
    gx::Scene* scene = nullptr;
    gx::TextField* field = nullptr;
};

struct Typing {
    const char* name;
    // Counted in characters; 0 means no limit.
    size_t limit;
    std::vector<std::string> typed;
    std::string expected;
    Log asked; // what the delegate was asked to insert
};

// The text is cut to the room left before the delegate is asked, so the log holds the cut text. In
// the mixed case 3 Korean and 6 Latin characters use 9 of 11, so 라마바 is cut to 라마. Where nothing
// fits, as with "c" after "ab" under a limit of 2, the delegate is not asked at all.
TEST(TextField, TheLimitCountsCharactersNotBytes) {
    const std::vector<Typing> cases = {
        {"ASCII", 11, {"abcdefghijklmnop"}, "abcdefghijk", {"insert abcdefghijk"}},
        {"Korean",
         11,
         {"가나다라마바사아자차카타파하"},
         "가나다라마바사아자차카",
         {"insert 가나다라마바사아자차카"}},
        {"mixed, over several",
         11,
         {"가나다", "abcdef", "라마바"},
         "가나다abcdef라마",
         {"insert 가나다", "insert abcdef", "insert 라마"}},
        {"four-byte characters", 3, {"😀😀😀😀"}, "😀😀😀", {"insert 😀😀😀"}},
        {"a full field takes nothing more", 2, {"ab", "c"}, "ab", {"insert ab"}},
        {"no limit",
         0,
         {"가나다라마바사아자차카타파하", "abcdefghijklmnop"},
         "가나다라마바사아자차카타파하abcdefghijklmnop",
         {"insert 가나다라마바사아자차카타파하", "insert abcdefghijklmnop"}},
    };
    for (const Typing& t : cases) {
        SCOPED_TRACE(t.name);
        FieldWorld world;
        world.field->setCharacterLimit(t.limit);
        ASSERT_TRUE(world.field->attachWithIME());
        // Drops the "attached" entry, leaving just the insertion requests to compare with `asked`.
        world.watch.log.clear();
        for (const std::string& s : t.typed)
            zrtest::typeText(s);
        EXPECT_EQ(world.field->getString(), t.expected);
        // Compared with the UTF-8 length, not size(): three four-byte characters are 12 bytes but
        // must count as 3.
        EXPECT_EQ(world.field->getCharacterCount(), gx::Utf8::length(t.expected));
        EXPECT_EQ(world.watch.log, t.asked);
    }
}

TEST(TextField, DeleteBackwardRemovesOneCharacter) {
    FieldWorld world;
    world.field->setCharacterLimit(3);
    world.field->attachWithIME();
    // One, three and four bytes: 8 bytes in all, yet exactly the 3 characters the limit allows.
    zrtest::typeText("a가😀");
    // The fourth backspace meets an empty field. It must change nothing and must not reach the
    // delegate, which is why the log below has three deletes for four presses.
    const std::vector<std::string> after = {"a가", "a", "", ""};
    for (const std::string& expected : after) {
        zrtest::pressBackspace();
        EXPECT_EQ(world.field->getString(), expected);
        EXPECT_EQ(world.field->getCharacterCount(), gx::Utf8::length(expected));
    }
    // Room again for three.
    zrtest::typeText("나다라마");
    EXPECT_EQ(world.field->getString(), "나다라");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(world.watch.log,
              (Log{"attached", "insert a가😀", "delete 😀", "delete 가", "delete a", "insert 나다라"}));
}

// Repeating an attach or detach still returns true, since the field is already in the wanted
// state, but the delegate and the keyboard listener hear nothing new: four calls give two entries
// in each record.
TEST(TextField, AttachAndDetachEachTellTheDelegateOnce) {
    FieldWorld world;
    std::vector<bool> keyboard;
    gx::ImeDispatcher::getInstance()->setKeyboardListener([&](bool shown) { keyboard.push_back(shown); });
    EXPECT_TRUE(world.field->attachWithIME());
    EXPECT_TRUE(world.field->attachWithIME());
    EXPECT_TRUE(zrtest::keyboardOpen());
    EXPECT_EQ(gx::ImeDispatcher::getInstance()->getAttachedField(), world.field);
    EXPECT_TRUE(world.field->detachWithIME());
    EXPECT_TRUE(world.field->detachWithIME());
    EXPECT_FALSE(zrtest::keyboardOpen());
    EXPECT_EQ(world.watch.log, (Log{"attached", "detached"}));
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    // With no field attached the text is dropped, not kept for the field that had the keyboard
    // last.
    zrtest::typeText("late");
    EXPECT_EQ(world.field->getString(), "");
}

struct Refusal {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*refuse)(Watch& w);
    bool attached; // after the detach at the end
    std::string text;
};

// Every case runs the same script of attach, type "abc", backspace, detach, and the final text
// shows which step was stopped. A refused attach or insertion leaves "", a refused delete leaves
// "abc", and a refused detach leaves "ab" with the keyboard still up.
TEST(TextField, TheDelegateMayRefuseEachStep) {
    const std::vector<Refusal> cases = {
        {"attach", [](Watch& w) { w.refuseAttach = true; }, false, ""},
        {"insert", [](Watch& w) { w.refuseInsert = true; }, false, ""},
        {"delete", [](Watch& w) { w.refuseDelete = true; }, false, "abc"},
        {"detach", [](Watch& w) { w.refuseDetach = true; }, true, "ab"},
    };
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.name);
        FieldWorld world;
        // Set before the attach, since that is the first step that can be refused.
        r.refuse(world.watch);
        world.field->attachWithIME();
        zrtest::typeText("abc");
        zrtest::pressBackspace();
        EXPECT_EQ(world.field->getString(), r.text);
        world.field->detachWithIME();
        EXPECT_EQ(world.field->isAttached(), r.attached);
        EXPECT_EQ(zrtest::keyboardOpen(), r.attached);
    }
}

// The text before the break is inserted, then the break itself detaches the field, so "cd" finds
// nothing attached. The break is not part of the text the delegate is asked about.
TEST(TextField, ALineBreakEndsTheEntry) {
    FieldWorld world;
    world.field->attachWithIME();
    zrtest::typeText("ab\ncd");
    EXPECT_EQ(world.field->getString(), "ab");
    EXPECT_FALSE(world.field->isAttached());
    EXPECT_EQ(world.watch.log, (Log{"attached", "insert ab", "detached"}));
}

TEST(TextField, AttachingAnotherFieldDetachesTheFirst) {
    FieldWorld world;
    gx::TextField* other = gx::TextField::create("code", "gothic.ttf", 24);
    world.scene->addChild(other);
    world.field->attachWithIME();
    zrtest::typeText("one");
    other->attachWithIME();
    EXPECT_FALSE(world.field->isAttached());
    zrtest::typeText("two");
    EXPECT_EQ(world.field->getString(), "one");
    EXPECT_EQ(other->getString(), "two");
    // The first refuses to let go: the second cannot take the keyboard.
    other->detachWithIME();
    // The first field must hold the keyboard again before its refusal can be tested, as the veto
    // belongs to the field being displaced and not to the one asking.
    world.field->attachWithIME();
    world.watch.refuseDetach = true;
    EXPECT_FALSE(other->attachWithIME());
    EXPECT_EQ(gx::ImeDispatcher::getInstance()->getAttachedField(), world.field);
}

// Keeps letters only, as a name filter would, after each insertion.
struct Filter : gx::Ref {
    // Drops spaces and exclamation marks and keeps other bytes. Going byte by byte does not harm
    // longer characters, whose UTF-8 bytes are all 0x80 or above. Calling setString here does not
    // count as an insertion, so the callback does not trigger itself: `runs` is 1 after "a b!".
    void check() {
        ++runs;
        std::string kept;
        for (char c : field->getString())
            if (c != ' ' && c != '!')
                kept += c;
        field->setString(kept);
    }
    gx::TextField* field = nullptr;
    int runs = 0;
};

TEST(TextField, TheInsertionCallbackRunsAfterEachAcceptedInsertion) {
    FieldWorld world;
    Filter filter;
    filter.field = world.field;
    world.field->setInsertCallback(&filter, GX_CALL(Filter::check));
    world.field->setCharacterLimit(6);
    world.field->attachWithIME();
    zrtest::typeText("a b!");
    // The filter's edit also frees room. Two characters remain of the four typed, so four more fit
    // under the limit of 6, and "cdefgh" goes in as "cdef".
    EXPECT_EQ(world.field->getString(), "ab");
    EXPECT_EQ(filter.runs, 1);
    zrtest::typeText("cdefgh"); // cut to the four that fit
    EXPECT_EQ(world.field->getString(), "abcdef");
    zrtest::typeText("x"); // nothing fits: no insertion, no callback
    world.watch.refuseInsert = true;
    // Empties the full field so that "y" would fit; otherwise the limit, not the delegate, would
    // be what stops it. Neither this call nor the two blocked insertions add to `runs`.
    world.field->setString("");
    zrtest::typeText("y"); // refused
    EXPECT_EQ(filter.runs, 2);
    // `filter` is declared after `world` and so is destroyed first; clearing the callback keeps
    // the field from pointing at a dead target.
    world.field->setInsertCallback(nullptr, nullptr);
}

TEST(TextField, LeavingTheSceneOrDyingDetaches) {
    FieldWorld world;
    world.field->attachWithIME();
    // Nobody calls detachWithIME here: leaving the scene must itself close the keyboard and tell
    // the delegate.
    world.field->removeFromParent();
    EXPECT_FALSE(zrtest::keyboardOpen());
    EXPECT_EQ(world.watch.log, (Log{"attached", "detached"}));
    world.step(); // the field is gone now
    // Nothing is compared after these two calls; they check that input arriving after the attached
    // field has died does no harm. `world.field` must not be used from here on.
    zrtest::typeText("nobody");
    zrtest::pressBackspace();

    gx::TextField* loose = gx::TextField::create("", "gothic.ttf", 24);
    loose->attachWithIME(); // never in a scene, dropped at the end of the frame
    world.step();
    EXPECT_FALSE(zrtest::keyboardOpen());
    zrtest::typeText("nobody");
}

TEST(TextField, ShowsThePlaceholderOnlyWhileEmpty) {
    FieldWorld world;
    world.field->setPlaceholderColor(gx::Color3B(128, 128, 128));
    world.field->setColor(gx::Color3B(10, 20, 30));
    // The same object seen as a Label. Its getString gives the text on display, while TextField's
    // gives what was entered, and the static type of the pointer picks between them.
    const gx::Label* shown = world.field;
    EXPECT_EQ(shown->getString(), "your name");
    EXPECT_EQ(world.field->getString(), "");
    // getColor follows what is on display: the placeholder's colour while empty, the colour set
    // with setColor once there is text.
    EXPECT_EQ(world.field->getColor(), gx::Color3B(128, 128, 128));
    world.field->attachWithIME();
    zrtest::typeText("Kim");
    EXPECT_EQ(shown->getString(), "Kim");
    EXPECT_EQ(world.field->getColor(), gx::Color3B(10, 20, 30));
    // The size given at creation stays, however short the text is.
    EXPECT_EQ(world.field->getContentSize(), gx::Size(300, 50));
    zrtest::pressBackspace(3);
    EXPECT_EQ(shown->getString(), "your name");
    // Set text: valid UTF-8 kept, stray bytes replaced.
    world.field->setString("a\xff가");
    // The three bytes are U+FFFD, the replacement character, in UTF-8. With "a" and "가" around it
    // the text has 7 bytes but 3 characters.
    EXPECT_EQ(world.field->getString(), "a\xEF\xBF\xBD가");
    EXPECT_EQ(world.field->getCharacterCount(), 3u);
}

struct TouchCase {
    const char* name;
    bool touchToAttach;
    bool visible;
    gx::Point at;
    bool attaches;
};

// Each case differs from the first in one respect, so a wrong result points to the position, the
// visibility or the setting. No case calls attachWithIME, so an attached field can only come from
// the tap.
TEST(TextField, ATouchOnItAttachesWhenAsked) {
    const std::vector<TouchCase> cases = {
        {"on it", true, true, {320, 480}, true},
        {"beside it", true, true, {320, 600}, false},
        {"hidden", true, false, {320, 480}, false},
        {"touch not asked for", false, true, {320, 480}, false},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        FieldWorld world;
        world.field->setTouchToAttach(c.touchToAttach);
        world.field->setVisible(c.visible);
        zrtest::tap(c.at);
        EXPECT_EQ(world.field->isAttached(), c.attaches);
    }
}

} // namespace
