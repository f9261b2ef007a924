// The text-entry box: the keyboard opens on a touch inside it and closes on
// one elsewhere, typing goes into its field within the character limit, and
// it takes touches only while it is shown, enabled and in the scene.

#include "BoxWorld.h"
#include "TextInput.h"
#include "TouchInput.h"

#include "ui/BoxParts.h"
#include "ui/GdIMEEditBox.h"
#include "ui/ZR_Default.h"

#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Utf8.h"
#include "gx/texture/PictureSettings.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ImeDispatcher.h"
#include "gx/ui/ScrollView.h"
#include "gx/ui/TextField.h"

#include <gtest/gtest.h>

namespace {

using zrtest::BoxWorld;
using zrtest::HandlerLog;

// The box spans x 120 to 520 and y 450 to 510 around this point, so the spot below it at y 300 is
// well clear of its edge.
const gx::Point kInside(320, 480);
const gx::Point kOutside(320, 300);

// A screen with one text-entry box of 400 x 60 at the middle of the window.
struct EditScreen : ::testing::Test {
    // Declared first and therefore destroyed last, after the keyboard vector. A listener still set
    // at that time would write into a vector that no longer exists.
    BoxWorld w;
    std::vector<bool> keyboard; // what the platform was told, in order
    // Not owned here: the scene keeps the box alive as its child, so a test that takes it out of
    // the scene has to retain it first.
    GdIMEEditBox* box = nullptr;

    void SetUp() override {
        // Set before the box is made, so that a keyboard opened during construction would be
        // recorded too.
        gx::ImeDispatcher::getInstance()->setKeyboardListener(
            [this](bool shown) { keyboard.push_back(shown); });
        box = MakeBox(w.scene(), 8);
        ASSERT_NE(box, nullptr);
        w.step();
    }
    // Leaving the scene at the end closes the keyboard after this fixture's fields are gone.
    void TearDown() override { gx::ImeDispatcher::getInstance()->setKeyboardListener(nullptr); }
    // Static so that the tests without this fixture can build the same box. A null parent gives a
    // box outside any scene, and a limit of 0 or less means no limit.
    static GdIMEEditBox* MakeBox(gx::Node* parent, int limit) {
        // The pointer from c_str() is into a temporary string, which lives until the end of this
        // full expression and so covers the whole call.
        return ZR_Default::MakeBox9IMEEditor(parent, ZRUI::CommonImage("box 001").c_str(), gx::Size(400, 60),
                                             kInside, gx::Point(-10, 2), "Your name", gx::Size(360, 40),
                                             gx::TextHAlignment::Left, ZR_Default::s_FontName,
                                             static_cast<float>(ZR_Default::s_Font28), limit);
    }
    gx::TextField* field() const { return box->getTextFieldTTF(); }
    // True only when this box's own field is attached. Tests that need no field at all to be
    // attached ask keyboardOpen() instead.
    bool open() const { return gx::ImeDispatcher::getInstance()->getAttachedField() == field(); }
    // A screen button under the spot, at the given priority.
    gx::ControlButton* ScreenButton(const gx::Point& at, int priority) {
        gx::ControlButton* b =
            ZR_Default::MakeIconButton(w.scene(), gx::Rect(0, 0, 1, 1), gx::Size(100, 100), at);
        b->setTouchPriority(priority);
        // The handler fires on touch-down and logs "A", so the log tells whether a touch reached
        // the button even before the finger lifts. The box sits at priority 0: a button at 1 is
        // asked after it.
        b->addHandler(w.handlers(), GX_CONTROL(HandlerLog::A), gx::ControlEvent::TouchDown);
        w.step();
        return b;
    }
};

TEST_F(EditScreen, TheFactoryBuildsTheBoxItsFieldAndLimit) {
    EXPECT_EQ(box->getParent(), w.scene());
    EXPECT_EQ(box->getPosition(), kInside);
    EXPECT_EQ(box->getContentSize(), gx::Size(400, 60));
    auto* background = dynamic_cast<gx::Scale9Sprite*>(box->getNormalImage());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), box);
    EXPECT_EQ(background->getContentSize(), gx::Size(400, 60));
    EXPECT_EQ(field()->getParent(), box);
    EXPECT_EQ(field()->getPosition(), gx::Point(-10, 2));
    EXPECT_EQ(field()->getPlaceholder(), "Your name");
    EXPECT_EQ(field()->getDimensions(), gx::Size(360, 40));
    EXPECT_EQ(field()->getHorizontalAlignment(), gx::TextHAlignment::Left);
    EXPECT_EQ(field()->getFontName(), "gothic.ttf");
    EXPECT_FLOAT_EQ(field()->getFontSize(), 28);
    EXPECT_EQ(field()->getTextColor(), gx::Color3B::white());
    EXPECT_EQ(field()->getPlaceholderColor(), gx::Color3B::white());
    EXPECT_EQ(field()->getCharacterLimit(), 8u);
    EXPECT_TRUE(box->isTouchEnabled());
    EXPECT_FALSE(open());
    // Building the box and registering it for touches must not open the keyboard, although
    // enabling a disabled box later does.
    EXPECT_TRUE(keyboard.empty());
}

