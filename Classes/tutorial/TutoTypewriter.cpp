#include "tutorial/TutoTypewriter.h"

#include "gx/text/Label.h"

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

void TutoTypewriter::Start(const std::string& line) {
    m_strLine = line;
    m_nShown = 0;
    m_fTimer = 0;
}

bool TutoTypewriter::Update(float dt) {
    if (IsComplete())
        return false;
    m_fTimer += dt;
    if (m_fTimer < kLetterTime)
        return false;
    m_fTimer = 0;
    // One character: its lead byte and the continuation bytes after it, up
    // to the end of the text whatever it holds.
    const size_t size = m_strLine.size();
    ++m_nShown;
    while (m_nShown < size && IsContinuation(static_cast<unsigned char>(m_strLine[m_nShown])))
        ++m_nShown;
    return IsComplete();
}

bool TutoTypewriter::Update(float dt, gx::Label* label) {
    const bool done = Update(dt);
    if (label)
        label->setString(Shown());
    return done;
}

void TutoTypewriter::Complete() {
    m_nShown = m_strLine.size();
    m_fTimer = 0;
}

size_t TutoTypewriter::CharacterCount(const std::string& text) {
    size_t count = 0;
    for (char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c)))
            ++count;
    return count;
}
