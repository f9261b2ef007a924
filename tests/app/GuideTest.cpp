// The guide character: her lines, what a tap says, the wrap after the last
// script line, her poses and faces, the credits mode, and the music that
// waits while she speaks.

#include "TitleWorld.h"

#include "layerNPC.h"

#include "gx/platform/FileUtils.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"

#include <filesystem>
#include <fstream>

namespace {

using zrtest::TitleWorld;
using Kind = gx::AudioRecord::Kind;

// The guide on the running scene, in a mode; the mode goes back to the title's.
struct Guide {
    // The mode must be set before create(), which decides by it what guide to build. For an
    // unknown mode create() gives null, and nothing is added to the scene.
    explicit Guide(int mode) {
        layerNPC::s_NPCMode = mode;
        npc = layerNPC::create();
        if (npc)
            gx::Director::getInstance()->getRunningScene()->addChild(npc);
    }
    // Only the mode is put back. The node belongs to the scene it was added to and is not released
    // here.
    ~Guide() { layerNPC::s_NPCMode = 0; }
    layerNPC* npc = nullptr;
};

// Gives "" for a missing sprite or texture, so a check on it fails with a readable message instead
// of crashing.
std::string TextureOf(const gx::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
}

// The first voice file after `after` records.
std::string VoicePlayed(size_t after = 0) {
    auto plays = TitleWorld::audio()->recordsOf(Kind::PlayEffect);
    return plays.size() > after ? plays[after].name : "";
}

TEST(Guide, ScriptAndRandomLinesHaveTheirTextsVoicesPosesAndFaces) {
    struct Case {
        bool script;
        int n;
        bool exists;
        int text, voice, pose, emotion;
    };
    const Case cases[] = {
        {true, 0, true, 7123, 75, 0, 0},    {true, 2, true, 7125, 77, 2, 3},
        {true, 16, true, 7139, 91, 0, 3},   {true, 17, true, 7141, 93, 0, 2},
        {true, 34, true, 7158, 100, 0, 2},  {true, 35, true, 7159, 111, 0, 4},
        {true, 59, true, 7183, 135, 0, 4},  {true, 60, false, 0, 0, 0, 0},
        {true, -1, false, 0, 0, 0, 0},      {false, 0, true, 7184, 136, 2, 4},
        {false, 15, true, 7199, 151, 1, 1}, {false, 16, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script ? "script " : "random ") + std::to_string(c.n));
        layerNPC::Line line{};
        bool found = c.script ? layerNPC::ScriptLine(c.n, line) : layerNPC::RandomLine(c.n, line);
        ASSERT_EQ(found, c.exists);
        if (!found)
            continue;
        EXPECT_EQ(line.textId, c.text);
        EXPECT_EQ(line.voiceLine, c.voice);
        EXPECT_EQ(line.pose, c.pose);
        EXPECT_EQ(line.emotion, c.emotion);
    }
}

// Predicts the tap's random draws by making the same ones first, then rewinding the generator to
// the same seed.
TEST(Guide, ATapSaysTheNextScriptLineFourTimesInFiveElseARandomOne) {
    for (long seed : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L}) {
        SCOPED_TRACE(seed);
        TitleWorld w;
        zrtest::GameFonts fonts;
        ZRGameData::GetInst()->SetVoiceLocal(0);
        Guide guide(0);
        ASSERT_NE(guide.npc, nullptr);
        w.step();
        // What the tap will draw.
        srand48(seed);
        // The order of the draws matters: first the percentage, where 20 to 99 (80 of 100) means a
        // script line, then one of 16 random lines.
        const bool script = lrand48() % 100 > 19;
        const int random = static_cast<int>(lrand48() % 16);
        // Without this second seeding the tap would go on from the third number and match nothing
        // predicted.
        srand48(seed);
        // Emptied so that the first effect recorded from here on is the tap's own voice.
        TitleWorld::audio()->clear();
        zrtest::tapNode(guide.npc->GetTapButton());

        layerNPC::Line line{};
        if (script)
            ASSERT_TRUE(layerNPC::ScriptLine(1, line));
        else
            ASSERT_TRUE(layerNPC::RandomLine(random, line));
        EXPECT_EQ(guide.npc->GetLineIndex(), script ? 1 : 0);
        EXPECT_EQ(TitleWorld::label(guide.npc->GetTextLabel()), TitleWorld::TLF(line.textId));
        EXPECT_TRUE(guide.npc->GetTextBox()->isVisible());
        char voice[64];
        // The voice number is padded to three digits: 76 gives "Kuru_speak_076.mp3".
        std::snprintf(voice, sizeof voice, "voice_jap/Kuru_speak_%03d.mp3", line.voiceLine);
        EXPECT_EQ(VoicePlayed(), voice);
    }
}

