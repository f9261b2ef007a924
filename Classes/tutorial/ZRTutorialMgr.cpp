/*
 * Runs the first-run step counter and turns canned files into game data. GetJSONData maps a kind
 * to a file name, reads the file and keeps the parsed document in the counter, while
 * LoadJSONGeneralData parses its files into documents of its own and fills the shared game data.
 * Both read through ReadCanned, which logs a file it cannot read.
 */
#include "tutorial/ZRTutorialMgr.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"

#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"

#include <cjson/cJSON.h>

#include <string>
#include <vector>

ZRTutorialMgr* g_pTutorialMgr = nullptr;

namespace {

// The whole text of a canned file "p_tuto/<name>.txt"; false when it cannot
// be read.
bool ReadCanned(const std::string& name, std::string& text) {
    const std::string path = ZRUTIL::GetResDir(0, "p_tuto/" + name + ".txt");
    gx::FileUtils* files = gx::FileUtils::getInstance();
    const std::string full = path.empty() ? "" : files->fullPathForFilename(path);
    std::vector<unsigned char> bytes;
    if (full.empty() || !files->getFileData(full, bytes)) {
        gx::log("ZRTutorialMgr: cannot read the canned file %s", name.c_str());
        return false;
    }
    // The bytes are copied with their count, and the callers parse by that length, so the text
    // needs no terminator.
    text.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

void ZRTutorialMgr::Create() {
    if (g_pTutorialMgr)
        return;
    g_pTutorialMgr = new ZRTutorialMgr();
}

void ZRTutorialMgr::Destroy() {
    delete g_pTutorialMgr;
    g_pTutorialMgr = nullptr;
}

ZRTutorialMgr::~ZRTutorialMgr() {
    FreeJSONData();
}

void ZRTutorialMgr::NextTutorial() {
    ++m_eTutorialSQ;
}

void ZRTutorialMgr::JumpTutorial(int step) {
    Create();
    // Create does nothing when a counter exists, so this line has one either way.
    g_pTutorialMgr->m_eTutorialSQ = step;
}

const char* ZRTutorialMgr::GetJSONFileName(int kind) {
    // Indexed by EJSON_TUTO_KIND, so the order must follow the enum: kind 4 gives "result_story1".
    // A new kind needs its name here, or its entry would be a null pointer.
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
    const std::string name = GetJSONFileName(kind);
    if (name.empty()) {
        gx::log("ZRTutorialMgr: no canned reply of kind %d", kind);
        return nullptr;
    }
    std::string text;
    if (!ReadCanned(name, text))
        return nullptr;
    // Freed only after the new text was read, so a failed read leaves the earlier document valid.
    // From here on, pointers into that document are dead, even if the parse fails.
    FreeJSONData();
    m_pJSON = cJSON_ParseWithLength(text.data(), text.size());
    // Also catches a failed parse, since cJSON_IsObject is false for null. The held pointer is
    // then null, and that is what the caller gets.
    if (!cJSON_IsObject(m_pJSON)) {
        gx::log("ZRTutorialMgr: the canned reply %s is not a JSON object", name.c_str());
        FreeJSONData();
    }
    return m_pJSON;
}

int ZRTutorialMgr::LoadJSONGeneralData() {
    ZRGameData* data = ZRGameData::GetInst();
    const int deck = data->m_nCurDeck;
    // The deck number indexes m_nDeckSlot below, so a bad one ends the call before anything is
    // changed.
    if (deck < 0 || deck >= ZRGameData::kDeckCount)
        return 0;
    for (int i = 0; i < kStarterCount; ++i) {
        const std::string name = "affil_" + std::to_string(i + 1);
        std::string text;
        if (!ReadCanned(name, text))
            return i;
        // Parsed into a local document, so one handed out by GetJSONData stays valid.
        cJSON* json = cJSON_ParseWithLength(text.data(), text.size());
        const ZRReply record = ZRReply(json).Object("card_data");
        // A card the game can hold needs its affiliation and its own number,
        // which becomes its deck slot.
        auto* card = new ZRCardData();
        if (record)
            card->SetDataByJSON(record.Json());
        cJSON_Delete(json);
        if (!record || card->IsData() || card->mc_sq <= 0) {
            gx::log("ZRTutorialMgr: %s holds no starter general", name.c_str());
            card->release();
            return i;
        }
        data->m_pSelectCardDatas[i] = card;
        data->m_pCardList->pushBack(card);
        data->m_nDeckSlot[deck][i] = card->mc_sq;
        card->release(); // the owned list holds it
    }
    // Reached only with all three cards in. If affil_2 fails, the call returns 1 with the first
    // card already in the list and in slot 0, but the count, members and leader are not updated
    // here.
    data->m_nSelectCardCount = kStarterCount;
    data->UpdateMembers(deck);
    data->ld_slot_no = 0;
    return kStarterCount;
}
