#pragma once
// A World with the three local databases installed into its writable folder
// from the packaged copies the build makes, and open in g_pDataDB, g_pUserDB
// and g_pPatchDB; closed again (and the folder globals cleared) at the end.
// Main thread only.

#include "World.h"

#include <string>
#include <vector>

namespace zrtest {

class DatabaseWorld : public World {
public:
    // install false: folders and search path set, nothing installed yet.
    explicit DatabaseWorld(bool install = true);
    ~DatabaseWorld();

    // The folder holding the build's packaged zr_*.db2.
    static std::string packagedDir();
    // Where `name` is installed in this world.
    std::string installedPath(const std::string& name) const;
    // FS_InitDatabase again (after closing what is open).
    void reinstall();
    // Runs SQL on a database file directly, outside the module (creating the
    // file if needed); false, and a test failure, on error.
    static bool runSQL(const std::string& path, const std::string& sql);
    // The first column of the first row of a query on a file ("" when none).
    static std::string querySQL(const std::string& path, const std::string& sql);
};

// Collects the engine's log lines while alive.
class CapturedLog {
public:
    CapturedLog();
    ~CapturedLog();
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& part) const;

private:
    std::vector<std::string> m_lines;
};

} // namespace zrtest
