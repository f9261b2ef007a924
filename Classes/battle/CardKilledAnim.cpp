/*
 * Runs a three-step cut-in on a chain of timers. Init builds the pictures in drawing order, the
 * later ones hidden, and calls Phase1; Phase1 and Phase2 each start their own actions and schedule
 * the next phase on the layer. The phase constants count from the start, so the later waits are
 * differences between two of them. Phase3 takes over the red line and the flash as Phase2 left
 * them, so the order matters.
 */
#include "battle/CardKilledAnim.h"

#include "AppGlobals.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/BattleUtil.h"
#include "battle/CutInUtil.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/FadeOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Show.h"
#include "gx/actions/Spawn.h"
#include "gx/core/Create.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/render/GLProgram.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"

namespace {

// Passes on the position and the texture coordinate only. The sprite's colour and opacity do not
// reach the fragment shader, so tinting or fading has no effect under this program.
const char* const kGreyVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// The weights add up to 1, so white stays white, while pure green gives 0.7. Alpha is written as
// 1, which drops the picture's own transparency.
const char* const kGreyFragment = R"(precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    float y = 0.2 * c.r + 0.7 * c.g + 0.1 * c.b;
    gl_FragColor = vec4(y, y, y, 1.0);
}
)";

} // namespace

gx::GLProgram* CardKilledAnim::CreateGreyProgram() {
    gx::GLProgram* program = gx::GLProgram::create("card-killed-grey", kGreyVertex, kGreyFragment);
    if (!program)
        return nullptr;
    // Attribute locations take effect at link time, so both are bound before link().
    program->addAttribute(gx::GLProgram::kAttributeNamePosition, gx::GLProgram::kVertexAttribPosition);
    program->addAttribute(gx::GLProgram::kAttributeNameTexCoord, gx::GLProgram::kVertexAttribTexCoord);
    program->link();
    return program;
}

CardKilledAnim* CardKilledAnim::Create(const std::string& cardImage, gx::FiniteTimeAction* callBack) {
    return gx::initialised(new CardKilledAnim(), &CardKilledAnim::Init, cardImage, callBack);
}

CardKilledAnim::~CardKilledAnim() {
    // Still set only when the layer goes before Phase3 has handed the call-back on.
    GX_SAFE_RELEASE(m_pCallBack);
}

bool CardKilledAnim::Init(const std::string& cardImage, gx::FiniteTimeAction* callBack) {
    if (!gx::Layer::init())
        return false;
    m_pCallBack = callBack;
    // Keeps the call-back alive for the 1.7 s until Phase3 puts it into a sequence.
    GX_SAFE_RETAIN(m_pCallBack);
    // Children are drawn in the order they are added: shade, card, conclusion, red line, white
    // flash. The flash comes last of these so that it covers the others at the change to grey.
    if (gx::Sprite* shade = CutInUtil::Stretched(this, 11, "black", 640, 960, gx::Point(0, 0)))
        shade->setOpacity(220);
    std::string card;
    BattleUtil::GetCardImageFile(cardImage, card);
    m_pCard = CutInUtil::Picture(card);
    if (m_pCard) {
        m_pCard->setScale(7.0f / 6);
        addChild(m_pCard);
    }
    m_pConclusion = CutInUtil::Picture(ZRUTIL::GetResDir(12, "battle/conclusion"));
    if (m_pConclusion) {
        m_pConclusion->setVisible(false);
        addChild(m_pConclusion);
    }
    m_pRedLine = CutInUtil::Picture(ZRUTIL::GetResDir(0, "p_battle/animation/cardkilled/red_line.png"));
    if (m_pRedLine) {
        m_pRedLine->setRotation(-10);
        m_pRedLine->setVisible(false);
        addChild(m_pRedLine);
    }
    m_pWhiteFlash = CutInUtil::Stretched(this, 11, "white", 640, 960, gx::Point(0, 0));
    if (m_pWhiteFlash)
        m_pWhiteFlash->setVisible(false);
    Phase1();
    setTouchEnabled(true);
    return true;
}

