#pragma once
// Builds real zip archives for the patch server to serve: files (deflated or
// stored) and folder entries, with any entry name, including names a client
// must refuse. A plain value; any thread.

#include <string>
#include <vector>

namespace zrserver {

class ZipWriter {
public:
    ZipWriter& add(const std::string& name, const std::string& bytes, bool deflate = true);
    // A folder entry: the name followed by "/".
    ZipWriter& addFolder(const std::string& name);

    // Writes the archive to `path`; false when it cannot.
    bool save(const std::string& path) const;
    // The archive's bytes ("" when it cannot be made).
    std::string bytes() const;

private:
    struct Entry {
        std::string name;
        std::string bytes;
        bool deflate = true;
    };
    std::vector<Entry> m_entries;
};

} // namespace zrserver
