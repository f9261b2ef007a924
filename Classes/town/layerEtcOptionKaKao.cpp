#include "town/layerEtcOptionKaKao.h"

layerEtcOptionKaKao* layerEtcOptionKaKao::create() {
    return MakeOpened(new layerEtcOptionKaKao(), "layerEtcOptionKaKao");
}
