// Zip extraction for the patcher. Every entry must land inside the target
// folder: names are checked, links refused, sub-folders made without
// following links, and each file is written to a temporary name first.

#include "ZRUTIL.h"

#include "gx/core/Log.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ZRUTIL {

namespace {

constexpr size_t kChunk = 50000;

// Creates every level of an absolute or relative folder path.
void makeAllLevels(const std::string& folder) {
    // The search starts at 1 so a leading "/" is not taken as a level: "/a/b" makes "/a", then
    // "/a/b". Results are ignored because levels may already exist; if the folder is really
    // unusable, writing the first entry fails with -5.
    for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1))
        mkdir(folder.substr(0, at).c_str(), 0775);
    mkdir(folder.c_str(), 0775);
}

// Creates rel (already checked) under root, refusing any level that exists
// as something other than a real folder, links included.
bool makeFoldersInside(const std::string& root, const std::string& rel) {
    if (rel.empty())
        return true;
    // root must end in "/", since the parts are appended directly.
    std::string path = root;
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos)
            end = rel.size();
        if (end > start) {
            path += rel.substr(start, end - start);
            struct stat st;
            // lstat looks at the link itself, where stat would report the folder behind it and let
            // entries leave the root.
            if (lstat(path.c_str(), &st) != 0) {
                // EEXIST is accepted because the level may have appeared since the check; the
                // second lstat then decides what it is.
                if (mkdir(path.c_str(), 0775) != 0 && errno != EEXIST)
                    return false;
                if (lstat(path.c_str(), &st) != 0)
                    return false;
            }
            if (!S_ISDIR(st.st_mode))
                return false;
            // Added only after the check, because a trailing slash would make lstat follow a link.
            path += '/';
        }
        start = end + 1;
    }
    return true;
}

// write may take only part of the data, so the rest is offered again. An interrupted call is
// repeated, and a result of 0 counts as failure so the loop cannot spin.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The current entry's file into root + rel via a temporary file.
int extractFile(unzFile uf, const std::string& root, const std::string& rel) {
    // For "a/b/c.dat" the parent is "a/b"; a file at the top has an empty one, and no folder is
    // made.
    size_t slash = rel.rfind('/');
    std::string parent = slash == std::string::npos ? std::string() : rel.substr(0, slash);
    if (!makeFoldersInside(root, parent))
        return -5;
    if (unzOpenCurrentFile(uf) != UNZ_OK)
        return -4;
    // The temporary file sits in the target's own folder, so the rename stays on one file system
    // and swaps the complete file in at once.
    std::string temp = root + (parent.empty() ? "" : parent + "/") + ".zrpart-XXXXXX";
    // mkstemp writes the real name over the X characters, so temp names the actual file for the
    // rename and the unlink.
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        unzCloseCurrentFile(uf);
        return -5;
    }
    int result = 1;
    std::vector<char> buf(kChunk);
    for (;;) {
        int n = unzReadCurrentFile(uf, buf.data(), static_cast<unsigned>(buf.size()));
        if (n < 0) {
            result = -6;
            break;
        }
        if (n == 0)
            break;
        if (!writeAll(fd, buf.data(), static_cast<size_t>(n))) {
            result = -5;
            break;
        }
    }
    // mkstemp creates the file readable by its owner only; this opens it for reading by others.
    // The test on result keeps the first error code from being overwritten.
    if (fchmod(fd, 0644) != 0 && result == 1)
        result = -5;
    // close stands first in the condition so that it runs after a failed read or write too.
    if (close(fd) != 0 && result == 1)
        result = -5;
    // Closing the entry checks its CRC.
    if (unzCloseCurrentFile(uf) != UNZ_OK && result == 1)
        result = -6;
    // Reached with result 1 only when data, CRC and close all succeeded. An existing file of that
    // name is replaced.
    if (result == 1 && std::rename(temp.c_str(), (root + rel).c_str()) != 0)
        result = -5;
    if (result != 1)
        unlink(temp.c_str());
    return result;
}

int extractEntry(unzFile uf, const std::string& root) {
    unz_file_info64 info;
    // The first call only fetches the name's length; the second fills a string of that size.
    if (unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return -3;
    std::string name(info.size_filename, '\0');
    if (name.empty() || unzGetCurrentFileInfo64(uf, &info, name.data(), static_cast<uLong>(name.size()),
                                                nullptr, 0, nullptr, 0) != UNZ_OK)
        return -3;
    // Done before the path check, so "a\..\b" is judged as "a/../b" and refused.
    for (char& c : name)
        if (c == '\\')
            c = '/';
    bool isFolder = name.back() == '/';
    std::string rel = name;
    // isFolder is already noted, so the slashes can go. A name of only slashes becomes empty and
    // is refused by the path check.
    while (!rel.empty() && rel.back() == '/')
        rel.pop_back();
    // Archives made on Unix keep the file mode in the upper 16 bits of the external attributes;
    // the mask leaves the file type.
    unsigned long mode = (info.external_fa >> 16) & S_IFMT;
    if (mode == S_IFLNK || name.find('\0') != std::string::npos || !IsSafeRelativePath(rel)) {
        gx::log("ExtractZip: refused entry [%s]", name.c_str());
        return -3;
    }
    if (isFolder) {
        gx::log("dir:%s", (root + rel).c_str());
        return makeFoldersInside(root, rel) ? 1 : -5;
    }
    return extractFile(uf, root, rel);
}

// A valid archive without entries is only its end record, which the
// library does not find when it sits at the very start of the file.
bool isEmptyArchive(const char* zipPath) {
    // An end record without a comment is 22 bytes. The file must be exactly that long, start with
    // the signature and hold only zeros after it, which means no entries and no comment.
    FILE* f = std::fopen(zipPath, "rb");
    if (!f)
        return false;
    unsigned char end[22];
    size_t n = std::fread(end, 1, sizeof end, f);
    bool atEnd = std::fgetc(f) == EOF;
    std::fclose(f);
    static const unsigned char kSignature[4] = {'P', 'K', 5, 6};
    if (n != sizeof end || !atEnd || std::memcmp(end, kSignature, 4) != 0)
        return false;
    for (size_t i = 4; i < sizeof end; ++i)
        if (end[i] != 0)
            return false;
    return true;
}

} // namespace

int ExtractZip(const char* zipPath, const char* folder) {
    if (!zipPath || !folder || !*folder) {
        gx::log("ExtractZip: no archive or folder given");
        return -1;
    }
    std::string root = folder;
    // The final slash lets entry names be appended directly; makeAllLevels gets the path without
    // it.
    STR_AddPathChar(root);
    unzFile uf = unzOpen64(zipPath);
    if (!uf) {
        if (!isEmptyArchive(zipPath))
            return -1;
        makeAllLevels(root.substr(0, root.size() - 1));
        return 1;
    }
    unz_global_info64 global;
    if (unzGetGlobalInfo64(uf, &global) != UNZ_OK) {
        unzClose(uf);
        return -2;
    }
    // Made only once the archive has been opened and read, so failures -1 and -2 leave no new
    // folder behind.
    makeAllLevels(root.substr(0, root.size() - 1));

    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        int result = extractEntry(uf, root);
        if (result != 1) {
            unzClose(uf);
            return result;
        }
        // There is no step after the last entry, as that would report the end of the list as an
        // error: three entries need two steps.
        if (i + 1 < global.number_entry && unzGoToNextFile(uf) != UNZ_OK) {
            unzClose(uf);
            return -7;
        }
    }
    unzClose(uf);
    return 1;
}

} // namespace ZRUTIL
