#pragma once
// The tutorial's letter-by-letter text (the guide's lines and the opening
// story): one more UTF-8 character every 0.05 s, never part of one, never
// past the end of the text. A plain value owned by the layer that shows the
// text; the layer calls Update from its per-frame update and puts Shown()
// into its label. Main thread only.

#include <string>

namespace gx {
class Label;
}

class TutoTypewriter {
public:
    static constexpr float kLetterTime = 0.05f;

    // Starts a line: nothing shown yet.
    void Start(const std::string& line);
    // Adds the frame time; true when the line became complete with it.
    bool Update(float dt);
    // The same, and the label (when there is one) shows what is shown.
    bool Update(float dt, gx::Label* label);
    // Shows the whole line at once.
    void Complete();

    bool IsComplete() const { return m_nShown >= m_strLine.size(); }
    const std::string& Line() const { return m_strLine; }
    // The bytes shown so far: whole characters only.
    std::string Shown() const { return m_strLine.substr(0, m_nShown); }
    size_t ShownBytes() const { return m_nShown; }
    // The number of UTF-8 characters of a text: bytes that are not
    // continuation bytes.
    static size_t CharacterCount(const std::string& text);

private:
    std::string m_strLine;
    size_t m_nShown = 0;
    float m_fTimer = 0;
};