// The button under the box has priority 1, so its empty log shows that the box swallowed the
// touch.
TEST_F(EditScreen, ATouchInsideOpensTheKeyboardAndTypingGoesIn) {
    ScreenButton(kInside, 1);
    zrtest::touchDown(kInside);
    // Open at touch-down, before the finger lifts.
    EXPECT_TRUE(open());
    EXPECT_EQ(keyboard, std::vector<bool>{true});
    zrtest::touchUp(kInside);
    EXPECT_TRUE(w.handlers()->calls.empty()); // the box took the touch

    zrtest::typeText("Aria");
    EXPECT_EQ(field()->getString(), "Aria");
    zrtest::pressBackspace();
    // Backspace leaves "Ari", and the new letters go on the end of it.
    zrtest::typeText("en");
    EXPECT_EQ(field()->getString(), "Arien");
    // The caller may also set the text.
    field()->setString("Bram");
    zrtest::typeText("!");
    EXPECT_EQ(field()->getString(), "Bram!");
}

// At this priority the button is asked before the box and takes the touch, so the box never sees
// it and the keyboard stays closed.
TEST_F(EditScreen, APopupButtonOverTheBoxIsAskedFirst) {
    ScreenButton(kInside, ZRUI::kBoxButtonPriority);
    zrtest::tap(kInside);
    EXPECT_EQ(w.handlers()->calls, std::vector<std::string>{"A"});
    EXPECT_FALSE(open());
}

TEST_F(EditScreen, ATouchElsewhereClosesTheKeyboardAndGoesOnToWhatIsThere) {
    ScreenButton(kOutside, 1);
    zrtest::tap(kInside);
    zrtest::typeText("Aria");
    ASSERT_TRUE(open());

    zrtest::tap(kOutside);
    EXPECT_FALSE(zrtest::keyboardOpen());
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    // The box closes its keyboard without swallowing the touch, so the same tap also reaches the
    // button there.
    EXPECT_EQ(w.handlers()->calls, std::vector<std::string>{"A"});
    // No field is attached any more, so the typed letters are dropped.
    zrtest::typeText("xyz");
    EXPECT_EQ(field()->getString(), "Aria");

    // Back in the box, the text goes on where it stopped.
    zrtest::tap(kInside);
    zrtest::typeText("n");
    EXPECT_EQ(field()->getString(), "Arian");
}

// The finger never leaves the box here; the cancel alone closes what the touch-down opened.
TEST_F(EditScreen, ACancelledTouchClosesTheKeyboard) {
    zrtest::touchDown(kInside);
    ASSERT_TRUE(open());
    zrtest::touchCancel(kInside);
    EXPECT_FALSE(zrtest::keyboardOpen());
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
}

TEST_F(EditScreen, OpenOnReleaseOpensAgainWhenTheFingerLiftsInside) {
    struct Case {
        bool openOnRelease;
        gx::Point release;
        bool openAfter;
    };
    // Each case opens the box, closes it under the finger and then lifts. Only the option together
    // with a release inside opens it again.
    const Case cases[] = {
        {false, kInside, false},
        {true, kInside, true},
        {true, kOutside, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.openOnRelease << " " << c.release.y);
        box->setOpenOnRelease(c.openOnRelease);
        zrtest::touchDown(kInside);
        ASSERT_TRUE(open());
        // Something closes it while the finger is down.
        field()->detachWithIME();
        zrtest::touchUp(c.release);
        EXPECT_EQ(open(), c.openAfter);
        // Closes the keyboard left open by the second case, so that the next touch-down has to
        // open it itself.
        field()->detachWithIME();
    }
}

