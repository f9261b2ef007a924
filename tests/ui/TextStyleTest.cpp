// One style to label: a ZRTextStyle gives the same label (font of its role,
// the table's size, colour, anchor or box alignment, stroke or shadow) and
// the same button caption as the positional factories; and the sound
// players are always there, silent while the program has made none.

#include "BoxWorld.h"

#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/audio/AudioEngine.h"
#include "gx/audio/RecordingAudioBackend.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrtest::BoxWorld;

// Compares two labels property by property. A shadow is not among them, because it is a separate
// node; the caller compares the number of children for that.
void ExpectSameLabel(const gx::Label* styled, const gx::Label* positional) {
    // A failed assert in a helper leaves the helper only, so it protects the reads below while the
    // calling test goes on.
    ASSERT_NE(styled, nullptr);
    ASSERT_NE(positional, nullptr);
    EXPECT_EQ(styled->getString(), positional->getString());
    EXPECT_EQ(styled->getFontName(), positional->getFontName());
    EXPECT_FLOAT_EQ(styled->getFontSize(), positional->getFontSize());
    EXPECT_EQ(styled->getColor(), positional->getColor());
    EXPECT_EQ(styled->getAnchorPoint(), positional->getAnchorPoint());
    EXPECT_EQ(styled->getPosition(), positional->getPosition());
    EXPECT_EQ(styled->getDimensions(), positional->getDimensions());
    EXPECT_EQ(styled->getHorizontalAlignment(), positional->getHorizontalAlignment());
    EXPECT_EQ(styled->getVerticalAlignment(), positional->getVerticalAlignment());
    EXPECT_EQ(styled->isStrokeEnabled(), positional->isStrokeEnabled());
    // Compared besides the flag, since two labels can both be stroked and still differ in the
    // width of the stroke.
    EXPECT_FLOAT_EQ(styled->getStrokeSize(), positional->getStrokeSize());
    EXPECT_EQ(styled->getZOrder(), positional->getZOrder());
}

