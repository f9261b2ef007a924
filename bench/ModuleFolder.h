#pragma once
// What the start-up leaves behind for the module's screens in a benchmark:
// the packaged databases installed in a temporary folder of the
// benchmark's own (in English), and the title's font table. The destructor
// closes the databases, forgets the folder's paths and removes it. Main
// thread only.

#include "BenchScreens.h"
#include "ZRUTIL.h"
#include "data/ZRDatabaseSetup.h"
#include "data/ZRSQLite.h"
#include "network/ZRNetwork.h"

#include "gx/platform/FileUtils.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace bench {

// Waits (real time, up to 30 s) until no transfer of the module runs.
inline bool WaitForWorkers() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ZRNetwork::workerCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class ModuleFolder {
public:
    ModuleFolder() = default;
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;

    // False, with the reason, when the folder or the databases cannot be made.
    bool Install(const char* name, std::string& why) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            why = "no temporary folder";
            return false;
        }
        m_dir = pattern + "/";
        gx::FileUtils* files = gx::FileUtils::getInstance();
        files->reset();
        files->setWritablePath(m_dir);
        files->addSearchPath(ZR_PACKAGED_DB_DIR);
        ZRUTIL::g_sDBTargetDir = ZRUTIL::g_sUserDBTargetDir = ZRUTIL::g_sWriteDir = m_dir;
        ZRUTIL::FS_InitDatabase();
        if (!g_pDataDB || !g_pDataDB->IsOpen() || !g_pUserDB || !g_pUserDB->IsOpen()) {
            why = "the databases did not install";
            return false;
        }
        g_pDataDB->SetLang(2);
        g_pUserDB->SetLang(2);
        SetGameFonts();
        return true;
    }
    const std::string& Dir() const { return m_dir; }

    ~ModuleFolder() {
        ZRNetwork::cleanupShared();
        ZRUTIL::FS_DeInitDatabase();
        ZRUTIL::g_sDBTargetDir.clear();
        ZRUTIL::g_sUserDBTargetDir.clear();
        ZRUTIL::g_sWriteDir.clear();
        gx::FileUtils::getInstance()->reset();
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }

private:
    std::string m_dir;
};

} // namespace bench
