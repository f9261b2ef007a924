#include "generals/listCardBook.h"

#include <cmath>

void listCardBook::AddCardBook(int card_sq, int grade) {
    m_mapOwned.emplace(card_sq, grade);
}

int listCardBook::GradeOf(int card_sq) const {
    const auto it = m_mapOwned.find(card_sq);
    return it == m_mapOwned.end() ? -1 : it->second;
}

std::string listCardBook::RarityTag(int rarity, int grade) {
    static const char* const kTags[] = {"N", "HN", "R", "HR", "SR", "SSR"};
    if (rarity < 1 || rarity > 6)
        return {};
    std::string tag = kTags[rarity - 1];
    if (grade == 2)
        tag += "+";
    else if (grade == 3)
        tag += "++";
    return tag;
}

int listCardBook::BlinkOpacity(float elapsed) {
    float t = std::fmod(elapsed, kBlinkCycle);
    if (t < 0)
        t += kBlinkCycle;
    float level = 0;
    if (t < 0.5f)
        level = t / 0.5f;
    else if (t < 2.5f)
        level = 1;
    else if (t < 3)
        level = (3 - t) / 0.5f;
    return static_cast<int>(level * 255 + 0.5f);
}
