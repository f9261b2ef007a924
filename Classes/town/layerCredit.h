#pragma once
// The credits screen of the ETC menu: the sections of "etc/credit.txt" (read
// folder), one after another, each fading in over 0.5 s, staying 4 s and
// fading out over 0.5 s, with the guide character in its credits mode beside
// them. After the last section (at once when there is none) the screen hands
// control back to the ETC menu it sits in through the menu's EndBack().
//
// The file is a JSON object: {"data": [{"class": "title", "names":
// [{"name": "..."}, ...]}, ...]}; a section that is not an object, or a
// title or name that is not a string, is skipped; a file that cannot be read
// or parsed gives no sections.
//
// Ownership: a child of the ETC menu, which binds the back button
// (GetBackButton) and takes the screen away; owns its nodes and the guide as
// children. The fades are the labels' actions and end with them. The guide's
// mode is class-wide: the screen sets the credits mode and puts the title's
// mode back when it leaves. Main thread only.

#include "ui/ZRLayer.h"

#include <string>
#include <vector>

namespace gx {
class ControlButton;
class Label;
} // namespace gx

class layerNPC;

class layerCredit : public ZRLayer {
public:
    static constexpr const char* kCreditFile = "etc/credit.txt";
    static constexpr float kFadeIn = 0.5f;
    static constexpr float kHold = 4.0f;
    static constexpr float kFadeOut = 0.5f;

    struct SCreaditData {
        std::string strClass;
        // Each name followed by a line break.
        std::string strNames;
    };

    // Autoreleased and initialised, the roll started; null when it cannot be made.
    static layerCredit* create();
    bool init() override;

    // Reads the sections of the credits file.
    void GetJSON();
    // Both labels see-through, then the first section.
    void StartAnimation();
    // The next section, or, after the last, back to the ETC menu.
    void EndAction();
    void Play(float fadeIn, float hold, float fadeOut);

    gx::ControlButton* GetBackButton() const { return m_pBackButton; }
    gx::Label* GetSectionLabel() const { return m_pSectionLabel; }
    gx::Label* GetNamesLabel() const { return m_pNamesLabel; }
    const std::vector<SCreaditData>& GetCreditData() const { return m_vecCreditData; }
    int GetIndex() const { return m_nIndex; }
    layerNPC* GetNPC() const { return m_pNPC; }

    // A roll that ended before the screen had a parent hands back once it has one.
    void onEnter() override;
    void onExit() override;

protected:
    layerCredit() = default;

private:
    // Parses the file's text into the sections; false when it is not JSON.
    bool ReadSections(const std::string& text);

    gx::Node* m_pNodeFrame = nullptr;
    gx::ControlButton* m_pBackButton = nullptr;
    gx::Label* m_pSectionLabel = nullptr;
    gx::Label* m_pNamesLabel = nullptr;
    std::vector<SCreaditData> m_vecCreditData;
    int m_nIndex = -1;
    layerNPC* m_pNPC = nullptr; // child
};
