#pragma once
// The victory screen over a won boss battle (story, story event or PvP
// boss): the banner and its burst, the result tally's pictures cached in the
// background, and the result report sent with its integrity token. Its one
// button goes on, by running the call-back it was made with, only once the
// report was accepted and the pictures are in; a report that failed turns
// the button into "Retry", which sends the same report again (the server
// credits a token once, so a report whose reply was lost may go again).
// Success is shown only for a reply whose "result" is 1 and that carries
// the whole result; the reply then fills g_StoryBattleData's result record
// and captured cards.
//
// In the first-run tutorial the two scripted battles take their canned
// results; at any other step nothing is reported and the button goes on
// with a result that changes nothing.
//
// Owned by its parent (the boss battle); retains its call-back until it
// runs or the screen goes. The report is dropped when the screen leaves.
// The token, its text and the battle key are never logged. Main thread only.

#include "ui/ZRLayer.h"
#include "ui/ZRRequest.h"

#include <string>

namespace gx {
class ControlButton;
class FiniteTimeAction;
class Label;
} // namespace gx

class VictoryLayer : public ZRLayer {
public:
    static constexpr int kSound = 59;
    static constexpr int kFirstVoice = 31;
    static constexpr int kVoiceSpread = 10;
    static constexpr int kTextResult = 1569;
    static constexpr const char* kRetryCaption = "Retry";
    // The first-run tutorial's scripted battles and their canned results.
    static constexpr int kTutorialFirstStep = 44;
    static constexpr int kTutorialSecondStep = 102;

    // Autoreleased; null on failure or without a call-back.
    static VictoryLayer* Create(gx::FiniteTimeAction* callback);
    bool Init(gx::FiniteTimeAction* callback);

    void SendResult_StoryBattle();
    void SendResult_BossBattle();
    void finish_SendResult(gx::Ref* sender);
    // The result record and the captured cards from a good reply; false
    // (nothing changed) when it lacks a key of the result.
    bool ProcessJSON(const ZRReply& reply);
    void PostProcessNetwork(int result);
    void CompleteLoading();
    void ResultButton(gx::Ref* sender, unsigned controlEvent);
    // The text whose SHA-1 is the report's token.
    static std::string MakeBasicAuthString(const std::string& key);

    bool IsLoaded() const { return m_bLoaded; }
    bool IsHandled() const { return m_bHandled; }
    bool IsSucceeded() const { return m_bSucceeded; }
    gx::ControlButton* GetResultButton() const { return m_pResultButton; }
    gx::Label* GetResultLabel() const { return m_pResultLabel; }

    void onEnter() override;
    void onExit() override;
    // Lets the call-back go: it holds the battle that holds this screen.
    void cleanup() override;

protected:
    VictoryLayer() : m_Report(this) {}
    ~VictoryLayer() override;

private:
    void Init_Controls();
    void LoadingResultTextures();
    void PlayRandomVoice();
    // Posts the report without the waiting layer; false when it could not go.
    bool SendReport(const char* path, const ZRFormBody& body);
    // A tutorial step without a scripted result: the record as it is.
    void UnchangedResult();
    void EnableWhenReady();

    ZRRequest m_Report;
    bool m_bLoaded = false;
    bool m_bHandled = false;
    bool m_bSucceeded = false;
    gx::FiniteTimeAction* m_pCallBack = nullptr;  // retained until it runs
    gx::ControlButton* m_pResultButton = nullptr; // child
    gx::Label* m_pResultLabel = nullptr;          // child
};
