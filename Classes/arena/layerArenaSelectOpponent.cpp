#include "arena/layerArenaSelectOpponent.h"

layerArenaSelectOpponent* layerArenaSelectOpponent::create() {
    return Make(new layerArenaSelectOpponent(), "layerArenaSelectOpponent");
}