TEST_F(EditScreen, AHiddenOrDisabledBoxTakesNoTouch) {
    ScreenButton(kInside, 1);
    gx::Node* holder = gx::Node::create();
    w.scene()->addChild(holder);
    // Removing the box drops the parent's reference, so this one keeps it alive until the holder
    // has taken it. The holder gives the box an ancestor that can be hidden without hiding the
    // scene.
    box->retain();
    box->removeFromParent();
    holder->addChild(box);
    box->release();
    w.step();

    struct Case {
        const char* what;
        // A plain function pointer suffices because the lambdas capture nothing. True applies the
        // blocking condition and false undoes it, hence the negations in the table.
        void (*set)(GdIMEEditBox*, gx::Node*, bool);
    };
    const Case cases[] = {
        {"hidden", [](GdIMEEditBox* b, gx::Node*, bool on) { b->setVisible(!on); }},
        {"under a hidden parent", [](GdIMEEditBox*, gx::Node* h, bool on) { h->setVisible(!on); }},
        {"disabled", [](GdIMEEditBox* b, gx::Node*, bool on) { b->setEnabled(!on); }},
    };
    size_t passed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(box, holder, true);
        zrtest::tap(kInside);
        EXPECT_FALSE(zrtest::keyboardOpen());
        // The touch went on to the button below.
        EXPECT_EQ(w.handlers()->calls.size(), ++passed);
        c.set(box, holder, false);
        // Undoing the disabled case enables the box again, which opens the keyboard at once. It is
        // closed here so that no case hands an open field to the next.
        if (gx::TextField* f = gx::ImeDispatcher::getInstance()->getAttachedField())
            f->detachWithIME();
    }
}

TEST_F(EditScreen, EnablingOpensTheKeyboardAtOnceAndDisablingClosesIt) {
    box->setEnabled(false);
    EXPECT_FALSE(zrtest::keyboardOpen());
    box->setEnabled(true);
    EXPECT_TRUE(open());
    zrtest::typeText("Kai");
    box->setEnabled(false);
    EXPECT_FALSE(zrtest::keyboardOpen());
    // Only real changes are reported: the first disabling, with the keyboard already closed, adds
    // no entry.
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
    EXPECT_EQ(field()->getString(), "Kai");
    // Setting what it already is changes nothing.
    box->setEnabled(false);
    EXPECT_EQ(keyboard.size(), 2u);
}

TEST_F(EditScreen, TheBoxTakesTouchesOnlyWhileRegistered) {
    box->setTouchEnabled(false);
    EXPECT_FALSE(gx::TouchDispatcher::getInstance()->isRegistered(box));
    zrtest::tap(kInside);
    EXPECT_FALSE(zrtest::keyboardOpen());
    box->setTouchEnabled(true);
    EXPECT_EQ(gx::TouchDispatcher::getInstance()->getPriority(box), 0);
    zrtest::tap(kInside);
    EXPECT_TRUE(open());

    // Out of the scene it neither holds the keyboard nor takes touches.
    box->retain();
    box->removeFromParent();
    EXPECT_FALSE(zrtest::keyboardOpen());
    // Leaving the scene also unregisters the box. Adding it back registers it again, as the last
    // tap shows without another setTouchEnabled call.
    EXPECT_FALSE(box->isTouchEnabled());
    zrtest::tap(kInside);
    EXPECT_FALSE(zrtest::keyboardOpen());
    w.scene()->addChild(box);
    box->release();
    w.step();
    zrtest::tap(kInside);
    EXPECT_TRUE(open());
}

TEST_F(EditScreen, ABoxRegisteredOffTheSceneLeavesNothingBehindWhenItGoes) {
    GdIMEEditBox* loose = MakeBox(nullptr, -1);
    ASSERT_NE(loose, nullptr);
    // No parent holds this box, so the test keeps it alive with its own reference until the
    // release below.
    loose->retain();
    loose->setTouchEnabled(true);
    // Taken while the box is alive: converting the derived pointer after the release would touch
    // an object that may be gone. Afterwards it serves only as an address to look up.
    const gx::TouchHandler* handler = loose;
    ASSERT_TRUE(gx::TouchDispatcher::getInstance()->isRegistered(handler));
    // Off the scene it takes no touch even where it would sit.
    box->setVisible(false);
    zrtest::tap(kInside);
    EXPECT_FALSE(zrtest::keyboardOpen());

    loose->release();
    EXPECT_FALSE(gx::TouchDispatcher::getInstance()->isRegistered(handler));
    box->setVisible(true);
    zrtest::tap(kInside);
    EXPECT_TRUE(open());
}

TEST_F(EditScreen, ANewBackgroundGivesTheBoxItsSize) {
    gx::Node* old = box->getNormalImage();
    old->retain(); // to look at it once the box let go
    gx::Scale9Sprite* wide = gx::Scale9Sprite::create(ZRUI::CommonImage("box 002"));
    ASSERT_NE(wide, nullptr);
    // The size has to be set before the handover, because the box takes its own size from the
    // background it is given.
    wide->setPreferredSize(gx::Size(600, 200));
    box->setNormalImage(wide);
    EXPECT_EQ(box->getNormalImage(), wide);
    EXPECT_EQ(wide->getParent(), box);
    EXPECT_EQ(wide->getZOrder(), 0);
    EXPECT_EQ(old->getParent(), nullptr);
    old->release();
    EXPECT_EQ(box->getContentSize(), gx::Size(600, 200));
    // Inside the new size only.
    zrtest::tap(gx::Point(600, 560));
    // The tap is 280 right of and 80 above the centre. That is within the new half size of 300 x
    // 100 but beyond the old one of 200 x 30.
    EXPECT_TRUE(open());

    // A picture that already sits elsewhere is refused.
    gx::Sprite* taken = gx::Sprite::create(ZRUI::CommonImage("box 003"));
    w.scene()->addChild(taken);
    box->setNormalImage(taken);
    // The refusal leaves the current background in place and does not pull the picture away from
    // its parent.
    EXPECT_EQ(box->getNormalImage(), wide);
    EXPECT_EQ(taken->getParent(), w.scene());
}

