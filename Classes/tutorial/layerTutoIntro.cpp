/*
 * Shows a series of story pages and then asks the parent scene for the tutorial layer. init builds
 * the picture, label and marker, queues image loads and calls NextPage, the one method that moves
 * the story on. NextPage sets up a page and schedules update, which feeds the typewriter until
 * EndTyping shows the whole line and the marker. m_eTextState ties these together: it decides
 * whether a touch completes the line, turns the page or is dropped, so each step must set it
 * before handing on.
 */
#include "tutorial/layerTutoIntro.h"

#include "RVP.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "gsMainSelect.h"
#include "tutorial/AniDamage.h"
#include "tutorial/TutoPictures.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/TextureCache.h"

namespace {

// Page p shows text 3158 + p, so the five pages need the consecutive texts 3158 to 3162.
constexpr int kFirstLine = 3158;

struct Page {
    const char* picture;
    // The start and the end of the drift, from the picture's size (w, h):
    // x = ax * w + bx, y = ay * h + by.
    float ax, bx, ay, by;
    // For a picture 960 high, the third row starts at y = -0.5 * 960 + 480 = 0 and ends at -480 +
    // 711 = 231.
    float toAx, toBx, toAy, toBy;
    // The drift alone; the fades before and after it add a second each, so the first page's
    // picture runs for 1 + 5 + 1 = 7 s.
    float seconds;
    // 0 none, 1 easing out, 2 easing in (rate 2).
    int ease;
};

const Page kPageTable[layerTutoIntro::kPages] = {
    {"intro_001", 0, -243, 0, 31.5f, 0, 243, 0, 31.5f, 5, 1},
    {"intro_002", 0, -384, 0, 82, 0, 384, 0, 82, 8, 0},
    {"intro_003", 0.5f, -320, -0.5f, 480, 0.5f, -320, -0.5f, 711, 8, 2},
    {"intro_004", 0.5f, -406, -0.5f, 925, 0.5f, -406, -0.5f, 603, 8, 2},
    {"intro_005", 0.5f, -320, -0.5f, 480, 0.5f, -320, -0.5f, 1678, 10, 0},
};

std::string Login(const char* name) {
    return ZRUTIL::GetResDir(19, name);
}

} // namespace

layerTutoIntro* layerTutoIntro::create() {
    return gx::initialised(new layerTutoIntro(), &layerTutoIntro::init);
}

bool layerTutoIntro::init() {
    if (!ZRLayer::init())
        return false;
    setTouchEnabled(true);
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    m_pPicture = Defaults::MakeSprite(m_pFrame, Login("intro_001").c_str(), gx::Point(-243, 31.5f));
    Defaults::MakeSprite(m_pFrame, Login("intro_006").c_str(), gx::Point(0, -292));
    m_pLabel = Defaults::MakeLabelTTF(m_pFrame, "", ZR_Default::s_FontName,
                                      static_cast<float>(ZR_Default::s_Font30), gx::Color3B::white(),
                                      gx::Point(0, -312.5f), gx::Size(560, 277), 0x20, EFONT_EFF_NONE);
    m_pMarker = Defaults::MakeSprite(m_pFrame, Login("nbutton_001").c_str(), gx::Point(0, -445));
    if (m_pMarker)
        m_pMarker->setVisible(false);
    m_Typewriter.Start(ZRUI::DisplayTextLF(kFirstLine));
    m_nPage = 0;
    m_eTextState = ETEXT_CHANGING;
    // The guide's opening hits come next: their frames load meanwhile.
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    for (int cardClass = 0; cardClass < 3; ++cardClass) {
        const char* pattern = nullptr;
        int sound = 0;
        // A class without a hit has no frame pattern to fill in, so it is passed over.
        if (!AniDamage::HitOf(cardClass, pattern, sound))
            continue;
        const std::string frames = ZRUTIL::GetResDir(0, pattern);
        for (int frame = 1; frame <= AniDamage::kFrames; ++frame)
            cache->addImageAsync(ZRUTIL::FillText(frames, {frame}), nullptr, nullptr);
    }
    // Must come last: NextPage works on the nodes made above and replaces the CHANGING state with
    // TYPING.
    NextPage();
    return true;
}

