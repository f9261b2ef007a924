/*
 * Manages the lifetime of the shared player-state object and a few small lookups on its record.
 * The constructor creates every list up front, so code using them need not test for null, and the
 * destructor takes down a waiting layer that is still up.
 */
#include "data/ZRGameData.h"

#include <cstring>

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
    // Cleared before release(), so code reached from the destructor does not find a half-destroyed
    // object through the global.
    g_pGameData = nullptr;
    data->release();
}

ZRGameData::ZRGameData()
    : m_pCardList(std::make_unique<gx::RefVector<ZRCardData>>()),
      m_pTreasureList(std::make_unique<gx::RefVector<ZRTreasureData>>()),
      m_pMaterialList(std::make_unique<gx::RefVector<ZRMaterialData>>()),
      m_pFriendCardList(std::make_unique<gx::RefVector<ZRFriendData>>()),
      m_pCandidateList(std::make_unique<gx::RefVector<ZRCardData>>()),
      m_pZRKaKaoFriendList(std::make_unique<gx::RefVector<ST_KaKaoInvitationFriend>>()),
      m_pZRAppKaKaoFriendList(std::make_unique<gx::RefVector<ST_AppKaKaoFriend>>()) {
    for (STeamBonus& bonus : m_TeamBonus)
        bonus.clear();
}

ZRGameData::~ZRGameData() {
    ForceRemoveWaitingLayer();
}

void ZRGameData::setAffil(const char* code) {
    static const char* const kCodes[] = {"ZAWEI", "ZASHU", "ZAKUR", "ZAETC"};
    // Reset first, so null or an unknown code ends as 0; "ZAKUR" matches index 2 and is stored as
    // 3.
    m_UserLocal.user_affil = 0;
    if (!code)
        return;
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(code, kCodes[i]) == 0)
            m_UserLocal.user_affil = i + 1;
}

void ZRGameData::ChangeBuildingImg(ETOWN_VIEWTYPE view, const std::string& name) {
    if (name.empty() || view < ETOWN_VIEW_HOME || view > ETOWN_VIEW_MANUFACTURE)
        return;
    m_strBuildingImg[view] = name;
}

bool ZRGameData::IsKaKaoID() const {
    return m_UserLocal.user_udid.find("guest") == std::string::npos;
}