void CardKilledAnim::Phase1() {
    m_nPhase = 1;
    if (g_pSoundEffect)
        g_pSoundEffect->PlaySE(kSound, false);
    // Added after Init's pictures, so the slash lies over them. It stays hidden for 0.5 s, and its
    // eight frames at 1/12 s end near 1.17 s, before Phase2 at 1.5 s.
    if (gx::Animate* slash = CutInUtil::Frames(
            0, "p_battle/animation/cardkilled/slash_pow/slash_pow_%02d.png", 1, 8, 1.0f / 12)) {
        gx::Sprite* sprite = gx::Sprite::create();
        sprite->setVisible(false);
        addChild(sprite);
        sprite->runAction(gx::Sequence::create(
            {gx::DelayTime::create(0.5f), gx::Show::create(), slash, gx::RemoveSelf::create()}));
    }
    // The jolt starts 0.1 s after the slash appears; four moves of 0.07 s bring the card back to
    // the centre at 0.88 s.
    if (m_pCard)
        m_pCard->runAction(gx::Sequence::create({
            gx::DelayTime::create(0.6f),
            gx::MoveTo::create(0.07f, gx::Point(-40, -30)),
            gx::MoveTo::create(0.07f, gx::Point(40, 0)),
            gx::MoveTo::create(0.07f, gx::Point(-30, 40)),
            gx::MoveTo::create(0.07f, gx::Point(0, 0)),
        }));
    runAction(gx::Sequence::create(
        {gx::DelayTime::create(kPhase2Time), gx::CallFunc::create(this, GX_CALL(CardKilledAnim::Phase2))}));
}

void CardKilledAnim::Phase2() {
    m_nPhase = 2;
    // Half a turn from the -10 set in Init, so the line keeps its slant but points the other way.
    // It grows from a tenth of its height to three times in the 0.2 s before Phase3.
    if (m_pRedLine) {
        m_pRedLine->setVisible(true);
        m_pRedLine->setRotation(-190);
        m_pRedLine->setScaleY(0.1f);
        m_pRedLine->runAction(gx::ScaleTo::create(0.2f, 1, 3));
    }
    if (m_pWhiteFlash) {
        m_pWhiteFlash->setVisible(true);
        // Zeroed before the wait, or the flash would show at full white for 0.1 s. It reaches full
        // strength at 0.2 s, just as Phase3 is due.
        m_pWhiteFlash->setOpacity(0);
        m_pWhiteFlash->runAction(
            gx::Sequence::create({gx::DelayTime::create(0.1f), gx::FadeIn::create(0.1f)}));
    }
    runAction(gx::Sequence::create({gx::DelayTime::create(kPhase3Time - kPhase2Time),
                                    gx::CallFunc::create(this, GX_CALL(CardKilledAnim::Phase3))}));
}

void CardKilledAnim::Phase3() {
    m_nPhase = 3;
    // The grey and the conclusion picture appear at once, without a fade; the flash is at its
    // strongest now and hides the jump.
    if (m_pCard)
        m_pCard->setShaderProgram(CreateGreyProgram());
    if (m_pConclusion)
        m_pConclusion->setVisible(true);
    if (m_pRedLine) {
        m_pRedLine->setRotation(-10);
        m_pRedLine->runAction(
            gx::Spawn::create({gx::ScaleTo::create(1.6f, 1, 0.1f), gx::FadeOut::create(1.6f)}));
    }
    if (m_pWhiteFlash)
        m_pWhiteFlash->runAction(gx::FadeOut::create(1.0f));
    // The wait is 4.5 - 1.7 = 2.8 s, longer than the line's 1.6 s and the flash's 1 s, so both
    // fades finish.
    std::vector<gx::FiniteTimeAction*> steps{gx::DelayTime::create(kCallBackTime - kPhase3Time)};
    if (m_pCallBack)
        steps.push_back(m_pCallBack);
    // Removal follows the call-back, so the layer is still in place while the call-back runs.
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
    // The running sequence holds the call-back now, so the layer gives up its own reference; the
    // null keeps the destructor from releasing it again.
    GX_SAFE_RELEASE(m_pCallBack);
    m_pCallBack = nullptr;
}

void CardKilledAnim::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, 0, true);
}

bool CardKilledAnim::onTouchBegan(gx::Touch*) {
    return true;
}
