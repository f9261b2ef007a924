#pragma once
// The tutorials' guide: a full-screen layer with a background picture, the
// guide figure (standing, from the side with her fan, or on horseback) and a
// text box in which her line appears letter by letter. A tap while the line
// types completes it; the next tap reports to the driver through the tap
// callback, once (RetryButton arms it again). UpdateText shows the line of
// the first-run step (TutoGuideLines), with its background, figure and
// treasure showcase; UpdatePageText that of the page step. At the first two
// steps it also plays the opening scene and the opening hits.
//
// Made by a tutorial driver, which sets the tap callback and owns the guide
// as its child; owns its nodes as children and holds the three hit sounds
// from its making until step 3 or its end. The callback's target is not
// retained (the driver outlives its guide). Main thread only.

#include "tutorial/TutoTypewriter.h"
#include "ui/ZRLayer.h"

#include "gx/core/Selectors.h"

namespace gx {
class ControlButton;
class Label;
class Node;
class Sprite;
} // namespace gx

struct TutoGuideLine;

class layerTutoIntroNPC : public ZRLayer {
public:
    // Backgrounds (SetBG).
    enum EBG : int {
        EBG_TOWN10 = 0,
        EBG_TOWN22,
        EBG_TOWN23,
        EBG_TOWN20,
        EBG_KR13,
        EBG_KR11,
        EBG_KR12,
        EBG_KR14,
        EBG_GACHA_BACK,
        EBG_KR10,
        EBG_TOWN40,
        EBG_TOWN30,
        EBG_COUNT
    };
    // The treasure showcase (SetTreasureMode).
    enum ETREASURE_MODE : int {
        ETREASURE_MODE_PIECES = 0,  // six pieces of treasure 1, the fifth covered
        ETREASURE_MODE_MADE = 1,    // the fifth place shows treasure 1
        ETREASURE_MODE_FOUR = 2,    // four treasures, two of them twice
        ETREASURE_MODE_HIDE = 3,    // all hidden
        ETREASURE_MODE_ONE = 4,     // treasure 1 alone, large
        ETREASURE_MODE_NO_FIRST = 5 // the first place hidden
    };
    // The text state.
    enum ETEXT_STATE : int { ETEXT_TYPING = 0, ETEXT_COMPLETE = 1, ETEXT_REPORTED = 2 };

    static constexpr int kShowcaseSprites = 13;
    static constexpr int kIdleTag = 1;

    static layerTutoIntroNPC* create();
    bool init() override;

    void SetCallFunc(gx::Ref* target, gx::CallFn callback);
    // The line of the current first-run step (or page step) with its
    // changes, typed anew; at a step without a line only the label clears.
    void UpdateText();
    void UpdatePageText();

    void SetBG(int bg);
    // ERAVUZA_POSE 0..8 (8 is 0 again).
    void SetRavuzaPose(int pose);
    // ERAVUZA_SIDE_POSE 0..3 with ERAVUZA_SIDE_EMOTION 0..5.
    void SetRavuzaSidePose(int pose, int emotion);
    // ERAVUZA_HORSE_EMOTION 0..6.
    void SetRavuzaHorsePose(int emotion);
    void SetRavuzaPos(const gx::Point& position);
    void SetRavuzaSidePos(const gx::Point& position);
    void SetTreasureMode(int mode);

    // Also shows or hides the tap button, so that a hidden guide takes no taps.
    void setVisible(bool visible) override;
    // Restarts the touch marker's blink (after a scene change).
    void StartAction();
    // A reported tap may report again (after a failed end of the tutorial).
    void RetryButton();

    void BtnClick(gx::Ref* sender, unsigned controlEvent);
    void update(float dt) override;

    ETEXT_STATE GetTextState() const { return m_eTextState; }
    const TutoTypewriter& GetTypewriter() const { return m_Typewriter; }
    gx::Label* GetLabel() const { return m_pLabel; }
    gx::ControlButton* GetTapButton() const { return m_pTapButton; }
    gx::Sprite* GetMarker() const { return m_pMarker; }
    gx::Sprite* GetBackground() const { return m_pBackground; }
    gx::Sprite* GetStanding() const { return m_pStanding; }
    gx::Sprite* GetSideBody() const { return m_pSideBody; }
    gx::Sprite* GetHorse() const { return m_pHorse; }
    gx::Sprite* GetMoving() const { return m_pOpening[1]; }
    gx::Sprite* GetShowcaseSprite(int i) const;
    gx::Node* GetFrame() const { return m_pFrame; }
    // The opening stage (1..3 while the opening scene runs, else 0).
    int GetOpeningStage() const { return m_nOpeningStage; }
    // The picture file of a background ("" outside the table).
    static std::string BackgroundFile(int bg);

protected:
    layerTutoIntroNPC() = default;
    ~layerTutoIntroNPC() override;

private:
    void ShowLine(const TutoGuideLine& line, bool firstRun);
    void StartTyping(const std::string& text);
    void EndTyping();
    void ShowFigure(gx::Sprite* figure);
    static void StartIdle(gx::Sprite* figure);

    // The opening (layerTutoIntroNPCOpening.cpp).
    void StartOpeningScene();
    void OpeningShaken();
    void OpeningStage2();
    void OpeningStage3();
    void OpeningStageEnd();
    void StartOpeningHits();
    void OpeningHit();
    void SkipOpening();
    void ReleaseOpening();

    // The showcase (layerTutoIntroNPCShowcase.cpp).
    void MakeShowcase();
    void SetShowcasePicture(int i, const std::string& file, const gx::Point& position);

    gx::Node* m_pFrame = nullptr;
    gx::Sprite* m_pBackground = nullptr;
    gx::Sprite* m_pTextBox = nullptr;
    gx::Label* m_pLabel = nullptr;
    gx::ControlButton* m_pTapButton = nullptr;
    gx::Sprite* m_pMarker = nullptr;
    gx::Sprite* m_pStanding = nullptr;
    gx::Sprite* m_pSideBody = nullptr;
    gx::Sprite* m_pSideFace = nullptr; // child of the body
    gx::Sprite* m_pSideFan = nullptr;  // child of the body
    gx::Sprite* m_pHorse = nullptr;
    gx::Sprite* m_pHorseFace = nullptr; // child of the horse
    // The opening pictures; the second moves across at step 2.
    gx::Sprite* m_pOpening[2] = {};
    gx::Sprite* m_pShowcase[kShowcaseSprites] = {};
    gx::Label* m_pShowcaseCount[2] = {};
    gx::Sprite* m_pShowcaseOne = nullptr;

    TutoTypewriter m_Typewriter;
    ETEXT_STATE m_eTextState = ETEXT_COMPLETE;
    gx::Ref* m_pCallTarget = nullptr;
    gx::CallFn m_pfnCall = nullptr;
    int m_nOpeningStage = 0;
    bool m_bSkip = false;
    int m_nHits = 0;
    bool m_bHitSounds = false;
};
