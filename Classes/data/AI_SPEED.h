#pragma once
// One row of the arena AI's speed table. A plain value filled by
// ZRSQLite::GetAiSpeed; fields in the table's column order.

struct AI_SPEED {
    int seq = 0;
    // Delays in seconds: before a row change, before a cast, before a target is marked.
    float field = 0;
    float magic = 0;
    float target = 0;
    int level = 0;

    bool operator==(const AI_SPEED&) const = default;
};
