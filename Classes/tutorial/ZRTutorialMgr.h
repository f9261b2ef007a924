#pragma once
// The step counter of the first-run tutorial and its canned server replies.
// g_pTutorialMgr is non-null exactly while the first-run tutorial runs: the
// first-run scene makes it (Create) and the tutorial driver ends it (Destroy)
// at the last step. Screens read the step and the town select button lock;
// only the driver moves the step (NextTutorial, JumpTutorial).
//
// The canned replies are files "p_tuto/<name>.txt" of the writable data
// folder, in the server's reply form; they arrive with the resource patch
// and are read as untrusted input, as a server reply would be: only a JSON
// object counts. The counter owns the one document it handed out last (valid
// until the next GetJSONData or Destroy); callers never free it.
//
// Main thread only; nothing is stored on the device (the server knows the
// registration and the end of the tutorial, nothing in between).

struct cJSON;

// The canned server replies of the tutorial.
enum EJSON_TUTO_KIND : int {
    EJSON_TUTO_STORY_SECTION = 0,      // story_1_1: the chapter's section list
    EJSON_TUTO_STORY_FRIEND1 = 1,      // story_battle_friend67: the ally list
    EJSON_TUTO_STORY_FRIEND2 = 2,      // story_battle_friend127: the second battle's ally
    EJSON_TUTO_STORY_BATTLE_INFO1 = 3, // story_battle_info1: the first battle's start
    EJSON_TUTO_STORY_RESULT1 = 4,      // result_story1: the first battle's result
    EJSON_TUTO_STORY_BATTLE_INFO2 = 5, // story_battle_info2: the second battle's start
    EJSON_TUTO_STORY_RESULT2 = 6,      // result_story2: the second battle's result
    EJSON_TUTO_PIECE_USER = 7,         // piece_user: the piece robbery's opponents
    EJSON_TUTO_PVP_BATTLE_DATA = 8,    // pvp_battle_data: the piece robbery's start
    EJSON_TUTO_RESULT_PVP = 9,         // result_pvp: a PvP result (no screen reads it)
    EJSON_TUTO_FREE_GACHA = 10,        // free_gacha: the free scout
    EJSON_TUTO_STR_RESULT = 11,        // str_result: the first power-up
    EJSON_TUTO_GRADE_RESULT = 12,      // grade_result: the awakening power-up
    EJSON_TUTO_MAKE_TREA = 13,         // make_trea: a treasure made
    EJSON_TUTO_VIEW_TREA = 14,         // view_trea: a treasure's pieces
    EJSON_TUTO_KIND_COUNT = 15,
};

class ZRTutorialMgr {
public:
    static constexpr int kFirstStep = 1;
    static constexpr int kLastStep = 146;
    // The starter generals, files "p_tuto/affil_1.txt" to "affil_3.txt".
    static constexpr int kStarterCount = 3;

    // When g_pTutorialMgr is null: a new counter there at step 1, no lock,
    // no document. An existing counter keeps its step.
    static void Create();
    // Frees the held document, deletes g_pTutorialMgr (if any) and clears it.
    static void Destroy();

    // Step + 1.
    void NextTutorial();
    // Sets the step of the counter, making the counter when there is none
    // (Create then keeps that step).
    static void JumpTutorial(int step);

    // The parsed canned reply of the kind, owned here. Null for a kind
    // outside the table and for a file that cannot be read (the held
    // document stays then), and for a text that is not a JSON object.
    cJSON* GetJSONData(int kind);
    void FreeJSONData();
    // The file name of a kind ("" outside the table).
    static const char* GetJSONFileName(int kind);

    // Installs the starter generals, in order, into the result-card slots,
    // the owned cards and the current deck's first slots; then the result
    // count, the deck's members and its leader. Stops at the first file that
    // cannot be read or holds no usable card: those installed stay and the
    // deck is not touched. The number installed.
    int LoadJSONGeneralData();

    // The current step (ETUTORIAL_SQ, 1..146).
    int m_eTutorialSQ = kFirstStep;
    // Which town select buttons act: 0 all, 1 none, 2 left, 3 centre, 4
    // right; larger values all.
    int m_nTownBtnRestrict = 0;

    ZRTutorialMgr(const ZRTutorialMgr&) = delete;
    ZRTutorialMgr& operator=(const ZRTutorialMgr&) = delete;

private:
    ZRTutorialMgr() = default;
    ~ZRTutorialMgr();

    cJSON* m_pJSON = nullptr;
};

extern ZRTutorialMgr* g_pTutorialMgr;
