// The shared factories: money and time texts, sprites that may be missing,
// labels by alignment code and effect.

#include "DatabaseWorld.h"
#include "FontTable.h"
#include "SceneQuery.h"

#include "RVP.h"
#include "data/ZRSQLite.h"
#include "ui/Defaults.h"

#include "gx/input/Touch.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

using zrtest::CapturedLog;

// The digit limit counts digits only, not the sign or the commas, and commas go in front of the
// last three and the last six digits at most. LLONG_MAX has 19 digits, so a limit of 15 drops the
// leading 9223 and leaves 372036854,775,807. Zeros left at the front by the cut stay: 1000005 cut
// to six digits reads 000,005. A limit of 0 still leaves one digit. LLONG_MIN has no positive
// counterpart in a long long, so its row pins the digits as well as the sign.
TEST(Defaults, MoneyTextHasAtMostTwoCommas) {
    struct Case {
        long long value;
        int maxDigits;
        const char* want;
    } cases[] = {
        {0, 15, "0"},
        {7, 15, "7"},
        {999, 15, "999"},
        {1000, 15, "1,000"},
        {999999, 15, "999,999"},
        {1234567, 15, "1,234,567"},
        {1234567890, 15, "1234,567,890"},
        {-1234567, 15, "-1,234,567"},
        // Too many digits: the leading ones go.
        {123456, 3, "456"},
        {1000005, 6, "000,005"},
        {LLONG_MAX, 15, "372036854,775,807"},
        {LLONG_MAX, 19, "9223372036854,775,807"},
        {LLONG_MIN, 19, "-9223372036854,775,808"},
        {LLONG_MAX, 40, "9223372036854,775,807"},
        {12, 0, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Defaults::GetMoneyNumString(c.value, c.maxDigits), c.want);
        // The buffer starts with text in it, so an overload that appended instead of replacing
        // would fail.
        std::string buffer = "old";
        Defaults::GetMoneyNumString(buffer, c.value, c.maxDigits);
        EXPECT_EQ(buffer, c.want);
    }
    // The full text 1234,567,890 needs 13 bytes with its terminator. Eight bytes hold seven
    // characters and the null, so the text is cut at the end, unlike the digit limit, which cuts
    // at the front.
    char small[8];
    Defaults::GetMoneyNumString(small, 1234567890, 15);
    EXPECT_STREQ(small, "1234,56");
}

