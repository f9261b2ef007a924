#include "arena/layerArenaRanking.h"

layerArenaRanking* layerArenaRanking::create() {
    return Make(new layerArenaRanking(), "layerArenaRanking");
}
