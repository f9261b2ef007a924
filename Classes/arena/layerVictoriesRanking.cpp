#include "arena/layerVictoriesRanking.h"

layerVictoriesRanking* layerVictoriesRanking::create() {
    return Make(new layerVictoriesRanking(), "layerVictoriesRanking");
}
