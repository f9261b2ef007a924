#pragma once
// The card book's owned map: card_sq -> highest awakening grade the player
// has reached, as the server reports it. Plain value, main thread only.

#include <map>
#include <string>

class listCardBook {
public:
    // A card_sq that comes twice keeps its first grade.
    void AddCardBook(int card_sq, int grade);
    // -1 when the card was never owned.
    int GradeOf(int card_sq) const;
    // In colour: in the map with a grade other than -1.
    bool IsOwned(int card_sq) const { return GradeOf(card_sq) != -1; }
    // Entries in the map, cards missing from the card table included.
    int OwnedCount() const { return static_cast<int>(m_mapOwned.size()); }
    const std::map<int, int>& GetOwned() const { return m_mapOwned; }

    // "N".."SSR" for rarity 1..6, "+" at grade 2, "++" at grade 3; empty for
    // a rarity outside 1..6.
    static std::string RarityTag(int rarity, int grade);
    // The rarity tags' opacity `elapsed` seconds into their blink: in over
    // 0.5 s, shown 2 s, out over 0.5 s, hidden 1 s, repeating.
    static int BlinkOpacity(float elapsed);
    static constexpr float kBlinkCycle = 4;

private:
    std::map<int, int> m_mapOwned;
};
