#pragma once
// The talk popup's texts (layerTutoPopupNPCTalk::UpdateText and
// UpdatePageText): at each step that has one, the display text, the layout
// when it changes and the button's caption when set. Constant data; any
// thread.

struct TutoTalkText {
    static constexpr signed char kLayoutKeep = -1;

    short step = 0;
    int text = 0;
    // An EPOPUP_NPCTALK_KIND, or kLayoutKeep.
    signed char layout = kLayoutKeep;
    // A display text for the button, 0 to leave it.
    int button = 0;
};

class TutoTalkTexts {
public:
    // The text of a first-run step or of a page step; null when none.
    static const TutoTalkText* Find(int step);
    static const TutoTalkText* FindPage(int pageStep);
};
