#include "tutorial/ZRTutorialMgr.h"

#include "ZRUTIL.h"
#include "gx/core/Log.h"

#include <cjson/cJSON.h>

#include <fstream>
#include <sstream>

ZRTutorialMgr* g_pTutorialMgr = nullptr;
int ZRTutorialMgr::s_nStartStep = 0;

void ZRTutorialMgr::Create() {
    if (g_pTutorialMgr)
        return;
    g_pTutorialMgr = new ZRTutorialMgr();
    g_pTutorialMgr->m_eTutorialSQ = s_nStartStep;
    gx::log("ZRTutorialMgr: the first-run tutorial starts at step %d", s_nStartStep);
}

void ZRTutorialMgr::Destroy() {
    ZRTutorialMgr* mgr = g_pTutorialMgr;
    g_pTutorialMgr = nullptr;
    s_nStartStep = 0;
    if (mgr)
        mgr->release();
}

void ZRTutorialMgr::JumpTutorial(int step) {
    if (g_pTutorialMgr)
        g_pTutorialMgr->m_eTutorialSQ = step;
    else
        s_nStartStep = step;
}

ZRTutorialMgr::~ZRTutorialMgr() {
    FreeJSONData();
}

const char* ZRTutorialMgr::GetJSONFileName(int kind) {
    static const char* const kNames[EJSON_TUTO_KIND_COUNT] = {
        "story_1_1",
        "story_battle_friend67",
        "story_battle_friend127",
        "story_battle_info1",
        "result_story1",
        "story_battle_info2",
        "result_story2",
        "piece_user",
        "pvp_battle_data",
        "result_pvp",
        "free_gacha",
        "str_result",
        "grade_result",
        "make_trea",
        "view_trea",
    };
    return kind >= 0 && kind < EJSON_TUTO_KIND_COUNT ? kNames[kind] : "";
}

void ZRTutorialMgr::FreeJSONData() {
    cJSON_Delete(m_pJSON);
    m_pJSON = nullptr;
}

cJSON* ZRTutorialMgr::GetJSONData(int kind) {
    FreeJSONData();
    const std::string name = GetJSONFileName(kind);
    if (name.empty()) {
        gx::log("ZRTutorialMgr: no canned reply of kind %d", kind);
        return nullptr;
    }
    const std::string path = ZRUTIL::GetResDir(0, "p_tuto/" + name + ".txt");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        gx::log("ZRTutorialMgr: cannot read the canned reply %s", name.c_str());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    m_pJSON = cJSON_ParseWithLength(content.data(), content.size());
    if (!cJSON_IsObject(m_pJSON)) {
        gx::log("ZRTutorialMgr: the canned reply %s is not a JSON object", name.c_str());
        FreeJSONData();
    }
    return m_pJSON;
}
