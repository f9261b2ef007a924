#include "arena/layerArenaLobby.h"

layerArenaLobby* layerArenaLobby::create() {
    return Make(new layerArenaLobby(), "layerArenaLobby");
}
