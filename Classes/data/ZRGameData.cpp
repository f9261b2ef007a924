#include "data/ZRGameData.h"

ZRGameData* g_pGameData = nullptr;

ZRGameData* ZRGameData::GetInst() {
    if (!g_pGameData)
        g_pGameData = new ZRGameData();
    return g_pGameData;
}

void ZRGameData::Release() {
    if (!g_pGameData)
        return;
    ZRGameData* data = g_pGameData;
    g_pGameData = nullptr;
    data->release();
}
