#pragma once
// The guide character over the title's start-up screens and the credits: a
// body with a changeable pose and face, a gentle bob, and on each tap a
// scripted or a random talk line with its text box and voice. While a line
// is spoken the music is paused; it resumes once the voice has ended (or
// when the guide leaves the scene). Owns its nodes as children. Main thread
// only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace gx

enum ENPC_POSE {
    ENPC_POSE_0 = 0, // "body_003"
    ENPC_POSE_1 = 1, // "body_002", with the fan
    ENPC_POSE_2 = 2, // "body_004"
};

enum ENPC_EMOTION {
    ENPC_EMOTION_0 = 0, // "face_001" ... "face_005"
    ENPC_EMOTION_1 = 1,
    ENPC_EMOTION_2 = 2,
    ENPC_EMOTION_3 = 3,
    ENPC_EMOTION_4 = 4,
};

class layerNPC : public ZRLayer {
public:
    static constexpr int kScriptLines = 60;
    static constexpr int kRandomLines = 16;

    // 0 title, 2 credits (no text box); 1 is accepted too.
    static int s_NPCMode;

    // Null when s_NPCMode is not 0..2.
    static layerNPC* create();
    bool init() override;

    // Pose and face; with a text and a voice line (both non-zero) also the
    // talk: the text in the box (outside the credits), the music paused,
    // the voice played.
    void SetMotion(ENPC_POSE pose, ENPC_EMOTION emotion, int textId, int voiceLine);
    // The script line of the current index.
    void PlayTalk();
    void PlayRandomTalk(int n);
    // A tap: the next script line four times in five, else a random line.
    void NextTalk();
    void StartRavuzaAction();
    void update(float dt) override;
    void onExit() override;

    void BtnTalk(gx::Ref* sender, unsigned controlEvent);

    // The text, voice, pose and emotion of script line n (0..59) or random
    // line n (0..15); false outside.
    struct Line {
        int textId;
        int voiceLine;
        ENPC_POSE pose;
        ENPC_EMOTION emotion;
    };
    static bool ScriptLine(int n, Line& out);
    static bool RandomLine(int n, Line& out);

    int GetLineIndex() const { return m_nLineIndex; }
    bool IsTalking() const { return m_bTalking; }
    gx::Sprite* GetBody() const { return m_pBody; }
    gx::Sprite* GetFace() const { return m_pFace; }
    gx::Sprite* GetFan() const { return m_pFan; }
    gx::Scale9Sprite* GetTextBox() const { return m_pTextBox; }
    gx::Label* GetTextLabel() const { return m_pTextLabel; }
    gx::ControlButton* GetTapButton() const { return m_pTapButton; }

protected:
    layerNPC() = default;

private:
    void SpeakLine(const Line& line);

    gx::Node* m_pFrame = nullptr;
    gx::Sprite* m_pBody = nullptr;
    gx::Sprite* m_pFace = nullptr; // child of the body
    gx::Sprite* m_pFan = nullptr;  // child of the body
    gx::Scale9Sprite* m_pTextBox = nullptr;
    gx::Label* m_pTextLabel = nullptr;
    gx::ControlButton* m_pTapButton = nullptr;
    int m_nLineIndex = 0;
    bool m_bTalking = false;
};
