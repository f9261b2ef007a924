#include "town/layerETCSerialCode.h"

layerETCSerialCode* layerETCSerialCode::create() {
    return MakeOpened(new layerETCSerialCode(), "layerETCSerialCode");
}
