/*
 * Collects named entries in memory and writes them out as a zip archive in the order they were
 * added. Nothing touches the disk until save runs, and bytes gets its result by saving to a
 * temporary file and reading that back.
 */
#include "zrserver/ZipWriter.h"

#include <minizip/zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace zrserver {

ZipWriter& ZipWriter::add(const std::string& name, const std::string& bytes, bool deflate) {
    m_entries.push_back(Entry{name, bytes, deflate});
    return *this;
}

ZipWriter& ZipWriter::addFolder(const std::string& name) {
    std::string folder = name;
    // The trailing slash is what marks an entry as a folder in a zip.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    m_entries.push_back(Entry{folder, "", false});
    return *this;
}

bool ZipWriter::save(const std::string& path) const {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    for (const Entry& e : m_entries) {
        zip_fileinfo info{};
        int method = e.deflate ? Z_DEFLATED : 0;
        int level = e.deflate ? Z_DEFAULT_COMPRESSION : 0;
        // A size from 0xffffffff up does not fit the plain format's 32-bit size fields.
        int zip64 = e.bytes.size() >= 0xffffffffu ? 1 : 0;
        if (zipOpenNewFileInZip64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                                  zip64) != ZIP_OK) {
            ok = false;
            break;
        }
        size_t at = 0;
        while (ok && at < e.bytes.size()) {
            // The write call takes an unsigned int length, so the data goes in pieces of at most 1
            // MiB: 2.5 MiB makes three calls.
            size_t n = std::min<size_t>(e.bytes.size() - at, 1u << 20);
            ok = zipWriteInFileInZip(zf, e.bytes.data() + at, static_cast<unsigned>(n)) == ZIP_OK;
            at += n;
        }
        if (zipCloseFileInZip(zf) != ZIP_OK)
            ok = false;
        if (!ok)
            break;
    }
    // Reached after a failed entry too, so the handle is always released. Closing also writes the
    // central directory, so its failure fails the save.
    if (zipClose(zf, nullptr) != ZIP_OK)
        ok = false;
    return ok;
}

std::string ZipWriter::bytes() const {
    std::string pattern = (std::filesystem::temp_directory_path() / "zrzip-XXXXXX").string();
    // mkstemp replaces the X's in place, so pattern now holds the real path. The descriptor is not
    // needed, since save opens the file by name.
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return "";
    close(fd);
    std::string out;
    if (save(pattern)) {
        std::ifstream in(pattern, std::ios::binary);
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(pattern.c_str());
    return out;
}

} // namespace zrserver
