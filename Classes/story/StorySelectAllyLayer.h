#pragma once
// The ally list of a story battle (SelectAllyLayer): its request is
// "/story/Story_ScoutFriend.php" (no fields); during the first-run tutorial
// the canned friend list takes its place. Main thread only.

#include "story/SelectAllyLayer.h"

class StorySelectAllyLayer : public SelectAllyLayer {
public:
    static constexpr const char* kPath = "/story/Story_ScoutFriend.php";

    // Autoreleased, with its request sent; null when it cannot be made.
    static StorySelectAllyLayer* create();
    void RequestAllyList() override;

protected:
    StorySelectAllyLayer() = default;
};
