#include "generals/listCardBook.h"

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