TEST(Guide, AfterTheLastScriptLineTheTitleStartsAgainAtZeroAndTheCreditsAtTwo) {
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        TitleWorld w;
        zrtest::GameFonts fonts;
        Guide guide(mode);
        ASSERT_NE(guide.npc, nullptr);
        EXPECT_EQ(guide.npc->GetLineIndex(), mode == 2 ? 2 : 0);
        int taps = 0;
        // Random lines do not advance the index, so the number of taps varies. At four script taps
        // in five, going from 0 to 59 takes about 74; the cap only keeps a guide that is stuck
        // from hanging the test.
        while (guide.npc->GetLineIndex() != layerNPC::kScriptLines - 1 && taps < 10000) {
            guide.npc->NextTalk();
            ++taps;
        }
        ASSERT_EQ(guide.npc->GetLineIndex(), layerNPC::kScriptLines - 1);
        // The index rests on the last line while random lines are drawn; the next script line
        // makes it wrap.
        while (guide.npc->GetLineIndex() == layerNPC::kScriptLines - 1 && taps < 20000) {
            guide.npc->NextTalk();
            ++taps;
        }
        EXPECT_EQ(guide.npc->GetLineIndex(), mode == 2 ? 2 : 0);
    }
}

TEST(Guide, PosesChangeTheBodyAndOnlyTheSecondShowsTheFan) {
    TitleWorld w;
    zrtest::GameFonts fonts;
    Guide guide(0);
    ASSERT_NE(guide.npc, nullptr);
    struct Case {
        ENPC_POSE pose;
        ENPC_EMOTION emotion;
        const char* body;
        const char* face;
        bool fan;
    };
    // The body's number does not follow the pose's: poses 0, 1 and 2 use bodies 003, 002 and 004.
    // The face is the emotion plus one, so emotion 2 shows face_003.
    const Case cases[] = {
        {ENPC_POSE_1, ENPC_EMOTION_2, "etc/body_002", "etc/face_003", true},
        {ENPC_POSE_2, ENPC_EMOTION_4, "etc/body_004", "etc/face_005", false},
        {ENPC_POSE_0, ENPC_EMOTION_0, "etc/body_003", "etc/face_001", false},
    };
    for (const Case& c : cases) {
        // A text and a voice of 0 change the picture only, which the checks after the loop rely
        // on.
        guide.npc->SetMotion(c.pose, c.emotion, 0, 0);
        // rfind at position 0 compares just the beginning of the name, so whatever follows the
        // number does not matter.
        EXPECT_EQ(TextureOf(guide.npc->GetBody()).rfind(c.body, 0), 0u) << TextureOf(guide.npc->GetBody());
        EXPECT_EQ(TextureOf(guide.npc->GetFace()).rfind(c.face, 0), 0u) << TextureOf(guide.npc->GetFace());
        EXPECT_EQ(guide.npc->GetFan()->isVisible(), c.fan);
    }
    // Without a talk line the box stays hidden and nothing is said.
    EXPECT_FALSE(guide.npc->GetTextBox()->isVisible());
    EXPECT_FALSE(guide.npc->IsTalking());
}

TEST(Guide, TheCreditsGuideHasNoTextBoxAndAnUnknownModeNoGuide) {
    TitleWorld w;
    zrtest::GameFonts fonts;
    {
        // The block ends this guide's life before the next modes are tried, since its destructor
        // resets the shared mode.
        Guide credits(2);
        ASSERT_NE(credits.npc, nullptr);
        EXPECT_EQ(credits.npc->GetTextBox(), nullptr);
        EXPECT_EQ(credits.npc->GetTextLabel(), nullptr);
        TitleWorld::audio()->clear();
        credits.npc->SetMotion(ENPC_POSE_1, ENPC_EMOTION_3, 7126, 78);
        EXPECT_EQ(TextureOf(credits.npc->GetBody()).rfind("etc/body_002", 0), 0u);
        // No voice language is set in this test, so only the start of the folder name is compared.
        EXPECT_EQ(VoicePlayed().rfind("voice_", 0), 0u);
        EXPECT_TRUE(credits.npc->IsTalking());
    }
    for (int mode : {-1, 3}) {
        Guide unknown(mode);
        EXPECT_EQ(unknown.npc, nullptr) << mode;
    }
}

