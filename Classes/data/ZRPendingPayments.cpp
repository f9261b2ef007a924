/*
 * Keeps each purchase as a small JSON file that stays until its order is removed. Save writes and
 * renames a file, Load reads all of them back, HasAny only looks for one, and Remove deletes by
 * order id. They share no memory state: the folder itself is the record, so the write directory
 * must be set before anything can be saved or found.
 */
#include "data/ZRPendingPayments.h"

#include "ZRUTIL.h"
#include "data/ZRReply.h"

#include "gx/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cjson/cJSON.h>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// The folder scans look for this ending, so a ".part" file left by an interrupted Save is not
// taken for a purchase.
constexpr const char* kSuffix = ".json";

bool MakeOwnerOnlyFolder(const std::string& folder) {
    std::string path = folder;
    ZRUTIL::STR_RemoveLastPathChar(path);
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // The mode given to mkdir is cut by the umask, and a folder that already existed keeps its old
    // mode, so it is set again here.
    return chmod(path.c_str(), 0700) == 0;
}

// write may take only part of the text, so the loop goes on from what was done. An interrupted
// call is repeated; a result of 0 counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::string ZRPendingPayments::Folder() {
    return ZRUTIL::g_sWriteDir + "payment/";
}

std::string ZRPendingPayments::PathOf(const std::string& orderId) {
    // Hashing gives a valid file name whatever characters the order id holds, and the same id
    // gives the same file again.
    return Folder() + ZRUTIL::genSHA1(orderId.c_str()) + kSuffix;
}

bool ZRPendingPayments::Save(const std::string& orderId, const std::string& purchaseData,
                             const std::string& signature) {
    // Before the folders are known there is no private folder to keep it in.
    if (ZRUTIL::g_sWriteDir.empty() || !MakeOwnerOnlyFolder(Folder())) {
        gx::log("ZRPendingPayments: cannot make %s", Folder().c_str());
        return false;
    }
    Json root(cJSON_CreateObject(), cJSON_Delete);
    cJSON_AddStringToObject(root.get(), "data", purchaseData.c_str());
    cJSON_AddStringToObject(root.get(), "sig", signature.c_str());
    char* printed = cJSON_PrintUnformatted(root.get());
    std::string text = printed ? printed : "";
    cJSON_free(printed);

    std::string path = PathOf(orderId);
    std::string temp = path + ".part";
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file. fchmod covers a leftover temporary file, whose mode open would not change.
    bool ok = fd >= 0 && fchmod(fd, 0600) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    if (fd >= 0 && close(fd) != 0)
        ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok) {
        unlink(temp.c_str());
        gx::log("ZRPendingPayments: cannot keep the purchase of order %s", orderId.c_str());
    }
    return ok;
}

void ZRPendingPayments::Remove(const std::string& orderId) {
    unlink(PathOf(orderId).c_str());
}

bool ZRPendingPayments::HasAny() {
    if (ZRUTIL::g_sWriteDir.empty())
        return false;
    DIR* dir = opendir(Folder().c_str());
    if (!dir)
        return false;
    bool found = false;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (EndsWith(name, kSuffix) && ZRUTIL::IsSafeFileName(name)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::vector<ZRPendingPayments::Entry> ZRPendingPayments::Load() {
    std::vector<Entry> out;
    if (ZRUTIL::g_sWriteDir.empty())
        return out;
    std::string folder = Folder();
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return out;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (EndsWith(name, kSuffix) && ZRUTIL::IsSafeFileName(name))
            names.push_back(name);
    }
    closedir(dir);
    // readdir promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        std::ifstream in(folder + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Json root(cJSON_Parse(text.str().c_str()), cJSON_Delete);
        const ZRReply record(root.get());
        std::string data, sig;
        // Text that does not parse gives an empty view, so it fails here just like a record
        // lacking a key.
        if (!record.Read("data", data) || !record.Read("sig", sig)) {
            gx::log("ZRPendingPayments: %s holds no purchase", name.c_str());
            continue;
        }
        out.push_back({folder + name, data, sig});
    }
    return out;
}
