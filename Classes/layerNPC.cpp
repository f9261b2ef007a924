/*
 * Shows a talking character and keeps the music in step with its voice. A tap runs through BtnTalk
 * to NextTalk, which picks a script or random line; ScriptLine or RandomLine turns its number into
 * ids and a pose, and SetMotion puts that on screen and starts the voice. m_bTalking ties the
 * pause to the resume: SetMotion sets it, and update or onExit clears it. s_NPCMode is read during
 * init and again while talking, so it must be set before create.
 */
#include "layerNPC.h"

#include "RVP.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "ZR_Random.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/JumpBy.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

int layerNPC::s_NPCMode = 0;

namespace {

// Indexed by pose, not by file number: pose 0 is "body_003".
const char* const kBodies[] = {"body_003", "body_002", "body_004"};
const char* const kFaces[] = {"face_001", "face_002", "face_003", "face_004", "face_005"};

struct PoseFace {
    int pose, emotion;
};

// One entry per script line, by line number. The size is fixed by kScriptLines: too many entries
// do not compile, and missing ones would silently become {0, 0}.
const PoseFace kScript[layerNPC::kScriptLines] = {
    {0, 0}, {0, 0}, {2, 3}, {0, 1}, {1, 2}, {1, 1}, {0, 3}, {0, 4}, {0, 4}, {2, 4}, {2, 4}, {1, 4},
    {1, 3}, {0, 2}, {2, 1}, {1, 4}, {0, 3}, {0, 2}, {0, 0}, {0, 2}, {1, 3}, {0, 0}, {1, 3}, {0, 4},
    {2, 1}, {0, 2}, {0, 0}, {1, 4}, {0, 4}, {0, 3}, {1, 2}, {0, 0}, {0, 4}, {2, 1}, {0, 2}, {0, 4},
    {0, 3}, {1, 4}, {2, 3}, {0, 2}, {0, 1}, {2, 3}, {1, 3}, {0, 4}, {0, 4}, {0, 4}, {0, 0}, {1, 2},
    {2, 1}, {0, 2}, {2, 4}, {1, 3}, {0, 0}, {0, 1}, {2, 2}, {0, 0}, {0, 3}, {1, 1}, {2, 2}, {0, 4},
};

const PoseFace kRandom[layerNPC::kRandomLines] = {
    {2, 4}, {0, 3}, {0, 0}, {1, 4}, {2, 3}, {0, 2}, {2, 1}, {2, 3},
    {0, 1}, {0, 4}, {1, 1}, {0, 0}, {2, 4}, {1, 4}, {0, 2}, {1, 1},
};

std::string EtcImage(const char* name) {
    return ZRUTIL::GetResDir(20, name);
}

void SetImage(gx::Sprite* sprite, const char* name) {
    if (!sprite)
        return;
    const std::string path = EtcImage(name);
    // If the picture cannot be loaded, the sprite keeps the one it has.
    if (gx::Texture2D* texture = gx::TextureCache::getInstance()->addImage(path))
        sprite->setTexture(texture);
    else
        gx::log("layerNPC: %s missing", path.c_str());
}

} // namespace

bool layerNPC::ScriptLine(int n, Line& out) {
    if (n < 0 || n >= kScriptLines)
        return false;
    out.textId = n <= 16 ? 7123 + n : 7124 + n;
    out.voiceLine = n == 34 ? 100 : n <= 16 ? 75 + n : 76 + n;
    out.pose = static_cast<ENPC_POSE>(kScript[n].pose);
    out.emotion = static_cast<ENPC_EMOTION>(kScript[n].emotion);
    return true;
}

bool layerNPC::RandomLine(int n, Line& out) {
    if (n < 0 || n >= kRandomLines)
        return false;
    out.textId = 7184 + n;
    out.voiceLine = 136 + n;
    out.pose = static_cast<ENPC_POSE>(kRandom[n].pose);
    out.emotion = static_cast<ENPC_EMOTION>(kRandom[n].emotion);
    return true;
}

layerNPC* layerNPC::create() {
    return gx::initialised(new layerNPC(), &layerNPC::init);
}