TEST_F(EditScreen, APartScrolledOutOfItsListTakesNoTouch) {
    box->setVisible(false);
    // A list 400 x 200 whose top edge cuts through a row's box.
    gx::ScrollView* list = gx::ScrollView::create(gx::Size(400, 200));
    // The list shows y 200 to 400. The row's centre lands at (320, 390), so its box reaches from y
    // 360 to 420 and the top 20 are cut off. The tap at 410 is inside the box but outside the
    // list, while 380 is inside both.
    list->setPosition(gx::Point(120, 200));
    w.scene()->addChild(list);
    GdIMEEditBox* row = MakeBox(nullptr, -1);
    row->setPosition(gx::Point(200, 190));
    list->getContainer()->addChild(row);
    w.step();
    zrtest::tap(gx::Point(320, 410));
    EXPECT_FALSE(zrtest::keyboardOpen());
    zrtest::tap(gx::Point(320, 380));
    // The field is compared directly because open() asks about the fixture's box, not this row.
    EXPECT_EQ(gx::ImeDispatcher::getInstance()->getAttachedField(), row->getTextFieldTTF());
}

// What the field holds after the pieces are typed one after the other.
TEST(EditBoxLimit, TheLimitCountsCharactersOfMultiByteText) {
    struct Case {
        int limit;
        std::vector<std::string> typed;
        std::string expected;
    };
    // The limit applies to the whole content, not to each piece: "ab" leaves room for two more of
    // four. Characters count once whatever their byte length, so "é😀" is two and one letter still
    // fits. Both -1 and 0 let everything through.
    const Case cases[] = {
        {5, {"가나다라마바"}, "가나다라마"},
        {4, {"ab", "日本語テキスト"}, "ab日本"},
        {3, {"é😀", "xyz"}, "é😀x"},
        {2, {"a", "b", "c"}, "ab"},
        {-1, {"가나다라마바사아자차카타파하"}, "가나다라마바사아자차카타파하"},
        {0, {"abcdefghijklmnopqrstuvwxyz"}, "abcdefghijklmnopqrstuvwxyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // A new world for each case, so no text or attached field carries over.
        BoxWorld w;
        GdIMEEditBox* box = EditScreen::MakeBox(w.scene(), c.limit);
        ASSERT_NE(box, nullptr);
        w.step();
        zrtest::tap(kInside);
        for (const std::string& piece : c.typed)
            zrtest::typeText(piece);
        const std::string& text = box->getTextFieldTTF()->getString();
        EXPECT_EQ(text, c.expected);
        // Never a character cut in two.
        EXPECT_EQ(gx::Utf8::encode(gx::Utf8::decode(text)), text);
    }
}

TEST(EditBoxLimit, ARemovedCharacterMakesRoomForOneMore) {
    BoxWorld w;
    GdIMEEditBox* box = EditScreen::MakeBox(w.scene(), 3);
    w.step();
    zrtest::tap(kInside);
    zrtest::typeText("가나다");
    zrtest::pressBackspace();
    // One backspace removes a whole three-byte syllable, not its last byte. That frees one place,
    // so of the next two syllables only the first gets in.
    EXPECT_EQ(box->getTextFieldTTF()->getString(), "가나");
    zrtest::typeText("라마");
    EXPECT_EQ(box->getTextFieldTTF()->getString(), "가나라");
}

TEST(EditBoxPicture, WithoutItsPictureTheBoxStillTakesText) {
    BoxWorld w;
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    GdIMEEditBox* box = EditScreen::MakeBox(w.scene(), 8);
    ASSERT_NE(box, nullptr);
    // Without a background to take a size from, the box keeps the size it was asked for, so
    // touches still find it.
    EXPECT_EQ(box->getContentSize(), gx::Size(400, 60));
    w.step();
    zrtest::tap(kInside);
    zrtest::typeText("Aria");
    EXPECT_EQ(box->getTextFieldTTF()->getString(), "Aria");

    // A missing picture is tolerated by the factory, but create itself gives null when its first
    // argument is null.
    EXPECT_EQ(
        GdIMEEditBox::create(nullptr, "", gx::Size(100, 40), gx::TextHAlignment::Left, "gothic.ttf", 24),
        nullptr);
}

} // namespace
