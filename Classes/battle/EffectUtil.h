#pragma once
// What the battle effects build their pictures from: picture paths of the
// data folder (kind 0) or the language folder (kind 12), sprites that exist
// even when their picture does not, frame runs that keep their length when
// frames are missing, sounds and removals as actions. Static members only;
// everything made is autoreleased. Main thread only.

#include "gx/actions/ActionInterval.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace gx {
class Node;
class Sprite;
} // namespace gx

class EffectUtil {
public:
    // The file of frame `number` of a "%02d" pattern, through ZRUTIL::GetResDir.
    static std::string FramePath(int kind, const char* pattern, int number);
    static std::string Path(const char* name);

    // The sprite of a picture; an empty sprite when it cannot be loaded.
    static gx::Sprite* MakeSprite(const std::string& path);

    // The frames first..last (or the listed numbers), `delay` seconds each.
    // lowColour loads them as 16-bit textures. Missing frames are left out
    // while the run keeps its length; with none at all it only waits.
    static gx::ActionInterval* Frames(int kind, const char* pattern, int first, int last, float delay,
                                      bool lowColour = false);
    static gx::ActionInterval* Frames(int kind, const char* pattern, const std::vector<int>& numbers,
                                      float delay, bool lowColour = false);

    static gx::FiniteTimeAction* Sound(int effect);
    // Removes `node` (with cleanup) when it runs; for sequences of its children.
    static gx::FiniteTimeAction* Remove(gx::Node* node);
    // A sequence of the given steps, nulls skipped.
    static gx::FiniteTimeAction* Seq(std::initializer_list<gx::FiniteTimeAction*> steps);
    static gx::FiniteTimeAction* Seq(const std::vector<gx::FiniteTimeAction*>& steps);
};