// 3725 seconds is 1 x 3600 + 2 x 60 + 5. Hours are padded to two digits but neither capped nor
// carried into days, so 100 x 3600 gives 100:00:00. Negative times count as zero. LLONG_MAX leaves
// 1807 seconds after its whole hours, which is 30:07.
TEST(Defaults, TimeTextIsHoursMinutesSeconds) {
    struct Case {
        long long seconds;
        const char* want;
    } cases[] = {
        {3725, "01:02:05"},      {0, "00:00:00"},           {-5, "00:00:00"},
        {LLONG_MIN, "00:00:00"}, {59, "00:00:59"},          {3599, "00:59:59"},
        {86399, "23:59:59"},     {100 * 3600, "100:00:00"}, {LLONG_MAX, "2562047788015215:30:07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Defaults::GetTimeString2(c.seconds), c.want) << c.seconds;
        // The longest text here has 16 hour digits and six more characters, 23 bytes with the
        // terminator, so nothing is cut.
        char buffer[32];
        Defaults::GetTimeString2(buffer, c.seconds);
        EXPECT_STREQ(buffer, c.want);
    }
}

// One label is reused for the three texts, so each call has to replace the whole string, including
// an earlier suffix line. A null suffix and an empty one both leave out the line break.
TEST(Defaults, TimeLabelTakesTheSuffixOnALineOfItsOwn) {
    zrtest::World w;
    gx::Label* label = gx::Label::create("", "gothic.ttf", 24);
    Defaults::SetTimeTTF2(label, "left", 3725);
    EXPECT_EQ(label->getString(), "01:02:05\nleft");
    Defaults::SetTimeTTF2(label, nullptr, 61);
    EXPECT_EQ(label->getString(), "00:01:01");
    Defaults::SetTimeTTF2(label, "", -1);
    EXPECT_EQ(label->getString(), "00:00:00");
    Defaults::SetTimeTTF2(nullptr, "left", 1); // nothing to set, nothing breaks
}

TEST(Defaults, AMissingPictureGivesNullAndALogLineAndAddsNothing) {
    zrtest::World w;
    // With placeholders on, a missing file would still give a sprite, and the null results below
    // would not come about. The mode is changed after the world is set up, which runs with
    // placeholders.
    gx::PictureSettings::getInstance()->setPlaceholderMode(false);
    gx::Node* parent = gx::Node::create();
    CapturedLog log;

    EXPECT_EQ(Defaults::MakeSprite(parent, "nowhere/absent.png", gx::Point(1, 2)), nullptr);
    EXPECT_TRUE(log.contains("Error... MakeSprite: nowhere/absent.png"));
    EXPECT_EQ(Defaults::MakeSprite(parent, "nowhere/absent.png", gx::Point(), gx::Size(10, 10)), nullptr);
    EXPECT_EQ(Defaults::MakeSprite(parent, "nowhere/absent.png", gx::Point(), gx::Point(0, 1)), nullptr);
    EXPECT_EQ(Defaults::MakeSprite(parent, "nowhere/absent.png", gx::Rect(0, 0, 4, 4), gx::Point()), nullptr);
    // In this overload, with the point before the null, the result is null. That differs from the
    // null name further down, which gives an empty sprite.
    EXPECT_EQ(Defaults::MakeSprite(parent, gx::Point(), nullptr), nullptr);
    EXPECT_EQ(Defaults::MakeScale9Sprite(parent, "nowhere/absent.png", gx::Size(9, 9), gx::Point(), 0),
              nullptr);
    // This has to be counted before the null-name call, because that one does add a child.
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // A null name is an empty sprite, not a failure.
    gx::Sprite* empty = Defaults::MakeSprite(parent, nullptr, gx::Point(3, 4));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getParent(), parent);
}

