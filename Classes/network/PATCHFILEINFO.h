#pragma once
// What a patch check found to fetch. A plain value.

#include <cstdint>

struct PATCHFILEINFO {
    int count = 0;         // archives to fetch
    int64_t totalSize = 0; // sum of their sizes in bytes
};
