#pragma once
// File lookup for the engine and the module: packaged resources are found
// through the search paths (in order), files written at run time under the
// writable folder. Lookups may come from loader threads, so the paths are
// guarded by a lock; changing them is for the main thread.

#include <mutex>
#include <string>
#include <vector>

namespace gx {

class FileUtils {
public:
    static FileUtils* getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // An absolute path that exists is returned as it is; otherwise the first
    // search path holding the name; "" when none does.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole file through the lookup; false when missing or unreadable.
    bool getFileData(const std::string& name, std::vector<unsigned char>& out) const;
    std::string getStringFromFile(const std::string& name) const;

    // Search paths and writable folder back to empty (tests).
    void reset();

private:
    FileUtils() = default;
    static std::string withSlash(const std::string& path);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace gx
