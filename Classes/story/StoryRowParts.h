#pragma once
// What the chapter and section rows share: the row picture of the story
// kind, the slide-in of a new row's content, and the in-progress and
// cleared marks. Main thread only.

#include <string>

namespace gx {
class Node;
class Sprite;
} // namespace gx

namespace StoryRowParts {

constexpr int kSlideRows = 4;
constexpr float kSlideFrom = 600;
constexpr float kSlideTime = 0.1f;
constexpr float kSlideRate = 0.5f;
constexpr float kSlideStagger = 0.02f;

// "p_battle/story/bar_013.png" for the story kind of g_StoryBattleData 0,
// "bar_014.png" for the others.
std::string RowPicture();
// A new row (animate) of index 0..4 slides its content from x 600 to 0 in
// 0.1 s (ease-out 0.5) after index x 0.02 s; any other row is put at x 0.
void SlideIn(gx::Node* content, int index, bool animate);
// The mark of the state: in progress "I", cleared "Y", neither otherwise.
void ShowState(gx::Sprite* progress, gx::Sprite* cleared, const std::string& state);
// The two marks at the point, both hidden.
void MakeStateMarks(gx::Node* parent, float x, float y, gx::Sprite*& progress, gx::Sprite*& cleared);

} // namespace StoryRowParts
