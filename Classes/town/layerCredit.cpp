#include "town/layerCredit.h"

layerCredit* layerCredit::create() {
    return MakeOpened(new layerCredit(), "layerCredit");
}