bool layerNPC::init() {
    if (s_NPCMode < 0 || s_NPCMode > 2) {
        gx::log("layerNPC: mode %d is not one of 0..2", s_NPCMode);
        return false;
    }
    if (!ZRLayer::init())
        return false;
    scheduleUpdate();
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    m_pBody = Defaults::MakeSprite(m_pFrame, EtcImage("body_003").c_str(), gx::Point(-215, -246));
    if (m_pBody) {
        m_pFace = Defaults::MakeSprite(m_pBody, EtcImage("face_001").c_str(), gx::Point(296.5f, 536));
        m_pFan = Defaults::MakeSprite(m_pBody, EtcImage("fan").c_str(), gx::Point(296.5f, 536));
        // Sized and placed like the body but hung on the frame, so the touch area stays still
        // while the body bobs.
        m_pTapButton = ZR_Default::MakeIconButton(m_pFrame, gx::Rect(0, 0, 1, 1), m_pBody->getContentSize(),
                                                  m_pBody->getPosition());
        if (m_pTapButton)
            m_pTapButton->addHandler(this, GX_CONTROL(layerNPC::BtnTalk), gx::ControlEvent::TouchDown);
    }
    // In mode 2 both text pointers stay null, which SetMotion checks before it shows a line.
    if (s_NPCMode != 2) {
        m_pTextBox = Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "nbox_014").c_str(),
                                                gx::Size(565, 133), gx::Point(0, -376.5f), 0);
        m_pTextLabel = Defaults::MakeLabelTTF(m_pFrame, "", {}, gx::Point(0, -381), gx::Size(548, 100));
        if (m_pTextBox)
            m_pTextBox->setVisible(false);
        if (m_pTextLabel)
            m_pTextLabel->setVisible(false);
    }
    m_nLineIndex = s_NPCMode == 2 ? 2 : 0;
    m_bTalking = false;
    // Zero ids set only the pose and face, so nothing is spoken on opening.
    SetMotion(ENPC_POSE_0, ENPC_EMOTION_0, 0, 0);
    StartRavuzaAction();
    return true;
}

void layerNPC::StartRavuzaAction() {
    if (!m_pBody)
        return;
    // A jump with no sideways move, 1.6 high in 1.5 seconds, then a rest of 0.75: one round takes
    // 2.25 seconds. The face and fan are children of the body and move along.
    m_pBody->runAction(gx::RepeatForever::create(gx::Sequence::create(
        {gx::JumpBy::create(1.5f, gx::Point(0, 0), 1.6f, 1), gx::DelayTime::create(0.75f)})));
}

void layerNPC::SetMotion(ENPC_POSE pose, ENPC_EMOTION emotion, int textId, int voiceLine) {
    // A pose or emotion out of range leaves the current picture, which also keeps the array index
    // valid.
    if (pose >= ENPC_POSE_0 && pose <= ENPC_POSE_2)
        SetImage(m_pBody, kBodies[pose]);
    if (emotion >= ENPC_EMOTION_0 && emotion <= ENPC_EMOTION_4)
        SetImage(m_pFace, kFaces[emotion]);
    if (m_pFan)
        m_pFan->setVisible(pose == ENPC_POSE_1);
    if (textId == 0 || voiceLine == 0)
        return;
    if (s_NPCMode != 2 && m_pTextBox && m_pTextLabel) {
        m_pTextBox->setVisible(true);
        m_pTextLabel->setVisible(true);
        m_pTextLabel->setString(ZRUI::DisplayTextLF(textId));
    }
    SoundBgm::Player().PauseBgm();
    SoundEffect::Player().PlayVoice(voiceLine);
    m_bTalking = true;
}

void layerNPC::update(float) {
    // Checked from the frame after the voice started, so the pause lasts the voice line.
    if (m_bTalking && !SoundEffect::IsPlayVoice()) {
        m_bTalking = false;
        SoundBgm::Player().ResumeBgm();
    }
}

void layerNPC::onExit() {
    // Leaving in the middle of a line must not leave the music paused.
    if (m_bTalking) {
        m_bTalking = false;
        SoundBgm::Player().ResumeBgm();
    }
    ZRLayer::onExit();
}

void layerNPC::SpeakLine(const Line& line) {
    SetMotion(line.pose, line.emotion, line.textId, line.voiceLine);
}

void layerNPC::PlayTalk() {
    Line line;
    if (ScriptLine(m_nLineIndex, line))
        SpeakLine(line);
}

void layerNPC::PlayRandomTalk(int n) {
    Line line;
    if (RandomLine(n, line))
        SpeakLine(line);
}

void layerNPC::NextTalk() {
    if (ZR_Random::Range(0, 99) > 19) {
        m_nLineIndex++;
        if (m_nLineIndex > kScriptLines - 1)
            m_nLineIndex = s_NPCMode == 2 ? 2 : 0;
        PlayTalk();
        return;
    }
    PlayRandomTalk(ZR_Random::Range(0, 15));
}

void layerNPC::BtnTalk(gx::Ref*, unsigned) {
    NextTalk();
}
