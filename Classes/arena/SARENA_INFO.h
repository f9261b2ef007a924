#pragma once
// The player's arena standing in the running season, as the lobby reads it
// from the "arena_info" object of its reply: the season and its state, the
// seconds to its end (or to the next one's start), score and wins with
// their ranks and rank shares, the battle counts and the mission level with
// the progress to the next. A plain value, owned by the lobby. Main thread.

class ZRReply;

// "status_type".
enum EARENA_SEASON_STATUS : int {
    EARENA_SEASON_RUNNING = 1,
    EARENA_SEASON_WAITING = 2, // for the next season to start
    EARENA_SEASON_CLOSED = 3,
};

struct SARENA_INFO {
    int season = 0;
    long gap_mktime = 0;
    long start_gap_mktime = 0;
    int status_type = 0;
    int score_val = 0;
    int score_ranking = 0;
    float score_per = 0;
    int win_val = 0;
    int win_ranking = 0;
    float win_per = 0;
    int battle_total = 0;
    int battle_win = 0;
    int battle_lose = 0;
    int mission_level = 0;
    // 0..100.
    int mission_per = 0;

    // The fields of an "arena_info" object; what it lacks stays 0. Times
    // and counts below 0 are held at 0.
    static SARENA_INFO Read(const ZRReply& info);
};