void layerTutoIntro::NextPage() {
    // The counter moves on before the page is shown, so GetPage gives 1 while the first page is
    // up. Values 0 to 4 show pages, 5 starts the pause, and anything above starts the tutorial.
    const int page = m_nPage++;
    if (page < kPages) {
        const Page& p = kPageTable[page];
        if (m_pPicture) {
            // The previous page's fade or drift may still be running and would go on changing the
            // opacity and position set below.
            m_pPicture->stopAllActions();
            TutoPictures::SetPicture(m_pPicture, Login(p.picture));
            // Read only after the new picture is set, because both ends of the drift depend on its
            // size.
            const gx::Size size = m_pPicture->getContentSize();
            m_pPicture->setPosition(gx::Point(p.ax * size.width + p.bx, p.ay * size.height + p.by));
            m_pPicture->setOpacity(0);
            gx::ActionInterval* drift = gx::MoveTo::create(
                p.seconds, gx::Point(p.toAx * size.width + p.toBx, p.toAy * size.height + p.toBy));
            if (p.ease == 1)
                drift = gx::EaseOut::create(drift, 2);
            else if (p.ease == 2)
                drift = gx::EaseIn::create(drift, 2);
            m_pPicture->runAction(
                gx::Sequence::create({gx::FadeIn::create(1.0f), drift, gx::FadeOut::create(1.0f)}));
        }
        m_Typewriter.Start(ZRUI::DisplayTextLF(kFirstLine + page));
        if (m_pLabel)
            m_pLabel->setString("");
        if (m_pMarker) {
            m_pMarker->stopAllActions();
            m_pMarker->setVisible(false);
        }
        m_eTextState = ETEXT_TYPING;
        scheduleUpdate();
        return;
    }
    // The delayed callback enters NextPage once more with page 6, which falls through to
    // StartTutorial. The CHANGING state keeps touches from getting there earlier.
    if (page == kPages) {
        if (m_pFrame)
            m_pFrame->setVisible(false);
        m_eTextState = ETEXT_CHANGING;
        runAction(gx::Sequence::create({gx::DelayTime::create(kPauseAfterStory),
                                        gx::CallFunc::create(this, GX_CALL(layerTutoIntro::NextPage))}));
        return;
    }
    StartTutorial();
}

void layerTutoIntro::StartTutorial() {
    // With no parent, or a parent of another type, the cast gives null and nothing is started.
    if (auto* scene = dynamic_cast<gsMainSelect*>(getParent()))
        scene->NewLayer(EMAIN_SELECT_LAYER_TUTORIAL);
}

void layerTutoIntro::update(float dt) {
    if (m_eTextState != ETEXT_TYPING) {
        unscheduleUpdate();
        return;
    }
    if (m_Typewriter.Update(dt, m_pLabel))
        EndTyping();
}

// Reached both from update, when the line has run out, and from a touch in mid-line. Completing
// the typewriter first makes Line() give the full text in either case.
void layerTutoIntro::EndTyping() {
    unscheduleUpdate();
    m_Typewriter.Complete();
    if (m_pLabel)
        m_pLabel->setString(m_Typewriter.Line());
    if (m_pMarker) {
        m_pMarker->setVisible(true);
        TutoPictures::Blink(m_pMarker);
    }
    m_eTextState = ETEXT_COMPLETE;
}

bool layerTutoIntro::onTouchBegan(gx::Touch*) {
    return true;
}

void layerTutoIntro::onTouchEnded(gx::Touch*) {
    switch (m_eTextState) {
    case ETEXT_TYPING:
        EndTyping();
        break;
    case ETEXT_COMPLETE:
        if (m_pPicture)
            m_pPicture->stopAllActions();
        // Set before NextPage, which puts TYPING in its place for a new page; set afterwards, it
        // would block touches on that page.
        m_eTextState = ETEXT_CHANGING;
        NextPage();
        break;
    case ETEXT_CHANGING:
        break;
    }
}
