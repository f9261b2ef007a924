#include "social/layerGameFriend.h"

layerGameFriend* layerGameFriend::create() {
    auto* layer = new layerGameFriend();
    // The street's back handler takes the back button.
    return MakeOpened(layer, "layerGameFriend");
}