// A voice is heard only if its file exists and the player has voices on; the cases take away one
// condition at a time.
struct PauseCase {
    const char* what;
    bool voiceFile;
    bool voicesOn;
};

TEST(Guide, TheMusicWaitsWhileTheGuideSpeaks) {
    const PauseCase cases[] = {
        {"a voice that plays", true, true},
        {"a voice file that is missing", false, true},
        {"voices switched off", true, false},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld w;
        zrtest::GameFonts fonts;
        const std::string sounds = w.writableDir() + "sounds/";
        if (c.voiceFile) {
            std::filesystem::create_directories(sounds + "voice_jap");
            std::ofstream(sounds + "voice_jap/Kuru_speak_076.mp3") << "voice";
        }
        gx::FileUtils::getInstance()->addSearchPath(sounds);
        ZRGameData::GetInst()->SetVoiceLocal(0);
        ZRGameData::GetInst()->m_UserLocal.user_voiceonoff = c.voicesOn ? 1 : 0;
        // The music has to be running first, or there would be nothing to pause.
        g_pSoundBgm->DefRun(0, true);
        Guide guide(0);
        ASSERT_NE(guide.npc, nullptr);
        w.step();
        ASSERT_TRUE(g_pSoundBgm->IsBgmOn());

        guide.npc->SetMotion(ENPC_POSE_1, ENPC_EMOTION_2, 7124, 76);
        // The music pauses at once in all three cases, even when no voice will follow. Two seconds
        // later only a voice that really plays still holds it.
        EXPECT_TRUE(TitleWorld::audio()->isMusicPaused());
        // The text shows whether or not a voice is heard.
        EXPECT_EQ(TitleWorld::label(guide.npc->GetTextLabel()), TitleWorld::TLF(7124));
        const bool speaks = c.voiceFile && c.voicesOn;
        w.advance(2);
        EXPECT_EQ(TitleWorld::audio()->isMusicPaused(), speaks);
        EXPECT_EQ(guide.npc->IsTalking(), speaks);
        if (speaks) {
            auto plays = TitleWorld::audio()->recordsOf(Kind::PlayEffect);
            ASSERT_FALSE(plays.empty());
            TitleWorld::audio()->finishEffect(plays.back().id);
            w.step();
            EXPECT_FALSE(TitleWorld::audio()->isMusicPaused());
            EXPECT_FALSE(guide.npc->IsTalking());
        }
        // Pausing is not stopping: the music counts as on throughout.
        EXPECT_TRUE(g_pSoundBgm->IsBgmOn());
    }
}

TEST(Guide, LeavingInTheMiddleOfALineLetsTheMusicGoOn) {
    TitleWorld w;
    zrtest::GameFonts fonts;
    const std::string sounds = w.writableDir() + "sounds/";
    std::filesystem::create_directories(sounds + "voice_jap");
    std::ofstream(sounds + "voice_jap/Kuru_speak_076.mp3") << "voice";
    gx::FileUtils::getInstance()->addSearchPath(sounds);
    ZRGameData::GetInst()->SetVoiceLocal(0);
    g_pSoundBgm->DefRun(0, true);
    Guide guide(0);
    ASSERT_NE(guide.npc, nullptr);
    w.step();
    guide.npc->SetMotion(ENPC_POSE_0, ENPC_EMOTION_1, 7124, 76);
    w.step();
    ASSERT_TRUE(TitleWorld::audio()->isMusicPaused());
    // The voice is still playing at this point. No frame is run before the check, so the removal
    // itself must resume the music; a guide that has left the scene could not do it in a later
    // update.
    guide.npc->removeFromParent();
    EXPECT_FALSE(TitleWorld::audio()->isMusicPaused());
    EXPECT_TRUE(g_pSoundBgm->IsBgmOn());
}

} // namespace
