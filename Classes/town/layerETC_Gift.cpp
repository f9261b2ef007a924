#include "town/layerETC_Gift.h"

layerETC_Gift* layerETC_Gift::create() {
    return MakeOpened(new layerETC_Gift(), "layerETC_Gift");
}
