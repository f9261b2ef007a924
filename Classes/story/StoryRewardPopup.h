#pragma once
// The one-off popups of story mode, shared by the section screen and the
// result tally: the common frame (a dimmed window with its panels and
// corner pieces, built in a node whose origin is the window centre) and the
// first-clear reward shown in it: the chapter, the reward's picture and
// caption by its type (1..5 gifts, 6 a general, 7 a badge, 8 a gift box)
// and an OK button the caller binds. The popup only shows the reward;
// nothing of the player record changes. Static members only; main thread
// only.

#include <string>

namespace gx {
class ControlButton;
class Node;
} // namespace gx

class StoryRewardPopup {
public:
    // The frame in a new node (autoreleased; the caller adds it).
    static gx::Node* CreateFrame();
    // The first-clear reward of a chapter into a frame; its OK button
    // (null when it could not be made) for the caller to bind.
    static gx::ControlButton* AddFirstClearReward(gx::Node* frame, int chapterNo, int rewardType,
                                                  int rewardValue);
    // The picture's file and the caption of a reward ("" for a type outside 1..8).
    static void RewardOf(int rewardType, int rewardValue, std::string& picture, std::string& caption);
};
