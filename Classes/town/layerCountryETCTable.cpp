#include "town/layerCountryETCTable.h"

layerCountryETCTable* layerCountryETCTable::create() {
    return Make(new layerCountryETCTable(), "layerCountryETCTable");
}