// Each style goes through four label factories, by literal text or text ID and with or without a
// box where the case asks for it, and through the button factory. Its twin gets the same values as
// separate arguments.
TEST(TextStyle, AStyleMakesWhatTheSixToEightArgumentsMade) {
    struct Case {
        const char* name;
        ZRTextStyle style;
        // A pointer into the table and not a copy, so the value is read while the case runs, after
        // its BoxWorld has been set up.
        const std::string* font; // the table entry it must resolve to
        // Null for a size the table does not hold; such a size must come out of the style
        // unchanged.
        const int* size;
        // Picks the overloads that take a box. Those get no z, so z matters only to the cases
        // without one.
        bool box;
        int z;
    };
    // Members not named keep the defaults of ZRTextStyle, which the empty first case pins down as
    // s_FontName at s_Font28. By the case names, the high digit of the alignment is vertical and
    // the low one horizontal: 0x00 is left bottom, 0x22 right top, 0x20 top left.
    const Case cases[] = {
        {"plain default", {}, &ZR_Default::s_FontName, &ZR_Default::s_Font28, false, 0},
        {"number font, left bottom",
         {.font = EFONT_ROLE_NUMBER, .size = 22, .colour = gx::Color3B(80, 16, 5), .alignment = 0x00},
         &ZR_Default::s_FontNameNumber,
         &ZR_Default::s_Font22,
         false,
         3},
        {"box font, stroked, right top",
         {.font = EFONT_ROLE_BOX, .size = 36, .alignment = 0x22, .effect = EFONT_EFF_STROKE},
         &ZR_Default::s_FontNameBox,
         &ZR_Default::s_Font36,
         false,
         0},
        {"talk font, shadowed",
         {.font = EFONT_ROLE_TALK, .size = 30, .effect = EFONT_EFF_SHADOW},
         &ZR_Default::s_FontNameTalk,
         &ZR_Default::s_Font30,
         false,
         0},
        {"boxed, top left",
         {.size = 24, .alignment = 0x20},
         &ZR_Default::s_FontName,
         &ZR_Default::s_Font24,
         true,
         0},
        {"a size outside the table", {.size = 17}, &ZR_Default::s_FontName, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxWorld w;
        // The 17 here must match the .size of the last case, the one whose size pointer is null.
        const float size = c.size ? static_cast<float>(*c.size) : 17.0f;
        EXPECT_EQ(c.style.FontName(), *c.font);
        EXPECT_FLOAT_EQ(c.style.FontSize(), size);
        const gx::Point at(12, -30);
        const gx::Size box(300, 0);
        // 0 is never looked up as a text; it selects the factories that take a literal string,
        // while 3554 goes to those that take a text ID.
        for (int textId : {0, 3554}) {
            SCOPED_TRACE(textId);
            // Each label gets a parent of its own, so the children that each factory added can be
            // counted apart.
            gx::Node* a = gx::Node::create();
            gx::Node* b = gx::Node::create();
            gx::Label* styled = nullptr;
            gx::Label* positional = nullptr;
            const int align = c.style.alignment;
            if (textId == 0 && c.box) {
                styled = Defaults::MakeLabelTTF(a, "Some text", c.style, at, box);
                positional = Defaults::MakeLabelTTF(b, "Some text", *c.font, size, c.style.colour, at, box,
                                                    align, c.style.effect);
            } else if (textId == 0) {
                styled = Defaults::MakeLabelTTF(a, "Some text", c.style, at, c.z);
                // The positional factory for literal text has no z argument, unlike the one for
                // text IDs, so z is set afterwards to let the z orders be compared.
                positional = Defaults::MakeLabelTTF(b, "Some text", *c.font, size, c.style.colour, at, align,
                                                    c.style.effect);
                // Without this check a null label would crash here, before ExpectSameLabel could
                // report it.
                if (positional)
                    positional->setZOrder(c.z);
            } else if (c.box) {
                styled = Defaults::MakeLabelTTF(a, textId, c.style, at, box);
                positional = Defaults::MakeLabelTTF(b, textId, *c.font, size, c.style.colour, at, box, align,
                                                    c.style.effect);
            } else {
                styled = Defaults::MakeLabelTTF(a, textId, c.style, at, c.z);
                // In this overload z stands between the alignment and the effect. Both may be
                // plain numbers, so take care with the order.
                positional = Defaults::MakeLabelTTF(b, textId, *c.font, size, c.style.colour, at, align, c.z,
                                                    c.style.effect);
            }
            ExpectSameLabel(styled, positional);
            // A shadow is a black copy added before the label.
            EXPECT_EQ(a->getChildrenCount(), b->getChildrenCount());
            // Only the shadow adds a node: the shadowed case has two children, the stroked one
            // still has one.
            EXPECT_EQ(a->getChildrenCount(), c.style.effect == EFONT_EFF_SHADOW ? 2u : 1u);
        }
        // Made without a parent, as only the caption is looked at. The styled overload takes the
        // touch priority last, while the positional one has it between colour and font.
        gx::ControlButton* styledButton =
            ZR_Default::MakeScale9CButton(nullptr, "button.png", gx::Size(131, 53), 3554, at, c.style, -5);
        gx::ControlButton* positionalButton =
            ZR_Default::MakeScale9CButton(nullptr, "button.png", gx::Size(131, 53), 3554, at, c.style.colour,
                                          -5, *c.font, size, c.style.effect);
        ASSERT_NE(styledButton, nullptr);
        ASSERT_NE(positionalButton, nullptr);
        EXPECT_EQ(styledButton->getTouchPriority(), -5);
        const auto* s = styledButton->getTitleLabelForState(gx::ControlState::Normal);
        const auto* p = positionalButton->getTitleLabelForState(gx::ControlState::Normal);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(s->getFontName(), p->getFontName());
        EXPECT_FLOAT_EQ(s->getFontSize(), p->getFontSize());
        EXPECT_EQ(s->isStrokeEnabled(), p->isStrokeEnabled());
        // Asked of the label itself, because the caption has no parent node here whose children
        // could be counted as above.
        EXPECT_EQ(s->isShadowEnabled(), p->isShadowEnabled());
        // A button keeps the caption colour per state, so it is read from the button and compared
        // with the style directly.
        EXPECT_EQ(styledButton->getTitleColorForState(gx::ControlState::Normal), c.style.colour);
    }
}

// Runs the same calls twice, once with players in the two globals and once with null there.
// Player() must return a usable object both times, and in the second run nothing may reach the
// backend.
TEST(TextStyle, TheSoundPlayersAreAlwaysThereAndSilentWithoutTheProgramsOwn) {
    BoxWorld w; // makes an effect player of its own in g_pSoundEffect
    auto* rec = dynamic_cast<gx::RecordingAudioBackend*>(gx::AudioEngine::getInstance()->getBackend());
    // Comes before the globals are touched, so leaving the test here needs nothing put back.
    ASSERT_NE(rec, nullptr);
    // Remembered because the second case sets the global to null; BoxWorld's player must be back
    // in place before w is destroyed.
    SoundEffect* own = g_pSoundEffect;
    SoundBgm music;
    music.InitSoundBgm();
    struct Case {
        const char* name;
        SoundEffect* effects;
        SoundBgm* bgm;
        bool heard;
    };
    const Case cases[] = {{"the program's players", own, &music, true},
                          {"none made", nullptr, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_pSoundEffect = c.effects;
        g_pSoundBgm = c.bgm;
        // Drops what the case before recorded; otherwise the sounds of the first case would make
        // the silent one fail.
        rec->clear();
        // Player() hands out a reference, so without a player of the program it must refer to some
        // object other than own.
        EXPECT_EQ(&SoundEffect::Player() == own, c.heard);
        EXPECT_EQ(SoundEffect::Player().IsSilent(), !c.heard);
        EXPECT_EQ(SoundBgm::Player().IsSilent(), !c.heard);
        SoundEffect::Player().PlaySE(0, false);
        SoundEffect::Player().PlayVoice(3);
        SoundBgm::Player().DefRun(0, true);
        SoundBgm::Player().ResumeBgm();
        EXPECT_EQ(rec->recordsOf(gx::AudioRecord::Kind::PlayEffect).empty(), !c.heard);
        EXPECT_EQ(rec->recordsOf(gx::AudioRecord::Kind::PlayMusic).empty(), !c.heard);
        // The flag for music must follow what was really played: a silent player that was told to
        // run and resume still says it is off.
        EXPECT_EQ(SoundBgm::Player().IsBgmOn(),
                  c.heard && rec->recordsOf(gx::AudioRecord::Kind::PlayMusic).size());
        // Has to come before the globals change again, while Player() still means the player this
        // case started.
        SoundBgm::Player().StopBgm();
    }
    // music is a local object, so the global must let go of it before the test returns.
    g_pSoundBgm = nullptr;
    g_pSoundEffect = own;
}

} // namespace