TEST(Defaults, SpritesArePlacedSizedAndAddedOnlyWithAParent) {
    zrtest::World w; // placeholders: 64 x 64
    gx::Node* parent = gx::Node::create();

    gx::Sprite* sized = Defaults::MakeSprite(parent, "any.png", gx::Point(5, 6), gx::Size(128, 32));
    ASSERT_NE(sized, nullptr);
    // A requested size becomes a scale of the picture: 128 / 64 = 2 across and 32 / 64 = 0.5 up.
    EXPECT_FLOAT_EQ(sized->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(sized->getScaleY(), 0.5f);
    EXPECT_EQ(sized->getPosition(), gx::Point(5, 6));
    EXPECT_EQ(sized->getParent(), parent);

    // The type of the last argument picks the overload: a Size scales the sprite, a Point sets its
    // anchor.
    gx::Sprite* anchored = Defaults::MakeSprite(parent, "any.png", gx::Point(), gx::Point(0, 1));
    ASSERT_NE(anchored, nullptr);
    EXPECT_EQ(anchored->getAnchorPoint(), gx::Point(0, 1));

    gx::Scale9Sprite* nine =
        Defaults::MakeScale9Sprite(parent, "box.png", gx::Size(300, 220), gx::Point(1, 1), 7);
    ASSERT_NE(nine, nullptr);
    // A nine-part sprite takes the requested size as its content size.
    EXPECT_EQ(nine->getContentSize(), gx::Size(300, 220));
    EXPECT_EQ(nine->getZOrder(), 7);

    gx::Sprite* loose = Defaults::MakeSprite(nullptr, "any.png", gx::Point());
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(Defaults::MakeNodeFrame(parent, gx::Point(320, 480), 3)->getZOrder(), 3);
}

// The high hex digit of a code is vertical (0 bottom, 1 centre, 2 top) and the low one horizontal
// (0 left, 1 centre, 2 right); a high digit of 3 falls back to bottom. So 0x21 is top centre,
// anchor (0.5, 1). Without a box the anchor carries the alignment; with a box the anchor stays at
// the centre and the text is aligned inside.
TEST(Defaults, AlignmentCodesBecomeAnchorsOrBoxAlignment) {
    zrtest::World w;
    zrtest::GameFonts fonts;
    struct Case {
        int code;
        gx::Point anchor;
        gx::TextHAlignment h;
        gx::TextVAlignment v;
    } cases[] = {
        {0x11, {0.5f, 0.5f}, gx::TextHAlignment::Center, gx::TextVAlignment::Center},
        {0x21, {0.5f, 1.0f}, gx::TextHAlignment::Center, gx::TextVAlignment::Top},
        {0x12, {1.0f, 0.5f}, gx::TextHAlignment::Right, gx::TextVAlignment::Center},
        {0x10, {0.0f, 0.5f}, gx::TextHAlignment::Left, gx::TextVAlignment::Center},
        {0x22, {1.0f, 1.0f}, gx::TextHAlignment::Right, gx::TextVAlignment::Top},
        {0x00, {0.0f, 0.0f}, gx::TextHAlignment::Left, gx::TextVAlignment::Bottom},
        {0x31, {0.5f, 0.0f}, gx::TextHAlignment::Center, gx::TextVAlignment::Bottom},
    };
    gx::Node* parent = gx::Node::create();
    for (const Case& c : cases) {
        // The trace prints the code in decimal, so a failure at 0x21 shows as 33.
        SCOPED_TRACE(c.code);
        gx::Label* plain = Defaults::MakeLabelTTF(parent, "Ab", ZR_Default::s_FontName, 28,
                                                  gx::Color3B::white(), gx::Point(), c.code, EFONT_EFF_NONE);
        EXPECT_EQ(plain->getAnchorPoint(), c.anchor);
        gx::Label* boxed =
            Defaults::MakeLabelTTF(parent, "Ab", ZR_Default::s_FontName, 28, gx::Color3B::white(),
                                   gx::Point(), gx::Size(400, 0), c.code, EFONT_EFF_NONE);
        EXPECT_EQ(boxed->getAnchorPoint(), gx::Point(0.5f, 0.5f));
        EXPECT_EQ(boxed->getHorizontalAlignment(), c.h);
        EXPECT_EQ(boxed->getVerticalAlignment(), c.v);
        EXPECT_EQ(boxed->getContentSize().width, 400);
    }
}

TEST(Defaults, EffectsStrokeOrPutABlackCopyBehind) {
    zrtest::World w;
    zrtest::GameFonts fonts;
    gx::Node* parent = gx::Node::create();
    const gx::Color3B yellow(255, 220, 0);

    gx::Label* shadowed = Defaults::MakeLabelTTF(parent, "Gold", ZR_Default::s_FontName, 28, yellow,
                                                 gx::Point(10, 20), 0x11, EFONT_EFF_SHADOW);
    // The shadow is a separate child of the same parent, so one call adds two nodes. The assert
    // also guards the indexing below.
    ASSERT_EQ(parent->getChildrenCount(), 2u);
    auto* shadow = dynamic_cast<gx::Label*>(parent->getChildren()[0]);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(parent->getChildren()[1], shadowed); // drawn after, so on top
    EXPECT_EQ(shadow->getString(), "Gold");
    EXPECT_EQ(shadow->getColor(), gx::Color3B::black());
    // The copy sits 2 to the right and 2 down: (10, 20) becomes (12, 18).
    EXPECT_EQ(shadow->getPosition(), gx::Point(12, 18));
    EXPECT_EQ(shadow->getAnchorPoint(), shadowed->getAnchorPoint());
    EXPECT_EQ(shadowed->getColor(), yellow);
    EXPECT_FALSE(shadowed->isStrokeEnabled());

    gx::Label* stroked = Defaults::MakeLabelTTF(parent, "Gold", ZR_Default::s_FontName, 28, yellow,
                                                gx::Point(), 0x11, EFONT_EFF_STROKE);
    EXPECT_TRUE(stroked->isStrokeEnabled());
    EXPECT_FLOAT_EQ(stroked->getStrokeSize(), 2.0f);
    // A stroke belongs to the label itself, so only one child joins the two from the shadowed
    // call.
    EXPECT_EQ(parent->getChildrenCount(), 3u);

    // Without a parent there is nothing to put the shadow on, and nothing breaks.
    gx::Label* loose = Defaults::MakeLabelTTF(nullptr, "x", ZR_Default::s_FontName, 28, yellow, gx::Point(),
                                              0x11, EFONT_EFF_SHADOW);
    EXPECT_EQ(loose->getParent(), nullptr);
}

TEST(Defaults, LabelsOfATextIdShowTheDisplayText) {
    zrtest::DatabaseWorld w;
    zrtest::GameFonts fonts;
    gx::Node* parent = gx::Node::create();
    const std::string text = g_pDataDB->GetTextFromID(3557);
    // An empty text would let the comparisons below pass without proving that the id was looked
    // up.
    ASSERT_FALSE(text.empty());

    gx::Label* plain = Defaults::MakeLabelTTF(parent, 3557, ZR_Default::s_FontName, 28, gx::Color3B::white(),
                                              gx::Point(), 0x11, 5, EFONT_EFF_SHADOW);
    EXPECT_EQ(plain->getString(), text);
    EXPECT_EQ(plain->getZOrder(), 5);
    EXPECT_EQ(parent->getChildren()[0]->getZOrder(), 5); // the shadow too
    // The overload taking a text id strokes with size 1, where the one taking a string uses 2.
    EXPECT_FLOAT_EQ(Defaults::MakeLabelTTF(parent, 3557, ZR_Default::s_FontName, 28, gx::Color3B::white(),
                                           gx::Point(), 0x11, EFONT_EFF_STROKE)
                        ->getStrokeSize(),
                    1.0f);
    gx::Label* boxed = Defaults::MakeLabelTTF(parent, 3557, ZR_Default::s_FontName, 28, gx::Color3B::white(),
                                              gx::Point(), gx::Size(200, 0), 0x21, EFONT_EFF_NONE);
    EXPECT_EQ(boxed->getString(), text);
    EXPECT_EQ(boxed->getDimensions(), gx::Size(200, 0));
}

TEST(Defaults, TheLastTouchIsTheFirstOfTheSet) {
    zrtest::World w;
    RVP::SetRatio();
    // The two points of each touch mirror each other over a height of 960: 200 + 760 and 6 + 954.
    // The recorded place is the first point, and the second touch leaves no trace in it.
    gx::Touch* first = gx::Touch::create(0, gx::Point(100, 200), gx::Point(100, 760));
    gx::Touch* second = gx::Touch::create(1, gx::Point(5, 6), gx::Point(5, 954));
    Defaults::SetTouchPoint({first, second}, 2);
    EXPECT_EQ(Defaults::iTouch, 2);
    EXPECT_FLOAT_EQ(Defaults::iTouchX, 100);
    EXPECT_FLOAT_EQ(Defaults::iTouchY, 200);
    EXPECT_FLOAT_EQ(Defaults::iRTouchX, 100);
    EXPECT_FLOAT_EQ(Defaults::iRTouchY, 200);
    // No touch: the count changes, the place stays.
    Defaults::SetTouchPoint({}, 0);
    // The fields are static and keep their values between calls, so code reading the place has to
    // check the count to know whether a finger is down.
    EXPECT_EQ(Defaults::iTouch, 0);
    EXPECT_FLOAT_EQ(Defaults::iTouchX, 100);
}

} // namespace
