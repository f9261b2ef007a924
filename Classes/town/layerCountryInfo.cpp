#include "town/layerCountryInfo.h"

layerCountryInfo* layerCountryInfo::create() {
    return MakeOpened(new layerCountryInfo(), "layerCountryInfo");
}
