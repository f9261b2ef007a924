#pragma once
// The rarity icon and the two awakening marks of the detail views: the
// icon of the rarity, both marks with the picture of the rarity's band
// (ZRGameData::GetAwakeGradeImgFileName), none shown at grade 1, the first
// at 2, both at 3. Pointers to the caller's sprites; main thread only.

namespace gx {
class Node;
class Sprite;
} // namespace gx

namespace CardMarks {

// Awakening grades a card can have.
inline bool ValidGrade(int grade) {
    return grade >= 1 && grade <= 3;
}
// Makes the icon and the marks in the parent at the points (common
// pictures), hidden until Show.
void Make(gx::Node* parent, gx::Sprite*& icon, gx::Sprite* (&marks)[2]);
// False, changing nothing, for a grade outside 1..3.
bool Show(gx::Sprite* icon, gx::Sprite* const (&marks)[2], int rarity, int grade);

} // namespace CardMarks
