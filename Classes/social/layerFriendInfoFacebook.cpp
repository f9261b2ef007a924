#include "social/layerFriendInfoFacebook.h"

layerFriendInfoFacebook* layerFriendInfoFacebook::create() {
    auto* layer = new layerFriendInfoFacebook();
    return Make(layer, "layerFriendInfoFacebook");
}
