#pragma once
// One resource archive: as listed by the patch description (file is the
// archive URL) or as recorded in the patch table (file is the bare file name).
// A plain value; whoever holds the list owns it.

#include <string>

struct PATCHFILE_DATA {
    int index = 0;
    std::string file;
    int ver = 0;
    int size = 0;
    // Set when the archive must be fetched.
    bool update = false;

    bool operator==(const PATCHFILE_DATA&) const = default;
};
