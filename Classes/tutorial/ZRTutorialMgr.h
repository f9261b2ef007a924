#pragma once
// Stands in for the first-run tutorial's step machine until the tutorial is
// built: it holds the current step and the canned reply it handed out last.
// g_pTutorialMgr is non-null exactly while the first-run tutorial runs;
// Create makes it, Destroy ends it. Main thread only.

#include "gx/core/Ref.h"

struct cJSON;

// The canned server replies of the tutorial, files "p_tuto/<name>.txt" of
// the writable data folder, in the server's reply form.
enum EJSON_TUTO_KIND : int {
    EJSON_TUTO_STORY_SECTION = 0,      // story_1_1
    EJSON_TUTO_STORY_FRIEND1 = 1,      // story_battle_friend67
    EJSON_TUTO_STORY_FRIEND2 = 2,      // story_battle_friend127
    EJSON_TUTO_STORY_BATTLE_INFO1 = 3, // story_battle_info1: the first battle's start
    EJSON_TUTO_STORY_RESULT1 = 4,      // result_story1
    EJSON_TUTO_STORY_BATTLE_INFO2 = 5, // story_battle_info2: the second battle's start
    EJSON_TUTO_STORY_RESULT2 = 6,      // result_story2
    EJSON_TUTO_PIECE_USER = 7,         // piece_user
    EJSON_TUTO_PVP_BATTLE_DATA = 8,    // pvp_battle_data
    EJSON_TUTO_RESULT_PVP = 9,         // result_pvp
    EJSON_TUTO_FREE_GACHA = 10,        // free_gacha
    EJSON_TUTO_STR_RESULT = 11,        // str_result
    EJSON_TUTO_GRADE_RESULT = 12,      // grade_result
    EJSON_TUTO_MAKE_TREA = 13,         // make_trea
    EJSON_TUTO_VIEW_TREA = 14,         // view_trea
    EJSON_TUTO_KIND_COUNT = 15,
};

class ZRTutorialMgr : public gx::Ref {
public:
    // When g_pTutorialMgr is null: a new machine there, at the start step.
    static void Create();
    // Releases g_pTutorialMgr, if any, and clears it.
    static void Destroy();
    // Moves the running machine to the step; before Create, the step the
    // machine will start from.
    static void JumpTutorial(int step);
    // The step a new machine starts from (0, the first, unless moved).
    static int StartStep() { return s_nStartStep; }

    // The parsed canned reply of the kind, owned here and valid until the
    // next call or Destroy; null for a kind outside the table and for a file
    // that is missing or not a JSON object.
    cJSON* GetJSONData(int kind);
    void FreeJSONData();
    // The file name of a kind ("" outside the table).
    static const char* GetJSONFileName(int kind);

    // The current step.
    int m_eTutorialSQ = 0;
    // Which town select buttons act: 0 all, 1 none, 2 left, 3 centre, 4
    // right; larger values all.
    int m_nTownBtnRestrict = 0;

protected:
    ZRTutorialMgr() = default;
    ~ZRTutorialMgr() override;

private:
    static int s_nStartStep;
    cJSON* m_pJSON = nullptr;
};

extern ZRTutorialMgr* g_pTutorialMgr;
