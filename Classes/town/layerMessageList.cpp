#include "town/layerMessageList.h"

layerMessageList* layerMessageList::create() {
    return MakeOpened(new layerMessageList(), "layerMessageList");
}
