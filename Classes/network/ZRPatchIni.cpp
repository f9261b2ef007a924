// ZRPatch: fetching and reading the patch description.

#include "network/ZRPatch.h"

#include "ZRUTIL.h"
#include "network/ZRIniReader.h"
#include "network/ZRNetwork.h"

#include "gx/core/Log.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <map>

namespace {

// Section and key names are matched without regard to case; a key given
// twice (or continued on the next line) keeps every value, joined by "\n".
struct IniValues {
    std::map<std::string, std::string> service;
    std::map<std::string, std::string> files;
};

std::string lower(const char* s) {
    std::string out = s ? s : "";
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int collect(void* user, const char* section, const char* name, const char* value) {
    auto* values = static_cast<IniValues*>(user);
    std::string s = lower(section);
    std::map<std::string, std::string>* table = nullptr;
    if (s == "service")
        table = &values->service;
    else if (s == "files")
        table = &values->files;
    if (!table || !name)
        return 1;
    std::string key = lower(name);
    auto it = table->find(key);
    if (it == table->end())
        (*table)[key] = value ? value : "";
    else
        it->second += std::string("\n") + (value ? value : "");
    return 1;
}

const std::string* find(const std::map<std::string, std::string>& table, const char* key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

std::string textOf(const std::map<std::string, std::string>& table, const char* key) {
    const std::string* v = find(table, key);
    return v ? *v : "";
}

// A leading integer clamped to the int range; def when there is none.
int integer(const std::string& s, int def) {
    const char* begin = s.c_str();
    char* end = nullptr;
    long long n = std::strtoll(begin, &end, 10);
    if (end == begin)
        return def;
    return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

int integer(const std::map<std::string, std::string>& table, const char* key) {
    const std::string* v = find(table, key);
    return v ? integer(*v, 0) : 0;
}

float real(const std::map<std::string, std::string>& table, const char* key) {
    const std::string* v = find(table, key);
    if (!v)
        return 0;
    const char* begin = v->c_str();
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    return end == begin ? 0.0f : static_cast<float>(d);
}

// A plain file name that also stands unchanged in a URL.
bool isArchiveName(const std::string& name) {
    if (!ZRUTIL::IsSafeFileName(name))
        return false;
    for (char c : name)
        if (c <= ' ' || c >= 0x7f || c == '?' || c == '#' || c == '%')
            return false;
    return true;
}

// "file007" gives 7 when written exactly as "File%03d" would write it.
int fileNumber(const std::string& key) {
    if (key.size() < 7 || key.compare(0, 4, "file") != 0)
        return 0;
    for (size_t i = 4; i < key.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(key[i])))
            return 0;
    int n = integer(key.substr(4), 0);
    if (n < 1 || lower(ZRUTIL::Format("File%03d", n).c_str()) != key)
        return 0;
    return n;
}

} // namespace

int ZRPatch::GetIniPatchList(std::vector<PATCHFILE_DATA>& files, SVERSION& v, std::string& msg1,
                             std::string& msg2) {
    std::string base = GetPatchURL();
    std::string url = base + "/patch.ini";
    ZRNetwork* reply = ZRNetwork::loadJSONSynchronous(url.c_str(), "", false);
    if (!reply) {
        gx::log("ZRPatch: %s could not be fetched", url.c_str());
        return -1;
    }
    return ReadIniPatchList(reply->m_strText, base, files, v, msg1, msg2);
}

int ZRPatch::ReadIniPatchList(const std::string& text, const std::string& base,
                              std::vector<PATCHFILE_DATA>& files, SVERSION& v, std::string& msg1,
                              std::string& msg2) {
    IniValues values;
    if (int line = ZRIniReader::Parse(text, &collect, &values))
        gx::log("ZRPatch: the patch description's line %d is not read", line);
    // An error page or a proxy's notice is not a description that says the
    // service is closed.
    if (values.service.empty()) {
        gx::log("ZRPatch: the patch description has no [Service] values");
        return -1;
    }

    v = SVERSION();
    v.AppVer = real(values.service, "appver");
    v.ServiceCode = integer(values.service, "servicecode");
    std::string con1 = textOf(values.service, "conver1");
    std::string con2 = textOf(values.service, "conver2");
    if (!con1.empty())
        ZRUTIL::GetVersion(con1, v.ConVer1, v.ConFlag1);
    if (!con2.empty())
        ZRUTIL::GetVersion(con2, v.ConVer2, v.ConFlag2);
    msg1 = textOf(values.service, "servicemsg");
    msg2 = textOf(values.service, "servicemsg2");

    // The entries numbered 1 to FileCount, in number order; missing ones
    // are skipped.
    int fileCount = integer(values.files, "filecount");
    std::map<int, std::string> entries;
    for (const auto& [key, value] : values.files) {
        int n = fileNumber(key);
        if (n >= 1 && n <= fileCount)
            entries[n] = value;
    }
    for (const auto& [n, value] : entries) {
        std::string key = ZRUTIL::Format("File%03d", n);
        if (value.empty())
            continue;
        std::vector<std::string> parts = ZRUTIL::split(value, ",");
        const std::string& name = parts[0];
        // The name becomes part of a URL and of a path in the download folder.
        if (!isArchiveName(name)) {
            gx::log("ZRPatch: %s: refused archive name", key.c_str());
            continue;
        }
        if (parts.size() < 3)
            gx::log("ZRPatch: %s: no version or size; read as 0", key.c_str());
        PATCHFILE_DATA file;
        file.index = n - 1;
        file.file = base + "/" + name;
        file.ver = parts.size() > 1 ? integer(parts[1], 0) : 0;
        file.size = parts.size() > 2 ? std::max(integer(parts[2], 0), 0) : 0;
        file.update = false;
        gx::log("%s: %s[%d]\n", key.c_str(), name.c_str(), file.ver);
        files.push_back(file);
    }
    return 1;
}
