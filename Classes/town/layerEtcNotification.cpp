#include "town/layerEtcNotification.h"

layerEtcNotification* layerEtcNotification::create() {
    return MakeOpened(new layerEtcNotification(), "layerEtcNotification");
}
