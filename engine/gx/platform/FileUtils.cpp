/*
 * Turns resource names into paths and reads whole files. The readers all go through
 * fullPathForFilename, which walks the search paths under the lock; the writable folder is only
 * stored here and is not searched unless it is also added as a search path. Folders are stored
 * with a trailing slash, so a lookup can simply join folder and name.
 */
#include "gx/platform/FileUtils.h"

#include <fstream>
#include <sys/stat.h>

namespace gx {

namespace {
// Folders and other special files do not count as found.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

FileUtils* FileUtils::getInstance() {
    // Never deleted, so threads still running at exit can go on using it.
    static FileUtils* s_instance = new FileUtils();
    return s_instance;
}

std::string FileUtils::withSlash(const std::string& path) {
    // Empty stays empty: adding a slash would turn it into the root folder. "res" becomes "res/".
    if (path.empty() || path.back() == '/')
        return path;
    return path + "/";
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& p : paths)
        m_searchPaths.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), withSlash(path));
    else
        m_searchPaths.push_back(withSlash(path));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A copy, since a reference would be read outside the lock.
    return m_searchPaths;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = withSlash(path);
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty())
        return "";
    if (name[0] == '/')
        return isRegularFile(name) ? name : "";
    // The mutex is not recursive, so no caller may hold it when calling this.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& dir : m_searchPaths) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate))
            return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::getFileData(const std::string& name, std::vector<unsigned char>& out) const {
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return false;
    // Opened at the end, so tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    // One read of the whole size: pictures are megabytes, and a byte-wise
    // copy costs as much as decoding them.
    std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        // A failed read leaves no half-filled buffer; a missing file leaves the caller's buffer as
        // it was.
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<unsigned char> data;
    // A missing file and an empty one both give "".
    if (!getFileData(name, data))
        return "";
    return std::string(data.begin(), data.end());
}

void FileUtils::reset() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    m_writablePath.clear();
}

} // namespace gx
